#include <gtest/gtest.h>

#include <string>

#include "ads/RewardGrants.h"
#include "adspolicy/AdsFixture.h"
#include "menu/LevelSelectionManager.h"
#include "menu/MainManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "scenes/SceneContent.h"

namespace nm::test {
namespace {

// The real main menu over a booted ad manager on the scripted SDKs.
class MenuRewards : public AdsTest {
  protected:
    void SetUp() override {
        engine->scenes().registerScene(Scene::MainMenu, "MainMenu", buildMainMenuScene);
        boot();
    }
    void openMenu() {
        engine->scenes().loadScene(Scene::MainMenu);
        frames(2);
    }
    void tap(std::string_view name) {
        GameObject* object = engine->world().find(name);
        ASSERT_NE(object, nullptr) << name;
        ASSERT_TRUE(object->getComponent<Button>()->click()) << name;
    }
    std::string text(std::string_view name) {
        return engine->world().find(name)->getComponent<Text>()->text();
    }
    void repeatReward() {
        const std::string unit(kRewarded);
        mediation.rewardedReceivedReward.fire(unit, MediationReward{},
                                              ScriptedMediationSdk::rewardedInfo(unit));
    }
};

// The free-coins offer pays 2000 once, before the ad shows, however often the network repeats
// its reward callback, and reports it with its OK button held back while the ad is up.
TEST_F(MenuRewards, TheFreeCoinsOfferPaysTwoThousandOnce) {
    store.setInt("Coins", 150);
    openMenu();
    loadRewarded();
    tap("FreeCoins");
    EXPECT_EQ(AdsManager::rewardType, 1);
    EXPECT_EQ(shownOn(kRewarded), 1);
    EXPECT_EQ(store.getInt("Coins"), 2150);
    EXPECT_EQ(text("CoinsText"), "2150");
    EXPECT_EQ(text("GoldFromRewardedAdText"), "CONGRATULATIONS \n 2000 COINS HAS BEEN REWARDED ");
    EXPECT_TRUE(active("GoldRewardedPanel"));
    EXPECT_FALSE(active("okBtn"));
    for (int i = 0; i < 3; ++i) repeatReward();
    frames(2);
    EXPECT_EQ(store.getInt("Coins"), 2150);

    run(2.1);
    ASSERT_TRUE(active("okBtn"));
    tap("okBtn");
    EXPECT_FALSE(active("GoldRewardedPanel"));
}

TEST_F(MenuRewards, WithoutAReadyAdTheOfferPaysNothing) {
    openMenu();
    engine->device().facts().internetReachable = false;
    AdsManager::isConnectedToInternet = false;
    tap("FreeCoins");
    EXPECT_EQ(store.getInt("Coins"), 0);
    EXPECT_FALSE(active("GoldRewardedPanel"));
    EXPECT_TRUE(active("adnotAvailible"));
}

// The menu's grants live as long as the menu: the level list's skip (16) too.
TEST_F(MenuRewards, TheMenusGrantsLeaveWithTheScene) {
    openMenu();
    EXPECT_TRUE(RewardGrants::has(1));
    EXPECT_TRUE(RewardGrants::has(16));
    EXPECT_TRUE(RewardGrants::has(3)) << "the gold offer is paid by the store";
    engine->scenes().loadScene(Scene::Loading);
    frames(1);
    EXPECT_FALSE(RewardGrants::has(1));
    EXPECT_FALSE(RewardGrants::has(3));
    EXPECT_FALSE(RewardGrants::has(16));
}

TEST_F(MenuRewards, ANextLevelPlayerSentBackToTheMenuLandsInTheGarage) {
    ads->Nextadcheck = true;
    openMenu();
    EXPECT_TRUE(active("GaragePanel"));
    EXPECT_FALSE(active("MainPanel"));
    EXPECT_FALSE(ads->Nextadcheck);
}

// The wheel and calendar requests of the ad manager show the menu's own pages, and the ad
// manager has its own back once the menu is gone.
TEST_F(MenuRewards, TheWheelAndCalendarPagesAreLentToTheAdManager) {
    GameObject* ownSpin = ads->dailyspinpanel;
    openMenu();
    tap("ShowDailySpin");
    EXPECT_EQ(ads->dailyspinpanel, engine->world().find("WheelPanel"));
    EXPECT_EQ(ads->dailyspinpanel->transform().localScale, (Vec3{1.0f, 1.0f, 1.0f}));
    tap("ShowDailyReward");
    EXPECT_TRUE(active("DailyRewardsPanel"));
    tap("DailyRewardsPanel/DailyRewardBackButton");
    EXPECT_FALSE(active("DailyRewardsPanel"));
    engine->scenes().loadScene(Scene::Loading);
    frames(1);
    EXPECT_EQ(ads->dailyspinpanel, ownSpin);
}

}  // namespace
}  // namespace nm::test
