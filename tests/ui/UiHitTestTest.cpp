/*
 * Checks which object a touch lands on and which button it would press. The fixture builds two
 * overlapping canvases with widgets that do and don't take hits, and the tests query UiHitTest::at
 * through a helper that turns the answer into a short string. Later tests switch targets off one
 * at a time, to see what lies beneath, and clip a row of buttons with a mask. The last one checks
 * the draw order from which topmost is understood.
 */
#include <gtest/gtest.h>

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiHitTest.h"
#include "support/EngineFixture.h"

namespace nm {
namespace {

struct UiHitTestTest : test::EngineTest {
    const Vec2 screen{800, 600};

    GameObject& widget(const char* name, GameObject& parent, RectTransform rect) {
        GameObject& object = engine.world().createUI(name, &parent);
        object.rect() = rect;
        return object;
    }

    // Gives "nothing" for a miss, the object's name for a plain hit, and "object on button" when a
    // button belongs to it. The button can be the hit object itself or one above it in the tree.
    std::string hitName(Vec2 point) {
        UiHit hit = UiHitTest::at(engine.world(), point, screen);
        if (!hit.object) return "nothing";
        return hit.object->name() + (hit.button ? " on " + hit.button->gameObject().name() : "");
    }

    // Tree order puts the popup first; its sort order puts it on top.
    void SetUp() override {
        GameObject& popup = engine.world().createUI("Popup");
        // Menu keeps the default order, so the popup's 5 lifts it above the full-screen background
        // that covers the same points.
        popup.addComponent<Canvas>().sortingOrder = 5;
        GameObject& close =
            widget("Btn_Close", popup, {{0, 1}, {0, 1}, {0, 1}, {0, 0}, {100, 100}});
        close.addComponent<Image>();
        close.addComponent<Button>();

        GameObject& menu = engine.world().createUI("Menu");
        menu.addComponent<Canvas>();
        const RectTransform full{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
        widget("Background", menu, full).addComponent<Image>();
        GameObject& play = widget("Btn_Play", menu,
                                  {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
        play.addComponent<Image>();
        play.addComponent<Button>();
        label = &widget("Label", play, full).addComponent<Text>();
        // Covers the label completely but takes no hits, so it must not hide the label from a
        // touch.
        widget("Icon", play, full).addComponent<Image>().raycastTarget = false;
        GameObject& hidden = widget("Btn_Hidden", menu,
                                    {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}});
        hidden.addComponent<Image>();
        hidden.addComponent<Button>();
        // Sits exactly over Btn_Play and would win as the later sibling if inactive objects took
        // hits.
        hidden.setActive(false);
        widget("Overlay", menu, full).addComponent<Image>().raycastTarget = false;
        // Stretched along the bottom edge and 50 units high, so it covers y 550 to 600 in the
        // y-down coordinates of touches.
        GameObject& banner = widget("Banner", menu, {{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 50}});
        bannerImage = &banner.addComponent<Image>();
    }

    Text* label = nullptr;
    Image* bannerImage = nullptr;
};

TEST_F(UiHitTestTest, TopMostHitTargetAndItsButton) {
    struct Case {
        Vec2 point;
        const char* expected;
    };
    // Btn_Play covers x 300 to 500 and y 250 to 350. A rectangle includes its left edge but not
    // its right one, so x 800 on an 800 wide screen is already outside.
    const Case cases[] = {
        {{400, 300}, "Label on Btn_Play"},     // a child over the button, hits bubble up to it
        {{301, 251}, "Label on Btn_Play"},     // just inside the button's corner
        {{299, 300}, "Background"},            // just outside it: nothing to press
        {{50, 50}, "Btn_Close on Btn_Close"},  // the higher sort order is on top
        {{400, 580}, "Banner"},                // a later sibling over the background
        {{-5, -5}, "nothing"},
        {{800, 300}, "nothing"},  // the right edge belongs to nothing
    };
    for (const Case& c : cases) EXPECT_EQ(hitName(c.point), c.expected) << c.point.x;
}

TEST_F(UiHitTestTest, ObjectsThatTakeNoHitsLetThemThrough) {
    label->raycastTarget = false;
    // With the label out of the way the hit falls on the button's own image.
    EXPECT_EQ(hitName({400, 300}), "Btn_Play on Btn_Play");
    // Disabling the component is enough; the object itself stays active.
    bannerImage->setEnabled(false);
    EXPECT_EQ(hitName({400, 580}), "Background");
    engine.world().find("Btn_Play")->setActive(false);
    EXPECT_EQ(hitName({400, 300}), "Background");
    engine.world().destroy(*engine.world().find("Popup"));
    EXPECT_EQ(hitName({50, 50}), "Background");
}

TEST_F(UiHitTestTest, AMaskClipsTheTouchesOfWhatLiesBelowIt) {
    // A 200 x 100 viewport at the left edge (y 250..350) holding a row of two 200 x 100
    // buttons, the second one scrolled out of view.
    GameObject& viewport = widget("Viewport", *engine.world().find("Menu"),
                                  {{0, 0.5f}, {0, 0.5f}, {0, 0.5f}, {0, 0}, {200, 100}});
    viewport.addComponent<RectMask>();
    GameObject& row = widget("Row", viewport, {{0, 0}, {0, 0}, {0, 0}, {0, 0}, {400, 100}});
    for (const char* name : {"Btn_A", "Btn_B"}) {
        // Btn_A covers x 0 to 200 of the row and Btn_B x 200 to 400, so at first the viewport
        // shows Btn_A alone.
        const float x = std::string(name) == "Btn_A" ? 0.0f : 200.0f;
        GameObject& b = widget(name, row, {{0, 0}, {0, 0}, {0, 0}, {x, 0}, {200, 100}});
        b.addComponent<Image>();
        b.addComponent<Button>();
    }
    EXPECT_EQ(hitName({100, 300}), "Btn_A on Btn_A");
    // Btn_B does lie under x 250, but the mask ends at 200. The point also stays clear of
    // Btn_Play, which begins at 300, so the background is what remains.
    EXPECT_EQ(hitName({250, 300}), "Background") << "outside the viewport the row takes nothing";
    // Scrolling by one button width brings Btn_B to x 0 to 200 and moves Btn_A out to the left.
    row.rect().anchoredPosition = {-200, 0};
    EXPECT_EQ(hitName({100, 300}), "Btn_B on Btn_B");
    row.rect().anchoredPosition = {0, 0};
    viewport.getComponent<RectMask>()->setEnabled(false);
    EXPECT_EQ(hitName({250, 300}), "Btn_B on Btn_B") << "a disabled mask clips nothing";
}

TEST_F(UiHitTestTest, DrawOrderListsCanvasesBySortOrder) {
    const auto order = UiHitTest::drawOrder(engine.world());
    // Eight objects of Menu and two of Popup, parents before their children. The count includes
    // the inactive Btn_Hidden: the order lists it, although a hit test passes over it.
    ASSERT_EQ(order.size(), 10u);
    EXPECT_EQ(order.front()->name(), "Menu");
    EXPECT_EQ(order[6]->name(), "Overlay");
    // Popup was created first but comes after the whole Menu tree, since a higher sort order is
    // drawn later and so ends up on top.
    EXPECT_EQ(order[8]->name(), "Popup");
    EXPECT_EQ(order.back()->name(), "Btn_Close");
}

}  // namespace
}  // namespace nm
