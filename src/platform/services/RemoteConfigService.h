#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace nm {

// Key -> value, strings end to end.
using RemoteConfigTable = std::map<std::string, std::string, std::less<>>;

// How an asynchronous service call ended, as its continuation sees it.
struct TaskOutcome {
    enum class State { Succeeded, Faulted, Cancelled };

    State state = State::Succeeded;
    // The fault's text for Faulted (may be empty); empty otherwise.
    std::string error;

    bool isFaulted() const { return state == State::Faulted; }
    bool isCancelled() const { return state == State::Cancelled; }

    static TaskOutcome succeeded() { return {}; }
    static TaskOutcome faulted(std::string error) { return {State::Faulted, std::move(error)}; }
    static TaskOutcome cancelled() { return {State::Cancelled, {}}; }
};

// The outcome of the most recent fetch. Pending while one is in flight and before the first.
enum class LastFetchStatus { Success, Failure, Pending };

std::string_view lastFetchStatusName(LastFetchStatus status);

// The remote-configuration service the game's configuration manager reads. Values are fetched,
// then made active by `activate`; `getString` reads the active ones. Continuations always run
// later, on the main thread, from the main-thread queue, never inside the call that set them.
// All calls are made on the main thread.
class RemoteConfigService {
  public:
    using FetchContinuation = std::function<void(const TaskOutcome&)>;
    // `activated` is true when values fetched since the last activation became active.
    using ActivateContinuation = std::function<void(const TaskOutcome&, bool activated)>;

    virtual ~RemoteConfigService() = default;

    // A fetch asked for while one is in flight joins it: one request, every continuation runs.
    // With a non-zero cache expiration, values fetched successfully less than that long ago are
    // kept and no request is made.
    virtual void fetch(std::chrono::seconds cacheExpiration, FetchContinuation continuation) = 0;
    virtual LastFetchStatus lastFetchStatus() const = 0;
    virtual void activate(ActivateContinuation continuation) = 0;
    // The active value of `key`; "" for a key the service does not define.
    virtual std::string getString(std::string_view key) const = 0;
};

}  // namespace nm
