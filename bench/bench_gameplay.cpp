// Cost of the gameplay scene as the game runs it: one frame with every component of the run,
// physics and 60 traffic cars, and an hour of headless driving on the simulated clock.
#include <benchmark/benchmark.h>

#include "app/AutopilotDriver.h"
#include "driving/LevelManager.h"
#include "packages/traffic/PlayerVehicleHandler.h"
#include "packages/traffic/TrafficSpawner.h"
#include "platform/Engine.h"
#include "platform/MemoryPrefStore.h"
#include "profile/Scene.h"
#include "scenes/Scenes.h"

namespace nm {
namespace {

// A campaign level of the real gameplay scene, driven by the autopilot.
struct Run {
    Run(int level, bool fullTraffic) {
        store.setInt("ModeSelected", 1);
        store.setInt("CurrentLevel", level);
        registerScenes(engine);
        AutopilotDriver::install(engine);
        engine.scenes().loadScene(Scene::Gameplay);
        engine.frame();
        frame(1.0 / 60);
        if (fullTraffic) TrafficSpawner::instance.get()->density = 1.0f;
    }
    void frame(double seconds) {
        clock.advance(seconds);
        engine.frame();
    }

    ManualClock clock;
    MemoryPrefStore store;
    Engine engine{clock, store};
};

// A frame of 1/50 s runs exactly one physics step: the dearest frame of a 60 fps run. Level 21
// has a two-way road.
void BM_GameplaySceneFrame(benchmark::State& state) {
    Run run(21, true);
    for (int i = 0; i < 600; ++i) run.frame(1.0 / 60);
    for (auto _ : state) run.frame(1.0 / 50);
    const TrafficSpawner& traffic = *TrafficSpawner::instance.get();
    state.counters["cars"] = traffic.activeCount();
    state.SetLabel("gameplay scene, two-way, 1 step");
}
BENCHMARK(BM_GameplaySceneFrame)->Unit(benchmark::kMicrosecond);

// An hour of a level at 60 frames a second, as `nearmiss sim --autopilot` runs it.
void BM_HourOfGameplay(benchmark::State& state) {
    for (auto _ : state) {
        Run run(40, false);
        for (int i = 0; i < 3600 * 60; ++i) run.frame(1.0 / 60);
        const PlayerVehicleHandler* handler = PlayerVehicleHandler::instance.get();
        state.counters["km"] = handler ? handler->distance : 0.0;
        state.counters["nearMisses"] = LevelManager::instance.get()->TotalNearMisses;
    }
}
BENCHMARK(BM_HourOfGameplay)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace nm

BENCHMARK_MAIN();
