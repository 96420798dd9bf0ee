#pragma once

#include <string>
#include <vector>

#include "ads/RewardGrants.h"
#include "menu/MenuPeers.h"
#include "platform/Component.h"
#include "platform/InstanceSlot.h"
#include "platform/Routine.h"
#include "platform/audio/AudioClip.h"

namespace nm {

class AudioSource;
class Button;
class Image;
class Scrollbar;
class Slider;
class Text;

// The controller of the main-menu scene: balances, player level and statistics from the
// stored profile, the level buttons and the scrolling of their list, the routing between the
// menu's panels with the ad requests of each step, the start of a run, the coin grants of
// rewarded ads, the outward links and the debug actions. Every other menu component and the
// ad manager reach it through `instance`.
//
// One class in three files: the scene start, refreshes and level list (MainManager.cpp), the
// panel routing (MainManagerPanels.cpp), runs, rewards, links and debug (MainManagerActions.cpp).
class MainManager : public Component {
  public:
    static InstanceSlot<MainManager> instance;

    // Panels and objects, each shown or hidden as a whole.
    GameObject* MainPanel = nullptr;
    GameObject* GaragePanel = nullptr;
    GameObject* ModesPanel = nullptr;
    GameObject* AllModeSpecPanel = nullptr;
    GameObject* StagesPanel = nullptr;
    GameObject* StartGameButtonPanel = nullptr;
    GameObject* LevelsPanel = nullptr;
    GameObject* CurrentLevelSpecsPanel = nullptr;
    GameObject* LevelSelectionLoading = nullptr;
    GameObject* StorePanel = nullptr;
    GameObject* SettingsPanel = nullptr;
    GameObject* ProfilePanel = nullptr;
    GameObject* QuitPanel = nullptr;
    GameObject* NotEnoughCoinsPanel = nullptr;
    GameObject* NeedHigherLevelPanel = nullptr;
    GameObject* TrafficDensityPanel = nullptr;
    GameObject* GoldRewardedPanel = nullptr;
    Text* GoldFromRewardedAdText = nullptr;
    GameObject* okBtn = nullptr;
    GameObject* RewardConfirmPanel = nullptr;
    Text* RewardConfirmText = nullptr;
    GameObject* LoadingPanel = nullptr;
    Image* LoadingFade = nullptr;
    GameObject* BlackImage = nullptr;
    GameObject* VehiclesParent = nullptr;
    GameObject* VehiclesGrandParent = nullptr;
    GameObject* MainCameraTarget = nullptr;
    GameObject* FreeCoins = nullptr;

    // Texts, images and other references.
    std::vector<Text*> coinsText;
    std::vector<Text*> goldText;
    std::vector<Text*> PlayerLevelNumberText;
    Text* PlayerRankText = nullptr;
    Image* PlayerRankFillBar = nullptr;
    Text* TotalLevelsClearedText = nullptr;
    Text* TimeTrialHighscoreText = nullptr;
    Text* EndlessHighscoreText = nullptr;
    Text* TrafficDensityText = nullptr;
    Slider* TrafficDensiytSlider = nullptr;
    // Entry k locks level k + 1.
    std::vector<GameObject*> LevelsLocks;
    std::vector<Button*> levelBtns;
    std::string shineMaterial;
    GameObject* shineImage = nullptr;
    Scrollbar* ClassicScroll = nullptr;
    AudioSource* ButtonSound = nullptr;
    ClipRef ClickSound;

    // State.
    float classicScrollValue = 0.0f;
    bool doScrolsValue = false;
    int shakeCount = 0;

    // The other panels' owners, filled as the scene is built.
    MenuPeers peers;

    // Balances, level and level buttons.
    void RefreshCoinsText();
    void RefreshGoldText();
    void RefreshPlayerNumber();
    void UnlockLevels();
    void UnlockAllLevels();
    void UnlockAllGame();

    // Level-list scroll.
    void Classic_Next();
    void Classic_Prev();

    // Panel routing (MainManagerPanels.cpp).
    void ShowMainPanel();
    void Btn_Play();
    void ShowGaragePanel();
    void MoveFromModesToGaragePanel();
    void ModesPanelBack();
    void ShowStagesPanel();
    void StagesPanelBack();
    void ShowLevelsPanel();
    void LevelsPanelBack();
    void ShowStorePanel();
    void shopBack();
    void ShowSettingsPanel();
    void SettingBack();
    void ShowProfilePanel();
    void HideProfilePanel();
    void ShowQuitPanel();
    void ExitNo();
    void QuitGame();
    void TopBarBackBtn();
    void ShowNotEnoughCoinsPanel();
    void ShowNeedHigherLevelPanel();
    void ShowAllModeSpecPanel();
    void ShowCurrentLevelSpecsPanel();
    void ShowTrafficDensityPanel();
    void ShowStartGameButtonPanel(bool can);
    void ShowVehicle();
    void HideVehicle();
    void ShowDailySpin();
    void OkButton();
    void ClickSoundOn();
    void ShowLargeBannerWithDelay();
    void CallLargeBannerWithDelay();

    // Starting a run (MainManagerActions.cpp).
    void StartGame();
    void OpenLevel();
    void StartFreeMode();
    void OpenSelectedLevel();
    void NowLoadScene();
    void SetTrafficDenissty(float amount);
    void SetTrafficDenissty();

    // Rewarded offers and grants.
    void GiveCoinsOnAd();
    void GiveGoldOnAd();
    void WatchAgain();
    void _GiveCoinsOnAd(int amount);
    void _GiveGoldOnAd(int amount);
    void AddCoinsQuietly(int amount);
    Routine RewardedAdWaitCoins();
    Routine ShowRewardedGold();
    Routine ShowMainPanelDElay();

    // Links.
    void MoreGames();
    void RateUs();
    void PrivacyPolicy();
    void crossPromo(const std::string& link);

    // Debug actions, offered only by the debug panel.
    void Debugger();
    void Maxdebug();
    void _GIveFakeXP();
    void DTIncreaseDecreaseLevel(int choice);
    void ClearAllSavedData();

  protected:
    void awake() override;
    void start() override;
    void lateUpdate() override;
    void onDestroy() override;

  private:
    void refreshBalance(const std::vector<Text*>& labels, const char* arrayName,
                        std::string_view key);
    void refreshStatistics();
    void refreshTrafficDensityText();
    void showGarage();
    void showVehicleDisplay(bool shown);
    void fadeOutAndLoad(double seconds);
    Routine shakeFreeCoins();
    Routine stopScrollingAfterASecond();

    RewardGrants::Registration rewardGrants_;
    RoutineHandle scrollStop_;
};

}  // namespace nm
