/*
 * Checks the scripted consent, mediation and second-network SDKs, in which the test itself decides
 * when a request completes or fails. The consent and second-network SDKs hold each callback until
 * a complete, fail or dismiss call releases it, while the mediation SDK reports through events
 * that handlers join beforehand. All three log SDK calls in order in their calls member, and the
 * tests compare that log with what was asked. Completions run on the thread that gives them, which
 * the last test uses to play an SDK thread.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ads/sdk/ScriptedConsentSdk.h"
#include "ads/sdk/ScriptedMediationSdk.h"
#include "ads/sdk/ScriptedSecondNetworkSdk.h"
#include "platform/MainThreadQueue.h"

namespace nm {
namespace {

// Follows one update and one form from request to completion. The update fails on purpose, to show
// that the form can still be requested and dismissed afterwards.
TEST(ScriptedConsentSdkTest, HoldsEachCompletionUntilTheTestGivesIt) {
    ScriptedConsentSdk consent;
    consent.formAvailable = true;
    consent.adsAllowed = false;
    std::vector<std::string> seen;
    consent.requestConsentInfoUpdate([&](const std::optional<AdError>& e) {
        seen.push_back(e ? "update " + e->message : "update ok");
    });
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(consent.pendingInfoUpdates(), 1u);
    EXPECT_TRUE(consent.completeInfoUpdate(AdError{1, "offline"}));
    // The first completion used up the one pending request, so this one finds nothing to complete,
    // returns false and adds nothing to seen.
    EXPECT_FALSE(consent.completeInfoUpdate());
    EXPECT_TRUE(consent.isConsentFormAvailable());
    consent.loadAndShowConsentFormIfRequired(
        [&](const std::optional<AdError>& e) { seen.push_back(e ? "form error" : "dismissed"); });
    EXPECT_EQ(consent.pendingForms(), 1u);
    EXPECT_TRUE(consent.dismissForm());
    EXPECT_EQ(consent.pendingForms(), 0u);
    // The answer is still the adsAllowed value set at the top; dismissing the form does not grant
    // consent.
    EXPECT_FALSE(consent.canRequestAds());
    EXPECT_EQ(seen, (std::vector<std::string>{"update offline", "dismissed"}));
    // The log holds what the code using the SDK would call. The test's own controls, such as
    // completeInfoUpdate and dismissForm, and the pending counts stay out of it.
    EXPECT_EQ(consent.calls.names(),
              (std::vector<std::string>{"requestConsentInfoUpdate", "isConsentFormAvailable",
                                        "loadAndShowConsentFormIfRequired", "canRequestAds"}));
}

// Takes one interstitial unit through a failed load, a good load and a show, checking readiness
// after each step. Handlers join first, since an event reaches only those already added when it
// fires.
TEST(ScriptedMediationSdkTest, RecordsCallsAndTracksReadinessAsTheSdkWould) {
    ScriptedMediationSdk sdk;
    std::vector<std::string> seen;
    sdk.sdkInitialized.add([&] { seen.push_back("initialised"); });
    sdk.interstitialLoaded.add([&](const std::string& unit, const MediationAdInfo& info) {
        seen.push_back("loaded " + unit + " " + info.format);
    });
    sdk.interstitialLoadFailed.add([&](const std::string& unit, const AdError& e) {
        seen.push_back("failed " + unit + " " + std::to_string(e.code));
    });
    sdk.rewardedRevenuePaid.add([&](const std::string& unit, const MediationAdInfo& info) {
        seen.push_back("paid " + unit + " " + std::to_string(info.revenue));
    });

    sdk.setHasUserConsent(true);
    sdk.initialize();
    sdk.completeInit();
    sdk.loadInterstitial("slot1");
    // Given no error, the failure carries code 204, which is where "failed slot1 204" below comes
    // from.
    sdk.failInterstitialLoad("slot1");
    EXPECT_FALSE(sdk.isInterstitialReady("slot1"));
    sdk.completeInterstitialLoad("slot1");
    EXPECT_TRUE(sdk.isInterstitialReady("slot1"));
    // Readiness is kept per unit, so loading slot1 leaves slot2 not ready.
    EXPECT_FALSE(sdk.isInterstitialReady("slot2"));
    sdk.showInterstitial("slot1");
    // Showing uses up the loaded ad.
    EXPECT_FALSE(sdk.isInterstitialReady("slot1"));
    // A test can fire an event directly, with no load or show before it. The revenue of 0.5
    // appears as "0.500000" because std::to_string prints six decimals.
    sdk.rewardedRevenuePaid.fire("rw", ScriptedMediationSdk::rewardedInfo("rw", 0.5));

    EXPECT_TRUE(sdk.hasUserConsent());
    EXPECT_EQ(seen, (std::vector<std::string>{"initialised", "failed slot1 204",
                                              "loaded slot1 INTER", "paid rw 0.500000"}));
    // Readiness queries are logged too, so each isInterstitialReady check above adds an entry,
    // four in all. The hasUserConsent check leaves none.
    EXPECT_EQ(sdk.calls.names(),
              (std::vector<std::string>{"setHasUserConsent", "initialize", "loadInterstitial",
                                        "isInterstitialReady", "isInterstitialReady",
                                        "isInterstitialReady", "showInterstitial",
                                        "isInterstitialReady"}));
    EXPECT_EQ(sdk.calls.last("showInterstitial")->detail("unit"), "slot1");
    EXPECT_EQ(sdk.calls.count("isInterstitialReady"), 4);
}

TEST(ScriptedMediationSdkTest, RewardedReadinessIsTheTestsToSet) {
    ScriptedMediationSdk sdk;
    int loaded = 0;
    int failed = 0;
    sdk.rewardedLoaded.add([&](const std::string&, const MediationAdInfo& info) {
        EXPECT_EQ(info.format, "REWARDED");
        ++loaded;
    });
    sdk.rewardedLoadFailed.add([&](const std::string&, const AdError&) { ++failed; });
    // No loadRewardedAd call is needed first: completing a load marks the unit ready and fires
    // rewardedLoaded by itself.
    sdk.completeRewardedLoad("rw");
    EXPECT_TRUE(sdk.isRewardedAdReady("rw"));
    sdk.failRewardedLoad("rw");
    EXPECT_FALSE(sdk.isRewardedAdReady("rw"));
    // Setting readiness directly fires no event, so loaded is still 1 at the end.
    sdk.setRewardedReady("rw", true);
    sdk.setInterstitialReady("inter", true);
    EXPECT_TRUE(sdk.isInterstitialReady("inter"));
    sdk.showRewardedAd("rw");
    EXPECT_FALSE(sdk.isRewardedAdReady("rw"));
    EXPECT_EQ(loaded, 1);
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(ScriptedMediationSdk::interstitialInfo("inter", 0.3).revenue, 0.3);
    // Empties the log so that the next call is its single entry and can be read at index 0.
    sdk.calls.clear();
    sdk.showMediationDebugger();
    ASSERT_EQ(sdk.calls.all().size(), 1u);
    EXPECT_EQ(sdk.calls.all()[0].network, "mediation");
}

// Completions are given on a second thread, and work passed to runOnMainThread waits in the queue
// until this thread drains it. Full-screen ads and banners are then driven directly from this
// thread.
TEST(ScriptedSecondNetworkSdkTest, CompletesOnTheTestsThreadAndExecutesThroughTheQueue) {
    MainThreadQueue queue;
    ScriptedSecondNetworkSdk sdk(queue);
    std::thread::id completedOn;
    std::shared_ptr<FullScreenAd> held;
    sdk.initialize([&](const std::optional<InitializationStatus>& status) {
        completedOn = std::this_thread::get_id();
        ASSERT_TRUE(status);
        EXPECT_EQ(status->adapters.at("A"), AdapterState::Ready);
    });
    sdk.loadInterstitial(
        "inter", [&](const std::shared_ptr<FullScreenAd>& ad, const std::optional<AdError>& error) {
            EXPECT_FALSE(error);
            // The ad is captured by value because the parameter is a reference that may be gone
            // when the queue runs. The shared pointer keeps the ad alive until then.
            sdk.runOnMainThread([&, ad] { held = ad; });
        });
    sdk.loadAppOpenAd(
        "open", [&](const std::shared_ptr<FullScreenAd>& ad, const std::optional<AdError>& error) {
            EXPECT_FALSE(ad);
            EXPECT_EQ(error->message, "expired");
        });
    EXPECT_EQ(sdk.pendingInterstitialLoads("inter"), 1u);

    std::shared_ptr<ScriptedFullScreenAd> made;
    std::thread sdkThread([&] {
        EXPECT_TRUE(sdk.completeInit(InitializationStatus{{{"A", AdapterState::Ready}}}));
        made = sdk.completeInterstitialLoad("inter");
        EXPECT_TRUE(sdk.failAppOpenLoad("open", {1, "expired"}));
        // The single pending load was used up by the failure before it, so there is nothing left
        // to fail.
        EXPECT_FALSE(sdk.failAppOpenLoad("open"));
    });
    // Joining comes before reading completedOn and made, which the other thread wrote without a
    // lock.
    sdkThread.join();
    EXPECT_NE(completedOn, std::this_thread::get_id());
    // The load callback has already run, but its hand-over is still queued, so held stays empty
    // until drain().
    EXPECT_FALSE(held);
    queue.drain();
    ASSERT_EQ(held, made);

    EXPECT_TRUE(held->canShowAd());
    held->show();
    EXPECT_FALSE(held->canShowAd());
    EXPECT_EQ(made->showCount(), 1);
    held->destroy();
    EXPECT_TRUE(made->destroyed());

    sdk.loadAppOpenAd("open", [](const std::shared_ptr<FullScreenAd>& ad,
                                 const std::optional<AdError>&) { EXPECT_TRUE(ad); });
    EXPECT_EQ(sdk.pendingAppOpenLoads("open"), 1u);
    auto stale = sdk.completeAppOpenLoad("open");
    ASSERT_TRUE(stale);
    // Makes an ad that loaded but can no longer be shown, without calling show().
    stale->setShowable(false);
    EXPECT_FALSE(stale->canShowAd());

    auto banner =
        sdk.createBannerView("mrec", BannerSize::MediumRectangle, BannerPosition::BottomRight);
    banner->hide();
    banner->loadAd();
    ASSERT_EQ(sdk.banners().size(), 1u);
    const auto& view = *sdk.banners()[0];
    EXPECT_EQ(view.unit(), "mrec");
    EXPECT_EQ(view.size(), BannerSize::MediumRectangle);
    EXPECT_EQ(view.position(), BannerPosition::BottomRight);
    // The view was hidden before its load, and loading does not make it visible again.
    EXPECT_FALSE(view.visible());
    EXPECT_EQ(view.loadCount(), 1);
    banner->destroy();
    // destroy() marks the view and does not free it, so the reference can still be read.
    EXPECT_TRUE(view.destroyed());
    EXPECT_EQ(sdk.calls.last("createBannerView")->detail("size"), "medium rectangle");
    // Two queries on the interstitial and one on the app-open ad; the log counts them across ads.
    EXPECT_EQ(sdk.calls.count("FullScreenAd.canShowAd"), 3);
}

}  // namespace
}  // namespace nm
