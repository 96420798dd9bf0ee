#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/MainThreadQueue.h"
#include "platform/services/RemoteConfigService.h"
#include "platform/services/RemoteConfigValues.h"

namespace nm {

// The remote-configuration service of the simulator and the tests. A fetch waits until
// `answerNow`, like a request to a server that has not answered yet. Until it is configured
// (a value served or an answer set) the service is unreachable: its answer is a faulted fetch
// with status Failure, as with no network. Once configured it answers with the set answer
// (Success by default), serving the whole default table with the served values overriding it,
// as a real server holding every key would.
class ScriptedRemoteConfigService final : public RemoteConfigService {
  public:
    enum class Answer { Success, Failure, Pending, Cancelled, Faulted };

    ScriptedRemoteConfigService(MainThreadQueue& mainThread, RemoteConfigTable defaults);

    // `config KEY VALUE`: from now on `key` is served with `value`.
    void serve(const std::string& key, const std::string& value);
    // `config status ...`: every later answer ends this way.
    void setAnswer(Answer answer);
    // `config fetch`: answers every waiting fetch; false when none was waiting.
    bool answerNow();
    // The words of `config status`: success, failure, pending, cancelled, faulted.
    static bool parseAnswer(std::string_view word, Answer& answer);

    bool reachable() const { return reachable_; }
    int fetchCount() const { return fetchCount_; }
    bool fetchWaiting() const { return !waiting_.empty(); }

    void fetch(std::chrono::seconds cacheExpiration, FetchContinuation continuation) override;
    LastFetchStatus lastFetchStatus() const override { return status_; }
    void activate(ActivateContinuation continuation) override;
    std::string getString(std::string_view key) const override { return values_.get(key); }

  private:
    MainThreadQueue& mainThread_;
    RemoteConfigTable served_;
    Answer answer_ = Answer::Success;
    bool reachable_ = false;
    int fetchCount_ = 0;
    LastFetchStatus status_ = LastFetchStatus::Pending;
    RemoteConfigValues values_;
    std::vector<FetchContinuation> waiting_;
    std::shared_ptr<int> lifetime_ = std::make_shared<int>(0);
};

}  // namespace nm
