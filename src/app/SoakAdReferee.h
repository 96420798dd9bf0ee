#pragma once

#include <string>
#include <vector>

#include "ads/sdk/AdSdkObserver.h"

namespace nm {

class AdsManager;
class Engine;
class MediationSdk;

// Watches a soak session's ads for the two faults a player would see: a reward paid twice for
// one ad (two grants with no full-screen ad shown between them, or a grant with none at all),
// and an ad slot that stops loading (neither a load request nor a loaded ad within two minutes of
// game time after the network came back, for a slot whose loading should be running and that
// was not loaded then).
class SoakAdReferee : public AdSdkObserver {
  public:
    static constexpr double kReloadLimit = 120.0;

    SoakAdReferee(Engine& engine, MediationSdk& mediation);

    void onCall(const AdSdkRecord& call) override;
    void onEvent(const AdSdkRecord& event) override;

    // A grant that ran.
    void paid(int code);
    void networkChanged(bool online);

    // After a step: adds what broke since the last check to `faults`; returns the checks made.
    int check(std::vector<std::string>& faults);

    long grants() const { return grants_; }
    long shows() const { return shows_; }

  private:
    struct Wait {
        std::string unit;
        double since;
    };

    double gameTime() const;
    void loading(const std::string& unit);
    void waitFor(const std::string& unit, bool loaded);

    Engine& engine_;
    MediationSdk& mediation_;
    bool payUnshown_ = false;
    long grants_ = 0;
    long shows_ = 0;
    std::vector<std::string> faults_;
    std::vector<Wait> waits_;
};

}  // namespace nm
