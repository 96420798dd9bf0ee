// Frame cost of the engine: idle components and routines that are waiting but not due.
#include <benchmark/benchmark.h>

#include "platform/Engine.h"
#include "platform/MemoryPrefStore.h"

namespace nm {
namespace {

struct Idle : Component {
    void update() override { benchmark::DoNotOptimize(this); }
};

struct Waiter : Component {
    Routine wait(double seconds) { co_await WaitForSeconds{seconds}; }
};

struct Rig {
    ManualClock clock;
    MemoryPrefStore store;
    Engine engine{clock, store};

    void frame() {
        clock.advance(1.0 / 60);
        engine.frame();
    }
};

void BM_FrameWithIdleComponents(benchmark::State& state) {
    Rig rig;
    for (int i = 0; i < state.range(0); ++i) {
        rig.engine.world().create("Idle" + std::to_string(i)).addComponent<Idle>();
    }
    rig.frame();
    for (auto _ : state) rig.frame();
    state.SetLabel(std::to_string(state.range(0)) + " components");
}
BENCHMARK(BM_FrameWithIdleComponents)->Arg(0)->Arg(1000);

// Cost per frame must not grow with routines that are not due.
void BM_FrameWithWaitingRoutines(benchmark::State& state) {
    Rig rig;
    auto& waiter = rig.engine.world().create("Waiter").addComponent<Waiter>();
    for (int i = 0; i < state.range(0); ++i) waiter.startRoutine(waiter.wait(1e9 + i));
    rig.frame();
    for (auto _ : state) rig.frame();
    state.SetLabel(std::to_string(state.range(0)) + " waiting routines");
}
BENCHMARK(BM_FrameWithWaitingRoutines)->Arg(0)->Arg(10000)->Arg(100000);

}  // namespace
}  // namespace nm

BENCHMARK_MAIN();
