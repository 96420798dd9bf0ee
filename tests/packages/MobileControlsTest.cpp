/*
 * Drives the player's car through touch buttons, tilt and keys, and checks the VehicleInput that
 * reaches its VehicleController. The fixture builds a panel with four buttons while the scene is
 * still being wired, then starts the scene, so a test begins with a car already on the road. A
 * test changes a button, key or sensor and steps a frame before it reads the input, because the
 * controls pass their state on as the engine runs.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "DrivingFixture.h"
#include "packages/vehicles/ControlButton.h"
#include "packages/vehicles/MobileControls.h"
#include "platform/ui/Button.h"

namespace nm {
namespace {

using test::DrivingTest;

struct ControlsTest : DrivingTest {
    ControlsTest() {
        Setup setup;
        // The panel has to exist and be known to the mode handler before the first frame, which is
        // when the spawned car is handed to the controls.
        setup.wire = [this] {
            World& world = engine.world();
            GameObject& panel = world.createUI("ControlsPanel");
            controls = &panel.addComponent<MobileControls>();
            // The flag is read through the fixture at each call, so a test can switch automatic
            // mode on and off in the middle of a run.
            controls->isRaceAutomatic = [this] { return automatic; };
            auto control = [&](const char* name) {
                GameObject& o = world.createUI(name, &panel);
                buttons[name] = &o.addComponent<Button>();
                return &o.addComponent<ControlButton>();
            };
            controls->gasButton = control("GasButton");
            controls->brakeButton = control("BrakeButton");
            controls->leftButton = control("LeftTurnButton");
            controls->rightButton = control("RightTurnButton");
            hub->controls = controls;
        };
        build(setup);
    }
    VehicleInput inputAfterAFrame() {
        frames(1);
        return car->input;
    }
    Button& button(const std::string& name) { return *buttons.at(name); }

    MobileControls* controls = nullptr;
    std::map<std::string, Button*> buttons;
    bool automatic = false;
};

TEST_F(ControlsTest, TheSpawnedCarIsTheOneDriven) {
    EXPECT_EQ(controls->vehicle, car);
}

TEST_F(ControlsTest, HeldButtonsDriveTheCar) {
    EXPECT_EQ(inputAfterAFrame().throttle, 0.0f);
    button("GasButton").pointerDown();
    button("LeftTurnButton").pointerDown();
    VehicleInput in = inputAfterAFrame();
    EXPECT_EQ(in.throttle, 1.0f);
    EXPECT_EQ(in.steer, -1.0f);
    button("LeftTurnButton").pointerUp();
    button("RightTurnButton").pointerDown();
    // Gas is still held here, so the brake is read together with an open throttle.
    button("BrakeButton").pointerDown();
    in = inputAfterAFrame();
    EXPECT_EQ(in.steer, 1.0f);
    EXPECT_EQ(in.brake, 1.0f);
    button("GasButton").pointerUp();
    EXPECT_EQ(inputAfterAFrame().throttle, 0.0f);
}

TEST_F(ControlsTest, AutomaticModeGivesFullThrottleWithoutTheGasButton) {
    automatic = true;
    EXPECT_EQ(inputAfterAFrame().throttle, 1.0f);
    button("BrakeButton").pointerDown();
    EXPECT_EQ(inputAfterAFrame().brake, 1.0f);
    automatic = false;
    EXPECT_EQ(inputAfterAFrame().throttle, 0.0f);
}

TEST_F(ControlsTest, TheNitroMayHoldTheGasControl) {
    // Sets the control's state directly, with no pointer event on the Button beneath it.
    controls->gasButton->pressed = true;
    EXPECT_EQ(inputAfterAFrame().throttle, 1.0f);
}

struct TiltCase {
    float tiltX;
    float steer;
};

class TiltTest : public ControlsTest, public ::testing::WithParamInterface<TiltCase> {};

TEST_P(TiltTest, TiltSteersWhenChosen) {
    store.setInt(MobileControls::CONTROLLER_TYPE_PP, MobileControls::kTilt);
    engine.input().hasAccelerometer = true;
    engine.input().acceleration.x = GetParam().tiltX;
    button("LeftTurnButton").pointerDown();  // no part in tilt steering
    EXPECT_NEAR(inputAfterAFrame().steer, GetParam().steer, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Tilts, TiltTest,
                         ::testing::Values(TiltCase{0.0f, 0.0f}, TiltCase{0.04f, 0.0f},
                                           TiltCase{-0.2f, -0.5f}, TiltCase{0.35f, 1.0f},
                                           TiltCase{0.9f, 1.0f}));

TEST_F(ControlsTest, WithoutAnAccelerometerTheKeysTilt) {
    store.setInt(MobileControls::CONTROLLER_TYPE_PP, MobileControls::kTilt);
    engine.input().setKey(Key::D, true);
    EXPECT_EQ(inputAfterAFrame().steer, 1.0f);
}

TEST_F(ControlsTest, TheKeyboardDrivesOnDesktop) {
    engine.input().setKey(Key::Up, true);
    engine.input().setKey(Key::Left, true);
    VehicleInput in = inputAfterAFrame();
    EXPECT_EQ(in.throttle, 1.0f);
    EXPECT_EQ(in.steer, -1.0f);
    // Lets go of Up and Left, so that Space is the one key down.
    engine.input().releaseAll();
    engine.input().setKey(Key::Space, true);
    EXPECT_EQ(inputAfterAFrame().brake, 1.0f);
}

TEST_F(ControlsTest, HiddenControlsLetGoAndTheCarCoasts) {
    button("GasButton").pointerDown();
    EXPECT_EQ(inputAfterAFrame().throttle, 1.0f);
    controls->gameObject().setActive(false);
    // No frame runs after the panel is hidden, so hiding it must itself clear the car's input.
    EXPECT_EQ(car->input.throttle, 0.0f);
    EXPECT_FALSE(controls->gasButton->pressed);
}

}  // namespace
}  // namespace nm
