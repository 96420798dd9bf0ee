#pragma once

#include <vector>

#include "ads/RewardGrants.h"
#include "platform/Component.h"
#include "platform/InstanceSlot.h"
#include "profile/LevelCredentials.h"

namespace nm {

class Text;

// The detail side of the main menu's level list: the selected level's mission, awards, time
// bonus, road direction, stage and time of day, and the rewarded skip that opens the next
// locked level. Reached through `instance`; the main menu starts the selected level.
class LevelSelectionManager : public Component {
  public:
    static constexpr int kLevelCount = 60;
    static InstanceSlot<LevelSelectionManager> instance;

    // Element n - 1 is level n.
    std::vector<nm::LevelCredentials> LevelCredentials;
    int SelectedLevel = 0;
    int currentLevel = 0;

    GameObject* skipLevel = nullptr;
    GameObject* skipLevelImage = nullptr;
    Text* LevelDescriptionText = nullptr;
    Text* LevelAwardCoinsText = nullptr;
    Text* LevelAwardGoldText = nullptr;
    Text* LevelCompleteXSecondsBeforeForBonusText = nullptr;
    // "LEVEL n" above the details.
    Text* SelectedLevelText = nullptr;
    GameObject* OneWayDirection = nullptr;
    GameObject* TwoWayDirection = nullptr;
    GameObject* ForsetLabel = nullptr;
    GameObject* DesertLabel = nullptr;
    GameObject* CityLabel = nullptr;
    GameObject* LevelSelectionForestBG = nullptr;
    GameObject* LevelSelectionDesertBG = nullptr;
    GameObject* LevelSelectionCityBG = nullptr;
    GameObject* NoonLabel = nullptr;
    GameObject* EveneingLabel = nullptr;
    GameObject* NightLabel = nullptr;

    void SelectLevel(int i);
    void SetLevelEnv();
    void Btn_SkipNextLevel();
    void SkipSelectedLevel();
    // The record of `level`, or null when it has none.
    const nm::LevelCredentials* record(int level) const;

  protected:
    void awake() override;
    void start() override;
    void onDestroy() override;

  private:
    void showTexts(const nm::LevelCredentials& level);
    void placeSkipMarker(int lockIndex);

    RewardGrants::Registration rewardGrants_;
};

}  // namespace nm
