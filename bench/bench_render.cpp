// Frame cost of the software renderer: a 1280 x 720 gameplay frame with 60 traffic cars, the
// roadside scenery, two gates and a HUD of labels, buttons, fill bars and a slider; the same
// frame under a full-screen interstitial; the real gameplay scene's steady frame on several
// stages; and the first frame each real scene draws after it loads, with the renderer's caches
// cold as after a launch.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "TailTimes.h"
#include "app/AutopilotDriver.h"
#include "platform/Engine.h"
#include "platform/MemoryPrefStore.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "profile/PrefKeys.h"
#include "profile/Scene.h"
#include "scenes/Scenes.h"

namespace nm {
namespace {

GameObject& widget(World& world, GameObject& parent, const char* name, Vec2 anchor, Vec2 position,
                   Vec2 size) {
    GameObject& o = world.createUI(name, &parent);
    o.rect().anchorMin = o.rect().anchorMax = anchor;
    o.rect().anchoredPosition = position;
    o.rect().sizeDelta = size;
    return o;
}

void buildHud(World& world) {
    GameObject& canvas = world.createUI("HUD");
    canvas.rect().anchorMin = {0, 0};
    canvas.rect().anchorMax = {1, 1};
    canvas.rect().sizeDelta = {0, 0};
    canvas.addComponent<CanvasScaler>().referenceResolution = {1920, 1080};
    const char* labels[] = {"Speed", "Score", "Timer", "NearMisses", "Distance", "Combo"};
    for (int i = 0; i < 6; ++i) {
        GameObject& box = widget(world, canvas, labels[i], {0.0f, 1.0f},
                                 {200.0f + 300.0f * i, -60.0f}, {280, 90});
        auto& image = box.addComponent<Image>();
        image.color = {0.1f, 0.12f, 0.2f, 0.8f};
        image.sprite = "Rounded";
        auto& text =
            widget(world, box, "Value", {0.5f, 0.5f}, {0, 0}, {280, 90}).addComponent<Text>();
        text.setText(std::string(labels[i]) + " " + std::to_string(1234 + i));
        text.fontSize = 36;
    }
    const char* buttons[] = {"Left", "Right", "Brake", "Gas", "Nitro", "Pause"};
    for (int i = 0; i < 6; ++i) {
        GameObject& b = widget(world, canvas, buttons[i], {0.0f, 0.0f},
                               {160.0f + 300.0f * i, 140.0f}, {220, 180});
        auto& image = b.addComponent<Image>();
        image.sprite = "Rounded";
        image.color = {1.0f, 0.56f, 0.1f, 0.85f};
        b.addComponent<Button>();
    }
    auto& gauge =
        widget(world, canvas, "Gauge", {1.0f, 0.0f}, {-200, 200}, {300, 300}).addComponent<Image>();
    gauge.sprite = "Circle";
    gauge.type = ImageType::Filled;
    gauge.fillMethod = FillMethod::Radial360;
    gauge.setFillAmount(0.7f);
    auto& bar =
        widget(world, canvas, "Nitro", {0.5f, 1.0f}, {0, -160}, {600, 40}).addComponent<Image>();
    bar.type = ImageType::Filled;
    bar.setFillAmount(0.4f);
    widget(world, canvas, "Volume", {0.5f, 1.0f}, {0, -230}, {600, 40})
        .addComponent<Slider>()
        .setValue(0.6f);
}

void fillTraffic(WorldView& view, float cameraZ) {
    view.cars.clear();
    for (int i = 0; i < 60; ++i) {
        WorldCar car;
        const int lane = i % 4;
        car.position = {-5.4f + 3.6f * lane, 0.0f, cameraZ + 12.0f + i * 4.8f};
        car.color = {0.2f + 0.13f * (i % 6), 0.3f + 0.1f * (i % 5), 0.9f - 0.12f * (i % 7), 1.0f};
        car.facingCamera = lane < 2;
        car.brakeLights = i % 3 == 0;
        view.cars.push_back(car);
    }
}

// An offscreen software target of the window's size, with the font library open.
class Target {
  public:
    static constexpr int kWidth = 1280;
    static constexpr int kHeight = 720;
    Target() {
        TTF_Init();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    ~Target() {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        TTF_Quit();
    }
    Target(const Target&) = delete;
    Target& operator=(const Target&) = delete;
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Surface* surface() const { return surface_; }
    static Vec2 size() { return {kWidth, kHeight}; }

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

// A render target and an engine whose screen is that target.
struct Rig {
    Rig() {
        engine.device().facts().screenWidth = Target::kWidth;
        engine.device().facts().screenHeight = Target::kHeight;
    }
    Target target;
    ManualClock clock;
    MemoryPrefStore store;
    Engine engine{clock, store};
};

void drive(benchmark::State& state, bool interstitial) {
    Rig rig;
    Target& target = rig.target;
    Engine& engine = rig.engine;
    buildHud(engine.world());
    WorldView& view = engine.worldView();
    view.camera = WorldCamera{};
    view.road.push_back({-100.0f, 100000.0f, 0.0004f, 4, 3.6f, true});
    view.gates.push_back({80.0f, GateKind::Checkpoint, 0});
    view.gates.push_back({200.0f, GateKind::Finish, 0});
    if (interstitial) {
        AdCard card;
        card.network = "AppLovin";
        card.label = "Sample advertiser: the road trip game of the summer";
        card.closableAt = 5.0;
        engine.adOverlay().showCard(std::move(card));
    }
    FrameRenderer frame(target.renderer(), target.surface());
    float z = 0.0f;
    auto drawNext = [&] {
        z += 0.5f;
        view.camera->position.z = z;
        fillTraffic(view, z);
        frame.draw(engine, Target::size());
    };
    // The steady state of a drive: the sprite cache has met the road's sizes and fog.
    for (int i = 0; i < 300; ++i) drawNext();
    for (auto _ : state) drawNext();
}

void BM_GameplayFrame(benchmark::State& state) {
    drive(state, false);
    state.SetLabel("1280x720, 60 cars, HUD");
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMillisecond);

void BM_InterstitialFrame(benchmark::State& state) {
    drive(state, true);
    state.SetLabel("1280x720, the drive under an interstitial");
}
BENCHMARK(BM_InterstitialFrame)->Unit(benchmark::kMillisecond);

// The last frames before a level's finish line, its gate and label filling the top of the
// screen: the metres left to the gate are the argument.
void BM_FinishGateFrame(benchmark::State& state) {
    Rig rig;
    WorldView& view = rig.engine.worldView();
    view.camera = WorldCamera{};
    view.road.push_back({-100.0f, 100000.0f, 0.0f, 4, 3.6f, true});
    constexpr float kGate = 200.0f;
    view.gates.push_back({kGate, GateKind::Finish, 0});
    FrameRenderer frame(rig.target.renderer(), rig.target.surface());
    const float left = static_cast<float>(state.range(0));
    // The label's sizes are met on the way in, as in a run.
    for (float z = kGate - 60.0f; z < kGate - left; z += 0.5f) {
        view.camera->position.z = z;
        frame.draw(rig.engine, Target::size());
    }
    view.camera->position.z = kGate - left;
    for (auto _ : state) frame.draw(rig.engine, Target::size());
    state.SetLabel("1280x720, " + std::to_string(state.range(0)) + " m before the finish gate");
}
BENCHMARK(BM_FinishGateFrame)->Arg(30)->Arg(10)->Arg(5)->Unit(benchmark::kMillisecond);

// The real gameplay scene, driven by the autopilot, in the steady state of a run: each timed
// frame is the engine's frame and its drawing, as the window makes it. The stage and time of day
// come from the preferences the run set-up reads; the city has buildings and snow, the night
// its own sky and lights.
struct Stage {
    const char* label;
    int stage;  // 0 forest, 1 city, 2 desert
    int time;   // 1 noon, 2 evening, 3 night
};

const Stage kStages[] = {
    {"city, noon", 1, 1},
    {"city, night", 1, 3},
    {"forest, noon", 0, 1},
    {"desert, evening", 2, 2},
};

void BM_RealGameplayFrame(benchmark::State& state) {
    const Stage& stage = kStages[state.range(0)];
    Rig rig;
    Engine& engine = rig.engine;
    engine.prefs().setInt(PrefKeys::CURRENT_STAGE_SELECTED_PP, stage.stage);
    engine.prefs().setInt(PrefKeys::CURRENT_TIME_SELECTED_PP, stage.time);
    registerScenes(engine);
    AutopilotDriver::install(engine);
    engine.scenes().loadScene(Scene::Gameplay);
    FrameRenderer frame(rig.target.renderer(), rig.target.surface());
    auto next = [&] {
        rig.clock.advance(1.0 / 60.0);
        engine.frame();
        if (frame.warmUp(engine, Target::size())) frame.draw(engine, Target::size());
    };
    // Past the countdown and into the traffic, with the caches met by the road's sizes. With no
    // remote configuration, no nitro offer holds the run.
    for (int i = 0; i < 8 * 60; ++i) next();
    if (!engine.worldView().camera) {
        state.SkipWithError("no camera on the road");
        return;
    }
    bench::measureEachCall(state, next);
    state.SetLabel(std::string("1280x720, ") + stage.label);
}
BENCHMARK(BM_RealGameplayFrame)
    ->DenseRange(0, static_cast<int>(std::size(kStages)) - 1)
    ->Iterations(1200)
    ->Unit(benchmark::kMillisecond);

// The real scene is built (untimed), then its first frame is drawn by a new renderer, whose
// sprite and glyph caches are empty, as on the first visit after a launch.
void BM_FirstFrameOfScene(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    Rig rig;
    Target& target = rig.target;
    Engine& engine = rig.engine;
    registerScenes(engine);
    for (auto _ : state) {
        state.PauseTiming();
        engine.scenes().loadScene(scene);
        engine.frame();
        engine.scenes().finishBuild();
        auto frame = std::make_unique<FrameRenderer>(target.renderer(), target.surface());
        state.ResumeTiming();
        frame->draw(engine, Target::size());
        state.PauseTiming();
        frame.reset();
        state.ResumeTiming();
    }
    const char* names[] = {"splash", "main menu", "loading", "gameplay"};
    state.SetLabel(std::string("first frame of the ") + names[scene]);
}
BENCHMARK(BM_FirstFrameOfScene)
    ->Arg(Scene::Splash)
    ->Arg(Scene::MainMenu)
    ->Arg(Scene::Loading)
    ->Arg(Scene::Gameplay)
    ->Unit(benchmark::kMillisecond);

// The same first frame when the renderer has first made the scene's shown glyphs, a slice of
// time a frame while the previous picture stays up, as the window does; the costliest of those
// slices and how many frames they held the picture are counters.
void BM_FirstFrameAfterPrebuild(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    Rig rig;
    Target& target = rig.target;
    Engine& engine = rig.engine;
    registerScenes(engine);
    double worstStep = 0.0;
    int held = 0;
    for (auto _ : state) {
        state.PauseTiming();
        engine.scenes().loadScene(scene);
        engine.frame();
        auto frame = std::make_unique<FrameRenderer>(target.renderer(), target.surface());
        held = 0;
        for (bool ready = false; !ready;) {
            const auto start = std::chrono::steady_clock::now();
            ready = frame->warmUp(engine, Target::size());
            worstStep = std::max(
                worstStep,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            if (!ready) ++held;
        }
        state.ResumeTiming();
        frame->draw(engine, Target::size());
        state.PauseTiming();
        frame.reset();
        state.ResumeTiming();
    }
    state.counters["worst_warm_step_ms"] = worstStep * 1e3;
    state.counters["held_frames"] = held;
    const char* names[] = {"splash", "main menu", "loading", "gameplay"};
    state.SetLabel(std::string("first frame of the ") + names[scene] + " after its glyphs");
}
BENCHMARK(BM_FirstFrameAfterPrebuild)
    ->Arg(Scene::Splash)
    ->Arg(Scene::MainMenu)
    ->Arg(Scene::Loading)
    ->Arg(Scene::Gameplay)
    ->Unit(benchmark::kMillisecond);

// A scene with every panel shown at once, drawn cold or after the renderer's between-frame
// warm-up has walked it (untimed), as when panels first open in play; and the costliest
// warm-up step, which runs inside a frame.
void collectHidden(GameObject& object, std::vector<GameObject*>& out) {
    if (!object.activeSelf()) out.push_back(&object);
    for (const auto& child : object.children()) collectHidden(*child, out);
}

void BM_SceneAfterWarmUp(benchmark::State& state) {
    const int scene = static_cast<int>(state.range(0));
    const bool warm = state.range(1) != 0;
    Rig rig;
    Target& target = rig.target;
    Engine& engine = rig.engine;
    registerScenes(engine);
    double worstStep = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        engine.scenes().loadScene(scene);
        engine.frame();
        engine.scenes().finishBuild();
        auto frame = std::make_unique<FrameRenderer>(target.renderer(), target.surface());
        if (warm) frame->warmUp(engine, Target::size());
        for (uint64_t before = ~0ull; warm && before != frame->glyphs().builds();) {
            before = frame->glyphs().builds();
            const auto start = std::chrono::steady_clock::now();
            frame->warmUp(engine, Target::size());
            worstStep = std::max(
                worstStep,
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        std::vector<GameObject*> hidden;
        for (const auto& root : engine.world().roots()) collectHidden(*root, hidden);
        for (GameObject* o : hidden) o->setActive(true);
        state.ResumeTiming();
        frame->draw(engine, Target::size());
        state.PauseTiming();
        for (GameObject* o : hidden) o->setActive(false);
        frame.reset();
        state.ResumeTiming();
    }
    state.counters["worst_warm_step_ms"] = worstStep * 1e3;
    state.SetLabel(std::string("every panel of the main menu shown, ") +
                   (warm ? "after warm-up" : "cold"));
}
BENCHMARK(BM_SceneAfterWarmUp)
    ->Args({Scene::MainMenu, 0})
    ->Args({Scene::MainMenu, 1})
    ->Unit(benchmark::kMillisecond);

// A frame of each menu page once it has settled, its motion running and the renderer's caches
// warm: what a player browsing the menu gets every frame, where the software renderer redraws
// what changed, and the same frame drawn whole (as a page sliding in is). The page is opened by
// tapping its buttons in turn, as a player would, after the first visit's welcome (and the
// cross-promotion under it, shown once a process) is closed.
struct MenuPage {
    const char* label;
    std::vector<const char*> taps;
    bool welcomeClosed = true;
};

const MenuPage kMenuPages[] = {
    {"welcome", {}, false},
    {"main menu", {}},
    {"garage", {"ShowGaragePanel"}},
    {"store", {"ShowStorePanel"}},
    {"settings", {"ShowSettingsPanel"}},
    {"modes", {"Btn_Play", "ShowModes2"}},
    {"stages", {"Btn_Play", "ShowModes2", "EndlessStageSelectButton"}},
    {"levels", {"Btn_Play", "SelectMode1"}},
};

class MenuPlayer {
  public:
    explicit MenuPlayer(Rig& rig) : rig_(rig), frame_(rig.target.renderer(), rig.target.surface()) {
        registerScenes(rig.engine);
        rig.engine.scenes().loadScene(Scene::MainMenu);
        play(3.0);
    }
    void play(double seconds) {
        for (double t = 0.0; t < seconds; t += 1.0 / 60.0) next();
    }
    // One frame as the window makes it: what changed, or (`whole`) all of it.
    void next(bool whole = false) {
        rig_.clock.advance(1.0 / 60.0);
        rig_.engine.frame();
        if (!frame_.warmUp(rig_.engine, Target::size())) return;
        if (whole) {
            frame_.draw(rig_.engine, Target::size());
        } else {
            frame_.drawChanges(rig_.engine, Target::size());
        }
    }
    bool shown(const char* name) const {
        const auto found = rig_.engine.world().findAll(name);
        return found.size() == 1 && found.front()->activeInHierarchy();
    }
    // Taps a button once it is shown (a panel may bring its buttons in late), then lets the
    // page settle.
    bool tap(const char* name) {
        for (double waited = 0.0; waited < 10.0; waited += 0.25) {
            const auto found = rig_.engine.world().findAll(name);
            Button* button = found.size() == 1 ? found.front()->getComponent<Button>() : nullptr;
            if (button && found.front()->activeInHierarchy() && button->interactable) {
                button->click();
                play(2.0);
                return true;
            }
            play(0.25);
        }
        return false;
    }

  private:
    Rig& rig_;
    FrameRenderer frame_;
};

void BM_MenuPageFrame(benchmark::State& state) {
    const MenuPage& page = kMenuPages[state.range(0)];
    Rig rig;
    MenuPlayer player(rig);
    std::vector<const char*> taps;
    if (page.welcomeClosed) {
        if (!player.tap("btn_Continue")) {
            state.SkipWithError("no first-visit welcome");
            return;
        }
        if (player.shown("CrossPromotionPanel")) taps.push_back("CloseUTMCrossPromotion");
    }
    taps.insert(taps.end(), page.taps.begin(), page.taps.end());
    for (const char* name : taps) {
        if (!player.tap(name)) {
            state.SkipWithError((std::string("no button ") + name).c_str());
            return;
        }
    }
    const bool whole = state.range(1) != 0;
    for (auto _ : state) player.next(whole);
    state.SetLabel(std::string("1280x720, ") + page.label +
                   (whole ? ", drawn whole" : ", what changed"));
}
BENCHMARK(BM_MenuPageFrame)
    ->ArgsProduct({benchmark::CreateDenseRange(0, static_cast<int>(std::size(kMenuPages)) - 1, 1),
                   {0, 1}})
    ->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nm

BENCHMARK_MAIN();
