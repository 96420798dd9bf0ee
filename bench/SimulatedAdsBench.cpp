// What the simulated ad networks add to an idle frame: both SDKs initialised and a banner on
// screen, nothing due. Compare the two figures of one run.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "ads/sdk/SimulatedAdNetworks.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/PrefStore.h"

namespace nm {
namespace {

// Runs one timed loop, frames(), over two engines: a bare one, and one with simulated networks
// attached and a banner loaded beforehand. Time comes from a manual clock, so seconds of ad
// activity pass in set-up without waiting. NullStore acts as a permanently empty store, which
// keeps preference storage out of both figures.
class NullStore : public PrefStore {
  public:
    int getInt(std::string_view, int d) const override { return d; }
    float getFloat(std::string_view, float d) const override { return d; }
    std::string getString(std::string_view, std::string_view d) const override {
        return std::string(d);
    }
    std::optional<Value> get(std::string_view) const override { return std::nullopt; }
    void setInt(std::string_view, int) override {}
    void setFloat(std::string_view, float) override {}
    void setString(std::string_view, std::string_view) override {}
    bool hasKey(std::string_view) const override { return false; }
    void deleteKey(std::string_view) override {}
    void deleteAll() override {}
    void save() override {}
};

// The clock moves before the frame, so each frame sees 1/60 s of simulated time however long it
// really takes.
void frames(benchmark::State& state, Engine& engine, ManualClock& clock) {
    for (auto _ : state) {
        clock.advance(1.0 / 60);
        engine.frame();
    }
}

void BM_IdleFrame(benchmark::State& state) {
    ManualClock clock;
    NullStore store;
    Engine engine(clock, store);
    frames(state, engine, clock);
}
BENCHMARK(BM_IdleFrame);

void BM_IdleFrameWithSimulatedAds(benchmark::State& state) {
    SimulatedAdSettings settings;
    // Certain fill, with no failures or hangs, keeps chance from deciding whether the banner is
    // there when timing starts.
    for (AdFormat f : kAdFormats) {
        settings.format(f).fillRate = 1.0;
        settings.format(f).loadFailureRate = 0.0;
        settings.format(f).hangRate = 0.0;
    }
    SimulatedAdNetworks networks(settings);
    ManualClock clock;
    NullStore store;
    // Declared after the networks, clock and store, so it is destroyed before them.
    Engine engine(clock, store);
    networks.attach(engine);
    networks.mediation().initialize();
    networks.secondNetwork().initialize(nullptr);
    advance(engine, clock, 2.0);
    auto banner = networks.secondNetwork().createBannerView("banner", BannerSize::Banner,
                                                            BannerPosition::TopRight);
    banner->loadAd();
    // Five simulated seconds for the load, spent before the timed loop so that its work is not
    // measured.
    advance(engine, clock, 5.0);
    frames(state, engine, clock);
}
BENCHMARK(BM_IdleFrameWithSimulatedAds);

}  // namespace
}  // namespace nm

BENCHMARK_MAIN();
