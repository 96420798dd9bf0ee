/*
 * Checks which steering highlight matches the stored controller type, and that choosing a type
 * stores it and moves the highlight. build() creates a SettingsManager with its two glow objects
 * and runs one frame, so a stored choice has to be in place before the call.
 */
#include <gtest/gtest.h>

#include <optional>

#include "menu/SettingsManager.h"
#include "profile/PrefKeys.h"
#include "support/EngineFixture.h"

namespace nm {
namespace {

class Steering : public test::EngineTest {
  protected:
    SettingsManager& build() {
        World& world = engine.world();
        world.beginBuild();
        auto& settings = world.create("SettingsManager").addComponent<SettingsManager>();
        settings.ButtonsGlow = &world.createUI("ButtonsGlow");
        settings.TiltGlow = &world.createUI("TiltGlow");
        world.endBuild();
        frames(1);
        return settings;
    }
};

TEST_F(Steering, TheStoredChoiceDecidesTheHighlight) {
    // 0 stands for buttons and 1 for tilt. A missing key counts as buttons, while an unknown value
    // such as 5 lights neither.
    const struct {
        std::optional<int> stored;
        bool buttons;
        bool tilt;
    } cases[] = {
        {std::nullopt, true, false}, {0, true, false}, {1, false, true}, {5, false, false}};
    for (const auto& c : cases) {
        if (c.stored) {
            store.setInt(PrefKeys::CONTROLLER_TYPE_PP, *c.stored);
        } else {
            store.deleteKey(PrefKeys::CONTROLLER_TYPE_PP);
        }
        // Each round adds another set of objects with the same names, so the checks use the
        // returned manager's pointers, not a lookup by name.
        SettingsManager& settings = build();
        EXPECT_EQ(settings.ButtonsGlow->activeSelf(), c.buttons) << c.stored.value_or(-1);
        EXPECT_EQ(settings.TiltGlow->activeSelf(), c.tilt) << c.stored.value_or(-1);
    }
}

TEST_F(Steering, ChoosingTiltStoresItAndMovesTheHighlight) {
    SettingsManager& settings = build();
    settings.ChooseControls(1);
    EXPECT_EQ(store.getInt(PrefKeys::CONTROLLER_TYPE_PP, -1), 1);
    EXPECT_TRUE(settings.TiltGlow->activeSelf());
    EXPECT_FALSE(settings.ButtonsGlow->activeSelf());
    settings.ChooseControls(0);
    EXPECT_TRUE(settings.ButtonsGlow->activeSelf());
    EXPECT_FALSE(settings.TiltGlow->activeSelf());
}

}  // namespace
}  // namespace nm
