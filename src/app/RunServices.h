#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

namespace nm {

class AnalyticsQueue;
class AnalyticsUploader;
class DurableAnalytics;
class Engine;
class RecordingAnalytics;
class RemoteConfigService;
class ScriptedRemoteConfigService;

// The outside services of one run, plugged into the engine for as long as this object lives.
// The game gets real clients: remote configuration over HTTP (none without a URL) and the
// durable analytics queue, with an uploader when a collector is set, which also sends the
// crash reports to the collector's crash endpoint. The simulator gets the scripted remote
// configuration (unless a URL is given: its fetches are then awaited, so the simulated clock
// stands still while one is in flight) and analytics that go to the trace, or to a durable
// queue when it names one.
// The game first shows the crash notices earlier runs left, before a scene can silence them.
class RunServices {
  public:
    struct Options {
        bool simulated = false;
        std::string remoteConfigUrl;  // empty: no server
        std::string analyticsUrl;     // empty: no collector; events stay queued
        // The simulator: a durable queue at this file in place of the trace.
        std::optional<std::filesystem::path> analyticsQueueFile = std::nullopt;
        bool debugActions = false;
    };

    RunServices(Engine& engine, const Options& options);
    // Unplugs first, so components destroyed after this object find no service, and never
    // waits long for the network.
    ~RunServices();
    RunServices(const RunServices&) = delete;
    RunServices& operator=(const RunServices&) = delete;

    // The service the simulator's `config` commands steer; null when a URL was given.
    ScriptedRemoteConfigService* scriptedRemoteConfig() const { return scripted_; }
    // The events of a simulated run; null for the game's real analytics.
    const RecordingAnalytics* recordedAnalytics() const { return recording_.get(); }

  private:
    void openRemoteConfig(const Options& options);
    void openAnalytics(const Options& options);

    Engine& engine_;
    std::unique_ptr<RemoteConfigService> remoteConfig_;
    ScriptedRemoteConfigService* scripted_ = nullptr;
    std::unique_ptr<RecordingAnalytics> recording_;
    std::unique_ptr<AnalyticsQueue> queue_;
    std::unique_ptr<AnalyticsUploader> uploader_;
    std::unique_ptr<DurableAnalytics> durable_;
};

}  // namespace nm
