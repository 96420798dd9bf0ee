/*
 * Downloads a configuration on a worker thread and applies the answer on the main thread. fetch
 * starts the worker, which runs download and posts the answer to the queue; complete then stores
 * the values and runs the waiting continuations. The worker works with client_, settings_ and
 * mainThread_, while status_, inFlight_, waiting_ and values_ are used on the main thread alone
 * and so need no lock. Fetched values cannot be read until activate has put them in use.
 */
#include "platform/services/HttpRemoteConfigService.h"

#include "platform/services/CrashHandler.h"
#include "platform/services/RemoteConfigParser.h"

namespace nm {

HttpRemoteConfigService::HttpRemoteConfigService(MainThreadQueue& mainThread, Settings settings)
    : mainThread_(mainThread), settings_(std::move(settings)) {}

// The worker reaches client_ and settings_ through this, so it has to finish before the members
// are destroyed. Cancelling first keeps the join from waiting out the whole transfer.
HttpRemoteConfigService::~HttpRemoteConfigService() {
    client_.cancel();
    if (worker_.joinable()) worker_.join();
}

void HttpRemoteConfigService::fetch(std::chrono::seconds cacheExpiration,
                                    FetchContinuation continuation) {
    std::weak_ptr<int> alive = lifetime_;
    if (inFlight_) {
        waiting_.push_back(std::move(continuation));
        return;
    }
    const auto now = std::chrono::steady_clock::now();
    // With an expiration of 3600 s and a success 10 s ago, success is posted without a request and
    // status_ stays as it was. A failed fetch leaves lastSuccess_ alone, so an older success still
    // counts.
    if (cacheExpiration.count() > 0 && lastSuccess_ && now - *lastSuccess_ < cacheExpiration) {
        mainThread_.post([alive, continuation = std::move(continuation)] {
            if (!alive.expired()) continuation(TaskOutcome::succeeded());
        });
        return;
    }
    inFlight_ = true;
    status_ = LastFetchStatus::Pending;
    waiting_.push_back(std::move(continuation));
    // The previous worker posted its answer already; it has at most its return left to do.
    if (worker_.joinable()) worker_.join();
    // Assigning to a thread that is still joinable would terminate the program, hence the join
    // above.
    worker_ = std::thread([this, alive] {
        CrashHandler::prepareThread();
        Answer answer = download(client_, settings_);
        mainThread_.post([this, alive, answer = std::move(answer)]() mutable {
            if (!alive.expired()) complete(std::move(answer));
        });
    });
    // The worker is not joinable after this, so the next fetch and the destructor skip their
    // joins.
    if (settings_.awaited) worker_.join();
}

HttpRemoteConfigService::Answer HttpRemoteConfigService::download(HttpClient& client,
                                                                  const Settings& settings) {
    Answer answer;
    const HttpResponse response = client.get(settings.url, settings.limits);
    if (!response.transferred()) {
        switch (response.error) {
            case HttpResponse::Error::Timeout:
                answer.error = "request timed out";
                break;
            case HttpResponse::Error::UnsupportedUrl:
                answer.error = "unsupported URL (" + response.errorText + ")";
                break;
            default:
                answer.error = response.errorText;
        }
        return answer;
    }
    if (!response.succeeded()) {
        answer.error = "HTTP status " + std::to_string(response.status);
        return answer;
    }
    RemoteConfigParser::Result parsed = RemoteConfigParser::parse(response.body);
    answer.ok = parsed.ok;
    answer.values = std::move(parsed.values);
    answer.error = std::move(parsed.error);
    return answer;
}

void HttpRemoteConfigService::complete(Answer answer) {
    inFlight_ = false;
    TaskOutcome outcome;
    if (answer.ok) {
        values_.setFetched(std::move(answer.values));
        status_ = LastFetchStatus::Success;
        lastSuccess_ = std::chrono::steady_clock::now();
    } else {
        status_ = LastFetchStatus::Failure;
        outcome = TaskOutcome::faulted(std::move(answer.error));
    }
    // A continuation may fetch again; it then starts a new cycle with its own waiters.
    std::vector<FetchContinuation> waiting;
    // A continuation that calls fetch appends to waiting_, which would invalidate a loop running
    // over that vector itself.
    waiting.swap(waiting_);
    for (auto& continuation : waiting) continuation(outcome);
}

void HttpRemoteConfigService::activate(ActivateContinuation continuation) {
    values_.activateLater(mainThread_, lifetime_, std::move(continuation));
}

}  // namespace nm
