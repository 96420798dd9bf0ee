#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/RewardGrants.h"
#include "platform/Component.h"
#include "platform/InstanceSlot.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/audio/AudioClip.h"
#include "profile/LevelCredentials.h"

namespace nm {

class AudioSource;
class Button;
class Camera;
class DashboardDisplay;
class Image;
class Text;
class PlayerVehicleHandler;
class TrafficVehicle;
struct RunMeasures;

// The controller of one driving run (one load of the gameplay scene). When the scene starts it
// reads the selection the menus stored, sets up the display for the mode, starts the campaign
// level or the open mode and schedules the look-ups of the player's car and of the traffic.
// Every other component of the run reaches it through `instance`.
class LevelManager : public Component {
  public:
    static constexpr const char* _COINS_PP = "Coins";
    static constexpr const char* _GOLD_PP = "Gold";
    static constexpr const char* _CURRENT_LEVEL_PP = "CurrentLevel";
    static constexpr const char* _UNLOCKED_LEVELS_PP = "UnlockedLevels";
    static constexpr const char* _MODE_SELECTED = "ModeSelected";
    static constexpr const char* _XP = "XP";
    static constexpr const char* _PLAYER_LEVEL = "PlayerLevel";
    static constexpr const char* _SELECTED_MODE_INDEX = "SelectedModeIndex";
    static constexpr const char* _CURRENT_STAGE_SELECTED = "CurrentStageSelected";
    static constexpr const char* _CURRENT_TIME_OF_DAY_SELECTED = "CurrentTimeSelected";
    static constexpr int kLastLevel = 60;
    static InstanceSlot<LevelManager> instance;

    // Element n - 1 is level n.
    std::vector<nm::LevelCredentials> LevelCredentials;

    // The run.
    int CurrentLevel = 0;        // campaign level, 0 in the open modes
    float timeTookFloat = 0.0f;  // game seconds since the scene started
    int TotalNearMisses = 0;
    int TotalBonus = 0;
    bool canFail = false;
    bool canGAmeOver = false;
    bool hasFailedCalled = false;
    bool rewardcar = false;
    bool canGiveXP = false;
    bool noautoad = false;
    bool NosActive = false;
    bool isRaceAutomatic = false;
    bool isTutorial = false;
    bool hasPresseBrake = false;
    bool hasPresseLeft = false;
    bool hasPresseRight = false;
    GameObject* PlayerCar = nullptr;
    std::vector<TrafficVehicle*> traffic_Car;
    bool isTrafficCarsFind = false;
    // The player's car's holder of sound sources, found once the car exists.
    GameObject* AllAudioSources = nullptr;

    // Scene objects.
    GameObject* Canvas = nullptr;
    GameObject* GameplayCanvasParent = nullptr;
    GameObject* LoadingPanel = nullptr;
    GameObject* StaticLoadingPanel = nullptr;
    GameObject* LevelClearPanel = nullptr;
    GameObject* LevelFailPanel = nullptr;
    GameObject* RevivePanel = nullptr;
    GameObject* LevelProgressBar = nullptr;
    GameObject* CountdownTimer = nullptr;
    GameObject* OvertakesLeft = nullptr;
    GameObject* levelObjectivePanel = nullptr;
    GameObject* hitCountPanel = nullptr;
    GameObject* gamePlayCanvas = nullptr;
    GameObject* GamePlayStaticPanel = nullptr;
    GameObject* GameplayPanel = nullptr;
    GameObject* ControlsPanel = nullptr;
    GameObject* skipLevelButton = nullptr;
    GameObject* skipLevelButton1 = nullptr;
    GameObject* nitroRewardBtn = nullptr;
    GameObject* GasButton = nullptr;
    GameObject* LeftTurnButton = nullptr;
    GameObject* RightTurnButton = nullptr;
    GameObject* tickAutomatic = nullptr;
    GameObject* tickManual = nullptr;
    Image* LevelClearFillBar = nullptr;
    Image* LevelFailedFillBar = nullptr;
    GameObject* pausePanel = nullptr;  // the pause page
    GameObject* PausePanel = nullptr;  // the whole pause panel, hidden on resume
    GameObject* settingPanel = nullptr;
    GameObject* PauseButton = nullptr;
    Camera* MainCameraCompopnent = nullptr;

    void SetLevel();
    void SetMode();
    // Stores the current level's road as the selection, so that the next load plays it.
    void SetLevelCredentials();
    void playerVehicleObject();
    void trafficVehicleObjects();
    void ShowGamePlayCanvas();
    // The end of the start countdown.
    void EnableGameplayPanel();
    // The gas choice, stored for the next runs: automatic keeps the throttle open.
    void RaceAutomatic();
    void RaceManual();
    // Stops the run under the pause menu; Resume carries on where it stopped.
    void Pause();
    // Sets `noautoad` and tells the ad manager, which holds its in-play countdown while it is set.
    void setNoAutoAd(bool held);
    void Resume();
    void showSetting();
    void backSetting();

    // --- Nitro charges and the in-play controls (LevelManagerNitro.cpp, LevelManagerControls.cpp)
    // Where a steering control sits on the controls' canvas for each gas choice.
    struct ControlPlace {
        Vec2 anchor;
        Vec2 position;
    };
    ControlPlace manualLeftTurn, manualRightTurn, automaticLeftTurn, automaticRightTurn;
    static void place(GameObject& control, ControlPlace at);
    DashboardDisplay* dashboardDisplay = nullptr;
    Text* NitrosText = nullptr;
    GameObject* Nitro5XPanel = nullptr;
    GameObject* SpeedParticle = nullptr;
    GameObject* NosBtn = nullptr;
    GameObject* GasArrow = nullptr;
    GameObject* BrakeButton = nullptr;
    GameObject* BrakeArrow = nullptr;
    GameObject* LeftTurnArrow = nullptr;
    GameObject* RightTurnArrow = nullptr;
    GameObject* HeadlightButton = nullptr;
    GameObject* HeadlightArrow = nullptr;
    GameObject* GameplayTutorialBg = nullptr;
    AudioSource* ButtonSound = nullptr;
    ClipRef ClickSound;

    // The nitro button: pointer down spends a charge, pointer up does nothing visible.
    void NitroSpeedOn();
    void NitroSpeedOff();
    // Rewarded offers: one charge while none is left, five from the offer 3 s into the run.
    void NirOnReward();
    void WatchAdFor5xNitro();
    void Nitro5x();
    void Nitro5xNO();
    // Brake lights follow the brake button; the first presses walk the control tutorial.
    void OnClickBrakeBtn();
    void upClickBrakeBtn();
    void OnClickLeftTurn();
    void OnClickRightTurn();
    void ClickSoundOn();
    // The control tutorial's first row, when the start countdown ends.
    void startTutorial();
    // --- end of nitro and controls

    // ---- Run outcomes: clear, fail, crash and revive, game over, payouts, rewards and the
    // ways out (LevelManagerOutcome.cpp, LevelManagerRewards.cpp, LevelManagerCrash.cpp,
    // LevelManagerExit.cpp) ----
    static constexpr int kCampaignHits = 10;
    static constexpr int kEndlessHits = 50;
    static constexpr int kRewardCars = 8;

    GameObject* congratultionPanel = nullptr;
    Text* LC_TotalDistanceCovered = nullptr;
    Text* LC_NearMiss = nullptr;
    Text* LC_KeepAbove100 = nullptr;
    Text* LC_OppositeDirection = nullptr;
    Text* LC_TotalDistanceCoveredAward = nullptr;
    Text* LC_NearMissAward = nullptr;
    Text* LC_KeepAbove100Award = nullptr;
    Text* LC_OppositeDirectionAward = nullptr;
    Text* LevelClearRewardedCoinsTxt = nullptr;
    Text* BonusGoldTxt = nullptr;
    Text* LC_TotalBonus = nullptr;
    Text* LC_PlayerLevelNumberText = nullptr;
    GameObject* LF_DistanceReward = nullptr;
    GameObject* LF_NearMissReward = nullptr;
    GameObject* LF_OverSpeedReward = nullptr;
    GameObject* LF_OppositeDirectionReward = nullptr;
    Text* LF_TotalBonusReward = nullptr;  // counts up to the payout
    Text* LF_PlayerLevelNumberText = nullptr;
    GameObject* GameOverPanel = nullptr;
    GameObject* RevivePanelWithoutButtons = nullptr;
    Image* ReviveFillBarWithOutBtn = nullptr;
    Text* FailureReasonText = nullptr;
    Text* txtFailureReason = nullptr;  // the game over's reason
    GameObject* DoubleRewardedPanel = nullptr;
    Text* DoubleRewardedBonusText = nullptr;
    Text* rewardDoubledText = nullptr;
    GameObject* doublerewardButton = nullptr;
    GameObject* x2rewardpanel = nullptr;
    // Element n - 1 shows vehicle n.
    std::array<GameObject*, kRewardCars> CarReward{};
    GameObject* CarRewardPanel = nullptr;
    GameObject* CarRewardParent = nullptr;
    GameObject* CarRewardPanelCamera = nullptr;
    GameObject* CarRewardPanelCanvas = nullptr;
    GameObject* HandPointing = nullptr;
    GameObject* nextButton = nullptr;
    GameObject* LoadingPanelIn = nullptr;
    GameObject* countDownPanel = nullptr;
    Button* restartBtn = nullptr;
    Text* totalCoins = nullptr;
    AudioSource* crashSound = nullptr;
    // The multiplier chosen on the reward offer after a clear (2 to 4), and the offer's close;
    // set by the scene that holds the offer.
    std::function<int()> rewardMultiplier;
    std::function<void()> closeRewardMultiplier;

    // Payouts.
    void GiveCoins(int amount);
    void GiveGold(int amount);
    // Once per run, whichever outcome comes first.
    void IncreaseXP(int newXPAdded);
    void CheckForGoldEarned();
    void UnlockNextLevel();
    // Outcomes.
    Routine LevelClear();
    void levelclear();
    void LevelFailed();
    void LevelFailedWithoutInterstitial();
    void GameOver();
    void CheckPointReached(int timeToAdd);
    // Crash and revive.
    void CheckForRevive(bool playAudio);
    void CrashPanelNoBtn();
    void showFailedPanel();
    void showGameOverPanel();
    // The run's side of a revive: the panels go, the car drives on.
    void releaseAfterRevive();
    void switchAudioSources(bool on);
    // Rewards after a clear.
    void GiveCar(int index);
    void GiveCarReward();
    void _GiveCarReward();
    void GiveCarRewardNO();
    void DoubleReward();
    void _DoubleReward();
    void rewardOn2xValue();
    void ClaimDoubleRewarded();
    // The ways out.
    void NextLevel();
    void Restart();
    void Home();
    void SkipLevel();
    void _SkipLevel();
    void btn_RateUsLink();
    void crossPromo(const std::string& link);

  protected:
    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void start() override;
    void update() override;
    void onDestroy() override;

  private:
    void registerRewardGrants();
    void setUpMission();
    void listenTo(PlayerVehicleHandler& handler);
    void stopListening();
    void show(GameObject* object, std::string_view name, bool visible) const;
    void updateNitro();
    bool offersNitroForAd() const;
    bool nitroInReach() const;
    Routine nitroOffer();
    Routine leftTurnStep();
    Routine rightTurnStep();
    Routine brakeStep();

    PlayerVehicleHandler* listened_ = nullptr;
    int spawnedListener_ = 0;
    int nearMissListener_ = 0;
    bool audioSourcesLookedUp_ = false;
    bool nitroKeyHeld_ = false;
    RewardGrants::Registration rewardGrants_;

    // Run outcomes.
    void hitCounted(const PlayerVehicleHandler& handler);
    void freezeVehicles();
    void setPlayerKinematic(bool kinematic);
    void setFarClip(float distance);
    void enableTemplateCanvas(bool enabled);
    void hideLevelFailRewards();
    void setMusicVolume(float volume);
    void failPayout();
    void closeCarReward();
    void hideSmallBannerIfAsked();
    void storeOpenModeBest(int mode);
    void showClearLabels(const RunMeasures& run, const nm::LevelCredentials& level);
    void crashOffer();
    void countUpFailPayout();
    Routine gameOverAd();
    Routine nextLevelRoutine();
    Routine loadSceneRoutine(int index);
    Routine skipLevelRoutine();
    Routine reviveCountdown();
    const nm::LevelCredentials* currentRecord() const;
    int hitListener_ = 0;
    bool doubleRewardPaid_ = false;
    bool multiplierRewardPaid_ = false;
};

}  // namespace nm
