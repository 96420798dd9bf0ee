/*
 * Drives the UI widgets through their public setters and checks the value each one settles on.
 * Every test creates its own objects in the fixture's world and then runs as one continuous
 * sequence, so a later expectation depends on the state left by earlier calls. The slider and
 * scrollbar tests also record callbacks in a vector and compare the whole list, which catches
 * extra notifications as well as missing ones.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/ui/Button.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/Slider.h"
#include "support/EngineFixture.h"

namespace nm {
namespace {

using test::EngineTest;

TEST_F(EngineTest, ImageFillAmountStaysBetweenZeroAndOne) {
    Image& bar = engine.world().createUI("Bar").addComponent<Image>();
    EXPECT_EQ(bar.fillAmount(), 1.0f);
    bar.setFillAmount(1.3f);
    EXPECT_EQ(bar.fillAmount(), 1.0f);
    bar.setFillAmount(-0.2f);
    EXPECT_EQ(bar.fillAmount(), 0.0f);
    // Starting from 0.4 shows that NaN is ignored, since clamping it to either end would give 0 or
    // 1.
    bar.setFillAmount(0.4f);
    bar.setFillAmount(std::nanf(""));
    EXPECT_EQ(bar.fillAmount(), 0.4f);
}

TEST_F(EngineTest, SliderClampsRoundsAndNotifiesOnlyOnChange) {
    Slider& slider = engine.world().createUI("Slider").addComponent<Slider>();
    std::vector<float> heard;
    slider.addOnValueChanged([&](float v) { heard.push_back(v); });
    slider.setMaxValue(10.0f);
    struct Step {
        float set;
        float expected;
    };
    // Six sets give four notifications: the repeated 5 and the NaN leave the value as it was,
    // while 20 and -3 are reported as the clamped 10 and 0.
    const Step steps[] = {{5.0f, 5.0f},  {5.0f, 5.0f}, {20.0f, 10.0f},
                          {-3.0f, 0.0f}, {2.5f, 2.5f}, {std::nanf(""), 2.5f}};
    for (const Step& s : steps) {
        slider.setValue(s.set);
        EXPECT_EQ(slider.value(), s.expected) << s.set;
    }
    EXPECT_EQ(heard, (std::vector<float>{5.0f, 10.0f, 0.0f, 2.5f}));
    EXPECT_FLOAT_EQ(slider.normalizedValue(), 0.25f);

    heard.clear();
    // Switching the mode rounds the current 2.5 at once and reports it, without another setValue.
    slider.setWholeNumbers(true);
    EXPECT_EQ(slider.value(), 2.0f);  // halves go to the even neighbour
    slider.setValue(3.6f);
    EXPECT_EQ(slider.value(), 4.0f);
    slider.setValueWithoutNotify(7.0f);
    EXPECT_EQ(slider.value(), 7.0f);
    // The silent 7 never reaches the list, but lowering the maximum pulls it to 5 and does notify.
    slider.setMaxValue(5.0f);
    EXPECT_EQ(slider.value(), 5.0f);
    EXPECT_EQ(heard, (std::vector<float>{2.0f, 4.0f, 5.0f}));
}

TEST_F(EngineTest, SliderWithAReversedRangeStaysBetweenItsEnds) {
    Slider& slider = engine.world().createUI("Slider").addComponent<Slider>();
    slider.setMinValue(10.0f);
    slider.setMaxValue(0.0f);
    slider.setValue(12.0f);
    EXPECT_EQ(slider.value(), 10.0f);
    // Interpolation runs from minimum to maximum even when reversed: 10 + 0.5 * (0 - 10) = 5.
    slider.setNormalizedValue(0.5f);
    EXPECT_EQ(slider.value(), 5.0f);
}

TEST_F(EngineTest, ScrollbarClampsSnapsToStepsAndNotifiesOnlyOnChange) {
    Scrollbar& bar = engine.world().createUI("Scroll").addComponent<Scrollbar>();
    std::vector<float> heard;
    bar.addOnValueChanged([&](float v) { heard.push_back(v); });
    bar.setValue(1.7f);
    bar.setValue(1.0f);
    bar.setValueWithoutNotify(0.08958f);
    EXPECT_EQ(bar.value(), 0.08958f);
    // Five steps lie 1/4 apart, so 0.08958 * 4 = 0.36 rounds to step 0. Likewise 0.4 gives 1.6 and
    // lands on step 2, or 0.5; 0.6 gives 2.4, the same step, so it adds no notification.
    bar.setNumberOfSteps(5);
    EXPECT_EQ(bar.value(), 0.0f);
    bar.setValue(0.4f);
    EXPECT_EQ(bar.value(), 0.5f);
    bar.setValue(0.6f);
    EXPECT_EQ(heard, (std::vector<float>{1.0f, 0.0f, 0.5f}));
    bar.setSize(3.0f);
    EXPECT_EQ(bar.size(), 1.0f);
}

TEST_F(EngineTest, ButtonTintFollowsItsState) {
    GameObject& object = engine.world().createUI("Btn_Play");
    Image& own = object.addComponent<Image>();
    Button& button = object.addComponent<Button>();
    // With no targetGraphic assigned, the button uses the Image on its own object.
    EXPECT_EQ(button.graphic(), &own);
    EXPECT_EQ(button.tint(), button.normalColor);
    button.pointerDown();
    EXPECT_EQ(button.tint(), button.pressedColor);
    button.pointerUp();
    button.interactable = false;
    EXPECT_EQ(button.tint(), button.disabledColor);
    Image& other = engine.world().createUI("Frame").addComponent<Image>();
    button.targetGraphic = &other;
    EXPECT_EQ(button.graphic(), &other);
}

TEST_F(EngineTest, CanvasScalerBlendsWidthAndHeightInLogSpace) {
    CanvasScaler& scaler = engine.world().createUI("Canvas").addComponent<CanvasScaler>();
    struct Case {
        Vec2 reference;
        Vec2 screen;
        float match;
        float expected;
    };
    // With width ratio 2 and height ratio 1, a match of 0.5 gives 2^0.5, where a linear blend
    // would give 1.5. A zero side in either size yields 1.
    const Case cases[] = {
        {{800, 600}, {800, 600}, 0.0f, 1.0f},
        {{800, 600}, {1600, 1200}, 0.0f, 2.0f},
        {{1920, 1080}, {1280, 720}, 1.0f, 2.0f / 3},
        {{800, 600}, {1600, 600}, 0.0f, 2.0f},
        {{800, 600}, {1600, 600}, 1.0f, 1.0f},
        {{800, 600}, {1600, 600}, 0.5f, std::sqrt(2.0f)},
        {{800, 600}, {0, 600}, 0.0f, 1.0f},
        {{0, 600}, {800, 600}, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        scaler.referenceResolution = c.reference;
        scaler.matchWidthOrHeight = c.match;
        EXPECT_NEAR(scaler.scaleFactor(c.screen.x, c.screen.y), c.expected, 1e-5f)
            << c.screen.x << "x" << c.screen.y << " match " << c.match;
    }
    // This mode ignores the screen size and the zero-width reference left by the last case.
    scaler.uiScaleMode = ScaleMode::ConstantPixelSize;
    scaler.constantScaleFactor = 1.5f;
    EXPECT_EQ(scaler.scaleFactor(3000, 2000), 1.5f);
}

}  // namespace
}  // namespace nm
