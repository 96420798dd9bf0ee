// The main menu's panel routing: what each step shows and hides and the ad requests it makes.
#include "ads/AdsManager.h"
#include "menu/LevelListScroll.h"
#include "menu/MainManager.h"
#include "menu/MenuAds.h"
#include "menu/MenuObjects.h"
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

// Names of the delayed calls. invoke and cancelInvoke find a call by its name, so both sides must
// use the same constant.
constexpr const char* kShowLargeBannerWithDelay = "ShowLargeBannerWithDelay";
constexpr const char* kCallLargeBannerWithDelay = "CallLargeBannerWithDelay";
constexpr Vec3 kGarageCameraPosition{-18.8f, 0.08f, -11.0f};
constexpr Vec3 kGarageCameraRotation{-10.31f, 91.7f, 8.7f};
constexpr double kGarageCameraSeconds = 0.5;

// An unset panel counts as hidden, so callers need no null check of their own.
bool shown(const GameObject* object) {
    return object && object->activeSelf();
}

// Without a remote config the answer is false, and the callers then leave the small banner up.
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
    setShown(MainPanel, true);
}

// Asks for the interstitial with placement 2, after the panels have changed, so the modes panel is
// already in place behind the ad.
void MainManager::Btn_Play() {
    setShown(ModesPanel, true);
    setShown(MainPanel, false);
    hideLargeBanner();
    interstitial(1, 2);
}

// Entry to the garage that asks for the plain interstitial; MoveFromModesToGaragePanel differs in
// asking for the timed one.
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

// Shared by both ways into the garage. It hides the main panel but not the modes panel, which
// ModesPanelBack hides for itself.
void MainManager::showGarage() {
    setShown(GaragePanel, true);
    showVehicleDisplay(true);
    setShown(MainPanel, false);
    MenuPeers::run(peers.SetDefaultVehicle, "GarageManager.instance", "SetDefaultVehicle");
    MenuPeers::run(peers.UnlockVehicles, "GarageManager.instance", "UnlockVehicles");
    // Move and turn are separate tweens of equal length, so the camera target reaches its position
    // and its angle together after half a second. Both values are local to the target's parent.
    if (MainCameraTarget) {
        tweens::moveLocal(*MainCameraTarget, kGarageCameraPosition, kGarageCameraSeconds);
        tweens::rotateLocal(*MainCameraTarget, kGarageCameraRotation, kGarageCameraSeconds);
    }
}

// Back from the modes leads to the garage, not to the main panel.
void MainManager::ModesPanelBack() {
    MoveFromModesToGaragePanel();
    setShown(AllModeSpecPanel, true);
    setShown(ModesPanel, false);
}

void MainManager::ShowStagesPanel() {
    setShown(StartGameButtonPanel, true);
    setShown(StagesPanel, true);
    setShown(peers.TutorialArrow1, false);
    // Stage 1 is chosen just when no description is open, so coming back to this panel keeps the
    // stage picked before.
    if (!MenuPeers::anyShown(peers.StagesSpecsPanels)) {
        MenuPeers::run(peers.ShowStagesSpecsPanels, 1, "StageManager.instance",
                       "ShowStagesSpecsPanels");
    }
}

void MainManager::StagesPanelBack() {
    setShown(ModesPanel, true);
    setShown(StartGameButtonPanel, false);
    setShown(StagesPanel, false);
}

void MainManager::ShowLevelsPanel() {
    setShown(LevelsPanel, true);
    setShown(MainPanel, false);
    setShown(LevelSelectionLoading, false);
    setShown(ModesPanel, false);
    // While the first-time flag is still 0 both arrows go off here. ModesManager::SelectMode
    // relies on this and switches arrow 2 on again after the call.
    if (prefs().getInt(PrefKeys::FIRST_TIME_PP, 0) == 0) {
        setShown(peers.TutorialArrow1, false);
        setShown(peers.TutorialArrow2, false);
    }
    // When there is no target for this many unlocked levels, the previous scroll value stays in
    // force.
    if (auto target = LevelListScroll::targetFor(prefs().getInt(PrefKeys::UNLOCKED_LEVELS_PP, 0))) {
        classicScrollValue = *target;
    }
    doScrolsValue = true;
    // Reopening the panel restarts the one-second limit: a routine left over from the last opening
    // could otherwise end the new scroll early.
    stopRoutine(scrollStop_);
    scrollStop_ = startRoutine(stopScrollingAfterASecond());
    report("LevelScreen", [](VersionCode& v) { v.LevelScreen(); });
}

void MainManager::LevelsPanelBack() {
    setShown(ModesPanel, true);
    setShown(AllModeSpecPanel, true);
    setShown(LevelsPanel, false);
    setShown(CurrentLevelSpecsPanel, false);
    // With no mode description open, mode 1 is chosen, so the modes panel does not come back
    // without a selection.
    if (!MenuPeers::anyShown(peers.ModesSpecs)) {
        setShown(peers.FirstModeGlow, true);
        MenuPeers::run(peers.ShowModes, 1, "ModesManager.instance", "ShowModes");
    }
    timedInterstitial(1);
}

// The store opens over the main panel, which is therefore shown as well, while the settings panel
// is closed.
void MainManager::ShowStorePanel() {
    setShown(StorePanel, true);
    setShown(MainPanel, true);
    setShown(SettingsPanel, false);
    hideLargeBanner();
    showSmallBanner();
    report("Store", [](VersionCode& v) { v.Store(); });
}

void MainManager::shopBack() {
    setShown(StorePanel, false);
    timedInterstitial(1);
    // The large banner belongs to the settings panel, so it is scheduled just when that panel is
    // showing once the store has closed.
    if (shown(SettingsPanel)) {
        if (remoteBannerAdIs("2")) hideSmallBanner();
        invoke(kShowLargeBannerWithDelay, 0.7, [this] { ShowLargeBannerWithDelay(); });
    }
}

void MainManager::ShowSettingsPanel() {
    setShown(SettingsPanel, true);
    setShown(MainPanel, false);
    showVehicleDisplay(false);
    hideLargeBanner();
    showLargeBanner();
    report("Setting", [](VersionCode& v) { v.Setting(); });
}

// Leaving settings swaps the large banner for the small one.
void MainManager::SettingBack() {
    setShown(MainPanel, true);
    setShown(SettingsPanel, false);
    // shopBack may have queued a large banner 0.7 seconds ahead; left pending, it would appear
    // over the main panel.
    cancelInvoke(kShowLargeBannerWithDelay);
    hideLargeBanner();
    timedInterstitial(1);
    showSmallBanner();
    hideLargeBanner();
}

void MainManager::ShowProfilePanel() {
    setShown(ProfilePanel, true);
    // Opened from the store, the profile puts the main panel, not the settings, behind itself.
    if (shown(StorePanel)) {
        setShown(MainPanel, true);
        setShown(SettingsPanel, false);
    }
    showSmallBanner();
    hideLargeBanner();
    showLargeBanner();
}

void MainManager::HideProfilePanel() {
    setShown(ProfilePanel, false);
    // Drops a banner still queued by shopBack, since the steps below decide afresh which banner to
    // show.
    cancelInvoke(kShowLargeBannerWithDelay);
    timedInterstitial(1);
    showSmallBanner();
    hideLargeBanner();
    // Back over the settings panel the large banner returns after half a second, and the remote
    // value "2" also removes the small one just shown.
    if (shown(SettingsPanel)) {
        invoke(kCallLargeBannerWithDelay, 0.5, [this] { CallLargeBannerWithDelay(); });
        if (remoteBannerAdIs("2")) hideSmallBanner();
    }
}

// Hides the vehicles along with the main panel and puts up the large banner, which ExitNo takes
// down again.
void MainManager::ShowQuitPanel() {
    setShown(QuitPanel, true);
    setShown(MainPanel, false);
    showVehicleDisplay(false);
    showLargeBanner();
    report("Exit", [](VersionCode& v) { v.Exit(); });
}

void MainManager::ExitNo() {
    setShown(MainPanel, true);
    setShown(QuitPanel, false);
    hideLargeBanner();
    timedInterstitial(1);
}

void MainManager::QuitGame() {
    engine().requestQuit();
}

// Takes the first branch whose panel is configured, shown or not.
void MainManager::TopBarBackBtn() {
    if (GaragePanel) {
        setShown(GaragePanel, false);
        // Runs the garage's own start step again as the panel closes; if the garage set none, this
        // is logged and the rest still happens.
        MenuPeers::run(peers.GarageStart, "GarageManager.instance", "Start");
        setShown(MainPanel, true);
        showVehicleDisplay(false);
        timedInterstitial(1);
    } else if (StorePanel) {
        setShown(StorePanel, false);
        setShown(MainPanel, true);
    } else if (LevelsPanel) {
        setShown(LevelsPanel, false);
        setShown(ModesPanel, true);
    } else if (ModesPanel) {
        setShown(MainPanel, true);
        setShown(ModesPanel, false);
    }
}

void MainManager::ShowNotEnoughCoinsPanel() {
    setShown(NotEnoughCoinsPanel, true);
}

void MainManager::ShowNeedHigherLevelPanel() {
    setShown(NeedHigherLevelPanel, true);
}

void MainManager::ShowAllModeSpecPanel() {
    setShown(AllModeSpecPanel, true);
}

void MainManager::ShowCurrentLevelSpecsPanel() {
    setShown(CurrentLevelSpecsPanel, true);
}

void MainManager::ShowTrafficDensityPanel() {
    setShown(TrafficDensityPanel, true);
}

void MainManager::ShowStartGameButtonPanel(bool /*can*/) {
    setShown(StartGameButtonPanel, true);
}

void MainManager::ShowVehicle() {
    showVehicleDisplay(true);
}

void MainManager::HideVehicle() {
    showVehicleDisplay(false);
}

// Switches both container objects together, so that one of them left inactive does not keep the
// vehicles hidden.
void MainManager::showVehicleDisplay(bool shownNow) {
    setShown(VehiclesParent, shownNow);
    setShown(VehiclesGrandParent, shownNow);
}

// Reveals the spin panel by setting its scale to full size; its active flag is not touched.
void MainManager::ShowDailySpin() {
    AdsManager::Instance.call("ShowDailySpin", [](AdsManager& a) {
        if (a.dailyspinpanel) a.dailyspinpanel->transform().localScale = {1.0f, 1.0f, 1.0f};
    });
}

void MainManager::OkButton() {
    setShown(GoldRewardedPanel, false);
}

void MainManager::ClickSoundOn() {
    if (ButtonSound && ClickSound) ButtonSound->playOneShot(ClickSound);
}

// Runs as the delayed call but also works when called directly: cancelling afterwards drops a call
// still waiting under the same name, so the banner is not requested twice.
void MainManager::ShowLargeBannerWithDelay() {
    showLargeBanner();
    cancelInvoke(kShowLargeBannerWithDelay);
}

// The profile panel's counterpart, queued under its own name, so cancelling the other delayed call
// does not stop it.
void MainManager::CallLargeBannerWithDelay() {
    showLargeBanner();
}

}  // namespace nm
