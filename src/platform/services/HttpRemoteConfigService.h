#pragma once

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/MainThreadQueue.h"
#include "platform/services/HttpClient.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/services/RemoteConfigValues.h"

namespace nm {

// Fetches the configuration as one JSON object from an http, https or file URL on a worker
// thread and hands the result to the main thread through the queue. A failed fetch (transport
// error, timeout, HTTP status other than 2xx, body rejected by RemoteConfigParser) completes
// faulted with the reason, sets the status to Failure and changes no value. The queue must
// outlive the service; destroying the service aborts a fetch in flight, and its continuations
// are then never run.
class HttpRemoteConfigService final : public RemoteConfigService {
  public:
    struct Settings {
        std::string url;
        HttpRequestLimits limits;
        // For a simulated clock: `fetch` returns only once the answer is in the main-thread
        // queue, so no frame runs while a request is in flight and the answer reaches the game
        // in the frame after the fetch, however long the server or the machine takes.
        bool awaited = false;
    };

    HttpRemoteConfigService(MainThreadQueue& mainThread, Settings settings);
    ~HttpRemoteConfigService() override;
    HttpRemoteConfigService(const HttpRemoteConfigService&) = delete;
    HttpRemoteConfigService& operator=(const HttpRemoteConfigService&) = delete;

    void fetch(std::chrono::seconds cacheExpiration, FetchContinuation continuation) override;
    LastFetchStatus lastFetchStatus() const override { return status_; }
    void activate(ActivateContinuation continuation) override;
    std::string getString(std::string_view key) const override { return values_.get(key); }

  private:
    struct Answer {
        bool ok = false;
        RemoteConfigTable values;
        std::string error;
    };

    static Answer download(HttpClient& client, const Settings& settings);
    void complete(Answer answer);

    MainThreadQueue& mainThread_;
    const Settings settings_;
    HttpClient client_;
    RemoteConfigValues values_;
    LastFetchStatus status_ = LastFetchStatus::Pending;
    std::optional<std::chrono::steady_clock::time_point> lastSuccess_;
    std::vector<FetchContinuation> waiting_;
    bool inFlight_ = false;
    std::thread worker_;
    // Posted continuations hold a weak copy and do nothing once the service is gone.
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace nm
