/*
 * Exercises a remote config service that answers a fetch only when told to, without a network. Rig
 * joins it to a main-thread queue: fetch() starts a request, answer() releases it and drains the
 * queue so the callback can store the outcome, and activate() makes fetched values readable
 * through getString(). The tests walk this order to show when values appear and which answers
 * leave them empty.
 */
#include <gtest/gtest.h>

#include <optional>

#include "platform/services/ScriptedRemoteConfigService.h"

namespace nm {
namespace {

using namespace std::chrono_literals;
using Answer = ScriptedRemoteConfigService::Answer;

// The queue is declared before the service because the service is built from it and must be
// destroyed first. The fetch callback keeps the address of the Rig, so a Rig must not be moved or
// die while a fetch waits.
struct Rig {
    MainThreadQueue queue;
    ScriptedRemoteConfigService service{queue, {{"adDelay", "60"}, {"bannerAd", "2"}}};
    std::optional<TaskOutcome> outcome;

    void fetch() {
        // Drops the outcome of an earlier fetch, so that a stored one can only belong to this
        // call.
        outcome.reset();
        service.fetch(0s, [this](const TaskOutcome& o) { outcome = o; });
    }
    void answer() {
        EXPECT_TRUE(service.answerNow());
        queue.drain();
        ASSERT_TRUE(outcome.has_value());
    }
    void activate() {
        service.activate([](const TaskOutcome&, bool) {});
        queue.drain();
    }
};

TEST(ScriptedRemoteConfigService, AFetchWaitsUntilTold) {
    Rig rig;
    rig.fetch();
    // A second fetch while the first waits starts nothing new, hence the count of 1 below.
    rig.fetch();
    rig.queue.drain();
    EXPECT_FALSE(rig.outcome.has_value());
    EXPECT_EQ(rig.service.lastFetchStatus(), LastFetchStatus::Pending);
    EXPECT_EQ(rig.service.fetchCount(), 1);
    // With no fetch waiting there is nothing to answer.
    EXPECT_FALSE(ScriptedRemoteConfigService(rig.queue, {}).answerNow());
}

// Neither serve() nor setAnswer() is called here, and that alone makes the fetch fault. Activating
// afterwards does not expose the table given to the constructor.
TEST(ScriptedRemoteConfigService, UnconfiguredIsUnreachable) {
    Rig rig;
    rig.fetch();
    rig.answer();
    EXPECT_TRUE(rig.outcome->isFaulted());
    EXPECT_EQ(rig.outcome->error, "network unreachable");
    EXPECT_EQ(rig.service.lastFetchStatus(), LastFetchStatus::Failure);
    rig.activate();
    EXPECT_EQ(rig.service.getString("adDelay"), "");
}

TEST(ScriptedRemoteConfigService, ServesTheDefaultTableWithOverrides) {
    Rig rig;
    // Replaces the table's "2" for this key, while the next line adds a key the table lacks;
    // adDelay is left as it was.
    rig.service.serve("bannerAd", "0");
    rig.service.serve("extra", "x");
    rig.fetch();
    rig.answer();
    EXPECT_EQ(rig.outcome->state, TaskOutcome::State::Succeeded);
    EXPECT_EQ(rig.service.lastFetchStatus(), LastFetchStatus::Success);
    EXPECT_EQ(rig.service.getString("bannerAd"), "") << "not active before activation";
    rig.activate();
    EXPECT_EQ(rig.service.getString("adDelay"), "60");
    EXPECT_EQ(rig.service.getString("bannerAd"), "0");
    EXPECT_EQ(rig.service.getString("extra"), "x");
    EXPECT_EQ(rig.service.getString("missing"), "");
}

TEST(ScriptedRemoteConfigService, AnswersAsSet) {
    // Two results are checked apart, because a task can succeed while the fetch status is Failure
    // or Pending. Code that looks only at the task would take those for new values.
    struct Case {
        const char* word;
        TaskOutcome::State state;
        LastFetchStatus status;
    };
    const Case cases[] = {
        {"failure", TaskOutcome::State::Succeeded, LastFetchStatus::Failure},
        {"pending", TaskOutcome::State::Succeeded, LastFetchStatus::Pending},
        {"cancelled", TaskOutcome::State::Cancelled, LastFetchStatus::Failure},
        {"faulted", TaskOutcome::State::Faulted, LastFetchStatus::Failure},
    };
    for (const Case& c : cases) {
        // A new Rig for each case keeps the status and values of one answer out of the next.
        Rig rig;
        Answer answer{};
        ASSERT_TRUE(ScriptedRemoteConfigService::parseAnswer(c.word, answer)) << c.word;
        rig.service.setAnswer(answer);
        rig.fetch();
        rig.answer();
        EXPECT_EQ(rig.outcome->state, c.state) << c.word;
        EXPECT_EQ(rig.service.lastFetchStatus(), c.status) << c.word;
        rig.activate();
        EXPECT_EQ(rig.service.getString("adDelay"), "") << c.word;
    }
    Answer answer{};
    EXPECT_TRUE(ScriptedRemoteConfigService::parseAnswer("success", answer));
    EXPECT_EQ(answer, Answer::Success);
    // The words are case-sensitive.
    EXPECT_FALSE(ScriptedRemoteConfigService::parseAnswer("Success", answer));
}

}  // namespace
}  // namespace nm
