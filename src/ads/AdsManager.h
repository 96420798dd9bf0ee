#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "ads/sdk/AdError.h"
#include "ads/sdk/MediationSdk.h"
#include "ads/sdk/SecondNetworkSdk.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/InstanceSlot.h"

namespace nm {

class BannerView;
class ConsentSdk;
class FullScreenAd;
class GameObject;
class RemoteConfigManager;
class Text;
class VersionCode;
struct AdNetworks;

// The app's one ad orchestrator. It keeps a single process-wide instance that survives every
// scene load, owns every ad object of the game and is reached by screens of all scenes through
// `Instance`. The SDKs come from the engine's services (`AdNetworks`); without them it logs once
// and serves no ads.
//
// One class split by concern: creation, shared helpers (AdsManager.cpp), start-up and consent
// (AdsStartup.cpp), interstitial loading (AdsInterstitials.cpp), banners (AdsBanners.cpp),
// placement policy, rewarded, app-open and revenue (their own files).
class AdsManager : public Component {
  public:
    static InstanceSlot<AdsManager> Instance;

    // Fields, in the order of the data model.
    bool isTestAds = false;
    bool isTutorial = false;
    std::string InterstitialAdUnitId;
    std::string InterstitialAdUnitId_2;
    std::string RewardedAdUnitId;
    std::string privacy_Policy;
    static bool IsInitialize;   // the second network reported its initialisation
    static bool IsInitialize2;  // the mediation SDK reported its initialisation
    bool maxInterLoaded_1 = false;
    bool maxInterLoaded_2 = false;
    int retryAttempAppOpen = 0;
    std::string admob_BannerID;
    std::string admob_LargeBannerID;
    std::string admob_AppOpenID;
    std::string admob_InterID;
    std::string admob_InterID_2;
    std::shared_ptr<BannerView> smallBannerViewAdmob;
    std::shared_ptr<BannerView> largeBannerViewAdmob;
    std::shared_ptr<FullScreenAd> interstitialAdmob;
    std::shared_ptr<FullScreenAd> interstitialAdmob_2;
    std::shared_ptr<FullScreenAd> appOpenAdmob;
    GameObject* AdMightAppear = nullptr;
    GameObject* adnotAvailible = nullptr;
    GameObject* AutoAdTimerparent = nullptr;
    GameObject* Reward2xPanel = nullptr;
    GameObject* dailyrewardspanel = nullptr;
    GameObject* dailyspinpanel = nullptr;
    GameObject* removeAdPanel_GamePlay = nullptr;
    GameObject* removeAdPanel_MainMenu = nullptr;
    Text* AutoAdTimer = nullptr;
    Text* removeAdText = nullptr;
    float showTime = 0.0f;
    float showTime2 = 0.0f;
    float showTimegameplay = 0.0f;
    float adDelay = 0.0f;
    float adDelay2 = 0.0f;
    bool Nextadcheck = false;
    bool noAutoAd = false;
    int levelWiseOpenAdIndex = 0;
    bool InterstitalRequest_Insession = false;
    bool InterstitalRequest_Insession_2 = false;
    bool IsReward_InSession = false;
    bool timer = false;
    bool timer2 = false;
    bool isOpenAdAllow = false;
    int levelWiseIndex = 0;
    int winloseIndex = 0;
    static bool isConnectedToInternet;
    static int rewardType;
    bool maxInterstitialEventsRegistered = false;
    bool maxInterstitialEventsRegistered_2 = false;
    bool maxRewardedEventsRegistered = false;
    int retryAttempt = 0;
    int retryAttempt_2 = 0;
    int retryAttemptRW = 0;
    RoutineHandle resetRequestCoroutineInterMAX;
    RoutineHandle resetRequestCoroutineInterMAX_2;
    RoutineHandle resetRequestCoroutineRWMAX;
    RoutineHandle adDelayCoroutine1;
    RoutineHandle adDelayCoroutine2;
    RoutineHandle adDelayCoroutine3;
    RoutineHandle adDelayCoroutine4;
    RoutineHandle appSwitchAllow;
    RoutineHandle failSafeResumeCoroutine;
    bool isLowRamDevice = false;
    bool isQuitting = false;
    bool maxInitStarted = false;
    bool autoInterstitialInProgress = false;
    bool admobInitStarted = false;
    bool shouldShowLargeBanner = false;
    float universalAdDelay = 1.0f;
    float interDelayLowEnd = 0.0f;
    float appOpenDelayLowEnd = 0.0f;
    RoutineHandle gdprFailSafeCoroutine;
    int retryAttempBanner = 0;
    int retryAttempLargeBanner = 0;

    AdsManager();

    // Start-up (AdsStartup.cpp).
    Routine Check_Iitializaton();
    Routine Initailize_Ad();
    void InitializeAd();
    void RetryAdInitialization();
    void testDebugger();
    void privacyPolicy();

    // Second-network interstitials (AdsInterstitials.cpp).
    void loadInter_Admob();
    void loadInter_Admob_2();

    // Banners (AdsBanners.cpp).
    void ShowSmallBanner(int index);
    void HideSmallBanner();
    void ShowLargeBanner(int index);
    void HideLargeBanner();
    void RequestBanner_Admob();

    // clang-format off
    // --- Placement policy, rewarded, app-open, revenue (AdsPlacement.cpp, AdsRewarded.cpp, AdsAppOpen.cpp, AdsRevenue.cpp) ---
    // clang-format on
    // The start-up, interstitial and banner code calls ResetTime, DecreaseAddelay,
    // DecreaseAddelay2, LoadAppOpenAd, RequestRewardedAds_Max, OnAppStateChanged, AllowAppswitch
    // and the two revenue handlers with these signatures.
  public:
    // Placement policy (AdsPlacement.cpp). Requests return at once; what they show runs in
    // routines of this manager.
    void showInterstitialAd(int value, int AdPlacementIndex);
    Routine ShowInterstitial(int Index, int AdPlacement);
    void showInterstitialAd_WithTimer(int value);
    Routine DecreaseAddelay();
    Routine DecreaseAddelay2();
    void ResetTime();
    void setTimeGameplay();
    void ShowDailyReward();
    void Dailyrewards_back();
    void ShowDailySpin();
    // Told by the run while it holds back the automatic in-play interstitial (its `noautoad`).
    void setGameplayNoAutoAd(bool held) { gameplayNoAutoAd_ = held; }

    // Rewarded ads (AdsRewarded.cpp). Store the reward code in `rewardType`, then call
    // ShowRewardedAd: the grant has run when it returns, if an ad was shown.
    void ShowRewardedAd();
    void userEarnedReward();
    // The code of each grant that ran, as it runs (for tools that watch what ads pay).
    Event<int> rewardPaid;
    Routine NoAd();
    void show2xPanel(int lvlNo);
    void Show2xPanel();
    void Get2xPanelReward();
    void RemoveAdsFor10Reward();
    void _RemoveAdsFor10Reward();

    // App-open ads and app switching (AdsAppOpen.cpp).
    void LoadAppOpenAd();
    void ShowAppOpen();
    void ShowAppOpenSwitch();

  protected:
    // The automatic in-play interstitial's countdown.
    void update() override;

  private:
    bool gameplayNoAutoAd_ = false;
    // One of the four interstitials, taken by a show path (AdsPlacement.cpp).
    struct ChosenInterstitial {
        enum class Source { None, MaxSlot1, MaxSlot2, Admob1, Admob2 };
        Source source = Source::None;
        std::shared_ptr<FullScreenAd> ad;  // the second-network ad object

        explicit operator bool() const { return source != Source::None; }
        // Slot 2 and second-network interstitial 2 report the "_2" ready steps.
        bool second() const { return source == Source::MaxSlot2 || source == Source::Admob2; }
    };
    // The first ready interstitial, in the order mediation slot 1, slot 2, second network 1, 2.
    // A mediation slot taken is no longer loaded; a second-network ad not ready is reloaded 1 s
    // later.
    ChosenInterstitial chooseInterstitial();
    void showChosen(const ChosenInterstitial& chosen);
    void reportReady(const ChosenInterstitial& chosen);
    void reportTimerReady(const ChosenInterstitial& chosen);
    Routine ShowInterstitial_withTimer(int Index);
    void OnNextLoading(int lvlNo);
    Routine LoadNextScene(int lvlNo);
    void HandlePostAdBanners(int index, int adPlacement);
    void HandleIndex1Banners(int adPlacement);
    void HandleIndex2Banners();
    void UpdateShowTimeGameplay();
    Routine ShowGameplayAutoInterstitial();
    void endGameplayAutoInterstitial();
    float GetAutoAdTime();

    // Rewarded ads (AdsRewarded.cpp).
    void RequestRewardedAds_Max();
    void LoadRewardedAd_Max();
    Routine ResetRequestFlagRewarded(float delay);
    void OnRewardedAdLoadedEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
    void OnRewardedAdFailedEvent(const std::string& adUnitId, const AdError& errorInfo);
    void OnRewardedAdFailedToDisplayEvent(const std::string& adUnitId, const AdError& errorInfo,
                                          const MediationAdInfo& adInfo);
    void OnRewardedAdDismissedEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
    void ShowInterstitial_Rewarded();

    // App-open ads and app switching (AdsAppOpen.cpp).
    void OnAppOpenAdLoaded(const std::shared_ptr<FullScreenAd>& ad,
                           const std::optional<AdError>& error);
    void RegisterEventHandlers(const std::shared_ptr<FullScreenAd>& ad);
    void OnAppOpenAdClosed();
    void OnAppOpenAdFailedToShow(const AdError& error);
    void OnAppStateChanged(AppState state);
    Routine HandleFocusAd();
    void ShowInterstitial_AtSwitch();
    void ShowInterstitial_withTimer_AtSwitch();
    Routine AllowAppswitch();

    // Revenue (AdsRevenue.cpp).
    void OnAdRevenuePaidEvent_1(const std::string& adUnitId, const MediationAdInfo& adInfo);
    void OnAdRevenuePaidEvent_2(const std::string& adUnitId, const MediationAdInfo& adInfo);
    void OnAdRevenuePaidEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
    void sendAdImpression(const MediationAdInfo& adInfo);
    // --- end of placement policy, rewarded, app-open, revenue ---

  protected:
    void awake() override;
    void start() override;
    void onDestroy() override;
    void onApplicationQuit() override;

  private:
    // Shared helpers (AdsManager.cpp).
    struct MainThreadGate;
    using Method = void (AdsManager::*)();

    // The SDKs of this run; null when the build has none.
    ConsentSdk* consentSdk() const;
    MediationSdk* mediationSdk() const;
    SecondNetworkSdk* secondNetworkSdk() const;
    // Cancels every pending call of `name`, then schedules `method` after `delay` s of game time.
    void rescheduleCall(std::string_view name, double delay, Method method);
    // Schedules without cancelling.
    void scheduleCall(std::string_view name, double delay, Method method);
    // Offline, a load that came due looks for the connection again this often (game seconds):
    // nothing else would ask for its slot again this run.
    static constexpr double kOfflineRecheckSeconds = 2.0;
    // True when ads may load now; otherwise, unless ads are removed, `method` is asked again
    // once the connection may be back.
    bool allowedOrRecheck(std::string_view name, Method method);
    void setTimeScale(float scale);
    void restartAppSwitchAllowance();
    void stopAndClear(RoutineHandle& handle);
    // Seconds before the next load after `failures` failures in a row: 2, 4, ... 64.
    static double backoffDelay(int failures);
    // Unregisters every handler this component gave an SDK.
    void releaseSdkHandlers();
    // Registers `handler` with an SDK event for as long as this manager runs; removed when it
    // quits or goes. Main-thread events only.
    template <class Event, class Fn>
    void listen(Event& event, Fn handler);
    // Wraps a callback raised on an SDK thread: it runs `fn` on the main thread in the next
    // frame, unless the app quits or this manager goes first. Safe to call from any thread.
    template <class Fn>
    auto onMainThread(Fn fn);
    // Wraps a main-thread callback so that it does nothing once the app quits or this manager
    // goes.
    template <class Fn>
    auto whileRunning(Fn fn);
    // One analytics step through the catalogue's live instance.
    void report(std::string_view step, void (VersionCode::*method)());
    // The live remote-configuration manager, or null.
    RemoteConfigManager* remoteConfig() const;
    bool adsRemoved() const;

    // Start-up (AdsStartup.cpp).
    void tuneDevice();
    void requestConsentInfo();
    void OnConsentInfoUpdated(const std::optional<AdError>& formError);
    void OnConsentFormDismissed(const std::optional<AdError>& formError);
    Routine ConsentFailSafe();
    Routine FailSafeResume();
    void OnAdmobInitialized(const std::optional<InitializationStatus>& status);
    void OnMaxSdkInitialized();
    // OnAppStateChanged is called on the SDK's thread, where only RunOnMainThread may be used.
    void registerAppStateListener();
    void unregisterAppStateListener();
    void restartAnalyticsAndConfig();
    bool AdAllow();
    void CheckInternet();
    int GetRemoteInt(const std::string& value, int fallback) const;
    float GetRemoteFloat(const std::string& value, float fallback) const;
    float GetInterstitialLoadDelay(const std::string& value, float fallback) const;
    // Hands `action` to the main thread, dropped while quitting or once this manager is gone.
    void RunOnMainThread(std::function<void()> action);

    // Mediation interstitial slots (AdsInterstitials.cpp).
    void InitializeInterstitialAds_Max();
    void InitializeInterstitialAds_Max_2();
    void LoadInterstitial_Max();
    void LoadInterstitial_Max_2();
    Routine ResetRequestFlag(float delay);
    Routine ResetRequestFlag_2(float delay);
    void OnInterstitialLoadedEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
    void OnInterstitialFailedEvent(const std::string& adUnitId, const AdError& errorInfo);
    void OnInterstitialDisplayEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
    void OnInterstitialAdFailedToDisplayEvent(const std::string& adUnitId, const AdError& errorInfo,
                                              const MediationAdInfo& adInfo);
    void OnInterstitialDismissedEvent(const std::string& adUnitId, const MediationAdInfo& adInfo);
    void OnInterstitialLoadedEvent_2(const std::string& adUnitId, const MediationAdInfo& adInfo);
    void OnInterstitialFailedEvent_2(const std::string& adUnitId, const AdError& errorInfo);
    void OnInterstitialDisplayEvent_2(const std::string& adUnitId, const MediationAdInfo& adInfo);
    void OnInterstitialAdFailedToDisplayEvent_2(const std::string& adUnitId,
                                                const AdError& errorInfo,
                                                const MediationAdInfo& adInfo);
    void OnInterstitialDismissedEvent_2(const std::string& adUnitId, const MediationAdInfo& adInfo);
    // Restarts cool-down 1 / 2 when the closed ad was shown under it.
    void restartShownCooldowns();

    // Second-network interstitials (AdsInterstitials.cpp).
    using AdHandlers = void (AdsManager::*)(const std::shared_ptr<FullScreenAd>& ad);
    void RegisterEventHandlersInterstitilal(const std::shared_ptr<FullScreenAd>& ad);
    void RegisterEventHandlersInterstitilal2(const std::shared_ptr<FullScreenAd>& ad);
    void loadSecondNetworkInterstitial(std::shared_ptr<FullScreenAd>& held, const std::string& unit,
                                       AdHandlers registerHandlers);
    // `loader` and `reload` name the load that follows a close.
    void registerSecondNetworkInterstitialHandlers(const std::shared_ptr<FullScreenAd>& ad,
                                                   std::string_view loader, Method reload);

    // Banners (AdsBanners.cpp).
    void RequestLargeBanner_Admob();

    std::shared_ptr<MainThreadGate> gate_;
    std::vector<std::function<void()>> sdkHandlerRemovals_;
    int appStateListener_ = 0;
    bool maxInitListening_ = false;
};

}  // namespace nm
