#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <random>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#include "ads/sdk/AdFormat.h"
#include "ads/sdk/AdSdkObserver.h"
#include "ads/sdk/AdSdkRecord.h"
#include "ads/sdk/SdkWorker.h"
#include "ads/sdk/SimulatedAdSettings.h"

namespace nm {

class Engine;
class MainThreadQueue;

enum class LoadOutcome { Fill, NoFill, Error, Hang };

std::string_view loadOutcomeName(LoadOutcome outcome);

// What the simulated SDKs share: the settings, one seeded random stream, the clock (real time of
// the engine), the steps waiting for their time, the worker thread of the second network and the
// observer. Steps run on the main thread in `tick`; everything else may be used from any thread.
class AdSimulation {
  public:
    explicit AdSimulation(SimulatedAdSettings settings);
    AdSimulation(const AdSimulation&) = delete;
    AdSimulation& operator=(const AdSimulation&) = delete;

    SimulatedAdSettings settings() const;
    AdFormatSettings format(AdFormat format) const;
    void updateSettings(const std::function<void(SimulatedAdSettings&)>& change);

    LoadOutcome rollLoad(AdFormat format);
    bool rollDisplayFailure(AdFormat format);
    double rollRevenue(AdFormat format);  // US dollars for one impression
    std::string rollNetworkName();
    uint64_t nextResponseId();

    // Real seconds: the engine's on the main thread, the last tick's elsewhere.
    double now() const;
    bool onMainThread() const;

    // Runs `step` on the main thread at the first tick at or after `due`; a step added during a
    // tick waits for the next one.
    void at(double due, std::function<void()> step);
    // Hands a callback to the worker thread: at once with free delivery, at the end of the tick
    // with awaited delivery.
    void toWorker(std::function<void()> callback);
    std::thread::id workerThreadId() const { return worker_.id(); }
    // The second network's main-thread executor: false when no engine is attached.
    bool postToMainThread(std::function<void()> action);

    void reportCall(AdSdkRecord call);
    void reportEvent(AdSdkRecord event);
    // The observer must outlive the simulation or be replaced first. Main thread.
    void setObserver(AdSdkObserver* observer);

    void attach(Engine& engine);
    // Forgets the engine, every waiting step and every undelivered callback.
    void detach();
    // As detach, and the worker takes nothing more (before the SDKs go away).
    void shutDown();
    Engine* engine() const { return engine_; }

    void tick(double now);

  private:
    struct Step {
        double due;
        uint64_t seq;
        std::function<void()> run;
    };
    struct Report {
        bool call;
        AdSdkRecord record;
    };

    double uniform();  // [0, 1); mutex held
    void report(bool call, AdSdkRecord record);
    void flushReports();

    mutable std::mutex mutex_;
    SimulatedAdSettings settings_;
    std::mt19937_64 random_;
    uint64_t responseIds_ = 0;
    double now_ = 0.0;
    std::vector<Step> steps_;  // a heap, earliest first
    uint64_t stepSeq_ = 0;
    std::vector<std::function<void()>> heldForWorker_;  // awaited delivery: until the tick ends
    std::vector<Report> pendingReports_;
    MainThreadQueue* queue_ = nullptr;
    bool shutDown_ = false;

    Engine* engine_ = nullptr;  // main thread only
    AdSdkObserver* observer_ = nullptr;
    std::atomic<std::thread::id> mainThread_;
    SdkWorker worker_;
};

}  // namespace nm
