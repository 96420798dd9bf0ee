/*
 * Holds remote-config fetches until answerNow answers the whole batch at once. serve and setAnswer
 * only change what the next answer will be; answerNow turns that into a status, an outcome and, on
 * success, a new fetched table in values_, then posts the continuations to the main-thread queue
 * instead of running them itself. Activation is handed to values_ together with the same queue and
 * lifetime_.
 */
#include "platform/services/ScriptedRemoteConfigService.h"

namespace nm {

ScriptedRemoteConfigService::ScriptedRemoteConfigService(MainThreadQueue& mainThread,
                                                         RemoteConfigTable defaults)
    : mainThread_(mainThread), served_(std::move(defaults)) {}

void ScriptedRemoteConfigService::serve(const std::string& key, const std::string& value) {
    served_[key] = value;
    reachable_ = true;
}

void ScriptedRemoteConfigService::setAnswer(Answer answer) {
    answer_ = answer;
    reachable_ = true;
}

// The match is exact and case-sensitive; on an unknown word `answer` keeps its old value.
bool ScriptedRemoteConfigService::parseAnswer(std::string_view word, Answer& answer) {
    static constexpr std::pair<std::string_view, Answer> words[] = {
        {"success", Answer::Success}, {"failure", Answer::Failure},
        {"pending", Answer::Pending}, {"cancelled", Answer::Cancelled},
        {"faulted", Answer::Faulted},
    };
    for (const auto& [name, value] : words) {
        if (word == name) {
            answer = value;
            return true;
        }
    }
    return false;
}

void ScriptedRemoteConfigService::fetch(std::chrono::seconds, FetchContinuation continuation) {
    // Cache expirations are not modelled: every fetch waits for an answer.
    if (waiting_.empty()) {
        // Only the first fetch of a waiting batch counts: three calls before one answerNow raise
        // fetchCount_ by 1.
        ++fetchCount_;
        status_ = LastFetchStatus::Pending;
    }
    waiting_.push_back(std::move(continuation));
}

bool ScriptedRemoteConfigService::answerNow() {
    if (waiting_.empty()) return false;
    TaskOutcome outcome;
    if (!reachable_) {
        status_ = LastFetchStatus::Failure;
        outcome = TaskOutcome::faulted("network unreachable");
    } else {
        // Success, Failure and Pending all leave the default-made outcome, so only status_ tells
        // them apart.
        switch (answer_) {
            case Answer::Success:
                status_ = LastFetchStatus::Success;
                values_.setFetched(served_);
                break;
            case Answer::Failure:
                status_ = LastFetchStatus::Failure;
                break;
            case Answer::Pending:
                status_ = LastFetchStatus::Pending;
                break;
            case Answer::Cancelled:
                status_ = LastFetchStatus::Failure;
                outcome = TaskOutcome::cancelled();
                break;
            case Answer::Faulted:
                status_ = LastFetchStatus::Failure;
                outcome = TaskOutcome::faulted("scripted fault");
                break;
        }
    }
    // The posted tasks may outlive this object; they hold a weak pointer and skip the continuation
    // once lifetime_ is gone.
    std::weak_ptr<int> alive = lifetime_;
    for (auto& continuation : waiting_) {
        mainThread_.post([alive, outcome, continuation = std::move(continuation)] {
            if (!alive.expired()) continuation(outcome);
        });
    }
    waiting_.clear();
    return true;
}

void ScriptedRemoteConfigService::activate(ActivateContinuation continuation) {
    values_.activateLater(mainThread_, lifetime_, std::move(continuation));
}

}  // namespace nm
