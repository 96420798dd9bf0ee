// The interstitial placement policy: placement requests, the two show routines, choosing the
// ad, banners afterwards, the cool-downs, the next-level transition, the automatic in-play
// interstitial and the daily panels.
#include <cmath>
#include <string>

#include "ads/AdsManager.h"
#include "ads/sdk/FullScreenAd.h"
#include "ads/sdk/MediationSdk.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Time.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"
#include "profile/Scene.h"
#include "telemetry/RemoteConfigManager.h"
#include "telemetry/VersionCode.h"

namespace nm {
namespace {

// Decides whether a request for an interstitial is honoured, picks an ad that is ready, shows it
// behind a short notice and puts banners back afterwards. Requests enter through
// showInterstitialAd, which filters by configuration and the second cool-down, or through the
// timer variant, which obeys the first. Both lead to a routine that takes an ad from
// chooseInterstitial and hands it to showChosen after the notice. Next-level requests also start a
// separate scene-load routine, so the game moves on whether or not an ad appears. During play a
// per-frame countdown starts the same show routine and is re-armed when that routine ends.
constexpr double kNoticeSeconds = 1.2;
// The notice stays up this long after the show call, so it is still on screen while the ad takes
// over.
constexpr double kSettleSeconds = 0.3;
constexpr double kSecondNetworkReload = 1.0;
constexpr float kVisibleCountdown = 5.0f;

// Whether `maxAdmobAd` gives menu placement 1 to 4 an interstitial.
bool menuPlacementEnabled(const std::string& maxAdmobAd, int placement) {
    // Modes 1 to 4 name a single placement, 5 names placements 2 and 4, 6 names 2 to 4, and 7
    // names all. The last two have no upper bound of their own, so the caller must already have
    // limited the placement to 1 to 4.
    if (maxAdmobAd == "1") return placement == 1;
    if (maxAdmobAd == "2") return placement == 2;
    if (maxAdmobAd == "3") return placement == 3;
    if (maxAdmobAd == "4") return placement == 4;
    if (maxAdmobAd == "5") return placement == 2 || placement == 4;
    if (maxAdmobAd == "6") return placement >= 2;
    return maxAdmobAd == "7";
}

// The next-level transition's mode, 0 to 4. Any other value behaves as "0", so a next-level
// request always ends in a scene load.
int nextAdMode(const RemoteConfigManager* config) {
    if (!config) return 0;
    const std::string& mode = config->OnNextAd;
    // Only a single digit is accepted: "3" gives 3, while "7" and "12" fall through to 0.
    if (mode.size() == 1 && mode[0] >= '0' && mode[0] <= '4') return mode[0] - '0';
    return 0;
}

// Without a configuration there is no small banner.
bool smallBannerBesideMenus(const RemoteConfigManager* config) {
    return config && (config->bannerAd == "2" || config->bannerAd == "3");
}

}  // namespace

// The value selects the kind of request: 1 menus, 2 the win/lose rule, 3 next level, 4 restart.
// For value 3 the second argument is the level number, and every exit taken for it must start
// LoadNextScene, or the player would stay on the finished level.
void AdsManager::showInterstitialAd(int value, int AdPlacementIndex) {
    if (!AdAllow()) {
        if (value == 3) startRoutine(LoadNextScene(AdPlacementIndex));
        return;
    }
    const RemoteConfigManager* config = remoteConfig();
    if (!config) {
        // Without a configuration no ad is shown, but the next level still loads.
        if (value == 3) startRoutine(LoadNextScene(AdPlacementIndex));
        return;
    }
    // showTime2 stays above zero for the whole second cool-down. Values 2 and 4 get the large
    // banner in place of an ad, and value 1 gets nothing.
    if (showTime2 > 0) {
        if (value == 2 || value == 4) {
            ShowLargeBanner(2);
        } else if (value == 3) {
            startRoutine(LoadNextScene(AdPlacementIndex));
        }
        return;
    }
    levelWiseIndex = GetRemoteInt(config->levelWiseAd, 0);
    winloseIndex = GetRemoteInt(config->WinLose, 0);

    switch (value) {
        case 1:
            // This range check must come before menuPlacementEnabled, which would accept a
            // placement such as 9 in modes 6 and 7.
            if (AdPlacementIndex < 1 || AdPlacementIndex > 4) return;
            if (!menuPlacementEnabled(config->maxAdmobAd, AdPlacementIndex)) {
                if (AdPlacementIndex == 4) ShowLargeBanner(1);
                return;
            }
            // Menu ads start once enough levels are unlocked: with levelWiseIndex 5, a player with
            // 4 unlocked levels sees none and one with 5 does.
            if (prefs().getInt(PrefKeys::UNLOCKED_LEVELS_PP) < levelWiseIndex) return;
            startRoutine(ShowInterstitial(1, AdPlacementIndex));
            return;
        case 2:
            HideLargeBanner();
            HideSmallBanner();
            // Zero switches these ads off. With winloseIndex 3, an index of 2 gets no ad, while 3
            // and above do.
            if (winloseIndex != 0 && AdPlacementIndex >= winloseIndex) {
                startRoutine(ShowInterstitial(2, AdPlacementIndex));
            }
            return;
        case 3:
            // The ad and the scene load run side by side. The load keeps its own wait and doesn't
            // look at whether an ad was found or closed.
            OnNextLoading(AdPlacementIndex);
            startRoutine(LoadNextScene(AdPlacementIndex));
            return;
        case 4:
            if (config->mainrestart == "1") {
                startRoutine(ShowInterstitial(4, 0));
            } else {
                ShowLargeBanner(2);
            }
            return;
        default:
            return;
    }
}

// Once past the first check, every path ends in HandlePostAdBanners, because both banners have
// been hidden by then. Index selects which banners return, and AdPlacement matters only for index
// 1.
Routine AdsManager::ShowInterstitial(int Index, int AdPlacement) {
    report("InterRequestBig", &VersionCode::InterRequestBig);
    if (!AdAllow() || !remoteConfig()) co_return;
    HideSmallBanner();
    HideLargeBanner();
    if (remoteConfig()->interNetwork != "1") {
        HandlePostAdBanners(Index, AdPlacement);
        co_return;
    }
    report("InterRequested", &VersionCode::InterRequested);
    // The ad is taken before the notice appears, so no notice is shown without an ad. For a
    // second-network ad the shared pointer in chosen also keeps the object alive through the wait,
    // even if the manager's field is replaced meanwhile.
    const ChosenInterstitial chosen = chooseInterstitial();
    if (!chosen) {
        report("InterFailedToShow", &VersionCode::InterFailedToShow);
        HandlePostAdBanners(Index, AdPlacement);
        co_return;
    }
    // Marks this show as one made under the second cool-down; the timer variant sets the other
    // flag for the first.
    timer2 = true;
    isOpenAdAllow = false;
    setShown(AdMightAppear, true);
    // Real time is used so that the notice also ends while the game's time scale is zero.
    co_await WaitForSecondsRealtime{kNoticeSeconds};
    reportReady(chosen);
    showChosen(chosen);
    co_await WaitForSecondsRealtime{kSettleSeconds};
    setShown(AdMightAppear, false);
    HandlePostAdBanners(Index, AdPlacement);
}

void AdsManager::showInterstitialAd_WithTimer(int value) {
    startRoutine(ShowInterstitial_withTimer(value));
}

// Follows the first cool-down, showTime, instead of the second. The banner step at the end runs
// even when the cool-down blocked the ad or none was ready, so a caller gets its banner back in
// each of those cases.
Routine AdsManager::ShowInterstitial_withTimer(int Index) {
    report("InterRequestBigTimer", &VersionCode::InterRequestBigTimer);
    if (!AdAllow() || !remoteConfig()) co_return;
    if (showTime <= 0) {
        HideSmallBanner();
        HideLargeBanner();
        if (remoteConfig()->interNetwork == "1") {
            report("InterRequestedTimer", &VersionCode::InterRequestedTimer);
            const ChosenInterstitial chosen = chooseInterstitial();
            if (!chosen) {
                report("InterFailedToShowTimer", &VersionCode::InterFailedToShowTimer);
            } else {
                isOpenAdAllow = false;
                timer = true;
                setShown(AdMightAppear, true);
                co_await WaitForSecondsRealtime{kNoticeSeconds};
                reportTimerReady(chosen);
                showChosen(chosen);
                co_await WaitForSecondsRealtime{kSettleSeconds};
                setShown(AdMightAppear, false);
            }
        }
    }
    if (Index == 2) {
        ShowLargeBanner(2);
    } else if (Index == 1 && smallBannerBesideMenus(remoteConfig())) {
        ShowSmallBanner(1);
    }
}

// Taking an ad has side effects, so call this only when the result will be shown. A mediation slot
// must pass both the manager's own loaded flag and the SDK's ready check; its flags are then
// cleared, so a second request can't take the same slot.
AdsManager::ChosenInterstitial AdsManager::chooseInterstitial() {
    using Source = ChosenInterstitial::Source;
    if (MediationSdk* mediation = mediationSdk()) {
        if (maxInterLoaded_1 && mediation->isInterstitialReady(InterstitialAdUnitId)) {
            maxInterLoaded_1 = false;
            InterstitalRequest_Insession = false;
            return {Source::MaxSlot1, nullptr};
        }
        if (maxInterLoaded_2 && mediation->isInterstitialReady(InterstitialAdUnitId_2)) {
            maxInterLoaded_2 = false;
            InterstitalRequest_Insession_2 = false;
            return {Source::MaxSlot2, nullptr};
        }
    }
    if (interstitialAdmob && interstitialAdmob->canShowAd()) {
        return {Source::Admob1, interstitialAdmob};
    }
    // Reached whenever the first second-network ad isn't ready, even if the second one is then
    // returned. Rescheduling replaces a pending call, so several requests within a second leave
    // one reload.
    rescheduleCall("loadInter_Admob", kSecondNetworkReload, &AdsManager::loadInter_Admob);
    if (interstitialAdmob_2 && interstitialAdmob_2->canShowAd()) {
        return {Source::Admob2, interstitialAdmob_2};
    }
    rescheduleCall("loadInter_Admob_2", kSecondNetworkReload, &AdsManager::loadInter_Admob_2);
    return {};
}

void AdsManager::showChosen(const ChosenInterstitial& chosen) {
    using Source = ChosenInterstitial::Source;
    // The SDK is looked up again because the show routines wait between choosing and showing. If
    // it is gone, nothing is shown.
    MediationSdk* mediation = mediationSdk();
    switch (chosen.source) {
        case Source::MaxSlot1:
            if (mediation) mediation->showInterstitial(InterstitialAdUnitId);
            break;
        case Source::MaxSlot2:
            if (mediation) mediation->showInterstitial(InterstitialAdUnitId_2);
            break;
        case Source::Admob1:
        case Source::Admob2:
            // The pointer is set for both of these sources, since chooseInterstitial returns them
            // only with an ad it has just tested.
            chosen.ad->show();
            break;
        case Source::None:
            break;
    }
}

void AdsManager::reportReady(const ChosenInterstitial& chosen) {
    if (chosen.second()) {
        report("InterRequestedReady_2", &VersionCode::InterRequestedReady_2);
    } else {
        report("InterRequestedReady", &VersionCode::InterRequestedReady);
    }
}

void AdsManager::reportTimerReady(const ChosenInterstitial& chosen) {
    if (chosen.second()) {
        report("InterRequestedTimerReady_2", &VersionCode::InterRequestedTimerReady_2);
    } else {
        report("InterRequestedTimerReady", &VersionCode::InterRequestedTimerReady);
    }
}

// Index 3 comes from the next-level transition and 6 from the automatic in-play ad, which brings
// back only the small banner. Index 5 or any other value leaves the banners as they are.
void AdsManager::HandlePostAdBanners(int index, int adPlacement) {
    switch (index) {
        case 1:
            HandleIndex1Banners(adPlacement);
            break;
        case 2:
            HandleIndex2Banners();
            break;
        case 3:
            ShowLargeBanner(2);
            break;
        case 4: {
            ShowLargeBanner(2);
            const RemoteConfigManager* config = remoteConfig();
            if (config && config->bannerAd == "3") ShowSmallBanner(2);
            break;
        }
        case 6:
            ShowSmallBanner(2);
            break;
        default:
            break;
    }
}

void AdsManager::HandleIndex1Banners(int adPlacement) {
    const RemoteConfigManager* config = remoteConfig();
    // Placement 4 gets the large banner, and the small one beside it only in banner mode 3. In
    // mode 2 the small banner therefore appears at placements 1 to 3 but not at 4.
    if (adPlacement == 4) {
        ShowLargeBanner(1);
        if (config && config->bannerAd == "3") ShowSmallBanner(1);
    } else if (smallBannerBesideMenus(config)) {
        ShowSmallBanner(1);
    }
}

void AdsManager::HandleIndex2Banners() {
    const RemoteConfigManager* config = remoteConfig();
    if (config && config->freeitem == "1") {
        HideLargeBanner();
    } else {
        ShowLargeBanner(2);
    }
}

Routine AdsManager::DecreaseAddelay() {
    const RemoteConfigManager* config = remoteConfig();
    adDelay = config ? GetRemoteFloat(config->adDelay, 30.0f) : 30.0f;
    // showTime isn't counted down: with a delay of 30 it reads 30 for the full 30 seconds, then 0.
    // Test it only for being above zero. If the routine is stopped early the value stays up, so
    // whoever stops it must start it again.
    showTime = adDelay;
    co_await WaitForSecondsRealtime{adDelay};
    showTime = 0;
}

Routine AdsManager::DecreaseAddelay2() {
    const RemoteConfigManager* config = remoteConfig();
    adDelay2 = config ? GetRemoteFloat(config->adDelay2, 10.0f) : 10.0f;
    showTime2 = adDelay2;
    co_await WaitForSecondsRealtime{adDelay2};
    showTime2 = 0;
}

void AdsManager::ResetTime() {
    const RemoteConfigManager* config = remoteConfig();
    if (!config || config->resetTimer != "1") return;
    // The old routines must stop before new ones start. Otherwise a 30-second cool-down restarted
    // at second 20 would be cleared by the old routine at second 30 instead of running to 50.
    stopRoutine(adDelayCoroutine1);
    stopRoutine(adDelayCoroutine2);
    adDelayCoroutine1 = startRoutine(DecreaseAddelay());
    adDelayCoroutine2 = startRoutine(DecreaseAddelay2());
}

// Must agree with LoadNextScene, which repeats the same mode and odd-level test to pick its wait.
// In mode 1, level 5 gets an interstitial and level 4 the large banner.
void AdsManager::OnNextLoading(int lvlNo) {
    switch (nextAdMode(remoteConfig())) {
        case 1:
            if (lvlNo % 2 != 0) {
                startRoutine(ShowInterstitial(3, 0));
            } else {
                ShowLargeBanner(2);
            }
            break;
        case 2:
            startRoutine(ShowInterstitial(3, 0));
            break;
        case 3:
            startRoutine(ShowInterstitial(3, 0));
            Nextadcheck = true;
            break;
        case 4:
            Nextadcheck = true;
            break;
        default:
            break;
    }
}

Routine AdsManager::LoadNextScene(int lvlNo) {
    // The mode is read once before the wait, so the delay and the destination come from the same
    // value.
    const int mode = nextAdMode(remoteConfig());
    const bool withAd = mode == 2 || mode == 3 || (mode == 1 && lvlNo % 2 != 0);
    // An ad mode waits 6 seconds to leave room for the notice and the show, even if no ad turns
    // out to be ready.
    co_await WaitForSeconds{withAd ? 6.0 : 3.0};
    if (mode == 3 || mode == 4) {
        HideLargeBanner();
        // Needed here as well as in OnNextLoading, because showInterstitialAd skips that method
        // when ads are not allowed or the cool-down is running.
        Nextadcheck = true;
        SceneManager::LoadScene(Scene::MainMenu);
    } else {
        SceneManager::LoadScene(Scene::Gameplay);
    }
}

// Arms the in-play countdown. When ads are not allowed the previous values are kept.
void AdsManager::setTimeGameplay() {
    if (!AdAllow()) return;
    const RemoteConfigManager* config = remoteConfig();
    if (config && config->autoad != "0") {
        noAutoAd = false;
        showTimegameplay = GetRemoteFloat(config->autoad, 0.0f);
    } else {
        noAutoAd = true;
        showTimegameplay = 0;
    }
}

// The countdown is checked every frame in every scene: during play it counts, anywhere else its
// first gate hides the holder, so a countdown left on screen by leaving play disappears too.
void AdsManager::update() {
    UpdateShowTimeGameplay();
}

void AdsManager::UpdateShowTimeGameplay() {
    // While one of these conditions holds no time is subtracted, so a countdown held back midway
    // continues from the same value.
    if (showTimegameplay <= 0 || engine().scenes().activeSceneIndex() != Scene::Gameplay ||
        gameplayNoAutoAd_ || adsRemoved()) {
        setShown(AutoAdTimerparent, false);
        return;
    }
    showTimegameplay -= static_cast<float>(Time::deltaTime());
    if (showTimegameplay > kVisibleCountdown) {
        setShown(AutoAdTimerparent, false);
        return;
    }
    setShown(AutoAdTimerparent, true);
    if (AutoAdTimer) {
        // Truncation makes 4.9 read 4, so the final second is displayed as 0.
        AutoAdTimer->setText(std::to_string(static_cast<int>(std::trunc(showTimegameplay))));
    }
    // The flag prevents a second show if setTimeGameplay raises the countdown again and it runs
    // out while the first show is still in progress.
    if (showTimegameplay <= 0 && !noAutoAd && !autoInterstitialInProgress) {
        autoInterstitialInProgress = true;
        startRoutine(ShowGameplayAutoInterstitial());
    }
}

Routine AdsManager::ShowGameplayAutoInterstitial() {
    // Re-arms the countdown when the show ends, and also when this routine is stopped early.
    struct Rearm {
        AdsManager& ads;
        ~Rearm() { ads.endGameplayAutoInterstitial(); }
    } rearm{*this};
    // Waiting on the inner routine keeps rearm alive until the show steps are done. If ads are not
    // allowed the inner routine ends early, and the countdown is re-armed all the same.
    co_await startRoutine(ShowInterstitial(6, 0));
}

void AdsManager::endGameplayAutoInterstitial() {
    // While this manager is being destroyed its panels are going too.
    if (!isDestroyed()) setShown(AutoAdTimerparent, false);
    autoInterstitialInProgress = false;
    // The interval is read afresh each round. A result of 0 leaves the countdown off, since
    // UpdateShowTimeGameplay stops at zero or below.
    showTimegameplay = GetAutoAdTime();
}

float AdsManager::GetAutoAdTime() {
    const RemoteConfigManager* config = remoteConfig();
    return config ? GetRemoteFloat(config->autoad, 0.0f) : 0.0f;
}

void AdsManager::ShowDailyReward() {
    if (!dailyrewardspanel) {
        Debug::log("dailyrewardspanel is NULL");
        return;
    }
    dailyrewardspanel->setActive(true);
}

void AdsManager::Dailyrewards_back() {
    setShown(dailyrewardspanel, false);
    // Index 1 brings the small banner back in the modes that use it, even if the first cool-down
    // blocks the ad.
    startRoutine(ShowInterstitial_withTimer(1));
}

void AdsManager::ShowDailySpin() {
    if (!dailyspinpanel) {
        Debug::log("dailyspinpanel is NULL");
        return;
    }
    // This panel is revealed by its scale, not by activation, so its object must already be
    // active.
    dailyspinpanel->transform().localScale = {1.0f, 1.0f, 1.0f};
}

}  // namespace nm
