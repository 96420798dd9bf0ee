/*
 * Keeps the chosen multiplier, shows the coins it is worth and requests the ad that pays them. The
 * Index methods store the choice and refresh the label; updateReward then sends the reward code.
 * No coins are paid here.
 */
#include "rewards/RewardIndex.h"

#include <string>

#include "ads/AdsManager.h"
#include "platform/GameObject.h"
#include "rewards/RewardWidgets.h"
#include "rewards/RewardedOffer.h"

namespace nm {

InstanceSlot<RewardIndex> RewardIndex::instance{"RewardIndex.instance"};

namespace {
constexpr int kCoinsPerStep = 200;
constexpr int kLevelMultiplierCode = 21;

// A multiplier of 3 reads 600, from 3 * 200.
std::string getReward(int multiplier) {
    return "GET REWARD  " + std::to_string(multiplier * kCoinsPerStep);
}
}  // namespace

void RewardIndex::awake() {
    instance.set(this);
}

void RewardIndex::Index2() {
    setMultiplier(2);
}
void RewardIndex::Index3() {
    setMultiplier(3);
}
void RewardIndex::Index4() {
    setMultiplier(4);
}

void RewardIndex::setMultiplier(int value) {
    RewardValue = value;
    setText(RewardText, getReward(value));
}

void RewardIndex::updateReward() {
    setText(RewardText, getReward(RewardValue));
    askForRewardedAd(kLevelMultiplierCode);
}

void RewardIndex::skipReward2xPanel() {
    AdsManager::Instance.call("Reward2xPanel",
                              [](AdsManager& ads) { setShown(ads.Reward2xPanel, false); });
}

// Hides the parent object, and with it everything else beneath that parent.
void RewardIndex::disableThis() {
    setShown(gameObject().parent(), false);
}

}  // namespace nm
