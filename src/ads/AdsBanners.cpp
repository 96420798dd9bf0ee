/*
 * Creates, shows and hides two banner views of the second network, a small one at the top right
 * and a medium rectangle at the bottom right. A request destroys the held view, creates a new one,
 * attaches its handlers and then loads it; a failed load queues the same request again with a
 * growing delay. Remote config strings decide which banner may appear where. shouldShowLargeBanner
 * remembers what was last asked of the rectangle, so a view that is created or filled later still
 * follows it.
 */
#include <string>

#include "ads/AdsMainThreadGate.h"
#include "ads/AdsManager.h"
#include "ads/sdk/BannerView.h"
#include "platform/Debug.h"
#include "telemetry/RemoteConfigManager.h"

namespace nm {

void AdsManager::RequestBanner_Admob() {
    SecondNetworkSdk* second = secondNetworkSdk();
    if (!AdAllow() || admob_BannerID.empty() || !second) return;
    // This request takes the place of any retry still queued under the same name.
    cancelInvoke("RequestBanner_Admob");
    if (smallBannerViewAdmob) {
        smallBannerViewAdmob->destroy();
        smallBannerViewAdmob.reset();
    }
    std::shared_ptr<BannerView> view =
        second->createBannerView(admob_BannerID, BannerSize::Banner, BannerPosition::TopRight);
    if (!view) return;
    smallBannerViewAdmob = view;
    // Weak, because the view holds its handlers: a strong pointer inside them would keep the view
    // alive through itself.
    const std::weak_ptr<BannerView> self = view;
    view->paid.add([](const AdValue&) {});
    view->loadFailed.add(onMainThread([this, self](const AdError& error) {
        // A result from a view that a newer one has replaced must not touch the retry counter or
        // the schedule.
        if (self.lock() != smallBannerViewAdmob) return;
        ++retryAttempBanner;
        rescheduleCall("RequestBanner_Admob", backoffDelay(retryAttempBanner),
                       &AdsManager::RequestBanner_Admob);
        Debug::error("Banner view failed to load an ad with error: " + error.message);
    }));
    view->loaded.add(onMainThread([this, self] {
        if (self.lock() != smallBannerViewAdmob) return;
        cancelInvoke("RequestBanner_Admob");
        retryAttempBanner = 0;
        Debug::log("Banner view loaded an ad with response: " +
                   smallBannerViewAdmob->responseInfo());
    }));
    view->loadAd();
}

// Index 2 shows in modes "1", "2" and "3", index 1 in "2" and "3", other indexes in none. So index
// 1 in mode "1" returns without touching the banner.
void AdsManager::ShowSmallBanner(int index) {
    if (!AdAllow()) return;
    const RemoteConfigManager* config = remoteConfig();
    if (!config) return;
    const std::string& mode = config->bannerAd;
    if (mode == "0" || config->smllBnrNetwork != "1") return;
    const bool everywhere = mode == "2" || mode == "3";
    if (index == 2) {
        if (mode != "1" && !everywhere) return;
    } else if (index != 1 || !everywhere) {
        return;
    }
    if (smallBannerViewAdmob && !isTutorial) {
        smallBannerViewAdmob->show();
    } else {
        rescheduleCall("RequestBanner_Admob", universalAdDelay, &AdsManager::RequestBanner_Admob);
    }
}

void AdsManager::HideSmallBanner() {
    if (smallBannerViewAdmob) smallBannerViewAdmob->hide();
}

void AdsManager::RequestLargeBanner_Admob() {
    SecondNetworkSdk* second = secondNetworkSdk();
    const RemoteConfigManager* config = remoteConfig();
    if (!AdAllow() || admob_LargeBannerID.empty() || !config || config->RectBanner == "0" ||
        config->rectBnrNetwork != "1" || !second) {
        return;
    }
    cancelInvoke("RequestLargeBanner_Admob");
    if (largeBannerViewAdmob) {
        largeBannerViewAdmob->destroy();
        largeBannerViewAdmob.reset();
    }
    std::shared_ptr<BannerView> view = second->createBannerView(
        admob_LargeBannerID, BannerSize::MediumRectangle, BannerPosition::BottomRight);
    if (!view) return;
    largeBannerViewAdmob = view;
    view->paid.add([](const AdValue&) {});
    // A screen may have hidden the MREC before it existed; it must not pop up at creation.
    if (shouldShowLargeBanner) {
        view->show();
    } else {
        view->hide();
    }
    const std::weak_ptr<BannerView> self = view;
    view->loaded.add(onMainThread([this, self] {
        if (self.lock() != largeBannerViewAdmob) return;
        cancelInvoke("RequestLargeBanner_Admob");
        retryAttempLargeBanner = 0;
        // Read again on arrival, because ShowLargeBanner or HideLargeBanner may have run between
        // the creation of the view and the end of its load.
        if (shouldShowLargeBanner) {
            largeBannerViewAdmob->show();
        } else {
            largeBannerViewAdmob->hide();
        }
        Debug::log("MREC loaded with response: " + largeBannerViewAdmob->responseInfo());
    }));
    view->loadFailed.add(onMainThread([this, self](const AdError& error) {
        if (self.lock() != largeBannerViewAdmob) return;
        ++retryAttempLargeBanner;
        rescheduleCall("RequestLargeBanner_Admob", backoffDelay(retryAttempLargeBanner),
                       &AdsManager::RequestLargeBanner_Admob);
        Debug::error("MREC failed to load with error: " + error.message);
    }));
    view->loadAd();
}

// Modes "1" and "2" let the rectangle replace the small banner, "3" shows both if ShowSmallBanner
// accepts the index, and "0" leaves the small one untouched.
void AdsManager::ShowLargeBanner(int index) {
    if (!AdAllow()) return;
    const RemoteConfigManager* config = remoteConfig();
    if (!config) return;
    const std::string& mode = config->bannerAd;
    if (mode == "1" || mode == "2") {
        HideSmallBanner();
    } else if (mode == "3") {
        ShowSmallBanner(index);
    }
    if (config->RectBanner != "0" && config->rectBnrNetwork == "1") {
        // Set before the request, which reads it when it creates the view; set afterwards, a new
        // rectangle would start hidden.
        shouldShowLargeBanner = true;
        if (largeBannerViewAdmob) {
            largeBannerViewAdmob->show();
        } else {
            cancelInvoke("RequestLargeBanner_Admob");
            RequestLargeBanner_Admob();
        }
    } else {
        shouldShowLargeBanner = false;
    }
}

void AdsManager::HideLargeBanner() {
    // Cleared even when no view exists, so that a rectangle created later starts hidden.
    shouldShowLargeBanner = false;
    if (largeBannerViewAdmob) largeBannerViewAdmob->hide();
}

}  // namespace nm
