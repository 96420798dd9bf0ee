#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "driving/GameplayFixture.h"
#include "platform/AdOverlay.h"
#include "platform/ui/Button.h"
#include "platform/ui/RectLayout.h"

namespace nm {
namespace {

struct Window {
    Vec2 size;
    float dpi;
};

// Desktop windows at one pixel a unit, phones held upright at their own densities (360 units
// wide), and a long phone on its side.
constexpr Window kWindows[] = {
    {{1000, 700}, 160}, {{1280, 800}, 160},  {{1280, 720}, 160}, {{1920, 1080}, 160},
    {{720, 1280}, 160}, {{720, 1280}, 320},  {{540, 960}, 240},  {{1080, 1920}, 480},
    {{540, 960}, 160},  {{2400, 1080}, 160},
};

struct Placed {
    std::string name;
    UiRect rect;
};

bool overlap(const UiRect& a, const UiRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

std::string describe(const Window& w) {
    return std::to_string(static_cast<int>(w.size.x)) + "x" +
           std::to_string(static_cast<int>(w.size.y)) + " at " +
           std::to_string(static_cast<int>(w.dpi)) + " dpi";
}

struct ControlsLayout : test::GameplayTest {
    // As the front end tells the game of a new window; the layout follows within a frame.
    void resize(const Window& w) {
        engine.device().facts().screenWidth = static_cast<int>(w.size.x);
        engine.device().facts().screenHeight = static_cast<int>(w.size.y);
        engine.device().facts().dpi = w.dpi;
        frames(1);
    }

    // The shown ones among `names`, with the ad box the screen shows with them.
    std::vector<Placed> placed(const std::vector<const char*>& names, const Window& w,
                               AdBannerSlot ad) {
        std::vector<Placed> out;
        for (const char* name : names) {
            if (visible(name)) out.push_back({name, *RectLayout::screenRect(object(name), w.size)});
        }
        out.push_back({"the ad box", AdOverlayLayout(w.size, w.dpi).banner(ad)});
        return out;
    }

    // Each on the screen and clear of every other one.
    static void expectClear(const std::vector<Placed>& items, const Window& w,
                            const std::string& context) {
        for (size_t i = 0; i < items.size(); ++i) {
            const UiRect& r = items[i].rect;
            EXPECT_TRUE(r.x >= 0 && r.y >= 0 && r.x + r.width <= w.size.x + 0.5f &&
                        r.y + r.height <= w.size.y + 0.5f)
                << items[i].name << " off the screen at " << describe(w) << ", " << context;
            for (size_t j = 0; j < i; ++j) {
                EXPECT_FALSE(overlap(r, items[j].rect)) << items[i].name << " on " << items[j].name
                                                        << " at " << describe(w) << ", " << context;
            }
        }
    }
};

// The HUD's strips, the controls and the nitro, each in the runs that show them.
const std::vector<const char*> kHud = {
    "LeftTurnButton",     "RightTurnButton", "BrakeButton",         "GasButton",
    "PauseButton",        "NitroGauge",      "nitroRewardBtn",      "levelObjectivePanel",
    "LevelProgressPanel", "CountdownTimer",  "OverTakesLeftParent", "hitCountPanel",
    "SpeedPanel",         "StreakPanel",     "GameplayTutorialBg",  "HeadlightArrow"};

// Whatever the window's shape and the gas choice, every control and strip of the run stays on
// the screen, clear of every other one and of the banner.
TEST_F(ControlsLayout, NoTwoControlsOverlapAtAnyWindowShape) {
    struct Run {
        const char* what;
        int mode;
        int level;
        int automatic;
        int nitros;
    };
    const Run runs[] = {
        {"a clock and progress, manual gas", 1, 4, 0, 2},
        {"a clock and progress, automatic gas", 1, 4, 1, 0},
        {"overtakes left", 1, 5, 0, 1},
        {"the tutorial", 1, 1, 0, 0},
        {"hits left, endless", 2, 1, 1, 2},
        {"time trial", 3, 1, 0, 0},
    };
    for (const Run& r : runs) {
        store.setInt("RaceManual", r.automatic);
        store.setInt("nitros", r.nitros);
        store.setInt("CurrentLevel", r.level);
        selectMode(r.mode);
        load();
        untilDriving();
        // The tutorial's last step shows the nitro and its arrow.
        if (r.level == 1 && r.mode == 1) {
            for (const char* step : {"LeftTurnButton", "RightTurnButton", "BrakeButton"}) {
                Button* button = object(step).getComponent<Button>();
                button->pointerDown();
                button->pointerUp();
                run(1.6);
            }
        }
        for (const Window& w : kWindows) {
            resize(w);
            const std::vector<Placed> items = placed(kHud, w, AdBannerSlot::SmallTopRight);
            expectClear(items, w, r.what);
            EXPECT_TRUE(visible("NitroGauge") || visible("nitroRewardBtn")) << r.what;
        }
    }
}

// The game over's results and the pause pages share the screen with the medium rectangle.
TEST_F(ControlsLayout, TheEndAndPausePanelsKeepClearOfTheMediumRectangle) {
    selectMode(2);
    load();
    untilDriving();
    manager->Pause();
    for (const Window& w : kWindows) {
        resize(w);
        expectClear(placed({"PauseTitle", "Resume", "showSetting", "Home"}, w,
                           AdBannerSlot::MrecBottomRight),
                    w, "pause");
    }
    manager->showSetting();
    for (const Window& w : kWindows) {
        resize(w);
        expectClear(placed({"settingPage"}, w, AdBannerSlot::MrecBottomRight), w, "settings");
    }
    manager->Resume();
    manager->canGAmeOver = true;
    manager->GameOver();
    frames(1);
    ASSERT_TRUE(visible("ResultsCard"));
    for (const Window& w : kWindows) {
        resize(w);
        expectClear(placed({"GameOverTitle", "txtFailureReason", "ResultsCard", "GameOverHome",
                            "GameOverRestart"},
                           w, AdBannerSlot::MrecBottomRight),
                    w, "game over");
    }
}

// Shown here by hand, with every optional button of theirs: the panels' own layout is tested.
TEST_F(ControlsLayout, TheLevelClearAndFailPanelsKeepClearOfTheMediumRectangle) {
    selectLevel(4);
    load();
    untilDriving();
    struct Panel {
        const char* name;
        std::vector<const char*> parts;
    };
    const Panel panels[] = {
        {"LevelClearPanel",
         {"LevelClearTitle", "CoinBalance", "LevelClearCard", "HandPointing", "doublerewardButton",
          "nextButton", "skipLevelButton1", "LevelClearHome", "LevelClearRestart", "btn_RateUsLink",
          "x2rewardpanel"}},
        {"LevelFailPanel",
         {"LevelFailTitle", "FailureReasonText", "LevelFailCard", "LevelFailHome", "restartBtn",
          "skipLevelButton"}},
    };
    for (const Panel& panel : panels) {
        object(panel.name).setActive(true);
        for (const char* part : panel.parts) object(part).setActive(true);
        for (const Window& w : kWindows) {
            resize(w);
            expectClear(placed(panel.parts, w, AdBannerSlot::MrecBottomRight), w, panel.name);
        }
        object(panel.name).setActive(false);
    }
}

}  // namespace
}  // namespace nm
