// Ad revenue: every paid event of the mediation SDK becomes one "ad_impression" event of the
// analytics service; the two interstitial slots also count it in the catalogue.
#include <string>
#include <vector>

#include "ads/AdsManager.h"
#include "platform/Engine.h"
#include "platform/services/Analytics.h"
#include "telemetry/VersionCode.h"

namespace nm {

void AdsManager::OnAdRevenuePaidEvent_1(const std::string& adUnitId,
                                        const MediationAdInfo& adInfo) {
    if (adUnitId != InterstitialAdUnitId) return;
    sendAdImpression(adInfo);
    report("InterPaid_1", &VersionCode::InterPaid_1);
}

void AdsManager::OnAdRevenuePaidEvent_2(const std::string& adUnitId,
                                        const MediationAdInfo& adInfo) {
    if (adUnitId != InterstitialAdUnitId_2) return;
    sendAdImpression(adInfo);
    report("InterPaid_2", &VersionCode::InterPaid_2);
}

// There is one rewarded unit, so nothing is filtered.
void AdsManager::OnAdRevenuePaidEvent(const std::string& /*adUnitId*/,
                                      const MediationAdInfo& adInfo) {
    sendAdImpression(adInfo);
}

void AdsManager::sendAdImpression(const MediationAdInfo& adInfo) {
    Analytics* analytics = engine().services().analytics;
    if (!analytics) return;
    analytics->logEvent("ad_impression", {
                                             {"ad_platform", std::string("AppLovin")},
                                             {"ad_source", adInfo.networkName},
                                             {"ad_unit_name", adInfo.adUnitIdentifier},
                                             {"ad_format", adInfo.format},
                                             {"value", adInfo.revenue},
                                             {"currency", std::string("USD")},
                                         });
}

}  // namespace nm
