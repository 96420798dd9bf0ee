/*
 * Checks how anchors, pivot, offset and size become rectangles, in two stages. The first test
 * hands RectLayout::place a parent rectangle and compares the result in layout units, where y
 * grows upwards. The other two build canvas trees in the engine's world and ask for pixel
 * rectangles, where y grows downwards and the scales of the canvas and of the objects have been
 * applied.
 */
#include <gtest/gtest.h>

#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectLayout.h"
#include "support/EngineFixture.h"

namespace nm {
namespace {

using test::EngineTest;

void expectRect(const UiRect& actual, const UiRect& expected, const char* what) {
    EXPECT_NEAR(actual.x, expected.x, 1e-3f) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3f) << what;
    EXPECT_NEAR(actual.width, expected.width, 1e-3f) << what;
    EXPECT_NEAR(actual.height, expected.height, 1e-3f) << what;
}

TEST(RectLayoutPlace, AnchorsPivotPositionAndSize) {
    struct Case {
        const char* what;
        UiRect parent;
        RectTransform rect;
        UiRect expected;
    };
    const UiRect screen{0, 0, 800, 600};
    // The rect values are anchorMin, anchorMax, pivot, anchoredPosition and sizeDelta. sizeDelta
    // is added to the span between the anchors, so -20 on a stretched 800 leaves 780, and a
    // centred pivot turns that into an inset of 10 on both sides. The top-left case puts the
    // rect's upper edge at 600 - 10 = 590, so its lower edge is at 540.
    const Case cases[] = {
        {"centred default", screen, {}, {350, 250, 100, 100}},
        {"stretched", screen, {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}}, screen},
        {"stretched with insets",
         screen,
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -40}},
         {10, 20, 780, 560}},
        {"top-left corner",
         screen,
         {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {200, 50}},
         {10, 540, 200, 50}},
        {"bottom-right corner",
         screen,
         {{1, 0}, {1, 0}, {1, 0}, {-5, 5}, {50, 50}},
         {745, 5, 50, 50}},
        {"marker at a quarter of a strip",
         screen,
         {{0.25f, 0}, {0.25f, 1}, {0.5f, 0.5f}, {0, 0}, {20, 0}},
         {190, 0, 20, 600}},
        {"inside an offset parent",
         {100, 100, 200, 200},
         {{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {50, 50}},
         {175, 175, 50, 50}},
        {"slid off to the left",
         screen,
         {{0, 0}, {1, 1}, {0.5f, 0.5f}, {-800, 0}, {0, 0}},
         {-800, 0, 800, 600}},
    };
    for (const Case& c : cases) expectRect(RectLayout::place(c.parent, c.rect), c.expected, c.what);
}

TEST_F(EngineTest, ScreenRectsFollowTheCanvasScaleAndTheChain) {
    GameObject& canvas = engine.world().createUI("Canvas");
    CanvasScaler& scaler = canvas.addComponent<CanvasScaler>();
    scaler.referenceResolution = {800, 600};
    GameObject& corner = engine.world().createUI("Corner", &canvas);
    // In canvas units this spans y 540 to 590 of 600, so its top lies 10 units, or 20 px at scale
    // 2, below the screen's top.
    corner.rect() = {{0, 1}, {0, 1}, {0, 1}, {10, -10}, {200, 50}};
    GameObject& fill = engine.world().createUI("Fill", &corner);
    fill.rect() = {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
    const Vec2 screen{1600, 1200};
    // In pixels with the origin at the top-left: twice the reference layout.
    expectRect(*RectLayout::screenRect(corner, screen), {20, 20, 400, 100}, "corner");
    expectRect(*RectLayout::screenRect(fill, screen), {20, 20, 400, 100}, "fill");
    expectRect(*RectLayout::screenRect(canvas, screen), {0, 0, 1600, 1200}, "canvas");
    EXPECT_FLOAT_EQ(RectLayout::canvasScale(fill, screen), 2.0f);
    EXPECT_EQ(RectLayout::canvasRoot(fill), &canvas);
    // An object made with create instead of createUI has no screen rectangle, and the optional
    // comes back empty.
    EXPECT_FALSE(RectLayout::screenRect(engine.world().create("Car"), screen).has_value());
}

TEST_F(EngineTest, ScreenRectsScaleAboutThePivot) {
    GameObject& canvas = engine.world().createUI("Canvas");
    GameObject& badge = engine.world().createUI("Badge", &canvas);
    badge.transform().localScale = {2, 2, 1};
    GameObject& dot = engine.world().createUI("Dot", &badge);
    // The badge's scale of 2 applies to the offset as well as to the size: 10 units right of the
    // centre (400, 300) become 20 px, so the 20 px wide dot starts at x 410.
    dot.rect().anchoredPosition = {10, 0};
    dot.rect().sizeDelta = {10, 10};
    const Vec2 screen{800, 600};
    expectRect(*RectLayout::screenRect(badge, screen), {300, 200, 200, 200}, "badge");
    expectRect(*RectLayout::screenRect(dot, screen), {410, 290, 20, 20}, "dot");
}

}  // namespace
}  // namespace nm
