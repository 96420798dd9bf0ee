#pragma once

#include "ads/RewardGrants.h"
#include "platform/Component.h"
#include "platform/InstanceSlot.h"
#include "platform/Math.h"
#include "platform/Routine.h"

namespace nm {

class AudioSource;
class ChaseCamera;
class Image;
class PlayerVehicleHandler;
class Slider;
class Text;

enum class DisplayType { Full = 0, Customization = 1, TopButtonsOnly = 2, Off = 3 };

// The heads-up display of a run. Its labels refresh on a 0.04 s tick of game time, so they stand
// still under the pause menu; the combo badge slides every frame. It also runs the nitro boost
// that LevelManager requests. It must sit on an object the pause menu leaves shown: hiding it
// would stop a running boost for good.
class DashboardDisplay : public Component {
  public:
    static InstanceSlot<DashboardDisplay> instance;
    static constexpr float kTick = 0.04f;
    // How far the combo badge slides out to the left while there is no combo.
    static constexpr float kComboHiddenShift = 500.0f;

    DisplayType displayType = DisplayType::Full;
    PlayerVehicleHandler* player = nullptr;
    Text* score = nullptr;
    Text* timeLeft = nullptr;
    Text* combo = nullptr;
    Text* speed = nullptr;
    Text* distance = nullptr;
    Text* highSpeed = nullptr;
    Text* oppositeDirection = nullptr;
    Slider* bombSlider = nullptr;
    Image* fillImage = nullptr;  // the nitro gauge
    float duration = 5.0f;       // seconds of one boost
    float nitroOffset = 0.0f;    // added to the speed shown
    bool isOnce = false;
    // The image holding `timeLeft`, found when created.
    Image* timeAttackImage = nullptr;
    // What a boost switches besides the car: the chase camera's view and the boost's sound.
    ChaseCamera* chaseCamera = nullptr;
    AudioSource* nitroSound = nullptr;

    void StartLateDispaly();
    void SetDisplayType(DisplayType type) { displayType = type; }
    // Reward code 20: one charge, set rather than added.
    void giveNitrOnAd();

    Image* comboBadge() const { return comboBadge_; }
    Vec2 comboBadgeRest() const { return comboRest_; }

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;

  private:
    Routine display();
    void refreshLabels();
    void runNitro();
    Routine boostTimer();

    Image* comboBadge_ = nullptr;
    Vec2 comboRest_{};
    int spawnedListener_ = 0;
    RewardGrants::Registration rewardGrants_;
};

}  // namespace nm
