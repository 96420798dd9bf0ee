// Cost of driving: one frame of a traffic run (physics, 60 traffic cars, the player measured and
// steered by the autopilot), and an hour of headless driving on the simulated clock.
#include <benchmark/benchmark.h>

#include <string>

#include "packages/traffic/Autopilot.h"
#include "packages/traffic/ChaseCamera.h"
#include "packages/traffic/GameplayModeHandler.h"
#include "packages/traffic/PlayerVehicleHandler.h"
#include "packages/traffic/RoadPool.h"
#include "packages/traffic/TrafficSpawner.h"
#include "packages/traffic/VehicleFactory.h"
#include "platform/Engine.h"
#include "platform/MemoryPrefStore.h"

namespace nm {
namespace {

struct Run {
    explicit Run(TrafficMode mode) {
        store.setInt(GameplayModeHandler::SELECTED_MODE_INDEX_PP, static_cast<int>(mode));
        World& world = engine.world();
        world.beginBuild();
        auto& hub = world.create("GameplayModeHandler").addComponent<GameplayModeHandler>();
        world.create("RoadPool").addComponent<RoadPool>();
        auto& traffic = world.create("TrafficSpawner").addComponent<TrafficSpawner>();
        traffic.seed = 7;
        traffic.density = 1.0f;
        traffic.poolSize = 60;
        GameObject& player = VehicleFactory::createPlayer(world);
        player.addComponent<Autopilot>();
        hub.player = &player;
        world.create("Camera").addComponent<ChaseCamera>();
        world.endBuild();
        frame(1.0 / 60);
    }
    void frame(double seconds) {
        clock.advance(seconds);
        engine.frame();
    }

    ManualClock clock;
    MemoryPrefStore store;
    Engine engine{clock, store};
};

// A frame of 1/50 s runs exactly one physics step: the dearest frame of a 60 fps run.
void BM_GameplayFrame(benchmark::State& state) {
    Run run(static_cast<TrafficMode>(state.range(0)));
    for (int i = 0; i < 300; ++i) run.frame(1.0 / 60);
    for (auto _ : state) run.frame(1.0 / 50);
    state.SetLabel(std::string(state.range(0) ? "two-way" : "one-way") + ", 60 cars, 1 step");
}
BENCHMARK(BM_GameplayFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// An hour of play at 60 frames a second on the simulated clock, as `nearmiss sim` runs it.
void BM_HourOfDriving(benchmark::State& state) {
    for (auto _ : state) {
        Run run(TrafficMode::TwoWay);
        for (int i = 0; i < 3600 * 60; ++i) run.frame(1.0 / 60);
        auto* handler = PlayerVehicleHandler::instance.get();
        state.counters["km"] = handler ? handler->distance : 0.0;
        state.counters["nearMisses"] = handler ? handler->nearMisses : 0;
    }
}
BENCHMARK(BM_HourOfDriving)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace nm

BENCHMARK_MAIN();
