/*
 * Follows simulated ads from the moment they are shown until they leave the screen, for the
 * mediation SDK and the second network. Each test starts the simulation, requests a load, runs the
 * manual clock until it is answered, then shows the ad and closes it by timer, button or command.
 * SDK callbacks append short strings to a shared journal, and the tests compare its entries in
 * order, so a missing, extra or misplaced event fails. Starting must come first, because it
 * subscribes the journal and initialises both SDKs.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ads/sdk/AdScriptCommand.h"
#include "ads/sdk/SimulatedAdErrors.h"
#include "adsdk/AdSdkFixture.h"
#include "platform/SceneManager.h"
#include "platform/ui/Button.h"

namespace nm {
namespace {

using test::certainAds;
using test::Journal;
using test::SimulatedAdsTest;

// Puts every mediation event in the journal as "event unit detail".
class SimulatedDisplayTest : public SimulatedAdsTest {
  protected:
    // Hides the base method of the same name and extends it. The mediation SDK raises its events
    // centrally for all units, so one subscription here covers a whole test; second-network ads
    // carry their own events and are subscribed in loadSecondNetworkAd.
    void start(SimulatedAdSettings settings = certainAds()) {
        SimulatedAdsTest::start(std::move(settings));
        MediationSdk& m = networks->mediation();
        // The inner callback keeps the bare pointer, which stays valid because note is only given
        // string literals.
        auto note = [this](const char* event) {
            return [this, event](const std::string& unit, const MediationAdInfo&) {
                journal.add(std::string(event) + " " + unit);
            };
        };
        m.interstitialDisplayed.add(note("displayed"));
        m.interstitialHidden.add(note("hidden"));
        m.rewardedDisplayed.add(note("displayed"));
        m.rewardedHidden.add(note("hidden"));
        // Also keeps the info of the latest payment, so that a test can check its fields after the
        // journal has shown the order.
        auto paid = [this](const std::string& unit, const MediationAdInfo& info) {
            journal.add("paid " + unit);
            lastInfo = info;
        };
        m.interstitialRevenuePaid.add(paid);
        m.rewardedRevenuePaid.add(paid);
        auto failed = [this](const std::string& unit, const AdError& e, const MediationAdInfo&) {
            journal.add("display failed " + unit + " " + std::to_string(e.code));
        };
        m.interstitialDisplayFailed.add(failed);
        m.rewardedDisplayFailed.add(failed);
        m.rewardedReceivedReward.add(
            [this](const std::string& unit, const MediationReward&, const MediationAdInfo&) {
                journal.add("reward " + unit);
            });
        // Comes after the subscriptions, so no event raised from initialisation onwards can miss
        // the journal.
        initialiseBoth();
    }

    // A loaded second-network ad, held by the test.
    std::shared_ptr<FullScreenAd> loadSecondNetworkAd(const std::string& unit) {
        // The callback shares ownership of this slot, so it can still write to it whenever it is
        // run, even after this function has returned.
        auto held = std::make_shared<std::shared_ptr<FullScreenAd>>();
        networks->secondNetwork().loadInterstitial(
            unit, [held](const std::shared_ptr<FullScreenAd>& ad, const std::optional<AdError>&) {
                *held = ad;
            });
        // The load is answered only as the clock moves. The time also passes for mediation loads
        // requested just before, which some tests rely on.
        run(1.1);
        auto ad = *held;
        // A null ad goes back to the caller, whose ASSERT_TRUE then ends the test instead of
        // dereferencing it here.
        if (!ad) return ad;
        auto note = [this](std::string event) { return [this, event] { journal.add(event); }; };
        ad->fullScreenContentOpened.add(note("opened"));
        ad->impressionRecorded.add(note("impression"));
        ad->clicked.add(note("clicked"));
        ad->fullScreenContentClosed.add(note("closed"));
        // Only the sign of the amount is recorded, so the expected entries do not depend on the
        // simulated price.
        ad->paid.add([this](const AdValue& value) {
            journal.add("paid " + value.currencyCode + " " +
                        (value.valueMicros > 0 ? "positive" : "nothing"));
        });
        ad->fullScreenContentFailed.add(
            [this](const AdError& e) { journal.add("failed " + std::to_string(e.code)); });
        return ad;
    }

    Journal journal;
    MediationAdInfo lastInfo;
};

TEST_F(SimulatedDisplayTest, ShownAdIsOnScreenThroughSceneLoadsAndClosesByItself) {
    start();
    engine.scenes().registerScene(1, "Menu", [](Engine& e) { e.world().create("MenuRoot"); });
    MediationSdk& m = networks->mediation();
    m.loadInterstitial("inter");
    run(1.1);
    ASSERT_TRUE(m.isInterstitialReady("inter"));
    m.showInterstitial("inter");
    // Showing uses the ad up at once, before any frame has run.
    EXPECT_FALSE(m.isInterstitialReady("inter"));
    frames(1);
    ASSERT_NE(active("FullScreenAd"), nullptr);
    ASSERT_NE(active("FullScreenAd/AdClose"), nullptr);
    EXPECT_EQ(journal.entries(), (std::vector<std::string>{"displayed inter", "paid inter"}));
    EXPECT_EQ(lastInfo.adUnitIdentifier, "inter");
    EXPECT_EQ(lastInfo.format, "INTER");
    EXPECT_FALSE(lastInfo.networkName.empty());
    EXPECT_GT(lastInfo.revenue, 0.0);

    // The ad has to outlive the change of scene: the new scene's root and the ad must both be
    // active afterwards.
    engine.scenes().loadScene(1);
    frames(1);
    EXPECT_NE(active("MenuRoot"), nullptr);
    EXPECT_NE(active("FullScreenAd"), nullptr);

    // With the two single frames before it, this makes about 4.83 s on screen, just short of the
    // closing time. The next 0.2 s brings it to about 5.03 s, by which time the ad must be gone.
    run(4.8);
    EXPECT_NE(active("FullScreenAd"), nullptr);
    EXPECT_EQ(journal.count("hidden inter"), 0);
    run(0.2);
    EXPECT_EQ(active("FullScreenAd"), nullptr);
    EXPECT_EQ(journal.count("hidden inter"), 1);
}

// One way of closing a rewarded ad, and whether the reward is expected to follow from it.
struct CloseCase {
    const char* how;
    bool rewarded;
};

// GoogleTest finds this by argument-dependent lookup and prints the name of the case rather than
// its raw bytes.
void PrintTo(const CloseCase& c, std::ostream* out) {
    *out << c.how;
}

class ClosingAnAd : public SimulatedDisplayTest, public ::testing::WithParamInterface<CloseCase> {};

TEST_P(ClosingAnAd, RewardOnlyWhenWatchedToTheEnd) {
    // A std::string, so that the comparisons below compare text and not pointers.
    const std::string how = GetParam().how;
    start();
    MediationSdk& m = networks->mediation();
    m.loadRewardedAd("rw");
    run(1.1);
    m.showRewardedAd("rw");
    frames(2);
    ASSERT_TRUE(networks->fullScreenAdShown());
    if (how == "button") {
        ASSERT_TRUE(engine.world().find("AdClose")->getComponent<Button>()->click());
    } else if (how == "script") {
        EXPECT_EQ(applyAdScriptCommand(*networks, {"ads", "close"}), "");
    } else {
        run(15.0);  // the rewarded format's own showing time
    }
    frames(1);
    EXPECT_FALSE(networks->fullScreenAdShown());
    EXPECT_EQ(engine.world().find("FullScreenAd"), nullptr);
    std::vector<std::string> expected{"displayed rw", "paid rw"};
    // The reward has to arrive before the hidden event, so a listener that acts on hiding already
    // knows whether it was earned.
    if (GetParam().rewarded) expected.push_back("reward rw");
    expected.push_back("hidden rw");
    EXPECT_EQ(journal.entries(), expected);
}

INSTANTIATE_TEST_SUITE_P(Ways, ClosingAnAd,
                         ::testing::Values(CloseCase{"timer", true}, CloseCase{"button", false},
                                           CloseCase{"script", false}));

TEST_F(SimulatedDisplayTest, DisplayFailuresPutNothingOnScreen) {
    SimulatedAdSettings settings = certainAds();
    // The setting belongs to the format, not to a network, so it makes the interstitials of both
    // networks fail.
    settings.format(AdFormat::Interstitial).displayFailureRate = 1.0;
    start(settings);
    MediationSdk& m = networks->mediation();
    m.loadInterstitial("inter");
    auto ad = loadSecondNetworkAd("second");
    ASSERT_TRUE(ad);
    m.showInterstitial("inter");
    ad->show();
    // A unit without a loaded ad fails with the not-ready code, which keeps it apart from the
    // forced display failures.
    m.showRewardedAd("never-loaded");
    // Longer than an interstitial stays up, so a display that had started after all would have
    // left its events in the journal.
    run(6.0);
    EXPECT_EQ(engine.world().find("FullScreenAd"), nullptr);
    // A failed display still uses the ad up, on both networks.
    EXPECT_FALSE(m.isInterstitialReady("inter"));
    EXPECT_FALSE(ad->canShowAd());
    EXPECT_EQ(
        journal.entries(),
        (std::vector<std::string>{
            "display failed inter " + std::to_string(SimulatedAdErrors::displayFailed().code),
            "display failed never-loaded " + std::to_string(SimulatedAdErrors::notReady().code),
            // The worker delivers after the main thread's events of the same tick.
            "failed " + std::to_string(SimulatedAdErrors::displayFailed().code)}));
}

TEST_F(SimulatedDisplayTest, SecondNetworkAdRaisesItsEventsAndIsShownOnce) {
    start();
    auto ad = loadSecondNetworkAd("second");
    ASSERT_TRUE(ad);
    EXPECT_TRUE(ad->canShowAd());
    EXPECT_NE(ad->responseInfo().find("second"), std::string::npos);
    ad->show();
    frames(2);
    // Clicking the ad itself raises the click event but leaves the ad open; the close button is
    // needed to end it.
    ASSERT_TRUE(engine.world().find("FullScreenAd")->getComponent<Button>()->click());
    frames(1);
    ASSERT_TRUE(engine.world().find("AdClose")->getComponent<Button>()->click());
    frames(1);
    EXPECT_EQ(journal.entries(),
              (std::vector<std::string>{"opened", "impression", "paid USD positive", "clicked",
                                        "closed"}));
    // Each of these events must have been raised on the network's worker thread, not on the thread
    // that runs the frames.
    for (std::thread::id thread : journal.threads()) {
        EXPECT_EQ(thread, networks->workerThreadId());
    }
    EXPECT_FALSE(ad->canShowAd());
    ad->show();
    frames(1);
    EXPECT_EQ(journal.entries().back(),
              "failed " + std::to_string(SimulatedAdErrors::alreadyShown().code));
}

TEST_F(SimulatedDisplayTest, OnlyOneFullScreenAdAtATime) {
    start();
    MediationSdk& m = networks->mediation();
    m.loadInterstitial("inter");
    auto ad = loadSecondNetworkAd("second");
    ASSERT_TRUE(ad);
    m.showInterstitial("inter");
    frames(1);
    // The interstitial is still up, so this show is refused with the busy code and the first ad
    // stays undisturbed.
    ad->show();
    frames(2);
    EXPECT_EQ(journal.entries(),
              (std::vector<std::string>{
                  "displayed inter", "paid inter",
                  "failed " + std::to_string(SimulatedAdErrors::screenBusy().code)}));
    EXPECT_EQ(engine.world().findAll("FullScreenAd").size(), 1u);
}

TEST_F(SimulatedDisplayTest, DestroyedAdRaisesNothingMore) {
    start();
    auto ad = loadSecondNetworkAd("second");
    ASSERT_TRUE(ad);
    ad->show();
    frames(2);
    // Destroyed while on screen. Closing the display afterwards must still clear the screen, yet
    // add no closed entry to the journal.
    ad->destroy();
    EXPECT_FALSE(ad->canShowAd());
    networks->closeFullScreenAd();
    frames(2);
    EXPECT_EQ(journal.entries(),
              (std::vector<std::string>{"opened", "impression", "paid USD positive"}));
    EXPECT_FALSE(networks->fullScreenAdShown());
}

TEST_F(SimulatedDisplayTest, MrecHiddenWhileLoadingStaysHiddenUntilShown) {
    // At 320 dpi one density-independent unit is 320 / 160 = 2 pixels, so the 300 by 250 medium
    // rectangle becomes the 600 by 500 checked below.
    engine.device().facts().dpi = 320.0f;
    start();
    auto view = networks->secondNetwork().createBannerView("mrec", BannerSize::MediumRectangle,
                                                           BannerPosition::BottomRight);
    view->loaded.add([this] { journal.add("loaded"); });
    view->hide();
    view->loadAd();
    run(1.1);
    // Hiding does not hold back the load: the event arrives while nothing is visible.
    EXPECT_EQ(journal.entries(), std::vector<std::string>{"loaded"});
    EXPECT_EQ(active("AdMrec"), nullptr);

    view->show();
    frames(1);
    GameObject* mrec = active("AdMrec");
    ASSERT_NE(mrec, nullptr);
    EXPECT_EQ(mrec->rect().sizeDelta, (Vec2{600.0f, 500.0f}));
    EXPECT_EQ(mrec->rect().anchorMin, (Vec2{1.0f, 0.0f}));

    view->destroy();
    frames(1);
    EXPECT_EQ(engine.world().find("AdMrec"), nullptr);
    // Loading a destroyed view does nothing, so the count stays at the one event from before.
    view->loadAd();
    run(1.1);
    EXPECT_EQ(journal.count("loaded"), 1);
}

TEST_F(SimulatedDisplayTest, BannerDroppedByItsOwnerLeavesTheScreen) {
    start();
    auto view = networks->secondNetwork().createBannerView("small", BannerSize::Banner,
                                                           BannerPosition::TopRight);
    view->loadAd();
    run(1.1);
    EXPECT_NE(active("AdBanner"), nullptr);
    // Releases the test's only reference without calling destroy; the banner must disappear all
    // the same.
    view.reset();
    frames(2);
    EXPECT_EQ(engine.world().find("AdBanner"), nullptr);
}

}  // namespace
}  // namespace nm
