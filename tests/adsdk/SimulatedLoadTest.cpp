/*
 * Checks how simulated ad loads are answered: with what outcome, after what delay, on which thread
 * and how repeatably. One load helper hides the differences between the two networks and their
 * formats and returns a shared result, which the callbacks fill in while the test moves the manual
 * clock. Mediation events reach their result through a map keyed by unit, whereas second-network
 * callbacks hold theirs directly. The rate and latency tests are parameterised over formats, and
 * the last ones use an observer that records the whole session as text.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "ads/sdk/SimulatedAdErrors.h"
#include "adsdk/AdSdkFixture.h"

namespace nm {
namespace {

using test::certainAds;
using test::SimulatedAdsTest;

enum class Network { Mediation, Second };

// What became of one load: still waiting, filled, or failed with an error code.
struct LoadResult {
    // Atomic because second-network callbacks may write from the worker thread while the test
    // reads on the main thread.
    std::atomic<bool> answered{false};
    std::atomic<bool> filled{false};
    std::atomic<int> code{0};
    // Negative means not noted yet, which is what runWatching tests for.
    double answeredAt = -1.0;  // main thread only
};

class SimulatedLoadTest : public SimulatedAdsTest {
  protected:
    // Mediation events are common to all units, so the handlers find the result by unit id. The
    // map lookup uses at, which throws for a unit that was not requested through load.
    void start(SimulatedAdSettings settings = certainAds()) {
        SimulatedAdsTest::start(std::move(settings));
        MediationSdk& m = networks->mediation();
        auto loaded = [this](const std::string& unit, const MediationAdInfo&) {
            finish(*mediationLoads.at(unit), true, 0);
        };
        auto failed = [this](const std::string& unit, const AdError& error) {
            finish(*mediationLoads.at(unit), false, error.code);
        };
        m.interstitialLoaded.add(loaded);
        m.rewardedLoaded.add(loaded);
        m.interstitialLoadFailed.add(failed);
        m.rewardedLoadFailed.add(failed);
    }

    static void finish(LoadResult& result, bool filled, int code) {
        result.filled = filled;
        result.code = code;
        // Set last, so that a reader who sees answered also sees the matching outcome and code.
        result.answered = true;
    }

    // Requests one load and returns the place where its answer will appear. On mediation, formats
    // other than rewarded are requested as interstitials, so a case must not pair mediation with
    // app open or banner formats.
    std::shared_ptr<LoadResult> load(Network network, AdFormat format, const std::string& unit) {
        auto result = std::make_shared<LoadResult>();
        if (network == Network::Mediation) {
            // Registered before the request, so the handlers can find it however soon the answer
            // comes. A second load of the same unit replaces the first one's entry, so tests use
            // distinct ids.
            mediationLoads[unit] = result;
            if (format == AdFormat::Rewarded) {
                networks->mediation().loadRewardedAd(unit);
            } else {
                networks->mediation().loadInterstitial(unit);
            }
        } else if (isFullScreenFormat(format)) {
            // Holds the result by shared pointer, so an answer that comes after the test has let
            // go of it still has somewhere to write.
            auto done = [result](const std::shared_ptr<FullScreenAd>& ad,
                                 const std::optional<AdError>& error) {
                finish(*result, ad != nullptr, error ? error->code : 0);
            };
            if (format == AdFormat::AppOpen) {
                networks->secondNetwork().loadAppOpenAd(unit, done);
            } else {
                networks->secondNetwork().loadInterstitial(unit, done);
            }
        } else {
            auto view = networks->secondNetwork().createBannerView(
                unit, format == AdFormat::Banner ? BannerSize::Banner : BannerSize::MediumRectangle,
                BannerPosition::TopRight);
            // The callbacks capture the result and not the view; capturing the view would make it
            // own itself and never be freed.
            view->loaded.add([result] { finish(*result, true, 0); });
            view->loadFailed.add([result](const AdError& e) { finish(*result, false, e.code); });
            view->loadAd();
            // Keeps the view alive after this function returns, since the caller receives only the
            // result.
            banners.push_back(view);
        }
        return result;
    }

    // Runs frame by frame, noting on the main thread when each load was answered.
    void runWatching(double seconds, const std::vector<std::shared_ptr<LoadResult>>& results) {
        // Sixty frames to the second: 3.5 s gives 210 frames.
        const long n = std::lround(seconds * 60);
        for (long i = 0; i < n; ++i) {
            frames(1);
            for (auto& r : results) {
                // Noted after the frame has run, so the time can be later than the answer itself,
                // but by no more than a frame.
                if (r->answered && r->answeredAt < 0) r->answeredAt = now();
            }
        }
    }

    std::map<std::string, std::shared_ptr<LoadResult>> mediationLoads;
    std::vector<std::shared_ptr<BannerView>> banners;
};

// The rates apply one after another: hang to all loads, loadFailure to those that answer, and fill
// to those that neither hang nor fail.
struct RateCase {
    Network network;
    AdFormat format;
    double fill;
    double loadFailure;
    double hang;
};

void PrintTo(const RateCase& c, std::ostream* out) {
    *out << (c.network == Network::Mediation ? "mediation " : "second network ")
         << adFormatName(c.format) << " fill " << c.fill << " fail " << c.loadFailure << " hang "
         << c.hang;
}

class LoadRates : public SimulatedLoadTest, public ::testing::WithParamInterface<RateCase> {};

TEST_P(LoadRates, SeededLoadsHonourTheRates) {
    const RateCase c = GetParam();
    SimulatedAdSettings settings = certainAds();
    // A fixed seed makes the shares below the same on every run, so the tolerance cannot fail by
    // chance.
    settings.seed = 20240611;
    settings.format(c.format).fillRate = c.fill;
    settings.format(c.format).loadFailureRate = c.loadFailure;
    settings.format(c.format).hangRate = c.hang;
    start(settings);
    initialiseBoth();

    // With 2000 loads the standard deviation of a share is at most about 0.011, so the tolerance
    // of 0.04 is more than three deviations wide.
    constexpr int kLoads = 2000;
    std::vector<std::shared_ptr<LoadResult>> results;
    for (int i = 0; i < kLoads; ++i) {
        results.push_back(load(c.network, c.format, "unit-" + std::to_string(i)));
    }
    // A load still silent after this time is counted as hanging, so the latency in use has to stay
    // well below it.
    run(3.0);

    int filled = 0, noFill = 0, errors = 0, unanswered = 0;
    for (auto& r : results) {
        if (!r->answered) {
            ++unanswered;
        } else if (r->filled) {
            ++filled;
        } else if (r->code == SimulatedAdErrors::noFill().code) {
            ++noFill;
        } else if (r->code == SimulatedAdErrors::loadFailed().code) {
            ++errors;
        }
    }
    // An answer with any other error code is counted nowhere, and shows up here as a sum that is
    // too small.
    EXPECT_EQ(filled + noFill + errors + unanswered, kLoads);
    // For fill 0.75, failure 0.2 and hang 0.1, 0.9 of the loads answer: 0.9 * 0.2 = 0.18 are
    // errors, 0.9 * 0.8 * 0.75 = 0.54 are filled and 0.9 * 0.8 * 0.25 = 0.18 have no fill.
    const double answered = 1.0 - c.hang;
    auto share = [&](int n) { return static_cast<double>(n) / kLoads; };
    EXPECT_NEAR(share(unanswered), c.hang, 0.04);
    EXPECT_NEAR(share(errors), answered * c.loadFailure, 0.04);
    EXPECT_NEAR(share(filled), answered * (1 - c.loadFailure) * c.fill, 0.04);
    EXPECT_NEAR(share(noFill), answered * (1 - c.loadFailure) * (1 - c.fill), 0.04);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, LoadRates,
    ::testing::Values(RateCase{Network::Mediation, AdFormat::Interstitial, 0.3, 0.0, 0.0},
                      RateCase{Network::Mediation, AdFormat::Rewarded, 0.75, 0.2, 0.1},
                      RateCase{Network::Second, AdFormat::Interstitial, 0.5, 0.1, 0.0},
                      RateCase{Network::Second, AdFormat::AppOpen, 1.0, 0.0, 0.5},
                      RateCase{Network::Second, AdFormat::Banner, 0.9, 0.05, 0.05},
                      RateCase{Network::Second, AdFormat::Mrec, 0.0, 0.0, 0.0}));

struct LatencyCase {
    Network network;
    AdFormat format;
    double latency;
};

void PrintTo(const LatencyCase& c, std::ostream* out) {
    *out << (c.network == Network::Mediation ? "mediation " : "second network ")
         << adFormatName(c.format) << " " << c.latency << " s";
}

class LoadLatency : public SimulatedLoadTest, public ::testing::WithParamInterface<LatencyCase> {};

TEST_P(LoadLatency, AnswerComesAtTheLatencyOfTheManualClock) {
    const LatencyCase c = GetParam();
    SimulatedAdSettings settings = certainAds();
    settings.format(c.format).latencySeconds = c.latency;
    start(settings);
    initialiseBoth();

    const double calledAt = now();
    auto result = load(c.network, c.format, "unit");
    // The extra second lets a late answer be seen and judged by the bounds below, rather than
    // reported as missing.
    runWatching(c.latency + 1.0, {result});
    ASSERT_TRUE(result->answered);
    EXPECT_TRUE(result->filled);
    // The small allowance absorbs rounding from adding up many frame times.
    EXPECT_GE(result->answeredAt, calledAt + c.latency - 1e-9);
    // An answer is seen on the first frame at or after it is due, so one and a half frames, 0.025
    // s, is the limit. A latency of 2.5 s must be noted between 2.5 and 2.525 s after the call.
    EXPECT_LT(result->answeredAt, calledAt + c.latency + 1.5 / 60);
}

INSTANTIATE_TEST_SUITE_P(
    Formats, LoadLatency,
    ::testing::Values(LatencyCase{Network::Mediation, AdFormat::Interstitial, 2.5},
                      LatencyCase{Network::Mediation, AdFormat::Rewarded, 0.25},
                      LatencyCase{Network::Second, AdFormat::Interstitial, 4.0},
                      LatencyCase{Network::Second, AdFormat::AppOpen, 0.0},
                      LatencyCase{Network::Second, AdFormat::Mrec, 3.0}));

TEST_F(SimulatedLoadTest, LatencyRunsInRealTimeWhileTheGameClockStands) {
    SimulatedAdSettings settings = certainAds();
    settings.format(AdFormat::Interstitial).latencySeconds = 2.0;
    start(settings);
    initialiseBoth();
    // Stops scaled game time, as a paused game would; the load must still be answered once two
    // real seconds have gone by on the manual clock.
    Time::setTimeScale(0.0);
    auto result = load(Network::Mediation, AdFormat::Interstitial, "unit");
    run(2.1);
    EXPECT_TRUE(result->answered);
}

TEST_F(SimulatedLoadTest, HangingLoadsNeverAnswer) {
    SimulatedAdSettings settings = certainAds();
    for (AdFormat f : kAdFormats) settings.format(f).hangRate = 1.0;
    start(settings);
    initialiseBoth();
    std::vector<std::shared_ptr<LoadResult>> results{
        load(Network::Mediation, AdFormat::Interstitial, "a"),
        load(Network::Mediation, AdFormat::Rewarded, "b"),
        load(Network::Second, AdFormat::Interstitial, "c"),
        load(Network::Second, AdFormat::AppOpen, "d"),
        load(Network::Second, AdFormat::Banner, "e")};
    // Ten minutes of simulated time, to show that a hanging load is not ended by some timeout
    // either.
    run(600.0);
    for (auto& r : results) EXPECT_FALSE(r->answered);
}

TEST_F(SimulatedLoadTest, LoadsBeforeInitialisationOrWithoutUnitFail) {
    start();
    std::vector<std::shared_ptr<LoadResult>> early{
        load(Network::Mediation, AdFormat::Interstitial, "a"),
        load(Network::Second, AdFormat::Interstitial, "b"),
        load(Network::Second, AdFormat::Banner, "c")};
    // Even a refusal is delivered through the usual callbacks, so the clock has to move before it
    // can be seen.
    run(2.0);
    for (auto& r : early) {
        ASSERT_TRUE(r->answered);
        EXPECT_EQ(r->code, SimulatedAdErrors::notInitialized().code);
    }
    // Both SDKs are ready from here on, so the unit id is the only reason left for the next load
    // to fail.
    initialiseBoth();
    auto noUnit = load(Network::Mediation, AdFormat::Rewarded, "");
    run(0.1);
    EXPECT_EQ(noUnit->code, SimulatedAdErrors::emptyUnitId().code);
}

// Records every report, checking each arrives on the main thread.
class RecordingObserver : public AdSdkObserver {
  public:
    void onCall(const AdSdkRecord& call) override { note("call", call); }
    void onEvent(const AdSdkRecord& event) override { note("event", event); }
    std::vector<std::string> lines;  // with details
    std::vector<std::string> names;  // without
    bool offMainThread = false;

  private:
    void note(const std::string& kind, const AdSdkRecord& record) {
        // Only sets a flag, which the test checks once at the end.
        if (std::this_thread::get_id() != mainThread_) offMainThread = true;
        lines.push_back(kind + " " + record.network + " " + record.text());
        names.push_back(kind + " " + record.network + " " + record.name);
    }
    // Taken when the observer is constructed, so it must be created on the main thread.
    std::thread::id mainThread_ = std::this_thread::get_id();
};

TEST_F(SimulatedLoadTest, TheSameSeedGivesTheSameSession) {
    // Each call starts a new simulation with the given seed and returns everything the observer
    // saw, details included.
    auto session = [this](uint64_t seed) {
        SimulatedAdSettings settings;  // the defaults, randomness and all
        settings.seed = seed;
        start(settings);
        RecordingObserver observer;
        networks->setObserver(&observer);
        initialiseBoth();
        for (int i = 0; i < 40; ++i) {
            load(Network::Mediation, AdFormat::Interstitial, "m" + std::to_string(i));
            load(Network::Second, AdFormat::Interstitial, "s" + std::to_string(i));
        }
        run(10.0);
        // The observer is a local variable, so it is detached before it goes out of scope.
        networks->setObserver(nullptr);
        // The next session uses the same unit ids, so the old results are dropped first.
        mediationLoads.clear();
        return observer.lines;
    };
    const auto first = session(7);
    EXPECT_EQ(session(7), first);
    // A different seed must change the record; otherwise the equality above would hold even if the
    // seed were ignored.
    EXPECT_NE(session(8), first);
}

TEST_F(SimulatedLoadTest, ObserverSeesEveryCallAndEventOnTheMainThread) {
    start();
    RecordingObserver observer;
    networks->setObserver(&observer);
    initialiseBoth();
    // A completion that calls back into the SDK from the worker thread, as an SDK user may.
    networks->secondNetwork().loadInterstitial(
        "inter", [](const std::shared_ptr<FullScreenAd>& ad, const std::optional<AdError>&) {
            // Called on the worker thread, but the observer must hear of it on the main thread,
            // which is why it comes last in the list below, after both loaded events.
            ad->canShowAd();
        });
    load(Network::Mediation, AdFormat::Interstitial, "med");
    run(1.5);
    networks->setObserver(nullptr);

    EXPECT_FALSE(observer.offMainThread);
    EXPECT_EQ(observer.names, (std::vector<std::string>{
                                  "call mediation initialize",
                                  "call second_network initialize",
                                  "event mediation sdkInitialized",
                                  "event second_network initializationComplete",
                                  "call second_network loadInterstitial",
                                  "call mediation loadInterstitial",
                                  "event second_network interstitialLoaded",
                                  "event mediation interstitialLoaded",
                                  "call second_network FullScreenAd.canShowAd",
                              }));
    // Both lists grow together, so an index here refers to the same position in the names above.
    EXPECT_EQ(observer.lines[3],
              "event second_network initializationComplete "
              "adapters=MediationAdapterA:1,MediationAdapterB:0,SecondNetwork:1");
    // The outcome is already part of the call's record, so it is settled when the load is
    // requested and not when it is answered.
    EXPECT_EQ(observer.lines[4], "call second_network loadInterstitial unit=inter outcome=fill");
    EXPECT_EQ(observer.lines[8],
              "call second_network FullScreenAd.canShowAd format=interstitial unit=inter "
              "result=yes");
}

}  // namespace
}  // namespace nm
