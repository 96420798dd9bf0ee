#include <gtest/gtest.h>

#include <vector>

#include "driving/GameplayFixture.h"
#include "platform/ui/RectLayout.h"

namespace nm {
namespace {

struct ControlsLayout : test::GameplayTest {};

bool overlap(const UiRect& a, const UiRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Whatever the window's shape and the gas choice, every control stays on the screen and clear of
// every other one.
TEST_F(ControlsLayout, NoTwoControlsOverlapAtAnyWindowShape) {
    const Vec2 windows[] = {{1000, 700}, {1280, 800}, {1280, 720}, {1920, 1080},
                            {720, 1280}, {540, 960},  {2400, 1080}};
    for (const int automatic : {0, 1}) {
        store.setInt("RaceManual", automatic);
        selectLevel(4);
        load();
        untilDriving();
        for (const Vec2 screen : windows) {
            std::vector<std::pair<std::string, UiRect>> shown;
            for (const char* name :
                 {"LeftTurnButton", "RightTurnButton", "BrakeButton", "GasButton", "PauseButton"}) {
                if (!visible(name)) continue;
                const UiRect rect = *RectLayout::screenRect(object(name), screen);
                EXPECT_TRUE(rect.x >= 0 && rect.y >= 0 && rect.x + rect.width <= screen.x &&
                            rect.y + rect.height <= screen.y)
                    << name << " off a " << screen.x << "x" << screen.y << " screen";
                for (const auto& [other, placed] : shown) {
                    EXPECT_FALSE(overlap(rect, placed))
                        << name << " on " << other << " at " << screen.x << "x" << screen.y
                        << (automatic ? ", automatic gas" : "");
                }
                shown.emplace_back(name, rect);
            }
            EXPECT_EQ(shown.size(), automatic ? 4u : 5u);
        }
    }
}

}  // namespace
}  // namespace nm
