/*
 * Runs the start-up and scene changes on simulated time and checks which scenes load, how often
 * and when. The fixture records the loads with game time and real time, and the tests measure
 * delays from the first record to the last. Many of them run to just before a deadline, check that
 * nothing has happened, then step just past it. Others hold the time scale at zero, drop the
 * network or press retry to see how the wait reacts.
 */
#include <gtest/gtest.h>

#include <vector>

#include "ads/AdsManager.h"
#include "boot/LoadingManager.h"
#include "boot/SplashScreen.h"
#include "menu/LoadingBar.h"
#include "platform/Time.h"
#include "platform/ui/Button.h"
#include "profile/PrefKeys.h"
#include "profile/Scene.h"
#include "scenes/Scenes.h"
#include "support/EngineFixture.h"
#include "telemetry/RemoteConfigManager.h"

namespace nm {
namespace {

// Both clocks are kept because they drift apart while the time scale is zero.
struct Load {
    int scene;
    double gameTime;
    double realTime;
};

class BootFlow : public test::EngineTest {
  protected:
    // The listener is added before a test loads its first scene, so the splash load becomes the
    // first record that the delays are measured from.
    BootFlow() {
        registerScenes(engine);
        engine.scenes().addLoadListener([this](int index, const std::string&) {
            loads.push_back({index, Time::time(), Time::realtimeSinceStartup()});
        });
    }

    void boot() {
        engine.scenes().loadScene(Scene::Splash);
        frames(1);
    }

    // Times of the last load, measured from the splash scene's load.
    double sinceSplash() const { return loads.back().gameTime - loads.front().gameTime; }
    // Meaningful only while the first record is the splash and the last is the load under test;
    // with no records, front() and back() are undefined.
    double realSinceSplash() const { return loads.back().realTime - loads.front().realTime; }

    int loadsOf(int scene) const {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const Load& l : loads) n += l.scene == scene;
        return n;
    }

    std::vector<Load> loads;
};

// Holds the game still for a stretch of real time, as a consent form does.
struct TimeHolder : Component {
    double seconds = 4.0;
    void start() override {
        Time::setTimeScale(0.0);
        startRoutine(release());
    }
    Routine release() {
        // The wait has to count real time: at a time scale of zero, a wait in game time would
        // never end.
        co_await WaitForSecondsRealtime{seconds};
        Time::setTimeScale(1.0);
    }
};

constexpr double kFrame = 1.0 / 60;

TEST_F(BootFlow, WithTheDefaultFieldsTheSplashOpensTheMenuAfterSevenSeconds) {
    engine.world().create("SplashScreen").addComponent<SplashScreen>();
    // The splash component is created here without loading its scene, so the listener has no
    // splash load to record. This entry supplies the starting point for sinceSplash().
    loads.push_back({Scene::Splash, Time::time(), Time::realtimeSinceStartup()});
    frames(1);
    // 6.9 s and then 0.2 s more bracket the 7 s deadline from both sides.
    run(6.9);
    EXPECT_EQ(loadsOf(Scene::MainMenu), 0);
    run(0.2);
    ASSERT_EQ(loadsOf(Scene::MainMenu), 1);
    EXPECT_NEAR(sinceSplash(), 7.0, 2 * kFrame);
}

// The splash scene waits as long as its loading bar fills: the menu opens as the bar completes.
TEST_F(BootFlow, AnOnlineFirstStartReachesTheMenuAsTheLoadingBarCompletes) {
    boot();
    // This start takes 16 s instead of the default 7, so the menu must still be closed at 15.9 s.
    run(15.9);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), Scene::Splash);
    EXPECT_TRUE(engine.world().find("loadingBar")->activeInHierarchy());
    run(0.2);
    ASSERT_EQ(loadsOf(Scene::MainMenu), 1);
    EXPECT_NEAR(sinceSplash(), 16.0, 2 * kFrame);
    EXPECT_FALSE(engine.world().find("loadingBar")->activeInHierarchy());
    // The bar lives on, and with it the ad manager's cool-downs it runs.
    ASSERT_NE(LoadingBar::instance.get(), nullptr);
    EXPECT_GT(AdsManager::Instance.get()->showTime, 0.0f);
}

TEST_F(BootFlow, HoldingTheTimeScaleAtZeroLengthensTheSplash) {
    boot();
    GameObject& holder = engine.world().create("ConsentForm");
    holder.addComponent<TimeHolder>();
    run(21.0);
    ASSERT_EQ(loadsOf(Scene::MainMenu), 1);
    // The splash counts game time, so its 16 s stay the same while real time grows by the 4 s hold
    // to 20.
    EXPECT_NEAR(sinceSplash(), 16.0, 2 * kFrame);
    EXPECT_NEAR(realSinceSplash(), 20.0, 2 * kFrame);
}

TEST_F(BootFlow, TwoRetriesWhileOnlineLoadTheMenuOnce) {
    boot();
    run(2.0);
    SplashScreen::instance.get()->tryAgain();
    SplashScreen::instance.get()->tryAgain();
    // The run goes far beyond 16 s, so a routine begun by a retry at about 2 s would have time to
    // load the menu a second time. The menu still opening at 16 s shows that the retries don't
    // restart the wait.
    run(40.0);
    EXPECT_EQ(loadsOf(Scene::MainMenu), 1);
    EXPECT_NEAR(sinceSplash(), 16.0, 2 * kFrame);
}

// Offline, the bar stops the game; a retry still offline says so, one online carries on and
// also starts a second splash routine, and the menu still opens once.
TEST_F(BootFlow, AnOfflineFirstStartWaitsForARetryThatFindsTheNetwork) {
    // The network has to be gone before the boot, since this is about what the first start finds.
    engine.device().facts().internetReachable = false;
    boot();
    frames(1);
    GameObject* offline = engine.world().find("InternetImage");
    EXPECT_TRUE(offline->activeInHierarchy());
    // Nearly twice the normal 16 s passes without the menu, so the wait is really stopped and not
    // just slow.
    run(30.0);
    EXPECT_EQ(loadsOf(Scene::MainMenu), 0);

    engine.world().find("tryAgain")->getComponent<Button>()->click();
    EXPECT_TRUE(engine.world().find("checkInternet")->activeInHierarchy());
    EXPECT_TRUE(offline->activeInHierarchy());
    // The notice of a failed retry goes away by itself within about two seconds, while the game is
    // still stopped.
    run(2.1);
    EXPECT_FALSE(engine.world().find("checkInternet")->activeInHierarchy());

    engine.device().facts().internetReachable = true;
    engine.world().find("tryAgain")->getComponent<Button>()->click();
    EXPECT_FALSE(offline->activeInHierarchy());
    run(40.0);
    EXPECT_EQ(loadsOf(Scene::MainMenu), 1);
    // More than 32 s of real time went by offline, yet the difference in game time is still 16 s.
    EXPECT_NEAR(sinceSplash(), 16.0, 2 * kFrame);
}

TEST_F(BootFlow, TheLoadingSceneShowsItsPanelAndLoadsGameplay) {
    boot();
    engine.scenes().loadScene(Scene::Loading);
    frames(2);
    EXPECT_TRUE(engine.world().find("LoadingPanelIn")->activeInHierarchy());
    // Taken two frames after the load was requested, hence the wider tolerance of three frames
    // below.
    const double entered = Time::time();
    run(7.1);
    ASSERT_EQ(loadsOf(Scene::Gameplay), 1);
    EXPECT_NEAR(loads.back().gameTime - entered, 7.0, 3 * kFrame);
}

TEST_F(BootFlow, TheFirstLoadingVisitIsRemembered) {
    const auto key = PrefKeys::FISRT_TIME_WHEN_USER_DOWNLOAD_ENTER_GAMEPLAY_PP;
    boot();
    engine.scenes().loadScene(Scene::Loading);
    frames(2);
    // The default of -1 tells a value that was never written from the stored 1.
    EXPECT_EQ(store.getInt(key, -1), 1);
    EXPECT_FALSE(LoadingManager::instance.get()->firstTime);

    engine.scenes().loadScene(Scene::Loading);
    frames(2);
    EXPECT_EQ(store.getInt(key, -1), 1);
    // The flag reads false on the visit that first writes the preference and true on the one that
    // finds it already there.
    EXPECT_TRUE(LoadingManager::instance.get()->firstTime);
}

TEST_F(BootFlow, AppWideManagersSurviveAndASecondCopyDestroysItself) {
    boot();
    AdsManager* ads = AdsManager::Instance.get();
    RemoteConfigManager* config = RemoteConfigManager::instance.get();
    ASSERT_NE(ads, nullptr);
    // Loading the splash again would bring in second copies of the managers. The same pointers and
    // a count of one show that the first ones stayed and the newcomers went.
    engine.scenes().loadScene(Scene::Splash);
    frames(2);
    EXPECT_EQ(AdsManager::Instance.get(), ads);
    EXPECT_EQ(RemoteConfigManager::instance.get(), config);
    EXPECT_EQ(engine.world().findAll("AdsManager").size(), 1u);
    EXPECT_EQ(engine.world().findAll("RemoteConfigManager").size(), 1u);
}

TEST_F(BootFlow, HomeFromGameplaySkipsTheLoadingScene) {
    boot();
    engine.scenes().loadScene(Scene::Gameplay);
    run(3.5);
    // Asserting the click's result stops the test here if the button didn't take it, instead of
    // failing later on a scene that never changed.
    ASSERT_TRUE(engine.world().find("Nitro5xNO")->getComponent<Button>()->click());
    run(6.5);  // the rest of the loading panel and the start countdown
    ASSERT_TRUE(engine.world().find("PauseButton")->getComponent<Button>()->click());
    ASSERT_TRUE(engine.world().find("Home")->getComponent<Button>()->click());
    run(6.9);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), Scene::Gameplay) << "3 s, the ad, 4 s";
    run(0.2);
    EXPECT_EQ(engine.scenes().activeSceneIndex(), Scene::MainMenu);
    // Gameplay was loaded directly above, so even a single visit to the loading scene on the way
    // home would show in this count.
    EXPECT_EQ(loadsOf(Scene::Loading), 0);
}

}  // namespace
}  // namespace nm
