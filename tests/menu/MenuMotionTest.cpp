#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "menu/MenuFixture.h"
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

}  // namespace
}  // namespace nm
