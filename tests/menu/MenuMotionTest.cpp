#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "menu/MenuFixture.h"
#include "menu/WorldRotation.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/UiHitTest.h"

namespace nm {
namespace {

struct MenuMotion : test::MenuTest {
    static constexpr Vec2 kScreen{1920.0f, 1080.0f};

    UiRect onScreen(std::string_view name) {
        const std::optional<UiRect> rect = RectLayout::screenRect(object(name), kScreen);
        EXPECT_TRUE(rect.has_value()) << name;
        return rect.value_or(UiRect{});
    }
    // What a finger on the middle of `name`, wherever it is now, presses.
    GameObject* pressedAt(std::string_view name) {
        const UiRect r = onScreen(name);
        const UiHit hit =
            UiHitTest::at(engine.world(), {r.x + r.width / 2.0f, r.y + r.height / 2.0f}, kScreen);
        return hit.button ? &hit.button->gameObject() : nullptr;
    }
};

// Each sliding part of a page starts off its place as the page opens, takes taps on its way,
// and lands exactly where it was laid out; opening the page again replays the slide.
TEST_F(MenuMotion, SlidingPanelsTakeTapsOnTheWayAndLandWhereTheyWereLaidOut) {
    struct Case {
        std::vector<const char*> open;
        std::vector<const char*> back;
        const char* part;
        const char* button;
    };
    const Case cases[] = {
        {{"ShowGaragePanel", "TopBarBackBtn"}, {}, "MainPanelLeftColumn", "ShowStorePanel"},
        {{"ShowGaragePanel", "TopBarBackBtn"}, {}, "MainPanelRightColumn", "ShowDailySpin"},
        {{"ShowGaragePanel", "TopBarBackBtn"}, {}, "MainPanelBottomRow", "ShowSettingsPanel"},
        {{"ShowGaragePanel"}, {"TopBarBackBtn"}, "GarageCardColumn", "GaragePlay"},
        {{"ShowGaragePanel"}, {"TopBarBackBtn"}, "GarageThumbnailStrip", "ChangeVehicleDirect3"},
        {{"Btn_Play"}, {"ModesPanelBack", "TopBarBackBtn"}, "ModeCards", "ShowModes2"},
        {{"ShowStorePanel", "ShowGoldOffers"}, {"shopBack"}, "GoldOffers", "Gold1"},
        {{"Btn_Play", "ShowModes2", "SelectEndlessModesDirection2", "EndlessStageSelectButton"},
         {"StagesPanelBack", "ModesPanelBack", "TopBarBackBtn"},
         "StageCards",
         "ShowStagesSpecsPanels1"},
    };
    store.setInt("FirstTime", -1);
    UTMManager::hasShown = true;
    open();
    run(1.0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.part);
        const UiRect laidOut = onScreen(c.button);
        for (int showing = 0; showing < 2; ++showing) {
            for (const char* step : c.open) tap(step);
            frames(3);
            const Vec2 at = object(c.part).rect().anchoredPosition;
            EXPECT_GT(std::abs(at.x) + std::abs(at.y), 50.0f) << "on its way";
            EXPECT_EQ(pressedAt(c.button), &object(c.button));
            run(0.5);
            EXPECT_EQ(object(c.part).rect().anchoredPosition.x, 0.0f);
            EXPECT_EQ(object(c.part).rect().anchoredPosition.y, 0.0f);
            const UiRect landed = onScreen(c.button);
            EXPECT_FLOAT_EQ(landed.x, laidOut.x);
            EXPECT_FLOAT_EQ(landed.y, laidOut.y);
            EXPECT_EQ(pressedAt(c.button), &object(c.button));
            for (const char* step : c.back) tap(step);
            run(0.5);
        }
    }
}

// The menu's idle motions: the showroom car floats about its place, the wheel's hub caption
// stays level however the wheel stands, the welcome bonus shows as paid for 3 s and a reward's
// confirmation closes after 4 s.
TEST_F(MenuMotion, IdleMotionsOfTheMenu) {
    UTMManager::hasShown = true;
    open();
    tap("btn_Continue");
    EXPECT_TRUE(shown("WelcomeGiftPaid"));
    tap("ShowGaragePanel");
    Vec2 lowest{1e6f, 1e6f};
    Vec2 highest{-1e6f, -1e6f};
    for (int i = 0; i < 200; ++i) {
        run(0.05);
        const Vec2 at = object("VehiclesParent").rect().anchoredPosition;
        lowest = {std::min(lowest.x, at.x), std::min(lowest.y, at.y)};
        highest = {std::max(highest.x, at.x), std::max(highest.y, at.y)};
    }
    EXPECT_FALSE(shown("WelcomeGiftPaid"));
    main->RewardConfirmPanel->setActive(true);
    run(4.1);
    EXPECT_FALSE(shown("RewardConfirmPanel")) << "a confirmation goes by itself";
    for (float extent : {highest.x - lowest.x, highest.y - lowest.y}) {
        EXPECT_GT(extent, 20.0f) << "visibly";
        EXPECT_LE(extent, 28.0f) << "gently";
    }

    object("Circle").transform().localEulerAngles.z = 137.0f;
    frames(1);
    EXPECT_FLOAT_EQ(worldEuler(object("WheelHubText")).z, 0.0f);
}

}  // namespace
}  // namespace nm
