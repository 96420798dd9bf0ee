// The main menu's panel routing: what each step shows and hides and the ad requests it makes.
#include "ads/AdsManager.h"
#include "menu/LevelListScroll.h"
#include "menu/MainManager.h"
#include "menu/MenuAds.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/PrefStore.h"
#include "platform/audio/AudioSource.h"
#include "platform/tween/Tweens.h"
#include "profile/PrefKeys.h"
#include "telemetry/RemoteConfigManager.h"
#include "telemetry/VersionCode.h"

namespace nm {
namespace {

using namespace menuads;

constexpr const char* kShowLargeBannerWithDelay = "ShowLargeBannerWithDelay";
constexpr const char* kCallLargeBannerWithDelay = "CallLargeBannerWithDelay";
constexpr Vec3 kGarageCameraPosition{-18.8f, 0.08f, -11.0f};
constexpr Vec3 kGarageCameraRotation{-10.31f, 91.7f, 8.7f};
constexpr double kGarageCameraSeconds = 0.5;

void show(GameObject* object, bool shown) {
    if (object) object->setActive(shown);
}

bool shown(const GameObject* object) {
    return object && object->activeSelf();
}

bool remoteBannerAdIs(std::string_view value) {
    const RemoteConfigManager* remote = RemoteConfigManager::instance.get();
    return remote && remote->bannerAd == value;
}

template <class Fn>
void report(std::string_view step, Fn&& fn) {
    VersionCode::instance.call(step, std::forward<Fn>(fn));
}

}  // namespace

void MainManager::ShowMainPanel() {
    show(MainPanel, true);
}

void MainManager::Btn_Play() {
    show(ModesPanel, true);
    show(MainPanel, false);
    hideLargeBanner();
    interstitial(1, 2);
}

void MainManager::ShowGaragePanel() {
    showGarage();
    interstitial(1, 1);
    report("Play", [](VersionCode& v) { v.Play(); });
}

void MainManager::MoveFromModesToGaragePanel() {
    report("Play", [](VersionCode& v) { v.Play(); });
    showGarage();
    timedInterstitial(1);
}

void MainManager::showGarage() {
    show(GaragePanel, true);
    showVehicleDisplay(true);
    show(MainPanel, false);
    MenuPeers::run(peers.SetDefaultVehicle, "GarageManager.instance", "SetDefaultVehicle");
    MenuPeers::run(peers.UnlockVehicles, "GarageManager.instance", "UnlockVehicles");
    if (MainCameraTarget) {
        tweens::moveLocal(*MainCameraTarget, kGarageCameraPosition, kGarageCameraSeconds);
        tweens::rotateLocal(*MainCameraTarget, kGarageCameraRotation, kGarageCameraSeconds);
    }
}

void MainManager::ModesPanelBack() {
    MoveFromModesToGaragePanel();
    show(AllModeSpecPanel, true);
    show(ModesPanel, false);
}

void MainManager::ShowStagesPanel() {
    show(StartGameButtonPanel, true);
    show(StagesPanel, true);
    show(peers.TutorialArrow1, false);
    if (!MenuPeers::anyShown(peers.StagesSpecsPanels)) {
        MenuPeers::run(peers.ShowStagesSpecsPanels, 1, "StageManager.instance",
                       "ShowStagesSpecsPanels");
    }
}

void MainManager::StagesPanelBack() {
    show(ModesPanel, true);
    show(StartGameButtonPanel, false);
    show(StagesPanel, false);
}

void MainManager::ShowLevelsPanel() {
    show(LevelsPanel, true);
    show(MainPanel, false);
    show(LevelSelectionLoading, false);
    show(ModesPanel, false);
    if (prefs().getInt(PrefKeys::FIRST_TIME_PP, 0) == 0) {
        show(peers.TutorialArrow1, false);
        show(peers.TutorialArrow2, false);
    }
    if (auto target = LevelListScroll::targetFor(prefs().getInt(PrefKeys::UNLOCKED_LEVELS_PP, 0))) {
        classicScrollValue = *target;
    }
    doScrolsValue = true;
    stopRoutine(scrollStop_);
    scrollStop_ = startRoutine(stopScrollingAfterASecond());
    report("LevelScreen", [](VersionCode& v) { v.LevelScreen(); });
}

void MainManager::LevelsPanelBack() {
    show(ModesPanel, true);
    show(AllModeSpecPanel, true);
    show(LevelsPanel, false);
    show(CurrentLevelSpecsPanel, false);
    if (!MenuPeers::anyShown(peers.ModesSpecs)) {
        show(peers.FirstModeGlow, true);
        MenuPeers::run(peers.ShowModes, 1, "ModesManager.instance", "ShowModes");
    }
    timedInterstitial(1);
}

void MainManager::ShowStorePanel() {
    show(StorePanel, true);
    show(MainPanel, true);
    show(SettingsPanel, false);
    hideLargeBanner();
    showSmallBanner();
    report("Store", [](VersionCode& v) { v.Store(); });
}

void MainManager::shopBack() {
    show(StorePanel, false);
    timedInterstitial(1);
    if (shown(SettingsPanel)) {
        if (remoteBannerAdIs("2")) hideSmallBanner();
        invoke(kShowLargeBannerWithDelay, 0.7, [this] { ShowLargeBannerWithDelay(); });
    }
}

void MainManager::ShowSettingsPanel() {
    show(SettingsPanel, true);
    show(MainPanel, false);
    showVehicleDisplay(false);
    hideLargeBanner();
    showLargeBanner();
    report("Setting", [](VersionCode& v) { v.Setting(); });
}

void MainManager::SettingBack() {
    show(MainPanel, true);
    show(SettingsPanel, false);
    cancelInvoke(kShowLargeBannerWithDelay);
    hideLargeBanner();
    timedInterstitial(1);
    showSmallBanner();
    hideLargeBanner();
}

void MainManager::ShowProfilePanel() {
    show(ProfilePanel, true);
    if (shown(StorePanel)) {
        show(MainPanel, true);
        show(SettingsPanel, false);
    }
    showSmallBanner();
    hideLargeBanner();
    showLargeBanner();
}

void MainManager::HideProfilePanel() {
    show(ProfilePanel, false);
    cancelInvoke(kShowLargeBannerWithDelay);
    timedInterstitial(1);
    showSmallBanner();
    hideLargeBanner();
    if (shown(SettingsPanel)) {
        invoke(kCallLargeBannerWithDelay, 0.5, [this] { CallLargeBannerWithDelay(); });
        if (remoteBannerAdIs("2")) hideSmallBanner();
    }
}

void MainManager::ShowQuitPanel() {
    show(QuitPanel, true);
    show(MainPanel, false);
    showVehicleDisplay(false);
    showLargeBanner();
    report("Exit", [](VersionCode& v) { v.Exit(); });
}

void MainManager::ExitNo() {
    show(MainPanel, true);
    show(QuitPanel, false);
    hideLargeBanner();
    timedInterstitial(1);
}

void MainManager::QuitGame() {
    engine().requestQuit();
}

// Takes the first branch whose panel is configured, shown or not.
void MainManager::TopBarBackBtn() {
    if (GaragePanel) {
        show(GaragePanel, false);
        MenuPeers::run(peers.GarageStart, "GarageManager.instance", "Start");
        show(MainPanel, true);
        showVehicleDisplay(false);
        timedInterstitial(1);
    } else if (StorePanel) {
        show(StorePanel, false);
        show(MainPanel, true);
    } else if (LevelsPanel) {
        show(LevelsPanel, false);
        show(ModesPanel, true);
    } else if (ModesPanel) {
        show(MainPanel, true);
        show(ModesPanel, false);
    }
}

void MainManager::ShowNotEnoughCoinsPanel() {
    show(NotEnoughCoinsPanel, true);
}

void MainManager::ShowNeedHigherLevelPanel() {
    show(NeedHigherLevelPanel, true);
}

void MainManager::ShowAllModeSpecPanel() {
    show(AllModeSpecPanel, true);
}

void MainManager::ShowCurrentLevelSpecsPanel() {
    show(CurrentLevelSpecsPanel, true);
}

void MainManager::ShowTrafficDensityPanel() {
    show(TrafficDensityPanel, true);
}

void MainManager::ShowStartGameButtonPanel(bool /*can*/) {
    show(StartGameButtonPanel, true);
}

void MainManager::ShowVehicle() {
    showVehicleDisplay(true);
}

void MainManager::HideVehicle() {
    showVehicleDisplay(false);
}

void MainManager::showVehicleDisplay(bool shownNow) {
    show(VehiclesParent, shownNow);
    show(VehiclesGrandParent, shownNow);
}

void MainManager::ShowDailySpin() {
    AdsManager::Instance.call("ShowDailySpin", [](AdsManager& a) {
        if (a.dailyspinpanel) a.dailyspinpanel->transform().localScale = {1.0f, 1.0f, 1.0f};
    });
}

void MainManager::OkButton() {
    show(GoldRewardedPanel, false);
}

void MainManager::ClickSoundOn() {
    if (ButtonSound && ClickSound) ButtonSound->playOneShot(ClickSound);
}

void MainManager::ShowLargeBannerWithDelay() {
    showLargeBanner();
    cancelInvoke(kShowLargeBannerWithDelay);
}

void MainManager::CallLargeBannerWithDelay() {
    showLargeBanner();
}

}  // namespace nm
