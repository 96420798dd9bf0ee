#pragma once

#include "platform/Component.h"
#include "platform/InstanceSlot.h"

namespace nm {

class LevelManager;
class Text;

// The revive after a crash: for 10 gold, or free where the panel pays with an ad. Owns the
// hits-left label.
class ReviveManager : public Component {
  public:
    static constexpr const char* _MODE_SELECTED = "ModeSelected";
    static constexpr const char* _GOLD_PP = "Gold";
    static constexpr int kRevivePrice = 10;
    static constexpr float kTimeTrialReviveSeconds = 25.0f;
    static InstanceSlot<ReviveManager> instance;

    Text* hitCount = nullptr;

    void ReviveWithGold();
    // Revives at once; the panel's button decides whether an ad comes with it.
    void ReviveWithAd();
    void _Revive();
    void setHitsLeft(int left);

  protected:
    void awake() override;

  private:
    // The run's side: the panels go, the car drives on, the mode's clock or mission resumes.
    void reviveRun(LevelManager& run);
};

}  // namespace nm
