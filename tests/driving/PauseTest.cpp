/*
 * Drives the pause menu by its buttons, from a run whose controls are already up. Pausing stops
 * the clock, the audio and the view of the road, and Resume restores them. The settings page
 * stores its choices at once, and a second load shows that they hold for the next run. Taps go
 * through the same buttons a player uses, so a page must be open before its buttons are tapped.
 */
#include <gtest/gtest.h>

#include "driving/GameplayFixture.h"
#include "packages/traffic/TrafficVehicle.h"
#include "platform/Camera.h"
#include "platform/Time.h"
#include "platform/audio/AudioSource.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"

namespace nm {
namespace {

// SetUp leaves each test at about 9.1 s into level 4. That is before the traffic look-up at 15 s,
// which decides whether a pause is reported.
struct PauseMenu : test::GameplayTest {
    void SetUp() override {
        selectLevel(4);
        load();
        untilDriving();
    }
    void tap(std::string_view name) {
        Button* button = object(name).getComponent<Button>();
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->click()) << name;
    }
};

TEST_F(PauseMenu, PausingStopsTheRunUnderThePausePage) {
    tap("PauseButton");
    EXPECT_EQ(Time::timeScale(), 0.0);
    EXPECT_TRUE(engine.audio().paused());
    EXPECT_TRUE(manager->noautoad);
    // Pulling the far plane in to 1 keeps the road from being drawn behind the page; Resume puts
    // it back to 300.
    EXPECT_EQ(manager->MainCameraCompopnent->farClipPlane, 1.0f);
    EXPECT_TRUE(visible("pausePanel"));
    EXPECT_FALSE(visible("gamePlayCanvas"));
    EXPECT_TRUE(sent("Pause_V5")) << "a pause before the traffic look-up is reported";
    const double distance = handler()->distance;
    // This is real time with the time scale at 0, so the car must not gain any distance.
    run(3.0);
    EXPECT_EQ(handler()->distance, distance);

    tap("Resume");
    EXPECT_EQ(Time::timeScale(), 1.0);
    EXPECT_FALSE(engine.audio().paused());
    EXPECT_FALSE(manager->noautoad);
    EXPECT_EQ(manager->MainCameraCompopnent->farClipPlane, 300.0f);
    EXPECT_FALSE(visible("PausePanel"));
    EXPECT_TRUE(visible("GameplayPanel"));
}

TEST_F(PauseMenu, ALaterPauseShowsThePageAgainAndSendsNoEvent) {
    // 9.1 s and 10 s make about 19.1 s.
    run(10.0);  // past the traffic look-up at 15 s
    // Drops the events sent so far, so that one from before the pauses cannot be mistaken for
    // theirs.
    analytics.clear();
    tap("PauseButton");
    tap("Resume");
    tap("PauseButton");
    EXPECT_TRUE(visible("pausePanel")) << "the second pause must show its page too";
    EXPECT_FALSE(sent("Pause_V5"));
    // Once the look-up has filled this list, a pause also makes the cars' bodies kinematic, so
    // physics does not move them.
    for (TrafficVehicle* car : manager->traffic_Car) {
        EXPECT_TRUE(car->gameObject().getComponent<Rigidbody>()->isKinematic());
    }
}

// Type 0 is the button steering and 1 the tilt. Tilting involves no touches to keep the screen
// awake, so with 1 it must never sleep.
TEST_F(PauseMenu, AfterAResumeTheScreenMaySleepOnlyWithButtonControls) {
    for (const int controllerType : {0, 1}) {
        // Stored after the load, so this also shows that Resume reads the choice afresh.
        store.setInt("ControllerType", controllerType);
        tap("PauseButton");
        tap("Resume");
        EXPECT_EQ(engine.device().facts().screenNeverSleeps, controllerType != 0) << controllerType;
    }
}

TEST_F(PauseMenu, SettingsPageChoosesTheGas) {
    tap("PauseButton");
    tap("showSetting");
    EXPECT_TRUE(visible("settingPanel"));
    EXPECT_FALSE(visible("pausePanel"));
    tap("RaceAutomatic");
    EXPECT_TRUE(manager->isRaceAutomatic);
    // The key's name reads the other way round: a stored 1 goes with the automatic gas.
    EXPECT_EQ(store.getInt("RaceManual"), 1);
    tap("backSetting");
    EXPECT_TRUE(visible("pausePanel"));
    EXPECT_FALSE(visible("settingPanel"));
}

// The pause settings offer the menu's choices; the menu's stored choices hold in the run.
TEST_F(PauseMenu, SettingsPageCarriesTheMenusSoundAndSteeringChoices) {
    EXPECT_FLOAT_EQ(object("Music").getComponent<AudioSource>()->volume(), 0.2f)
        << "the run starts with the music lowered";
    tap("PauseButton");
    tap("showSetting");
    EXPECT_TRUE(visible("SoundOnButton"));
    EXPECT_TRUE(visible("musicVolumeSlider"));
    EXPECT_TRUE(visible("ButtonsGlow"));
    // The sound slider is heard: the effects player takes its level and ticks at it.
    const size_t voices = engine.audio().mixer().voiceCount();
    // One change has three effects: the level is stored, the effects player takes it, and one more
    // voice plays. The voices were counted beforehand for that reason.
    object("soundVolumeSlider").getComponent<Slider>()->setValue(0.5f);
    EXPECT_FLOAT_EQ(store.getFloat("SoundVolume", -1.0f), 0.5f);
    EXPECT_FLOAT_EQ(object("Sound").getComponent<AudioSource>()->volume(), 0.5f);
    EXPECT_EQ(engine.audio().mixer().voiceCount(), voices + 1);
    tap("SoundOnButton");
    // The default of -1 tells a stored 0, sound off, from a key that was never written.
    EXPECT_EQ(store.getInt("Sound", -1), 0);
    EXPECT_FALSE(shown("SceneAudioSource"));
    tap("ChooseControlsTilt");
    EXPECT_EQ(store.getInt("ControllerType", -1), 1);
    EXPECT_TRUE(visible("TiltGlow"));

    // A fresh scene has only the store to go by, so what it shows now comes from the saved
    // choices. The settings page is closed after a load, hence shown() and not visible().
    load();
    EXPECT_FALSE(shown("SoundOnButton"));
    EXPECT_TRUE(shown("SoundOffButton"));
    EXPECT_FALSE(shown("SceneAudioSource"));
    EXPECT_TRUE(shown("TiltGlow"));
}

}  // namespace
}  // namespace nm
