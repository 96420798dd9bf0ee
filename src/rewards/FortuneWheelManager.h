#pragma once

#include <string_view>
#include <vector>

#include "ads/RewardGrants.h"
#include "platform/Component.h"
#include "platform/DateTime.h"
#include "platform/InstanceSlot.h"
#include "rewards/FortuneWheelSector.h"
#include "rewards/MenuCalls.h"

namespace nm {

class Button;
class GameObject;
class Text;

// The fortune wheel panel: a free spin once per timer period, a paid spin for `TurnCost` coins
// or a spin for a rewarded ad (code 25); the win can be doubled by another ad (code 26).
class FortuneWheelManager : public Component {
  public:
    static InstanceSlot<FortuneWheelManager> instance;

    // Fields, in the order of the panel's set-up.
    Button* PaidTurnButton = nullptr;
    GameObject* adBtn = nullptr;
    GameObject* backBnt = nullptr;
    Button* FreeTurnButton = nullptr;
    GameObject* Circle = nullptr;
    Text* DeltaCoinsText = nullptr;
    Text* CurrentCoinsText = nullptr;
    GameObject* NextTurnTimerWrapper = nullptr;
    Text* NextFreeTurnTimerText = nullptr;
    GameObject* SpinPanel = nullptr;
    int TurnCost = 500;
    bool _isStarted = false;
    std::vector<FortuneWheelSector> Sectors;
    float _finalAngle = 0.0f;
    float _startAngle = 0.0f;
    float _currentLerpRotationTime = 0.0f;
    int TimerMaxHours = 0;
    int TimerMaxMinutes = 0;
    int TimerMaxSeconds = 10;
    int _timerRemainingHours = 0;
    int _timerRemainingMinutes = 0;
    int _timerRemainingSeconds = 0;
    DateTime _nextFreeTurnTime;
    static constexpr std::string_view LAST_FREE_TURN_TIME_NAME = "LastFreeTurnTimeTicks";
    bool IsPaidTurnEnabled = true;
    bool IsFreeTurnEnabled = true;
    bool _isFreeTurnAvailable = false;
    const FortuneWheelSector* _finalSector = nullptr;
    Text* amountText = nullptr;
    GameObject* adPanel = nullptr;
    GameObject* claimPanel = nullptr;
    int addedCoins = 0;
    MenuCalls menu;

    static constexpr float kSpinSeconds = 4.0f;
    static constexpr float kExtraTurns = 1800.0f;

    void TurnWheelButtonClick();
    void WatchAdToSpin();
    void SpinWheel();
    void DoubleONAd();
    void Doubled();
    void RewardCoins(int awardCoins);
    void Claim();
    void BackSpin();
    void SetNextFreeTime();
    void ResetTimer();

    // The sector index a draw of `r` (1 to the sum of the weights) lands on.
    static size_t SectorForDraw(const std::vector<FortuneWheelSector>& sectors, int r);
    // Degrees the wheel turns for sector `index` of `count` to stop under the pointer.
    static float SectorAngle(size_t index, size_t count);
    // The smooth speed-up and slow-down of a spin, t from 0 to 1.
    static float Ease(float t);

  protected:
    void awake() override;
    void update() override;
    void onDestroy() override;

  private:
    void TurnWheel(bool isFree);
    void UpdateTurnButtons();
    void UpdateFreeTurnTimer();
    void UpdateSpin();
    void ShowDelta(const std::string& text);
    Routine HideCoinsDelta();
    Routine UpdateCoinsAmount();
    void setRotation(float degrees);
    int coins() const;
    void setCoins(int coins);
    void refreshCoins();
    DateTime now() const;

    // A win is waiting for its doubling ad; it is doubled once.
    bool doublingOffered_ = false;
    RewardGrants::Registration rewardGrants_;
};

}  // namespace nm
