#include <gtest/gtest.h>

#include "driving/CarNitro.h"
#include "driving/GameplayFixture.h"
#include "platform/Light.h"
#include "platform/ui/Button.h"

namespace nm {
namespace {

// The first campaign level shows the controls one at a time, each after the one before it was
// pressed; the waits between are real seconds.
struct ControlsTutorial : test::GameplayTest {
    void SetUp() override {
        selectLevel(1);
        load();
        untilDriving();
    }
    void press(std::string_view name) {
        Button* button = object(name).getComponent<Button>();
        ASSERT_TRUE(button->pointerDown()) << name;
        button->pointerUp();
    }
};

TEST_F(ControlsTutorial, EachStepRunsOnceInOrder) {
    ASSERT_TRUE(manager->isTutorial);
    EXPECT_TRUE(shown("GasButton"));
    EXPECT_TRUE(shown("GasArrow"));
    EXPECT_TRUE(shown("LeftTurnArrow"));
    EXPECT_FALSE(shown("RightTurnButton"));
    EXPECT_FALSE(shown("BrakeButton"));
    EXPECT_FALSE(visible("NosBtn"));

    press("LeftTurnButton");
    EXPECT_FALSE(shown("GameplayTutorialBg"));
    run(0.6);
    EXPECT_FALSE(shown("LeftTurnArrow"));
    EXPECT_FALSE(shown("RightTurnButton"));
    run(1.0);
    EXPECT_TRUE(shown("RightTurnButton"));
    EXPECT_TRUE(shown("RightTurnArrow"));
    EXPECT_TRUE(shown("GameplayTutorialBg"));

    press("LeftTurnButton");  // latched: the step does not run again
    EXPECT_TRUE(shown("GameplayTutorialBg"));

    press("RightTurnButton");
    run(1.6);
    EXPECT_FALSE(shown("RightTurnArrow"));
    EXPECT_TRUE(shown("BrakeButton"));
    EXPECT_TRUE(shown("BrakeArrow"));

    press("BrakeButton");
    run(0.3);
    EXPECT_FALSE(shown("BrakeArrow"));
    EXPECT_FALSE(shown("NosBtn"));
    run(1.0);
    EXPECT_TRUE(shown("NosBtn"));
    EXPECT_TRUE(shown("HeadlightArrow"));
    EXPECT_TRUE(manager->hasPresseLeft && manager->hasPresseRight && manager->hasPresseBrake);
}

// The nitro is the last step's control: neither its gauge nor its ad offer shows before it.
TEST_F(ControlsTutorial, TheNitroComesOnlyWithItsStep) {
    for (const int charges : {0, 2}) {
        store.setInt("nitros", charges);
        load();
        untilDriving();
        for (const char* step : {"LeftTurnButton", "RightTurnButton", "BrakeButton"}) {
            EXPECT_FALSE(visible("NitroGauge")) << charges << " charges, before " << step;
            EXPECT_FALSE(visible("nitroRewardBtn")) << charges << " charges, before " << step;
            press(step);
            run(1.6);
        }
        EXPECT_EQ(visible("NosBtn"), charges > 0) << charges;
        EXPECT_EQ(visible("nitroRewardBtn"), charges == 0) << charges;
    }
}

// Without the tutorial the first presses only set the latches.
TEST_F(ControlsTutorial, LaterLevelsOnlyLatch) {
    selectLevel(2);
    load();
    untilDriving();
    EXPECT_FALSE(manager->isTutorial);
    press("RightTurnButton");
    run(2.0);
    EXPECT_TRUE(manager->hasPresseRight);
    EXPECT_FALSE(shown("RightTurnArrow"));
    EXPECT_FALSE(shown("GameplayTutorialBg"));
}

TEST_F(ControlsTutorial, TheBrakeLightsFollowTheBrakeButton) {
    selectLevel(2);
    load();
    untilDriving();
    CarNitro& car = *CarNitro::instance.get();
    EXPECT_EQ(car.brakeLightColor(), CarNitro::kRestingBrakeLight);
    Button* brake = object("BrakeButton").getComponent<Button>();
    brake->pointerDown();
    EXPECT_EQ(car.brakeLightColor(), CarNitro::kFullBrakeLight);
    EXPECT_TRUE(car.backLightEffect->activeSelf());
    brake->pointerUp();
    EXPECT_EQ(car.brakeLightColor(), CarNitro::kLowBrakeLight);
    EXPECT_FALSE(car.backLightEffect->activeSelf());
    // Once the brake step is passed the flares stay on.
    car.OffBreakFlares();
    EXPECT_EQ(car.brakeLightColor(), CarNitro::kLowBrakeLight);
}

}  // namespace
}  // namespace nm
