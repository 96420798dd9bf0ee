// Frame cost of the software renderer: a 1280 x 720 gameplay frame with 60 traffic cars, the
// roadside scenery, two gates and a HUD of labels, buttons, fill bars and a slider.
#include <SDL.h>
#include <SDL_ttf.h>
#include <benchmark/benchmark.h>

#include <string>

#include "platform/Engine.h"
#include "platform/MemoryPrefStore.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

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

void BM_GameplayFrame(benchmark::State& state) {
    constexpr int kWidth = 1280;
    constexpr int kHeight = 720;
    TTF_Init();
    SDL_Surface* surface =
        SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    {
        ManualClock clock;
        MemoryPrefStore store;
        Engine engine(clock, store);
        engine.device().facts().screenWidth = kWidth;
        engine.device().facts().screenHeight = kHeight;
        buildHud(engine.world());
        WorldView& view = engine.worldView();
        view.camera = WorldCamera{};
        view.road.push_back({-100.0f, 100000.0f, 0.0004f, 4, 3.6f, true});
        view.gates.push_back({80.0f, GateKind::Checkpoint, 0});
        view.gates.push_back({200.0f, GateKind::Finish, 0});
        FrameRenderer frame(renderer);
        float z = 0.0f;
        auto drawNext = [&] {
            z += 0.5f;
            view.camera->position.z = z;
            fillTraffic(view, z);
            frame.draw(engine, {kWidth, kHeight});
        };
        // The steady state of a drive: the sprite cache has met the road's sizes and fog.
        for (int i = 0; i < 300; ++i) drawNext();
        for (auto _ : state) drawNext();
        state.SetLabel("1280x720, 60 cars, HUD");
    }
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    TTF_Quit();
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nm

BENCHMARK_MAIN();
