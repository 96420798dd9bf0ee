/*
 * Checks when the small banner and the larger MREC are requested, shown, hidden and retried, and
 * how their backgrounds are sized and drawn. The Banners tests start with both SDKs initialised
 * and the scheduled requests cancelled, so each view comes from a call in the test or from a retry
 * it provokes. The scripted SDK answers only when a test fires an event, and a frame must then run
 * before the result is checked. The last tests use the plain AdsTest fixture, either to keep the
 * schedule or to work with canvases and scenes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <thread>
#include <vector>

#include "ads/AdaptiveBannerBG.h"
#include "ads/AdsFixture.h"
#include "ads/LargeBannerCanvas.h"
#include "ads/SmallBannerCanvas.h"
#include "platform/Debug.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "profile/PrefKeys.h"
#include "profile/Scene.h"
#include "scenes/Scenes.h"

namespace nm {
namespace {

// Banners once both networks are up, before the scheduled first requests.
using test::AdsTest;

class Banners : public AdsTest {
  protected:
    // Both scheduled requests are cancelled, since a view created by the timer would upset the
    // tests that count views or take the latest one.
    Banners() {
        initialise();
        ads->cancelInvoke("RequestBanner_Admob");
        ads->cancelInvoke("RequestLargeBanner_Admob");
    }

    // Returns the unit's views in creation order, destroyed ones included, so the size tells how
    // many were ever created.
    std::vector<std::shared_ptr<ScriptedBannerView>> views(const std::string& unit) const {
        std::vector<std::shared_ptr<ScriptedBannerView>> found;
        for (auto& view : second->banners()) {
            if (view->unit() == unit) found.push_back(view);
        }
        return found;
    }
    // Null when the unit has had no view yet, which is why tests assert on it before use where
    // creation is itself in question.
    std::shared_ptr<ScriptedBannerView> latest(const std::string& unit) const {
        auto all = views(unit);
        return all.empty() ? nullptr : all.back();
    }
    // The small banner as a screen wants it: requested, created and loaded.
    std::shared_ptr<ScriptedBannerView> loadedSmallBanner() {
        ads->RequestBanner_Admob();
        auto view = latest(kBanner);
        view->loaded.fire();
        // The SDK's answer is taken up on the next frame; without this one the manager would not
        // yet know that the banner is loaded.
        frames(1);
        return view;
    }
};

// Index 1 stands for menus and index 2 for gameplay. In mode "1" only gameplay schedules a
// request, and showing the MREC hides the small banner until a screen asks for it again.
TEST_F(Banners, BannerModeOneShowsTheSmallBannerInGameplayOnlyAndHidesItForTheMrec) {
    config->bannerAd = "1";
    ads->ShowSmallBanner(1);
    EXPECT_FALSE(ads->isInvoking("RequestBanner_Admob")) << "menus never";
    ads->ShowSmallBanner(2);
    EXPECT_TRUE(ads->isInvoking("RequestBanner_Admob"));
    // The request waits for universalAdDelay; the extra frame carries the clock past the deadline.
    runReal(ads->universalAdDelay + kFrame);
    auto view = latest(kBanner);
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->size(), BannerSize::Banner);
    EXPECT_EQ(view->position(), BannerPosition::TopRight);
    EXPECT_EQ(view->loadCount(), 1);
    view->loaded.fire();
    frames(1);
    EXPECT_TRUE(view->visible());

    ads->ShowLargeBanner(2);
    EXPECT_FALSE(view->visible());
    EXPECT_TRUE(ads->shouldShowLargeBanner);
    auto mrec = latest(kMrec);
    ASSERT_NE(mrec, nullptr);
    EXPECT_EQ(mrec->size(), BannerSize::MediumRectangle);
    EXPECT_EQ(mrec->position(), BannerPosition::BottomRight);
    EXPECT_TRUE(mrec->visible());

    ads->ShowSmallBanner(2);
    EXPECT_TRUE(view->visible());
    EXPECT_EQ(views(kBanner).size(), 1u) << "a loaded banner is shown, not requested again";
}

TEST_F(Banners, BannerModeThreeShowsTheSmallBannerBesideTheMrecInMenus) {
    config->bannerAd = "3";
    auto view = loadedSmallBanner();
    // Hidden first, so that the visibility checked below can only come from ShowLargeBanner.
    ads->HideSmallBanner();
    EXPECT_FALSE(view->visible());
    ads->ShowLargeBanner(1);
    EXPECT_TRUE(view->visible());
    EXPECT_TRUE(latest(kMrec)->visible());
}

// Each row gives a mode, whether the small banner shows for index 1 and for index 2, and whether
// the MREC hides it. Mode "7" is an unknown value and is expected to act like "0".
TEST_F(Banners, ShowRulesOfEveryBannerMode) {
    struct Case {
        const char* mode;
        bool menu, gameplay;
        bool hiddenByMrec;
    };
    for (const Case c :
         {Case{"0", false, false, false}, Case{"1", false, true, true}, Case{"2", true, true, true},
          Case{"3", true, true, false}, Case{"7", false, false, false}}) {
        config->bannerAd = c.mode;
        auto view = loadedSmallBanner();
        for (const auto& [index, shows] : {std::pair{1, c.menu}, std::pair{2, c.gameplay}}) {
            // Clears the result of the previous index, so a call that does nothing reads as not
            // shown.
            view->hide();
            ads->ShowSmallBanner(index);
            EXPECT_EQ(view->visible(), shows) << c.mode << " index " << index;
        }
        // Made visible directly, even in modes that would not show it, so that only the effect of
        // the MREC is measured.
        view->show();
        ads->ShowLargeBanner(2);
        EXPECT_EQ(view->visible(), !c.hiddenByMrec) << c.mode;
        // Takes the MREC down so the next mode starts without it.
        ads->HideLargeBanner();
    }
}

// Closes three gates in turn: the network switch, the stored ad unlock and the internet
// connection. Each is reopened before the next closes, so every refusal has a single cause.
TEST_F(Banners, NoBannerWithoutItsNetworkSwitchOrWhenAdsAreNotAllowed) {
    auto view = loadedSmallBanner();
    view->hide();
    config->smllBnrNetwork = "0";
    ads->ShowSmallBanner(2);
    EXPECT_FALSE(view->visible());
    config->smllBnrNetwork = "1";
    store.setInt(PrefKeys::ADSUNLOCK_PP, 1);
    ads->ShowSmallBanner(2);
    ads->ShowLargeBanner(2);
    ads->RequestBanner_Admob();
    EXPECT_FALSE(view->visible());
    // With ads unlocked, ShowLargeBanner created no MREC and the direct request added no second
    // small banner to the one from the setup.
    EXPECT_EQ(views(kMrec).size(), 0u);
    EXPECT_EQ(views(kBanner).size(), 1u);
    store.setInt(PrefKeys::ADSUNLOCK_PP, 0);
    engine.device().facts().internetReachable = false;
    ads->ShowSmallBanner(2);
    EXPECT_FALSE(view->visible());
}

// Outside the tutorial a loaded banner is simply shown again. Here the show leads to a new request
// after the delay, which destroys the first view and leaves the manager holding the second.
TEST_F(Banners, TutorialModeRecreatesTheSmallBannerOnEveryShow) {
    auto first = loadedSmallBanner();
    ads->isTutorial = true;
    ads->ShowSmallBanner(2);
    runReal(ads->universalAdDelay + kFrame);
    EXPECT_TRUE(first->destroyed());
    EXPECT_EQ(views(kBanner).size(), 2u);
    EXPECT_EQ(ads->smallBannerViewAdmob, latest(kBanner));
}

// Each failure in a row doubles the wait before a new view: 2, 4, 8, then 16 s.
TEST_F(Banners, FailedSmallBannerLoadsBackOffAndOnlyTheCurrentViewCounts) {
    ads->RequestBanner_Admob();
    std::vector<double> delays;
    for (int i = 0; i < 4; ++i) {
        auto view = latest(kBanner);
        LogCapture log;
        view->loadFailed.fire(AdError{3, "No fill"});
        frames(1);
        EXPECT_TRUE(log.contains("Banner view failed to load an ad with error: No fill"));
        // Timed from the frame that handled the failure until another view appears. The result is
        // rounded because the clock moves in steps of 1/60 s.
        const double from = gameTime();
        while (latest(kBanner) == view) frames(1);
        delays.push_back(std::round(gameTime() - from));
        EXPECT_TRUE(view->destroyed());
    }
    EXPECT_EQ(delays, (std::vector<double>{2, 4, 8, 16}));

    // A replaced view's answer changes nothing; the current one's success resets the count.
    views(kBanner).front()->loadFailed.fire(AdError{3, "late"});
    frames(1);
    // Four failures were counted; a fifth would show here if the late answer from the first,
    // already destroyed view were accepted.
    EXPECT_EQ(ads->retryAttempBanner, 4);
    latest(kBanner)->loaded.fire();
    frames(1);
    EXPECT_EQ(ads->retryAttempBanner, 0);
    EXPECT_FALSE(ads->isInvoking("RequestBanner_Admob"));
}

// A load that finishes after the MREC was hidden must not bring it back. The next show reuses the
// same view, so the count stays at one.
TEST_F(Banners, AnMrecHiddenWhileItLoadsStaysHidden) {
    ads->ShowLargeBanner(1);
    auto mrec = latest(kMrec);
    ASSERT_NE(mrec, nullptr);
    EXPECT_TRUE(mrec->visible());
    ads->HideLargeBanner();
    EXPECT_FALSE(mrec->visible());
    // Fired from a second thread to check that the answer is carried over to the main one. The
    // join makes sure it has been raised before the frame that handles it.
    std::thread sdk([&] { mrec->loaded.fire(); });
    sdk.join();
    frames(1);
    EXPECT_FALSE(mrec->visible());
    ads->ShowLargeBanner(1);
    EXPECT_TRUE(mrec->visible());
    EXPECT_EQ(views(kMrec).size(), 1u);
}

// The wait doubles up to 64 s and stays there: the seventh failure would give 128 but waits 64
// again.
TEST_F(Banners, FailedMrecLoadsBackOffAndRecreateTheView) {
    ads->ShowLargeBanner(2);
    std::vector<double> delays;
    for (int i = 0; i < 7; ++i) {
        auto view = latest(kMrec);
        view->loadFailed.fire(AdError{3, "No fill"});
        frames(1);
        const double from = gameTime();
        while (latest(kMrec) == view) frames(1);
        delays.push_back(std::round(gameTime() - from));
    }
    EXPECT_EQ(delays, (std::vector<double>{2, 4, 8, 16, 32, 64, 64}));
    EXPECT_TRUE(latest(kMrec)->visible()) << "still wanted on screen";
}

// Mode "2" hides the small banner when the MREC is shown. That still happens with RectBanner at
// "0", although no MREC view is created.
TEST_F(Banners, WithRectBannerOffTheMrecNeverShowsButTheSmallBannerRuleHolds) {
    config->RectBanner = "0";
    config->bannerAd = "2";
    auto view = loadedSmallBanner();
    ads->ShowLargeBanner(2);
    EXPECT_FALSE(ads->shouldShowLargeBanner);
    EXPECT_EQ(views(kMrec).size(), 0u);
    EXPECT_FALSE(view->visible());
}

// The first MREC is requested 10 s after the second network is up, when no screen wants it yet.
TEST_F(AdsTest, TheScheduledMrecIsCreatedHiddenUntilAScreenAsksForIt) {
    initialise();
    runReal(10.0 + 2 * kFrame);
    ASSERT_NE(ads->largeBannerViewAdmob, nullptr);
    // Taking the front view also checks that the MREC was the first banner created.
    auto mrec = second->banners().front();
    EXPECT_EQ(mrec->unit(), kMrec);
    EXPECT_FALSE(mrec->visible());
    LogCapture log;
    mrec->loaded.fire();
    frames(1);
    EXPECT_FALSE(mrec->visible());
    EXPECT_TRUE(log.contains("MREC loaded with response: " + mrec->responseInfo()));
    ads->ShowLargeBanner(1);
    EXPECT_TRUE(mrec->visible());
}

// Sizes scale from a base of 160 dpi: at 320 dpi the factor is 2, so 320 x 50 becomes 640 x 100
// pixels.
TEST_F(AdsTest, BannerBackgroundsAreSizedInScreenPixels) {
    engine.device().facts().dpi = 320.0f;
    engine.device().facts().screenWidth = 2400;
    engine.device().facts().screenHeight = 1080;
    World& world = engine.world();
    GameObject& canvas = world.createUI("BannerCanvas");
    auto& scaler = canvas.addComponent<CanvasScaler>();
    auto& small = canvas.addComponent<SmallBannerCanvas>();
    small.CanvasScalar = &scaler;
    GameObject& mrecCanvas = world.createUI("MrecCanvas");
    auto& mrecScaler = mrecCanvas.addComponent<CanvasScaler>();
    auto& large = mrecCanvas.addComponent<LargeBannerCanvas>();
    large.CanvasScalar = &mrecScaler;
    GameObject& background = world.createUI("SmallBannerBG", &canvas);
    auto& image = background.addComponent<Image>();
    auto& adaptive = background.addComponent<AdaptiveBannerBG>();
    adaptive.BannerSize = {320.0f, 50.0f};
    adaptive.RectBG = &image;
    frames(1);
    EXPECT_EQ(background.rect().sizeDelta.x, 640.0f);
    EXPECT_EQ(background.rect().sizeDelta.y, 100.0f);
    // The reference resolution must follow the screen to give a scale of 1; with any other scale
    // the sizes above would not be real pixels.
    for (const CanvasScaler* s : {&scaler, &mrecScaler}) {
        EXPECT_EQ(s->referenceResolution.x, 2400.0f);
        EXPECT_EQ(s->referenceResolution.y, 1080.0f);
        EXPECT_EQ(s->scaleFactor(2400.0f, 1080.0f), 1.0f);
    }
    EXPECT_EQ(SmallBannerCanvas::instance.get(), &small);
    EXPECT_EQ(LargeBannerCanvas::instance.get(), &large);
}

// At 480 dpi the factor is 3, so the small background of 320 x 50 becomes 960 x 150 and the large
// one of 300 x 250 becomes 900 x 750.
TEST_F(AdsTest, EveryScreenSceneDrawsBothBannerBackgrounds) {
    engine.device().facts().dpi = 480.0f;
    registerScenes(engine);
    for (int scene : {Scene::MainMenu, Scene::Loading, Scene::Gameplay}) {
        engine.scenes().loadScene(scene);
        frames(2);
        GameObject* small = engine.world().find("SmallBannerCanvas/SmallBannerBG");
        GameObject* large = engine.world().find("LargeBannerCanvas/LargeBannerBG");
        ASSERT_TRUE(small && large) << scene;
        EXPECT_EQ(small->rect().sizeDelta.x, 960.0f);
        EXPECT_EQ(small->rect().sizeDelta.y, 150.0f);
        EXPECT_EQ(large->rect().sizeDelta.x, 900.0f);
        EXPECT_EQ(large->rect().sizeDelta.y, 750.0f);
        // The instance must point to the canvas of the scene just loaded, not to one left from the
        // scene before.
        EXPECT_EQ(SmallBannerCanvas::instance.get()->SmallBannerBG, small);
    }
}

TEST_F(AdsTest, ABannersBackgroundIsDrawnOnlyWhileItsBannerIs) {
    registerScenes(engine);
    engine.scenes().loadScene(Scene::MainMenu);
    frames(2);
    const Image* small =
        engine.world().find("SmallBannerCanvas/SmallBannerBG")->getComponent<Image>();
    const Image* large =
        engine.world().find("LargeBannerCanvas/LargeBannerBG")->getComponent<Image>();
    // Empties the overlay so the first check starts with no banner drawn. The test then drives the
    // overlay slots directly, without SDK views.
    engine.adOverlay().clear();
    frames(1);
    EXPECT_FALSE(small->enabled() || large->enabled()) << "no ad: no empty box";

    engine.adOverlay().showBanner(AdBannerSlot::MrecBottomRight, {"MREC", {}});
    frames(1);
    EXPECT_TRUE(large->enabled());
    EXPECT_FALSE(small->enabled());

    // Swaps the two banners within one frame, to check that each background follows its own slot.
    engine.adOverlay().hideBanner(AdBannerSlot::MrecBottomRight);
    engine.adOverlay().showBanner(AdBannerSlot::SmallTopRight, {"Banner", {}});
    frames(1);
    EXPECT_FALSE(large->enabled()) << "hidden with its banner";
    EXPECT_TRUE(small->enabled());
}

}  // namespace
}  // namespace nm
