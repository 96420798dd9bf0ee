/*
 * Checks the analytics events, stored counters and log lines that VersionCode produces. The
 * fixture installs a recording analytics service, adds the component and runs one frame; a test
 * then fires a method and reads the newest event through last(). Counters live in the fixture's
 * own preference store, so each test starts counting from nothing. The final tests move simulated
 * time to see when the service is initialised.
 */
#include <gtest/gtest.h>

#include "platform/services/RecordingAnalytics.h"
#include "support/EngineFixture.h"
#include "telemetry/VersionCode.h"

namespace nm {
namespace {

class Catalogue : public test::EngineTest {
  protected:
    Catalogue() {
        // Installed before the component exists, so that it cannot start without a service to
        // report to.
        engine.services().progression = &analytics;
        GameObject& holder = engine.world().create("VersionCode");
        holder.setSurvivesLoads(true);
        catalogue = &holder.addComponent<VersionCode>();
        frames(1);
    }

    // Needs at least one recorded event, since back() on an empty list is undefined.
    const AnalyticsEvent& last() const { return analytics.events().back(); }

    RecordingAnalytics analytics;
    VersionCode* catalogue = nullptr;
};

TEST_F(Catalogue, CountedEventsCarryTheirStoredCount) {
    LogCapture log;
    catalogue->InterRequestLoad();
    catalogue->InterRequestLoad();
    EXPECT_EQ(last().kind, AnalyticsEvent::Kind::Progression);
    EXPECT_EQ(last().status, ProgressionStatus::Complete);
    EXPECT_EQ(last().name, "InterRequestLoad_V5");
    // Two calls were made and last() is the second event, so it carries count 2, the same number
    // as in the store.
    EXPECT_EQ(last().secondName, "count_2");
    EXPECT_EQ(store.getInt("InterRequestLoad"), 2);
    EXPECT_TRUE(log.contains("InterRequestLoad  2"));
}

// The stored key, the event name and the log label are separate texts that differ in case, wording
// and the number of spaces before the count. They are pinned as they stand, because a changed key
// would start its counter anew.
TEST_F(Catalogue, LogLabelsKeepTheirIrregularForms) {
    struct Case {
        // Lambdas without captures convert to plain function pointers, which lets the table hold
        // the calls.
        void (*fire)(VersionCode&);
        const char* key;
        const char* name;
        const char* line;
    };
    const Case cases[] = {
        {[](VersionCode& v) { v.InterLoaded(); }, "interLoaded", "interLoaded_V5",
         "interLoaded  1"},
        {[](VersionCode& v) { v.InterRequestBig(); }, "InterRequestBig", "InterRequestBig_V5",
         "Inter Big Request 1"},
        {[](VersionCode& v) { v.InterRequestBigTimer(); }, "InterRequestBigTimer",
         "InterRequestBigTimer_V5", "InterRequestBigTimer 1"},
        {[](VersionCode& v) { v.InterFailedToShowTimer(); }, "InterFailedToShowTimer",
         "InterFailedToShowTimer_V5", "InterFailedToShowTimer_V  1"},
        {[](VersionCode& v) { v.InterLoaded_3(); }, "InterLoaded_3", "InterLoaded_3_V5",
         "InterLoaded_3  1"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        c.fire(*catalogue);
        EXPECT_EQ(last().name, c.name);
        // Each case has a key of its own, so the count is 1 every time although the store is
        // shared by the whole loop.
        EXPECT_EQ(store.getInt(c.key), 1) << c.key;
        EXPECT_TRUE(log.contains(c.line)) << c.line;
    }
}

TEST_F(Catalogue, TheSplashEventCarriesTheConfiguredVersion) {
    LogCapture log;
    catalogue->_CurrentVersionCode = 6;
    catalogue->Splash(1);
    EXPECT_EQ(last().name, "Splash_V6");
    EXPECT_EQ(last().secondName, "count_1");
    // The log line joins the event's two names with nothing between them: "Splash_V6" and
    // "count_1".
    EXPECT_TRUE(log.contains("<color=#00B5FF><b>Splash_V6count_1</b></color>"));
}

TEST_F(Catalogue, LevelAndModeEvents) {
    LogCapture log;
    catalogue->ClassicLevelStart(7);
    EXPECT_EQ(last().status, ProgressionStatus::Start);
    EXPECT_EQ(last().name, "GameStart_V5");
    EXPECT_EQ(last().secondName, "Level_7");
    // The log says "Count_7" where the event says "Level_7"; the two labels are formed separately.
    EXPECT_TRUE(log.contains("<color=#00B5FF><b>GameStart_V5Count_7</b></color>"));
    // Unlike the level number, which is passed in, this count is kept in the store and rises with
    // each call.
    for (int run = 1; run <= 3; ++run) {
        catalogue->Endless();
        EXPECT_EQ(last().secondName, "Count_" + std::to_string(run));
    }
    EXPECT_EQ(store.getInt("endlessCount"), 3);
}

// MainMenu() leaves a mark in the store and sends nothing the second time. The mark's key is not
// the event's name: MainScreen for MainMenu, GerageScreen for playClicked.
TEST_F(Catalogue, FirstTimeScreensAreSentOncePerInstall) {
    catalogue->MainMenu();
    catalogue->MainMenu();
    ASSERT_EQ(analytics.events().size(), 1u);
    EXPECT_EQ(last().kind, AnalyticsEvent::Kind::Design);
    EXPECT_EQ(last().name, "MainMenu_V5");
    EXPECT_EQ(store.getInt("MainScreen"), 1);
    catalogue->Play();
    EXPECT_EQ(last().name, "playClicked_V5");
    EXPECT_EQ(store.getInt("GerageScreen"), 1);
    catalogue->Restart();
    catalogue->Restart();
    // One event from MainMenu, one from Play and two from Restart make 4, so Restart is not
    // limited to the first time.
    EXPECT_EQ(analytics.events().size(), 4u);
}

// A whole number is written without a decimal point, and its final zero is kept.
TEST_F(Catalogue, VersionTextIsTheNumberAsWritten) {
    catalogue->_CurrentVersionCode = 10;
    EXPECT_EQ(catalogue->versionText(), "10");
    catalogue->_CurrentVersionCode = 6.5f;
    EXPECT_EQ(catalogue->versionText(), "6.5");
}

TEST_F(Catalogue, TheServiceStartsAfterADelayWhenOnline) {
    // The fixture's frame has already used 1/60 s, so the checks fall at about 0.92 s and 1.12 s.
    run(0.9);
    EXPECT_EQ(analytics.initializeCalls(), 0);
    run(0.2);
    EXPECT_EQ(analytics.initializeCalls(), 1);
}

TEST_F(Catalogue, NoServiceStartOfflineAndALongerWaitOnSmallDevices) {
    engine.device().facts().internetReachable = false;
    // Starts the routine by hand while offline. The start left pending by the fixture must come to
    // nothing as well, so zero after 3 s covers both.
    catalogue->startRoutine(catalogue->DelayedGAInit());
    run(3.0);
    EXPECT_EQ(analytics.initializeCalls(), 0);
    engine.device().facts().internetReachable = true;
    engine.device().facts().systemMemoryMB = 2048;
    // With 2048 MB the wait is longer: nothing has happened after 1.5 s, and the service is up by
    // 1.5 + 0.6 = 2.1 s.
    catalogue->startRoutine(catalogue->DelayedGAInit());
    run(1.5);
    EXPECT_EQ(analytics.initializeCalls(), 0);
    run(0.6);
    EXPECT_EQ(analytics.initializeCalls(), 1);
}

}  // namespace
}  // namespace nm
