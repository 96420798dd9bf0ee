#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <tuple>
#include <vector>

#include "ads/AdsManager.h"
#include "ads/sdk/AdNetworks.h"
#include "ads/sdk/AdSdkObserver.h"
#include "ads/sdk/SimulatedAdNetworks.h"
#include "platform/Debug.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/MemoryPrefStore.h"
#include "telemetry/RemoteConfigManager.h"
#include "telemetry/VersionCode.h"

namespace nm {
namespace {

constexpr double kDay = 24 * 3600.0;
constexpr double kFrame = 0.25;
constexpr double kWatchdog = 60.0;  // the configured load timers
constexpr double kLongestBackoff = 64.0;

// Watches the SDK calls and events of a run, and the manager's log, for the faults the ad
// manager must never make.
class Referee : public AdSdkObserver {
  public:
    explicit Referee(Engine& engine) : engine_(engine) {
        // Banner failures reach the manager through the worker, which may lag far behind a
        // manual clock: the back-off runs from when the manager takes them.
        listener_ = Debug::addListener([this](LogLevel, std::string_view line) {
            if (line.starts_with("Banner view failed to load")) failedAt_["banner"] = gameTime();
            if (line.starts_with("MREC failed to load")) failedAt_["mrec"] = gameTime();
        });
    }
    ~Referee() override { Debug::removeListener(listener_); }

    void onCall(const AdSdkRecord& call) override {
        const std::string unit = call.detail("unit");
        if (call.name == "loadInterstitial" && call.network == AdSdkRecord::kMediation) {
            auto [it, fresh] = inFlight_.try_emplace(unit, -1.0);
            // A request the watchdog gave up on no longer counts.
            if (it->second >= 0 && realTime() - it->second < kWatchdog - kFrame) {
                faults.push_back("two loads in flight for " + unit + " at " +
                                 std::to_string(realTime()));
            }
            it->second = realTime();
            failedAt_.erase(unit);
        } else if (call.name == "createBannerView") {
            failedAt_.erase(call.detail("size") == "banner" ? "banner" : "mrec");
        }
        if (quit) callsAfterQuit.push_back(call.text());
    }

    void onEvent(const AdSdkRecord& event) override {
        ++events;
        if (event.network != AdSdkRecord::kMediation) return;
        const std::string unit = event.detail("unit");
        if (event.name == "interstitialLoaded" || event.name == "interstitialLoadFailed") {
            inFlight_[unit] = -1.0;
        }
        // Mediation events reach the manager at once, on the main thread.
        if (event.name == "interstitialLoadFailed" || event.name == "interstitialDisplayFailed") {
            failedAt_[unit] = gameTime();
        }
    }

    // Every failure is followed by a new request within the longest back-off, unless the
    // connection went away meanwhile (banners then wait for a screen to ask).
    void checkBackoff(bool online) {
        if (!online) {
            failedAt_.erase("banner");
            failedAt_.erase("mrec");
        }
        for (const auto& [what, at] : failedAt_) {
            if (gameTime() - at > kLongestBackoff + 4 * kFrame) {
                faults.push_back("no retry of " + what + " within 64 s of its failure at " +
                                 std::to_string(at));
                failedAt_.erase(what);
                return;
            }
        }
    }

    std::vector<std::string> faults;
    std::vector<std::string> callsAfterQuit;
    bool quit = false;
    long events = 0;

  private:
    double realTime() { return engine_.time().realTime; }
    double gameTime() { return engine_.time().gameTime; }

    Engine& engine_;
    int listener_ = 0;
    std::map<std::string, double> inFlight_;  // real time of the unanswered request
    std::map<std::string, double> failedAt_;  // game time of an unretried failure
};

// What SDK callbacks may change.
auto stateOf(const AdsManager& ads, Engine& engine) {
    return std::make_tuple(
        ads.maxInterLoaded_1, ads.maxInterLoaded_2, ads.InterstitalRequest_Insession,
        ads.InterstitalRequest_Insession_2, ads.retryAttempt, ads.retryAttempt_2,
        ads.retryAttempBanner, ads.retryAttempLargeBanner, ads.retryAttempAppOpen,
        ads.retryAttemptRW, ads.IsReward_InSession, ads.smallBannerViewAdmob.get(),
        ads.largeBannerViewAdmob.get(), ads.interstitialAdmob.get(), ads.interstitialAdmob_2.get(),
        ads.appOpenAdmob.get(), ads.timer, ads.timer2, ads.isOpenAdAllow, ads.admobInitStarted,
        ads.maxInitStarted, AdsManager::IsInitialize, AdsManager::IsInitialize2,
        ads.shouldShowLargeBanner, engine.time().timeScale);
}

SimulatedAdSettings unreliableNetworks(uint64_t seed) {
    SimulatedAdSettings s;
    s.seed = seed;
    s.secondNetwork.delivery = WorkerDelivery::Free;
    s.consent.formAvailable = seed % 2 == 0;
    for (AdFormat f : kAdFormats) {
        AdFormatSettings& format = s.format(f);
        format.fillRate = 0.6;
        format.loadFailureRate = 0.2;
        format.hangRate = 0.05;
        format.displayFailureRate = 0.15;
        format.latencySeconds = 4.0;
    }
    return s;
}

class AdsSoak : public ::testing::TestWithParam<uint64_t> {};

TEST_P(AdsSoak, ADayOfRandomOutcomesWithAQuitAtARandomMoment) {
    AdsManager::IsInitialize = false;
    AdsManager::IsInitialize2 = false;
    std::mt19937_64 random(GetParam());
    auto chance = [&random](double p) { return std::bernoulli_distribution(p)(random); };

    // The networks outlive the engine, as in the app.
    SimulatedAdNetworks networks(unreliableNetworks(GetParam()));
    AdNetworks sdks{&networks.consent(), &networks.mediation(), &networks.secondNetwork()};
    ManualClock clock;
    MemoryPrefStore store;
    Engine engine(clock, store);
    Referee referee(engine);
    networks.setObserver(&referee);
    engine.services().ads = &sdks;
    networks.attach(engine);
    World& world = engine.world();
    AdsManager& ads = world.create("AdsManager").addComponent<AdsManager>();
    world.create("RemoteConfigManager").addComponent<RemoteConfigManager>();
    GameObject& catalogue = world.create("VersionCode");
    catalogue.setSurvivesLoads(true);
    catalogue.addComponent<VersionCode>();

    const double quitAt = std::uniform_real_distribution<double>(600.0, kDay)(random);
    bool online = true;
    while (engine.time().realTime < quitAt) {
        advance(engine, clock, 30.0, kFrame);
        referee.checkBackoff(online);
        // What a screen's show path does with a loaded ad.
        if (ads.maxInterLoaded_1 && chance(0.5)) {
            ads.maxInterLoaded_1 = false;
            ads.InterstitalRequest_Insession = false;
            networks.mediation().showInterstitial(ads.InterstitialAdUnitId);
        }
        if (ads.interstitialAdmob && ads.interstitialAdmob->canShowAd() && chance(0.3)) {
            ads.interstitialAdmob->show();
        }
        if (chance(0.05)) networks.closeFullScreenAd();
        if (chance(0.2)) ads.ShowLargeBanner(chance(0.5) ? 1 : 2);
        if (chance(0.2)) ads.HideLargeBanner();
        if (chance(0.2)) ads.ShowSmallBanner(2);
        if (chance(0.02)) {
            engine.sendBackground();
            clock.advance(std::uniform_real_distribution<double>(1.0, 600.0)(random));
            engine.sendForeground();
        }
        if (chance(0.01)) {
            online = !online;
            engine.device().facts().internetReachable = online;
        }
        const double latency = std::uniform_real_distribution<double>(0.5, 30.0)(random);
        networks.updateSettings([latency](SimulatedAdSettings& s) {
            for (AdFormat f : kAdFormats) s.format(f).latencySeconds = latency;
        });
    }
    EXPECT_TRUE(AdsManager::IsInitialize);
    EXPECT_TRUE(AdsManager::IsInitialize2);
    EXPECT_GT(referee.events, 100);

    // Quit with answers on their way: a fresh request of each second-network kind.
    if (ads.interstitialAdmob) ads.interstitialAdmob->show();
    ads.loadInter_Admob();
    ads.RequestBanner_Admob();
    engine.requestQuit();
    referee.quit = true;
    const auto atQuit = stateOf(ads, engine);
    // To the end of the day the networks keep answering and the worker keeps handing over; no
    // frame of the game runs, only the main-thread queue is drained.
    const double until = std::max(kDay, engine.time().realTime + 600.0);
    while (engine.time().realTime < until) {
        engine.time().realTime += kFrame;
        networks.tick(engine.time().realTime);
        engine.mainThread().drain();
    }
    EXPECT_EQ(stateOf(ads, engine), atQuit);
    EXPECT_TRUE(referee.callsAfterQuit.empty()) << referee.callsAfterQuit.front();
    for (const std::string& fault : referee.faults) ADD_FAILURE() << fault;
    EXPECT_TRUE(referee.faults.empty());
    networks.setObserver(nullptr);
}

INSTANTIATE_TEST_SUITE_P(Seeds, AdsSoak, ::testing::Values(1u, 2u, 3u));

}  // namespace
}  // namespace nm
