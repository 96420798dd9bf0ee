/*
 * Checks the fallback ad holders, which pick a placement id from a list by a counter and log what
 * they would load or show. No SDK is involved: the tests call the completion methods by hand, then
 * read the selected id, the counter and the log.
 */
#include "ads/FallbackAdsInitializer.h"
#include "ads/FallbackInterstitialAds.h"
#include "ads/FallbackRewardedAds.h"
#include "support/EngineFixture.h"

namespace nm::test {
namespace {

class FallbackAds : public EngineTest {
  protected:
    LogCapture log;
};

TEST_F(FallbackAds, InterstitialSelectsItsIdUntilLoadedThenShows) {
    auto& holder = engine.world().create("Fallback").addComponent<FallbackInterstitialAds>();
    holder.FallbackInterstitial_PlacementIDs = {"Interstitial_A", "Interstitial_B"};
    // Starting at the second id shows that the counter, not the head of the list, decides.
    holder.FallbackInterstitial_IDCounter = 1;
    frames(1);
    EXPECT_TRUE(FallbackInterstitialAds::instance.holds(&holder));
    EXPECT_FALSE(holder.isFallbackInterstitialLoaded);

    // Nothing has loaded yet, so this call only selects the id and shows nothing.
    holder.ShowFallbackInterstitialAd();
    EXPECT_EQ(holder.adUnitId(), "Interstitial_B");
    EXPECT_FALSE(log.contains("Showing Ad: Interstitial_B"));

    // A completion sends every later load back to the first id.
    holder.OnFallbackAdsAdLoaded("Interstitial_B");
    EXPECT_TRUE(log.contains("Loading Ad: Successfully Index: 1"));
    EXPECT_EQ(holder.FallbackInterstitial_IDCounter, 0);
    // The counter is already back at 0, but the ad shown is still B, the id selected earlier. Only
    // the start of the show moves the selection on to A.
    holder.ShowFallbackInterstitialAd();
    EXPECT_TRUE(log.contains("Showing Ad: Interstitial_B"));
    holder.OnFallbackAdsShowStart("Interstitial_B");
    EXPECT_EQ(holder.adUnitId(), "Interstitial_A");
}

TEST_F(FallbackAds, RewardedLoadsWhenItsSceneStartsAndSurvivesAnEmptyList) {
    auto& empty = engine.world().create("Empty").addComponent<FallbackRewardedAds>();
    // The first frame triggers the load; with no ids it logs the missing index and leaves the id
    // empty.
    frames(1);
    EXPECT_TRUE(log.contains("Loading Rewarded Ad Index: 0"));
    EXPECT_TRUE(log.contains("No fallback rewarded placement id at index 0"));
    EXPECT_EQ(empty.adUnitId(), "");

    auto& holder = engine.world().create("Fallback").addComponent<FallbackRewardedAds>();
    holder.FallbackRewarded_PlacementIDs = {"Rewarded_A", "Rewarded_B"};
    holder.FallbackRewarded_IDCounter = 1;
    frames(1);
    EXPECT_TRUE(FallbackRewardedAds::instance.holds(&holder));
    EXPECT_EQ(holder.adUnitId(), "Rewarded_B");
    holder.OnFallbackAdsAdLoaded("Rewarded_B");
    EXPECT_TRUE(holder.isFallbackRewardLoaded);
    EXPECT_EQ(holder.FallbackRewarded_IDCounter, 0);
    // Emptied so that the next check sees only what the show call writes, which is nothing.
    log.clear();
    holder.ShowFallbackRewarded();
    EXPECT_TRUE(log.lines().empty());
    // Selects again from the counter, now 0, and so moves from B to A.
    holder.waitInterDelay();
    EXPECT_EQ(holder.adUnitId(), "Rewarded_A");
}

TEST_F(FallbackAds, InitializerOnlyLogsItsCompletion) {
    auto& initializer = engine.world().create("Init").addComponent<FallbackAdsInitializer>();
    initializer.InitializeAds();
    EXPECT_TRUE(log.lines().empty());
    initializer.OnInitializationComplete();
    EXPECT_TRUE(log.contains("Fallback ads initialization complete."));
}

}  // namespace
}  // namespace nm::test
