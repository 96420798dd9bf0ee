/*
 * Checks when coroutine routines start, pause, resume and end. Tests start them on one component,
 * step the engine by frames or seconds, then mostly compare the text written into a shared
 * journal, where order and number of entries both count. Handles from the start call let a test
 * query, stop or await a routine.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Time.h"
#include "support/EngineFixture.h"

namespace nm {
namespace {

using test::EngineTest;

// Writes into a vector the test owns, so events stay readable after the component is gone.
struct Recorder : Component {
    explicit Recorder(std::vector<std::string>& sink) : events(sink) {}
    std::vector<std::string>& events;

    Routine waitGame(double seconds, std::string label) {
        events.push_back(label + " start");
        co_await WaitForSeconds{seconds};
        events.push_back(label + " end");
    }
    Routine waitReal(double seconds, std::string label) {
        co_await WaitForSecondsRealtime{seconds};
        events.push_back(label + " end");
    }
    Routine waitFor(RoutineHandle other) {
        co_await other;
        events.push_back("after other");
    }
    // Takes a pointer because the handle exists only once startRoutine returns, after the body has
    // reached its first wait. The opening NextFrame lets the caller store it before it is read.
    Routine stopSelfThenWait(RoutineHandle* self) {
        co_await NextFrame{};
        stopRoutine(*self);
        events.push_back("still runs to its wait");
        co_await NextFrame{};
        events.push_back("resumed after stop");
    }
    Routine frameOrder() {
        co_await EndOfFrame{};
        events.push_back("end of frame " + std::to_string(Time::frameCount()));
        co_await NextFrame{};
        events.push_back("next frame " + std::to_string(Time::frameCount()));
    }
    // Waits a frame first, so the exception comes from a resumed routine and not from inside
    // startRoutine.
    Routine throws() {
        co_await NextFrame{};
        throw std::runtime_error("boom");
    }
};

struct RoutineFixture : EngineTest {
    // Names the same vector as journal. Members initialise in declaration order, so this and
    // object must stand before rec, which needs both.
    std::vector<std::string>& events = journal;
    GameObject& object = engine.world().create("Holder");
    Recorder& rec = object.addComponent<Recorder>(events);
};

TEST_F(RoutineFixture, StartingRunsToTheFirstWait) {
    rec.startRoutine(rec.waitGame(1.0, "a"));
    EXPECT_EQ(rec.events, (std::vector<std::string>{"a start"}));
    run(1.0);
    EXPECT_EQ(rec.events.back(), "a end");
}

TEST_F(RoutineFixture, TimeScaleZeroHoldsGameWaitsButNotRealWaits) {
    rec.startRoutine(rec.waitGame(1.0, "game"));
    rec.startRoutine(rec.waitReal(1.0, "real"));
    Time::setTimeScale(0.0);
    run(3.0);
    // Three real seconds pass while game time stands still, so only the real wait can end.
    EXPECT_EQ(rec.events, (std::vector<std::string>{"game start", "real end"}));
    Time::setTimeScale(1.0);
    run(1.0);
    EXPECT_EQ(rec.events.back(), "game end");
}

TEST_F(RoutineFixture, ARoutineOfADestroyedComponentNeverResumes) {
    RoutineHandle h = rec.startRoutine(rec.waitGame(0.5, "a"));
    engine.world().destroy(object);
    frames(1);
    EXPECT_FALSE(h.running());
    run(1.0);
    // Reads the fixture's own reference, because rec went away with its object.
    EXPECT_EQ(events, std::vector<std::string>{"a start"});
}

TEST_F(RoutineFixture, HidingTheObjectStopsItsRoutines) {
    RoutineHandle h = rec.startRoutine(rec.waitGame(0.5, "a"));
    object.setActive(false);
    // Hiding ends the routine at once, without a frame in between, and showing the object again
    // does not revive it.
    EXPECT_FALSE(h.running());
    object.setActive(true);
    run(1.0);
    EXPECT_EQ(rec.events, std::vector<std::string>{"a start"});
}

TEST_F(RoutineFixture, StoppingTwiceAndStoppingAFinishedRoutineAreHarmless) {
    RoutineHandle h = rec.startRoutine(rec.waitGame(0.1, "a"));
    RoutineHandle copy = h;
    rec.stopRoutine(h);
    rec.stopRoutine(h);
    rec.stopRoutine(copy);
    RoutineHandle done = rec.startRoutine(rec.waitGame(0.1, "b"));
    run(0.5);
    rec.stopRoutine(done);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"a start", "b start", "b end"}));
}

TEST_F(RoutineFixture, ARoutineThatStopsItselfEndsAtItsNextWait) {
    RoutineHandle self;
    self = rec.startRoutine(rec.stopSelfThenWait(&self));
    run(0.5);
    EXPECT_EQ(rec.events, std::vector<std::string>{"still runs to its wait"});
}

TEST_F(RoutineFixture, WaitsForAnotherRoutine) {
    RoutineHandle first = rec.startRoutine(rec.waitGame(1.0, "first"));
    rec.startRoutine(rec.waitFor(first));
    run(0.5);
    // 0.5 s is short of the 1 s wait; the next 0.6 s makes 1.1 s, enough for the first routine and
    // then its waiter to end.
    EXPECT_EQ(rec.events.size(), 1u);
    run(0.6);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"first start", "first end", "after other"}));
    rec.startRoutine(rec.waitFor(first));  // already over: no wait
    EXPECT_EQ(rec.events.back(), "after other");
    // The last entry already had this text, so only the count going from 3 to 4 proves the new
    // routine ran.
    EXPECT_EQ(rec.events.size(), 4u);
}

TEST_F(RoutineFixture, EndOfFrameAndNextFrame) {
    frames(1);
    rec.startRoutine(rec.frameOrder());
    frames(2);
    EXPECT_EQ(rec.events, (std::vector<std::string>{"end of frame 2", "next frame 3"}));
}

TEST_F(RoutineFixture, WaitUntilChecksEveryFrame) {
    bool go = false;
    // Captures nothing and takes references as parameters, so the coroutine does not depend on the
    // closure, but r and flag must outlive it.
    auto routine = [](Recorder& r, bool& flag) -> Routine {
        co_await WaitUntil{[&flag] { return flag; }};
        r.events.push_back("go");
    };
    rec.startRoutine(routine(rec, go));
    frames(5);
    EXPECT_TRUE(rec.events.empty());
    go = true;
    frames(1);
    EXPECT_EQ(rec.events, std::vector<std::string>{"go"});
}

TEST_F(RoutineFixture, AnExceptionEndsOnlyThatRoutine) {
    LogCapture log;
    RoutineHandle h = rec.startRoutine(rec.throws());
    frames(2);
    EXPECT_FALSE(h.running());
    EXPECT_TRUE(log.contains("Routine ended by an exception: boom"));
}

TEST_F(RoutineFixture, SplashLikeWaitsEndOnTheExpectedFrame) {
    // 6 s then 1 s of 1/60 s frames must not drift by a frame.
    auto routine = [](Recorder& r) -> Routine {
        co_await WaitForSeconds{6};
        co_await WaitForSeconds{1};
        r.events.push_back(std::to_string(Time::frameCount()));
    };
    frames(1);
    rec.startRoutine(routine(rec));
    run(7.0);
    // 6 s is 360 frames and 1 s is 60; with the frame run before the start that makes 421.
    EXPECT_EQ(rec.events, std::vector<std::string>{"421"});
}

}  // namespace
}  // namespace nm
