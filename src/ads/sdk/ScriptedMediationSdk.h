#pragma once

#include <set>
#include <string>
#include <utility>

#include "ads/sdk/AdSdkCallLog.h"
#include "ads/sdk/MediationSdk.h"

namespace nm {

// A mediation SDK for tests. Calls are recorded and complete only when the test says so; the
// test raises display, close, reward and revenue events itself through the public events, with
// `interstitialInfo` / `rewardedInfo` for their ad information. Readiness follows the loads the
// test completes and the shows the game makes, or the test sets it.
class ScriptedMediationSdk : public MediationSdk {
  public:
    void setHasUserConsent(bool hasConsent) override;
    void initialize() override;
    void showMediationDebugger() override;

    void loadInterstitial(const std::string& adUnitId) override;
    bool isInterstitialReady(const std::string& adUnitId) const override;
    // Takes the ad: the unit is no longer ready.
    void showInterstitial(const std::string& adUnitId) override;

    void loadRewardedAd(const std::string& adUnitId) override;
    bool isRewardedAdReady(const std::string& adUnitId) const override;
    void showRewardedAd(const std::string& adUnitId) override;

    bool hasUserConsent() const { return hasUserConsent_; }
    void setInterstitialReady(const std::string& unit, bool ready);
    void setRewardedReady(const std::string& unit, bool ready);

    // Raise the events that answer the game's calls, updating readiness as the SDK would.
    void completeInit();
    void completeInterstitialLoad(const std::string& unit);
    void failInterstitialLoad(const std::string& unit, const AdError& error = {204, "No fill"});
    void completeRewardedLoad(const std::string& unit);
    void failRewardedLoad(const std::string& unit, const AdError& error = {204, "No fill"});

    static MediationAdInfo interstitialInfo(const std::string& unit, double revenue = 0.01);
    static MediationAdInfo rewardedInfo(const std::string& unit, double revenue = 0.02);

    mutable AdSdkCallLog calls;

  private:
    enum class Kind { Interstitial, Rewarded };
    void record(std::string name, const std::string& unit) const;
    void setReady(Kind kind, const std::string& unit, bool ready);

    bool hasUserConsent_ = false;
    std::set<std::pair<Kind, std::string>> ready_;
};

}  // namespace nm
