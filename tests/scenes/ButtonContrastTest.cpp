// Every caption on a button of the real scenes reads against its plate at a contrast of at least
// 4.5:1 (WCAG AA for text), in the button's normal and pressed tints.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/MemoryPrefStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiHitTest.h"
#include "profile/Scene.h"
#include "scenes/Scenes.h"
#include "scenes/UiBuilder.h"

namespace nm {
namespace {

double channel(float c) {
    return c <= 0.04045f ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// WCAG relative luminance of an opaque colour.
double luminance(Color c) {
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}

double contrast(Color a, Color b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Color times(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, 1.0f};
}

TEST(ButtonContrast, ThePaletteMeetsAA) {
    EXPECT_GE(contrast(UiBuilder::kButtonInk, UiBuilder::kAccent), 4.5);
    EXPECT_GE(contrast(UiBuilder::kInk, UiBuilder::kBackdrop), 4.5);
    // Text over a dimmed screen: the dim layer over the lightest colour the game draws behind it.
    const float a = UiBuilder::kDim.a;
    const Color dimmedAccent{UiBuilder::kAccent.r * (1 - a), UiBuilder::kAccent.g * (1 - a),
                             UiBuilder::kAccent.b * (1 - a), 1.0f};
    EXPECT_GE(contrast(UiBuilder::kInk, dimmedAccent), 4.5);
}

TEST(ButtonContrast, EveryCaptionOfEveryScene) {
    ManualClock clock;
    MemoryPrefStore store;
    Engine engine(clock, store);
    registerScenes(engine);
    int checked = 0;
    for (int scene : {Scene::Splash, Scene::MainMenu, Scene::Loading, Scene::Gameplay}) {
        engine.scenes().loadScene(scene);
        engine.frame();
        // Every button of the scene, the ones its builder left for the next frame too.
        engine.scenes().finishBuild();
        for (GameObject* object : UiHitTest::drawOrder(engine.world())) {
            const Button* button = object->getComponent<Button>();
            const Image* plate = object->getComponent<Image>();
            if (!button || !plate || plate->color.a < 1.0f) continue;
            for (const auto& child : object->children()) {
                const Text* caption = child->getComponent<Text>();
                if (!caption || caption->text().empty()) continue;
                ++checked;
                for (Color tint : {button->normalColor, button->pressedColor}) {
                    EXPECT_GE(contrast(caption->color, times(plate->color, tint)), 4.5)
                        << object->path() << " \"" << caption->text() << "\"";
                }
            }
        }
    }
    EXPECT_GT(checked, 10);
}

}  // namespace
}  // namespace nm
