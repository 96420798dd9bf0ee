#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "ads/RewardGrants.h"
#include "platform/Component.h"
#include "platform/DateTime.h"
#include "platform/InstanceSlot.h"
#include "rewards/DailyRewardsButton.h"
#include "rewards/MenuCalls.h"

namespace nm {

class Button;
class GameObject;
class Text;

// The seven-day reward calendar: one day a 24 h, in order; a rewarded ad takes the next day
// early (code 31) and others double what was just paid (codes 32, 33). Seven days without a
// claim start it over.
class DailyRewardsScript : public Component {
  public:
    static InstanceSlot<DailyRewardsScript> instance;

    GameObject* dailyRewardPanel = nullptr;
    std::vector<DailyRewardsButton> dailyRewardButtons;
    std::vector<Button*> rewardedAdButtons;
    std::array<int, 7> DailyRewardAmount{500, 750, 1000, 1250, 1500, 1750, 2000};
    Text* timerText = nullptr;
    int currentDay = 0;
    int totalCoins = 0;
    DateTime lastClaimedTime = DateTime::MinValue();
    bool isFirstTime = false;
    static constexpr std::string_view LastClaimTimeKey = "LastClaimTime";
    static constexpr std::string_view CurrentDayKey = "CurrentDay";
    static constexpr std::string_view TotalCoinsKey = "TotalCoins";
    static constexpr std::string_view FirstTimeKey = "FirstTimeDR";
    GameObject* DoubleRewardPopupPanel = nullptr;
    Text* ClaimedRewardText = nullptr;
    GameObject* DoubleClaimedRewardButton = nullptr;
    GameObject* DoubleRewardAdAmountButton = nullptr;
    int Ad_Day = 0;
    MenuCalls menu;

    void ClaimDailyReward(int day);
    void ClaimRewardWithAd(int day);
    void OnAdWatchedSuccess();
    void DoubleTheClaimedReward();
    void AfterDoubledTheClaimedReward();
    void DoubleTheRewardedADAmount();
    void AfterDoubledTheRewardedADAmount();
    void OpenDailyRewardPanel();
    void DailyRewardBackButton();
    void ResetProgress();
    void CheckFirstTime();
    void UpdateUI();
    void SaveData();

  protected:
    void awake() override;
    void start() override;
    void update() override;
    void onDestroy() override;

  private:
    void LoadData();
    void ValidateData();
    void UpdateTimerText();
    // The span since the last claim made with a day button.
    TimeSpan sinceLastClaim() const;
    bool dayHasPassed() const;
    // The amount of `day`, or nothing (logged) for a day the calendar does not have.
    std::optional<int> amountOf(int day) const;
    void pay(int amount);
    void showPopup(int amount, bool afterNormalClaim);
    void showDoubled(std::optional<int> amount);
    int dayCount() const { return static_cast<int>(dailyRewardButtons.size()); }
    void setPanel(bool shown);

    // The doubling offer the popup shows, until it pays.
    bool doubleClaimedOffered_ = false;
    bool doubleAdAmountOffered_ = false;
    RewardGrants::Registration rewardGrants_;
};

}  // namespace nm
