/*
 * Checks that a ScrollRect moves its content between the two ends of its range, first through its
 * own setters and then through a linked Scrollbar, whose value reaches the content once a frame
 * has run.
 */
#include <gtest/gtest.h>

#include "platform/ui/CanvasScaler.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Scrollbar.h"
#include "support/EngineFixture.h"

namespace nm {
namespace {

using test::EngineTest;

// A 200 x 300 list on a canvas drawn at twice its reference size, holding 900 units of rows.
TEST_F(EngineTest, ScrollRectMovesItsContentWithItsScrollbar) {
    engine.device().facts().screenWidth = 1600;
    engine.device().facts().screenHeight = 1200;
    GameObject& canvas = engine.world().createUI("Canvas");
    canvas.addComponent<CanvasScaler>().referenceResolution = {800, 600};
    GameObject& list = engine.world().createUI("LevelList", &canvas);
    list.rect().sizeDelta = {200, 300};
    GameObject& rows = engine.world().createUI("Rows", &list);
    rows.rect() = {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 900}};
    Scrollbar& bar = engine.world().createUI("ClassicScroll", &canvas).addComponent<Scrollbar>();
    ScrollRect& scroll = list.addComponent<ScrollRect>();
    scroll.content = &rows;

    EXPECT_FLOAT_EQ(scroll.normalizedPosition().y, 1.0f);  // the top row shows
    EXPECT_FLOAT_EQ(scroll.normalizedPosition().x, 0.0f);  // nothing to scroll sideways
    scroll.setVerticalNormalizedPosition(0.0f);
    // 900 units of rows in a 300 unit view leave 600 to travel. Position 1 is the top and 0 the
    // bottom, and the offset stays in canvas units although the canvas is drawn at scale 2.
    EXPECT_FLOAT_EQ(rows.rect().anchoredPosition.y, 600.0f);
    scroll.setHorizontalNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(rows.rect().anchoredPosition.x, 0.0f);

    scroll.verticalScrollbar = &bar;
    bar.setValue(0.25f);
    frames(1);
    // (1 - 0.25) * 600 = 450. The handle's size, checked below, is the visible share of the
    // content, 300 / 900.
    EXPECT_NEAR(rows.rect().anchoredPosition.y, 450.0f, 1e-3f);
    EXPECT_NEAR(scroll.normalizedPosition().y, 0.25f, 1e-5f);
    EXPECT_NEAR(bar.size(), 1.0f / 3, 1e-5f);
}

}  // namespace
}  // namespace nm
