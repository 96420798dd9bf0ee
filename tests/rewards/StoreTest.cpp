/*
 * Drives the store's rewarded offers and its tabs with a real ad manager on scripted SDKs, then
 * checks the preferences, widgets and menu calls that result. Both fixtures wire their component
 * between beginBuild and endBuild, put recording lambdas in the menu hooks and run one frame
 * before handing it over. Offers then go either through a shown ad or straight to the registered
 * grant by its code. Tests about what the store finds at start write their preferences or flags
 * before calling create.
 */
#include <gtest/gtest.h>

#include "ads/sdk/ScriptedBannerView.h"
#include "adspolicy/AdsFixture.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "profile/Wallet.h"
#include "rewards/StoreManager.h"
#include "rewards/StoreRewardedController.h"

namespace nm::test {
namespace {

// The store's offers paid through the real ad manager on scripted SDKs.
class StoreTest : public AdsTest {
  protected:
    void SetUp() override { boot(); }

    // The world owns the controller; the caller only borrows it. All wiring happens before
    // endBuild, so the creation call finds the fields set.
    StoreRewardedController& create() {
        World& world = engine->world();
        world.beginBuild();
        auto& store_ =
            world.create("StoreRewardedController").addComponent<StoreRewardedController>();
        // The list holds the addresses of the controller's own pointers, so the loop fills the
        // members themselves. A loop over plain Button pointers would fill only copies.
        for (Button** item : {&store_.UnlockAllLevelsButton, &store_.UnlockAllCarsButton,
                              &store_.UnlockAllGameButton, &store_.AdsUnlockGameButton}) {
            *item = &world.create("Item").addComponent<Button>();
        }
        store_.AdsUnlockText = &world.create("AdsUnlockText").addComponent<Text>();
        store_.Gold3TimesWatchedText = &world.create("Gold3TimesWatchedText").addComponent<Text>();
        store_.StorePanel = &world.create("StorePanel");
        // Coins go into the same store the tests read, so a balance check sees what was really
        // paid.
        store_.menu.AddCoinsQuietly = [this](int amount) {
            Wallet::add(store, PrefKeys::COINS_PP, amount);
        };
        store_.menu.RefreshCoinsText = [this] { ++refreshes; };
        store_.menu.ShowRewardConfirm = [this](std::string text) { confirmed = std::move(text); };
        // The two unlock hooks write only the preference. Anything else a test sees change, such
        // as a disabled item, is the controller's doing.
        store_.menu.UnlockAllLevels = [this] { store.setInt("UnlockedLevels", 60); };
        store_.menu.UnlockAllVehicles = [this] { store.setInt("unlockCar", 1); };
        store_.menu.ShowGaragePanel = [this] { calls.push_back("ShowGaragePanel"); };
        store_.menu.ShowLevelsPanel = [this] { calls.push_back("ShowLevelsPanel"); };
        // The number is kept in the recorded text, so comparing the list checks the argument as
        // well as the order.
        store_.menu.SelectLevel = [this](int n) {
            calls.push_back("SelectLevel " + std::to_string(n));
        };
        store_.menu.ShowCurrentLevelSpecsPanel = [this] {
            calls.push_back("ShowCurrentLevelSpecsPanel");
        };
        world.endBuild();
        // Start-up work gets its frame here, so a test can check the items' state as soon as
        // create returns.
        frames(1);
        return store_;
    }
    // A rewarded ad ready, then the offer, as a player's tap makes it.
    void watch(void (StoreRewardedController::*offer)(), StoreRewardedController& s) {
        // An ad is loaded for each call, so calling this in a loop shows one ad per turn.
        loadRewarded();
        (s.*offer)();
    }
    // Takes the newest view the second SDK made for the request, reports it loaded, and lets a
    // frame pass before showing it. The shared pointer keeps the view readable after the manager
    // has hidden or dropped it.
    std::shared_ptr<ScriptedBannerView> shownSmallBanner() {
        ads->RequestBanner_Admob();
        auto view = second->banners().back();
        view->loaded.fire();
        frames(1);
        ads->ShowSmallBanner(1);
        return view;
    }

    int refreshes = 0;
    // Panel hooks in the order they were called; nothing clears it within a test.
    std::vector<std::string> calls;
    // Only the latest confirmation: each one overwrites the last.
    std::string confirmed;
};

TEST_F(StoreTest, EveryCoinPackPaysItsAmountOncePerAd) {
    StoreRewardedController& s = create();
    struct Case {
        void (StoreRewardedController::*offer)();
        int amount;
        const char* message;
    };
    // The first two messages write the amount without a comma and the rest with one, so each text
    // is spelled out rather than built from the amount.
    const Case cases[] = {
        {&StoreRewardedController::Gold1, 2000, "PURCHASE SUCCESSFUL: \n 2000 GOLD COINS"},
        {&StoreRewardedController::Gold2, 6000, "PURCHASE SUCCESSFUL: \n 6000 GOLD COINS"},
        {&StoreRewardedController::Gold3, 15000, "PURCHASE SUCCESSFUL: \n 15,000 GOLD COINS"},
        {&StoreRewardedController::Gold4, 25000, "PURCHASE SUCCESSFUL: \n 25,000 GOLD COINS"},
        {&StoreRewardedController::Gold5, 30000, "PURCHASE SUCCESSFUL: \n 30,000 GOLD COINS"},
        {&StoreRewardedController::Gold6, 50000, "PURCHASE SUCCESSFUL: \n 50,000 GOLD COINS"},
    };
    // The balance runs on from pack to pack: 2000, 8000, 23000, 48000, 78000 and finally 128000.
    int expected = 0;
    for (const Case& c : cases) {
        watch(c.offer, s);
        expected += c.amount;
        // The coins must be there when the offer returns, before the test fires any reward
        // callback.
        EXPECT_EQ(store.getInt("Coins"), expected) << c.message;
        EXPECT_EQ(confirmed, c.message);
        // The SDK's reward and close callbacks pay nothing more.
        const std::string unit(kRewarded);
        // The reward is reported twice and then the ad is closed, so both a late and a duplicate
        // callback would show up as extra coins.
        mediation.rewardedReceivedReward.fire(unit, MediationReward{},
                                              ScriptedMediationSdk::rewardedInfo(unit));
        mediation.rewardedReceivedReward.fire(unit, MediationReward{},
                                              ScriptedMediationSdk::rewardedInfo(unit));
        mediation.rewardedHidden.fire(unit, ScriptedMediationSdk::rewardedInfo(unit));
        // Work put off to a later frame gets the chance to run, so a delayed second payment would
        // be caught too.
        frames(2);
        EXPECT_EQ(store.getInt("Coins"), expected);
    }
    EXPECT_EQ(mediationCalls("showRewardedAd"), 6);
}

TEST_F(StoreTest, TheTenthRemoveAdsAdRemovesAdsAndHidesTheBanners) {
    StoreRewardedController& s = create();
    // The banner has to be on screen first, or its absence after the tenth ad would prove nothing.
    auto banner = shownSmallBanner();
    ads->shouldShowLargeBanner = true;
    // Nine ads stop one short of the threshold, so everything must still be as it was apart from
    // the counter.
    for (int i = 1; i <= 9; ++i) watch(&StoreRewardedController::RemoveAdsFor10Reward, s);
    EXPECT_EQ(store.getInt("removead"), 9);
    EXPECT_EQ(s.AdsUnlockText->text(), "9/10");
    // Asks for the key itself: getInt could not tell a missing key from a stored 0.
    EXPECT_FALSE(store.hasKey("ADSUNLOCK"));
    EXPECT_TRUE(banner->visible());
    EXPECT_TRUE(s.AdsUnlockGameButton->interactable);

    // Capture starts after the ninth ad, so the line it finds belongs to the tenth.
    LogCapture log;
    watch(&StoreRewardedController::RemoveAdsFor10Reward, s);
    EXPECT_TRUE(log.contains("timesWatched is: 10"));
    EXPECT_EQ(store.getInt("ADSUNLOCK"), 1);
    EXPECT_EQ(store.getInt("removead"), 10);
    EXPECT_FALSE(banner->visible());
    EXPECT_FALSE(ads->shouldShowLargeBanner);
    EXPECT_FALSE(s.AdsUnlockGameButton->interactable);
}

TEST_F(StoreTest, UnlockGrantsOpenTheirPanelsAndDisableTheirItems) {
    StoreRewardedController& s = create();
    // Code 6 takes the whole route: the type is set by hand and the manager pays it through a
    // shown ad.
    AdsManager::rewardType = 6;
    loadRewarded();
    ads->ShowRewardedAd();
    EXPECT_EQ(store.getInt("UnlockedLevels"), 60);
    EXPECT_FALSE(s.UnlockAllLevelsButton->interactable);
    EXPECT_EQ(calls, (std::vector<std::string>{"ShowLevelsPanel", "SelectLevel 60",
                                               "ShowCurrentLevelSpecsPanel"}));
    EXPECT_EQ(confirmed, "PURCHASE SUCCESSFUL: \n ALL LEVELS UNLOCKED");

    // Codes 7 and 8 go straight to the grants without an ad. A false return ends the test, as the
    // checks after it would have nothing to look at.
    ASSERT_TRUE(RewardGrants::run(7));
    EXPECT_EQ(store.getInt("unlockCar"), 1);
    EXPECT_FALSE(s.StorePanel->activeSelf());
    // Only the last entry is compared, because the three calls made for code 6 are still in the
    // list.
    EXPECT_EQ(calls.back(), "ShowGaragePanel");
    EXPECT_EQ(confirmed, "PURCHASE SUCCESSFUL: \n ALL CARS UNLOCKED");
    // Levels and cars are both owned by now, but the whole-game item also waits for ads to be
    // removed, which code 8 does.
    EXPECT_TRUE(s.UnlockAllGameButton->interactable) << "ads are still on";

    ASSERT_TRUE(RewardGrants::run(8));
    EXPECT_EQ(store.getInt("ADSUNLOCK"), 1);
    EXPECT_FALSE(s.UnlockAllGameButton->interactable);
    EXPECT_FALSE(s.AdsUnlockGameButton->interactable);
    EXPECT_EQ(confirmed, "PURCHASE SUCCESSFUL: \n FULL GAME IS UNLOCKED");
}

TEST_F(StoreTest, EverythingOwnedByPlayDisablesTheWholeGameItemAtTheNextStart) {
    // One less than the 60 that the unlock hook stores: the levels item must already be disabled
    // at 59. All three values are written before create, so the controller meets them at its
    // start.
    store.setInt("UnlockedLevels", 59);
    store.setInt("unlockCar", 1);
    store.setInt("ADSUNLOCK", 1);
    StoreRewardedController& s = create();
    for (Button* item : {s.UnlockAllLevelsButton, s.UnlockAllCarsButton, s.UnlockAllGameButton,
                         s.AdsUnlockGameButton}) {
        EXPECT_FALSE(item->interactable);
    }
}

TEST_F(StoreTest, CountersShowTheirThresholds) {
    store.setInt("Gold3TimesWatched", 2);
    StoreRewardedController& s = create();
    s.SetTextTimesWatched();
    EXPECT_EQ(s.Gold3TimesWatchedText->text(), "2/6");
    // Nothing was stored for the remove-ads counter, so it shows as 0.
    EXPECT_EQ(s.AdsUnlockText->text(), "0/10");
}

class StoreTabsTest : public AdsTest {
  protected:
    // Wires three tabs, each with an offers object, a button image and a caption, and returns the
    // manager after its first frame, when its opening tab is already chosen.
    StoreManager& create() {
        World& world = engine->world();
        world.beginBuild();
        auto& m = world.create("StoreManager").addComponent<StoreManager>();
        m.GoldOffers = &world.create("GoldOffers");
        m.CashOffers = &world.create("CashOffers");
        m.BundleOffers = &world.create("BundleOffers");
        m.GoldButton = &world.create("GoldButton").addComponent<Image>();
        m.CashButton = &world.create("CashButton").addComponent<Image>();
        m.BundleButton = &world.create("BundleButton").addComponent<Image>();
        m.GoldButtonText = &world.create("GoldButtonText").addComponent<Text>();
        m.CashButtonText = &world.create("CashButtonText").addComponent<Text>();
        m.BundleButtonText = &world.create("BundleButtonText").addComponent<Text>();
        // Two different names, so a button's sprite tells whether its tab is selected.
        m.SelectedSprite = "tab_on";
        m.UnselectedSprite = "tab_off";
        m.menu.ShowGaragePanel = [this] { ++garageShown; };
        world.endBuild();
        frames(1);
        return m;
    }
    int garageShown = 0;
};

TEST_F(StoreTabsTest, TheStoreOpensOnTheBundleTabAndSwitchesTabs) {
    StoreManager& m = create();
    EXPECT_TRUE(m.BundleOffers->activeSelf());
    EXPECT_FALSE(m.GoldOffers->activeSelf());
    EXPECT_EQ(m.BundleButton->sprite, "tab_on");
    EXPECT_EQ(m.BundleButtonText->color, (Color{1.0f, 1.0f, 1.0f, 1.0f}));

    m.ShowGoldOffers();
    EXPECT_TRUE(m.GoldOffers->activeSelf());
    EXPECT_FALSE(m.BundleOffers->activeSelf());
    EXPECT_EQ(m.BundleButton->sprite, "tab_off");
    // Compared with the manager's own field, so the check holds whatever colour that is.
    EXPECT_EQ(m.BundleButtonText->color, m.BlueColor);
    EXPECT_FALSE(StoreManager::nextadcheckdailyreward);
    EXPECT_EQ(garageShown, 0);
}

TEST_F(StoreTabsTest, TheNextLevelRouteOpensTheGarageAndKeepsTheCalendarClosed) {
    // Set before create, because the manager acts on it while starting: the garage has been shown
    // once by the time create returns, and the flag is down again.
    ads->Nextadcheck = true;
    create();
    EXPECT_TRUE(StoreManager::nextadcheckdailyreward);
    EXPECT_EQ(garageShown, 1);
    EXPECT_FALSE(ads->Nextadcheck);
    // A static flag outlives the fixture. Left true, it would break the test above, which expects
    // false, if that ran later in the same process.
    StoreManager::nextadcheckdailyreward = false;
}

}  // namespace
}  // namespace nm::test
