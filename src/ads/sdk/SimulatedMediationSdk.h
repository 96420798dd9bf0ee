#pragma once

#include <map>
#include <string>
#include <utility>

#include "ads/sdk/AdScreen.h"
#include "ads/sdk/AdSimulation.h"
#include "ads/sdk/MediationSdk.h"

namespace nm {

// A mediation SDK that answers loads after the format's latency with the seeded outcomes of the
// settings, and shows its ads on the simulated screen. A shown ad pays once, at display; a
// rewarded ad rewards only when it closes by itself, watched to the end. Main thread only, as
// the real SDK's events.
class SimulatedMediationSdk : public MediationSdk {
  public:
    SimulatedMediationSdk(AdSimulation& sim, AdScreen& screen) : sim_(sim), screen_(screen) {}

    void setHasUserConsent(bool hasConsent) override;
    void initialize() override;
    void showMediationDebugger() override;

    void loadInterstitial(const std::string& adUnitId) override;
    bool isInterstitialReady(const std::string& adUnitId) const override;
    void showInterstitial(const std::string& adUnitId) override;

    void loadRewardedAd(const std::string& adUnitId) override;
    bool isRewardedAdReady(const std::string& adUnitId) const override;
    void showRewardedAd(const std::string& adUnitId) override;

  private:
    // The events of one format, so interstitials and rewarded ads share one code path.
    struct FormatEvents {
        const char* prefix;
        SdkEvent<std::string, MediationAdInfo>& loaded;
        SdkEvent<std::string, AdError>& loadFailed;
        SdkEvent<std::string, MediationAdInfo>& displayed;
        SdkEvent<std::string, AdError, MediationAdInfo>& displayFailed;
        SdkEvent<std::string, MediationAdInfo>& hidden;
        SdkEvent<std::string, MediationAdInfo>& revenuePaid;
    };
    using Key = std::pair<AdFormat, std::string>;

    FormatEvents events(AdFormat format);
    void load(AdFormat format, const char* call, const std::string& unit);
    bool isReady(AdFormat format, const char* call, const std::string& unit) const;
    void show(AdFormat format, const char* call, const std::string& unit);
    void present(AdFormat format, const std::string& unit, const MediationAdInfo& info);
    void closed(AdFormat format, const std::string& unit, const MediationAdInfo& info,
                bool watchedToEnd);
    void displayFailed(AdFormat format, const std::string& unit, const AdError& error,
                       const MediationAdInfo& info);
    void report(AdFormat format, const char* event, const std::string& unit,
                AdSdkRecord::Details details = {});

    AdSimulation& sim_;
    AdScreen& screen_;
    bool initialized_ = false;
    std::map<Key, MediationAdInfo> ready_;
};

}  // namespace nm
