// A virtual gamepad (SDL's virtual joystick, seen through its game controller layer) plugged
// into the real game: it finds its way through the menu with the highlight, drives a run and
// pauses it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>

#include "app/AppTestSupport.h"
#include "packages/traffic/PlayerVehicleHandler.h"
#include "packages/vehicles/VehicleController.h"
#include "platform/MemoryPrefStore.h"
#include "platform/sdl/SdlEventPump.h"
#include "scenes/Scenes.h"
#include "telemetry/UTMManager.h"

namespace nm {
namespace {

class VirtualGamepad : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
        // The cross-promotion opens on the first menu visit of a launch; each test is a launch.
        UTMManager::hasShown = false;
        engine.device().facts().internetReachable = true;
        engine.device().facts().screenWidth = 1280;
        engine.device().facts().screenHeight = 720;
        registerScenes(engine);
        engine.scenes().loadScene(0);
        engine.frame();
    }
    void TearDown() override {
        if (device >= 0) unplug();
        pump.closeGamepads();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
    }

    void plug() {
        device = SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER,
                                           SDL_CONTROLLER_AXIS_MAX, SDL_CONTROLLER_BUTTON_MAX, 0);
        ASSERT_GE(device, 0) << SDL_GetError();
        joystick = SDL_JoystickOpen(device);
        ASSERT_TRUE(joystick) << SDL_GetError();
        pumpEvents();
    }
    void unplug() {
        SDL_JoystickClose(joystick);
        SDL_JoystickDetachVirtual(device);
        device = -1;
        pumpEvents();
    }
    void pumpEvents() {
        SDL_JoystickUpdate();
        SDL_Event event;
        while (SDL_PollEvent(&event)) pump.handle(event);
    }
    void axis(SDL_GameControllerAxis which, Sint16 value) {
        SDL_JoystickSetVirtualAxis(joystick, which, value);
        pumpEvents();
    }
    void tap(SDL_GameControllerButton which) {
        SDL_JoystickSetVirtualButton(joystick, which, 1);
        pumpEvents();
        SDL_JoystickSetVirtualButton(joystick, which, 0);
        pumpEvents();
    }
    std::string highlighted() {
        const GameObject* object = engine.navigator().highlighted({1280, 720});
        return object ? object->name() : "";
    }
    // Moves the highlight one way until it reaches `name`; false when it stops short.
    bool moveTo(const std::string& name, SDL_GameControllerButton direction) {
        for (int i = 0; i < 8 && highlighted() != name; ++i) tap(direction);
        return highlighted() == name;
    }
    // Wanders the highlight over the screen, as a player looking for a button would, until it
    // reaches `name`; false when a long walk never does.
    bool find(const std::string& name) {
        const SDL_GameControllerButton ways[] = {
            SDL_CONTROLLER_BUTTON_DPAD_DOWN, SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
            SDL_CONTROLLER_BUTTON_DPAD_UP, SDL_CONTROLLER_BUTTON_DPAD_LEFT};
        unsigned step = 7;
        for (int i = 0; i < 400 && highlighted() != name; ++i) {
            step = step * 1103515245u + 12345u;
            tap(ways[(step >> 16) % 4]);
        }
        return highlighted() == name;
    }
    void run(double seconds) {
        const long frames = std::lround(seconds * 60);
        for (long i = 0; i < frames; ++i) {
            pumpEvents();
            clock.advance(1.0 / 60);
            engine.frame();
        }
    }

    ManualClock clock;
    MemoryPrefStore store;
    Engine engine{clock, store};
    SdlEventPump pump{engine, {}};
    int device = -1;
    SDL_Joystick* joystick = nullptr;
};

TEST_F(VirtualGamepad, FindsItsWayThroughTheMenuDrivesARunAndPausesIt) {
    LogCapture log;
    run(18.0);
    ASSERT_EQ(engine.scenes().activeSceneIndex(), 1);
    plug();
    EXPECT_EQ(std::count_if(
                  log.lines().begin(), log.lines().end(),
                  [](const std::string& line) { return line.starts_with("Gamepad connected: "); }),
              1);

    // The first press only shows the highlight; the dialogs over the menu hide Play from it.
    tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_NE(highlighted(), "");
    EXPECT_FALSE(find("Btn_Play"));
    // The first visit's welcome, then the cross-promotion, stand over the menu.
    for (const char* dialog : {"btn_Continue", "CloseUTMCrossPromotion"}) {
        ASSERT_TRUE(find(dialog)) << dialog;
        tap(SDL_CONTROLLER_BUTTON_A);
        run(0.5);
    }
    // Play, the campaign and its first level.
    for (const char* button : {"Btn_Play", "SelectMode1", "OpenLevel"}) {
        ASSERT_TRUE(find(button)) << button;
        tap(SDL_CONTROLLER_BUTTON_A);
        run(0.5);
    }
    run(7.0 + 6.0);
    ASSERT_EQ(engine.scenes().activeSceneIndex(), 3);
    // The five-nitro offer holds the run 3 s in; declined, the start countdown runs out.
    ASSERT_TRUE(find("Nitro5xNO"));
    tap(SDL_CONTROLLER_BUTTON_A);
    run(6.5);

    // In the run the stick steers and the triggers drive; the menu highlight stays away.
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    axis(SDL_CONTROLLER_AXIS_LEFTX, -32768);
    run(0.1);
    const VehicleController& car = *PlayerVehicleHandler::instance.get()->vehicle();
    EXPECT_EQ(car.input.throttle, 1.0f);
    EXPECT_EQ(car.input.steer, -1.0f);
    EXPECT_EQ(car.input.brake, 0.0f);
    EXPECT_EQ(highlighted(), "");
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 0);
    axis(SDL_CONTROLLER_AXIS_LEFTX, 0);
    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    run(0.1);
    EXPECT_EQ(car.input.brake, 1.0f);
    EXPECT_EQ(car.input.steer, 0.0f);
    axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0);

    // Start pauses; the pause menu is navigated and Resume pressed with A.
    tap(SDL_CONTROLLER_BUTTON_START);
    run(0.1);
    ASSERT_TRUE(engine.world().find("PausePanel")->activeInHierarchy());
    tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(find("Resume"));
    tap(SDL_CONTROLLER_BUTTON_A);
    run(0.1);
    EXPECT_FALSE(engine.world().find("PausePanel")->activeInHierarchy());

    // Pulled out mid-press: nothing stays held.
    axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767);
    unplug();
    EXPECT_EQ(engine.input().padGas, 0.0f);
    EXPECT_TRUE(log.contains("Gamepad disconnected"));
}

}  // namespace
}  // namespace nm
