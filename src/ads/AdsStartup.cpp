/*
 * Brings up the ad networks and paces their first loads. start() tunes the device, starts a
 * watchdog and asks for consent; the consent callbacks lead through a short delay to
 * InitializeAd(), which copies the ad unit ids from remote config and then initialises both
 * networks. Each network's completion callback sets its own flag and schedules that network's
 * loads. The consent form and the network start-up both stop the game clock, so each is paired
 * with a five-second fail-safe that sets it running again. Connectivity is read afresh into
 * isConnectedToInternet before decisions that depend on it.
 */
#include <charconv>
#include <cmath>
#include <string>

#include "ads/AdsMainThreadGate.h"
#include "ads/AdsManager.h"
#include "ads/sdk/AdNetworks.h"
#include "ads/sdk/ConsentSdk.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/Math.h"
#include "profile/PrefKeys.h"
#include "telemetry/RemoteConfigManager.h"
#include "telemetry/VersionCode.h"

namespace nm {
namespace {

// Inclusive: a device reporting exactly 2048 MB counts as low on memory.
constexpr int kLowRamMB = 2048;
// Real seconds the game clock may stay stopped before a fail-safe restarts it.
constexpr double kTimeHoldSeconds = 5.0;
constexpr double kFirstWatchdogCheck = 60.0;

const std::string kTestMrecId = "ca-app-pub-3940256099942544/6300978111";
const std::string kTestAppOpenId = "ca-app-pub-3940256099942544/9257395921";
const std::string kTestBannerId = "ca-app-pub-3940256099942544/9214589741";
const std::string kTestInterstitialId = "ca-app-pub-3940256099942544/1033173712";

// The invariant number form: surrounding blanks and a leading plus are allowed, nothing else.
std::string_view numberText(std::string_view text) {
    // std::from_chars accepts neither leading blanks nor a plus sign, so both go here: " +12 "
    // becomes "12". Text of blanks alone gives an empty view, which parseWhole rejects.
    constexpr std::string_view kBlank = " \t\r\n";
    const size_t first = text.find_first_not_of(kBlank);
    if (first == std::string_view::npos) return {};
    text = text.substr(first, text.find_last_not_of(kBlank) - first + 1);
    if (text.starts_with('+')) text.remove_prefix(1);
    return text;
}

// Succeeds only if the whole trimmed text is one number that fits T. For an int, "12" gives 12,
// but "12a" stops at the a and "3000000000" is out of range, so both return false. The value may
// have been written even then ("12a" leaves 12), so read it only on true.
template <class T>
bool parseWhole(std::string_view text, T& value) {
    text = numberText(text);
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return ec == std::errc() && ptr == end;
}

}  // namespace

void AdsManager::start() {
    // A copy that destroyed itself at creation still gets this call before it goes.
    if (!Instance.holds(this)) return;
    tuneDevice();
    CheckInternet();
    // Without networks nothing would ever finish initialising, so nothing is started.
    if (!engine().services().ads) {
        Debug::warning("AdsManager: no ad networks in this build, ads are off");
    } else {
        // The watchdog starts even when offline, so a launch without a connection is picked up
        // once one appears.
        startRoutine(Check_Iitializaton());
        if (isConnectedToInternet) requestConsentInfo();
    }
    Debug::setConsoleOutput(isTestAds);
}

// Must run before the first routine or scheduled call: the delays chosen here are read later by
// Initailize_Ad() and by both networks' completion callbacks.
void AdsManager::tuneDevice() {
    DeviceFacts& device = engine().device().facts();
    isLowRamDevice = device.systemMemoryMB <= kLowRamMB;
    appOpenDelayLowEnd = isLowRamDevice ? 2.0f : 1.0f;
    interDelayLowEnd = isLowRamDevice ? 8.0f : 4.0f;
    universalAdDelay = isLowRamDevice ? 5.0f : 1.0f;
    if (isLowRamDevice) device.qualityLevel = 0;
    device.screenNeverSleeps = true;
    device.vSyncCount = 0;
    device.targetFrameRate = 60;
    shouldShowLargeBanner = false;
}

void AdsManager::requestConsentInfo() {
    ConsentSdk* consent = consentSdk();
    if (!consent) {
        Debug::warning("AdsManager: no consent SDK, initialising without the consent step");
        startRoutine(Initailize_Ad());
        return;
    }
    // The answer arrives later in OnConsentInfoUpdated(), so initialisation continues from that
    // callback and not from here.
    consent->requestConsentInfoUpdate(whileRunning(
        [this](const std::optional<AdError>& formError) { OnConsentInfoUpdated(formError); }));
}

void AdsManager::OnConsentInfoUpdated(const std::optional<AdError>& formError) {
    if (formError) {
        Debug::error("Consent update error: " + formError->message);
        startRoutine(Initailize_Ad());
        return;
    }
    ConsentSdk* consent = consentSdk();
    // The clock is stopped only if there is a form to show. The fail-safe counts real seconds,
    // because a wait on game time would not advance at a time scale of zero.
    if (consent->isConsentFormAvailable()) {
        setTimeScale(0.0f);
        stopRoutine(gdprFailSafeCoroutine);
        gdprFailSafeCoroutine = startRoutine(ConsentFailSafe());
    }
    consent->loadAndShowConsentFormIfRequired(whileRunning(
        [this](const std::optional<AdError>& error) { OnConsentFormDismissed(error); }));
}

void AdsManager::OnConsentFormDismissed(const std::optional<AdError>& formError) {
    // The fail-safe is stopped and the clock restored before any branch, so the early return below
    // cannot leave the game frozen.
    stopAndClear(gdprFailSafeCoroutine);
    setTimeScale(1.0f);
    if (formError) {
        Debug::error("Consent form error: " + formError->message);
    } else if (!consentSdk()->canRequestAds()) {
        Debug::error("Consent completed but CanRequestAds = false");
        return;
    }
    startRoutine(Initailize_Ad());
}

// The form stays up; the game clock just stops waiting for it.
Routine AdsManager::ConsentFailSafe() {
    co_await WaitForSecondsRealtime{kTimeHoldSeconds};
    setTimeScale(1.0f);
}

// The delay is one second, or five on a low-memory device. It is in real time, so a stopped game
// clock does not hold it up.
Routine AdsManager::Initailize_Ad() {
    co_await WaitForSecondsRealtime{universalAdDelay};
    InitializeAd();
}

// Can run more than once, from the consent path and from the watchdog; the flags checked before
// each network keep a network that is ready or still starting from being initialised again.
// Offline it returns before changing anything but the connectivity flag.
void AdsManager::InitializeAd() {
    CheckInternet();
    if (!isConnectedToInternet) return;

    RemoteConfigManager* config = remoteConfig();
    // 10 stands in when there is no config or its text is not a whole int: "12" gives 12, "1.2"
    // gives 10.
    const int versionCode = config ? GetRemoteInt(config->versionNumber, 10) : 10;
    VersionCode::instance.call("_CurrentVersionCode", [versionCode](VersionCode& catalogue) {
        catalogue._CurrentVersionCode = static_cast<float>(versionCode);
    });
    const int playCount = saturatingAdd(prefs().getInt(PrefKeys::PLAY_COUNT_PP, 0), 1);
    prefs().setInt(PrefKeys::PLAY_COUNT_PP, playCount);
    VersionCode::instance.call(
        "Splash", [playCount](VersionCode& catalogue) { catalogue.Splash(playCount); });

    // The ids are filled in before either network is started, since the completion callbacks
    // schedule loads.
    if (config) {
        InterstitialAdUnitId = config->maxInter1;
        InterstitialAdUnitId_2 = config->maxInter2;
        RewardedAdUnitId = config->maxRW;
        admob_InterID = config->admobInter1;
        admob_InterID_2 = config->admobInter2;
        admob_BannerID = config->admobBanner;
        admob_LargeBannerID = config->admobMrec;
        admob_AppOpenID = config->admobOpen;
    } else {
        Debug::error("AdsManager: no RemoteConfigManager, ad unit ids not set");
    }
    // Comes after the config copy so that the test ids win. Only the admob ids are replaced; the
    // other three keep their configured values.
    if (isTestAds) {
        admob_LargeBannerID = kTestMrecId;
        admob_AppOpenID = kTestAppOpenId;
        admob_BannerID = kTestBannerId;
        admob_InterID = kTestInterstitialId;
        admob_InterID_2 = kTestInterstitialId;
    }

    // The game is held while the networks start. OnMaxSdkInitialized() ends the hold, or
    // FailSafeResume() does after five seconds; an older fail-safe is stopped first so that it
    // cannot cut this hold short.
    setTimeScale(0.0f);
    stopRoutine(failSafeResumeCoroutine);
    failSafeResumeCoroutine = startRoutine(FailSafeResume());

    SecondNetworkSdk* second = secondNetworkSdk();
    if (second && !IsInitialize && !admobInitStarted) {
        admobInitStarted = true;
        second->initialize(onMainThread([this](const std::optional<InitializationStatus>& status) {
            OnAdmobInitialized(status);
        }));
        // An earlier attempt that failed may have left its listener registered; dropping it first
        // keeps one app-state change from being delivered twice.
        unregisterAppStateListener();
        registerAppStateListener();
    }

    MediationSdk* mediation = mediationSdk();
    if (mediation && !IsInitialize2 && !maxInitStarted) {
        maxInitStarted = true;
        mediation->setHasUserConsent(true);
        // Subscribed once and before initialize(), so the completion event cannot be missed or
        // handled twice.
        if (!maxInitListening_) {
            maxInitListening_ = true;
            listen(mediation->sdkInitialized, [this] { OnMaxSdkInitialized(); });
        }
        mediation->initialize();
    }
}

Routine AdsManager::FailSafeResume() {
    co_await WaitForSecondsRealtime{kTimeHoldSeconds};
    setTimeScale(1.0f);
    // Clearing the handle keeps a later stop from acting on a routine that has already run out.
    failSafeResumeCoroutine = {};
}

void AdsManager::registerAppStateListener() {
    SecondNetworkSdk* second = secondNetworkSdk();
    if (!second) return;
    // Raised on an SDK thread; removing it at quit waits for a running call, so `this` holds.
    appStateListener_ =
        second->appStateChanged.add([this](AppState state) { OnAppStateChanged(state); });
}

void AdsManager::unregisterAppStateListener() {
    SecondNetworkSdk* second = secondNetworkSdk();
    // Zero means no listener is registered, which makes a second call harmless.
    if (!second || appStateListener_ == 0) return;
    second->appStateChanged.remove(appStateListener_);
    appStateListener_ = 0;
}

// An empty status means the attempt failed: only the in-progress flag is cleared, so a later
// InitializeAd() may try again.
void AdsManager::OnAdmobInitialized(const std::optional<InitializationStatus>& status) {
    if (!status) {
        admobInitStarted = false;
        return;
    }
    IsInitialize = true;
    admobInitStarted = false;
    for (const auto& [name, state] : status->adapters) {
        Debug::log("Adapter: " + name +
                   (state == AdapterState::Ready ? " is initialized." : " not ready."));
    }
    if (adsRemoved()) return;

    // Loads are spread out so they do not all start together. Normally the interstitials come at 6
    // and 10 seconds, the large banner at 10 and the banner at 18; on low memory it is 10, 14, 20
    // and 18.
    scheduleCall("loadInter_Admob", interDelayLowEnd + 2.0, &AdsManager::loadInter_Admob);
    scheduleCall("loadInter_Admob_2", interDelayLowEnd + 6.0, &AdsManager::loadInter_Admob_2);
    scheduleCall("RequestBanner_Admob", 18.0, &AdsManager::RequestBanner_Admob);
    scheduleCall("RequestLargeBanner_Admob", isLowRamDevice ? 20.0 : 10.0,
                 &AdsManager::RequestLargeBanner_Admob);

    RemoteConfigManager* config = remoteConfig();
    levelWiseOpenAdIndex = config ? GetRemoteInt(config->levelWiseOpenAd, 0) : 0;
    if (!config) return;
    // With levelWiseOpenAd at "3" and two levels unlocked the level test fails, and only an
    // AppSwitch of "1" still gets the app open ad loaded. Missing or malformed text counts as
    // level 0.
    const bool levelReached = prefs().getInt(PrefKeys::UNLOCKED_LEVELS_PP) >= levelWiseOpenAdIndex;
    if ((levelReached && config->openAd == "1") || config->AppSwitch == "1") {
        scheduleCall("LoadAppOpenAd", appOpenDelayLowEnd, &AdsManager::LoadAppOpenAd);
    }
}

void AdsManager::OnMaxSdkInitialized() {
    maxInitStarted = false;
    IsInitialize2 = true;
    setTimeScale(1.0f);
    // The hold is over; a fail-safe left running would later undo a pause of the game's own.
    stopAndClear(failSafeResumeCoroutine);

    RemoteConfigManager* config = remoteConfig();
    if (!config) return;
    const bool interstitials = config->interNetwork == "1";
    const bool rewarded = config->rewardNetwork == "1";
    if (!interstitials && !rewarded) return;
    // Removing ads stops the interstitials only; rewarded ads below are still requested. The two
    // interstitials start at 4 and 8 seconds, or at 8 and 12 on low memory.
    if (!adsRemoved() && interstitials) {
        scheduleCall("InitializeInterstitialAds_Max", interDelayLowEnd,
                     &AdsManager::InitializeInterstitialAds_Max);
        scheduleCall("InitializeInterstitialAds_Max_2", interDelayLowEnd + 4.0,
                     &AdsManager::InitializeInterstitialAds_Max_2);
    }
    if (rewarded) {
        scheduleCall("RequestRewardedAds_Max", isLowRamDevice ? 20.0 : 10.0,
                     &AdsManager::RequestRewardedAds_Max);
    }
}

// Waits a minute, then acts unless both networks are ready. Offline it looks again every 30
// seconds, or 60 on low memory; online it starts one more initialisation and ends. With the
// connection back at 80 seconds, a normal device misses it at 60 and acts at 90.
Routine AdsManager::Check_Iitializaton() {
    if (IsInitialize && IsInitialize2) co_return;
    co_await WaitForSecondsRealtime{kFirstWatchdogCheck};
    while (!(IsInitialize && IsInitialize2)) {
        CheckInternet();
        if (isConnectedToInternet) {
            restartAnalyticsAndConfig();
            startRoutine(Initailize_Ad());
            co_return;
        }
        co_await WaitForSecondsRealtime{isLowRamDevice ? 60.0 : 30.0};
    }
}

// Does nothing offline. Otherwise the config check is started again first and the consent step is
// repeated, which leads back to InitializeAd().
void AdsManager::RetryAdInitialization() {
    CheckInternet();
    if (!isConnectedToInternet) return;
    restartAnalyticsAndConfig();
    requestConsentInfo();
}

void AdsManager::restartAnalyticsAndConfig() {
    VersionCode::instance.call("DelayedGAInit", [](VersionCode& catalogue) {
        catalogue.startRoutine(catalogue.DelayedGAInit());
        // Holds until InitializeAd() writes the version code taken from remote config.
        catalogue._CurrentVersionCode = 5.0f;
    });
    if (RemoteConfigManager* config = remoteConfig()) config->CheckRemoteConfigValues();
}

// The gate closes before the listener and the SDK handles go, so callbacks stop being let through
// before what they rely on is released.
void AdsManager::onApplicationQuit() {
    isQuitting = true;
    gate_->open = false;
    unregisterAppStateListener();
    releaseSdkHandlers();
}

bool AdsManager::AdAllow() {
    CheckInternet();
    return isConnectedToInternet && !adsRemoved();
}

// True means the caller may go on now. When offline, the given method is scheduled again under its
// name, so the caller just returns; with ads removed nothing is scheduled, because a recheck could
// not change the answer.
bool AdsManager::allowedOrRecheck(std::string_view name, Method method) {
    if (AdAllow()) return true;
    if (!adsRemoved()) rescheduleCall(name, kOfflineRecheckSeconds, method);
    return false;
}

void AdsManager::CheckInternet() {
    isConnectedToInternet = engine().device().facts().internetReachable;
}

// Empty, malformed or out-of-range text gives the fallback, never a partly read number.
int AdsManager::GetRemoteInt(const std::string& value, int fallback) const {
    int parsed = 0;
    return parseWhole(value, parsed) ? parsed : fallback;
}

float AdsManager::GetRemoteFloat(const std::string& value, float fallback) const {
    float parsed = 0.0f;
    // A delay of "NaN" or "Infinity" would stall whatever waits on it.
    return parseWhole(value, parsed) && std::isfinite(parsed) ? parsed : fallback;
}

float AdsManager::GetInterstitialLoadDelay(const std::string& value, float fallback) const {
    return GetRemoteFloat(value, fallback);
}

void AdsManager::RunOnMainThread(std::function<void()> action) {
    MainThreadGate::post(gate_, std::move(action));
}

void AdsManager::testDebugger() {
    if (MediationSdk* mediation = mediationSdk()) mediation->showMediationDebugger();
}

void AdsManager::privacyPolicy() {
    engine().device().openURL(privacy_Policy);
}

}  // namespace nm
