// A software renderer keeps its pixels, so a menu frame redraws only what changed since the last
// one: what changed, came or went, where it was and where it is, and nothing else.
#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string_view>

#include "platform/Engine.h"
#include "platform/MemoryPrefStore.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/sdl/GlyphCache.h"
#include "platform/sdl/ScreenChanges.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectMask.h"
#include "platform/ui/Text.h"
#include "profile/Scene.h"
#include "scenes/Scenes.h"
#include "sdl/SoftwareTarget.h"

namespace nm {
namespace {

// Checks which part of the screen ScreenChanges asks to have redrawn, and that following its
// answers gives the right picture. The fixture lays out a box, a label and an empty container on a
// canvas, and its tests alter one thing between calls to update, each call standing for one frame.
// Every answer is relative to the call before, so a first update sets the baseline. The last test
// plays the real menu into two surfaces, one drawn by changes and one drawn whole, and compares
// their pixels.
constexpr int kWidth = 640;
constexpr int kHeight = 360;

// Right and bottom edges are x + w and y + h, and shared edges count as inside: {100, 100, 70, 30}
// contains {130, 100, 40, 30}, as both end at x = 170.
bool contains(const SDL_Rect& outer, const SDL_Rect& inner) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

class ScreenChangesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        pixels = std::make_unique<PixelTarget>(target.renderer(), &target.surface());
        glyphs = std::make_unique<GlyphCache>(target.renderer(), *pixels);
        // Text cannot be measured without a font. The skip leaves the widget pointers null, which
        // is harmless because the test body then does not run.
        if (!glyphs->ready()) GTEST_SKIP() << "no font on this machine";
        canvas = &engine.world().createUI("Canvas");
        box = &widget("Box", {100, 100}, {40, 30});
        box->addComponent<Image>();
        label = &widget("Label", {300, 200}, {80, 20});
        label->addComponent<Text>().setText("Hi");
        // A container draws nothing of its own.
        group = &widget("Group", {0, 0}, {600, 300});
    }
    void TearDown() override {
        // The glyph cache was built on the pixel target, so it is released first. The renderer
        // under both belongs to a member that outlives this call.
        glyphs.reset();
        pixels.reset();
    }

    // Places a widget by its top left corner in screen coordinates. Anchors and pivot sit at the
    // parent's top left, where y = 1 is the top, and since UI positions grow upwards the y is
    // negated: {100, 100} becomes the anchored position {100, -100}. The canvas must exist before
    // this is called.
    GameObject& widget(const char* name, Vec2 topLeft, Vec2 size) {
        GameObject& o = engine.world().createUI(name, canvas);
        o.rect().anchorMin = o.rect().anchorMax = {0.0f, 1.0f};
        o.rect().pivot = {0.0f, 1.0f};
        o.rect().anchoredPosition = {topLeft.x, -topLeft.y};
        o.rect().sizeDelta = size;
        return o;
    }
    // Pass false for partial to stand for a renderer that does not keep its pixels between frames.
    // The call also records what it saw, so repeating it without a change yields Nothing.
    ScreenChanges::Redraw update(bool partial = true) {
        return changes.update(engine, {kWidth, kHeight}, *glyphs, partial);
    }

    SoftwareTarget target{kWidth, kHeight};
    std::unique_ptr<PixelTarget> pixels;
    std::unique_ptr<GlyphCache> glyphs;
    ManualClock clock;
    MemoryPrefStore store;
    Engine engine{clock, store};
    ScreenChanges changes;
    GameObject* canvas = nullptr;
    GameObject* box = nullptr;
    GameObject* label = nullptr;
    GameObject* group = nullptr;
};

TEST_F(ScreenChangesTest, AStillScreenRedrawsNothingAndAMoveRedrawsWhereItWasAndIs) {
    EXPECT_EQ(update().kind, ScreenChanges::Kind::Whole) << "nothing drawn before";
    EXPECT_EQ(update().kind, ScreenChanges::Kind::Nothing);
    group->rect().anchoredPosition = {5.0f, -5.0f};
    EXPECT_EQ(update().kind, ScreenChanges::Kind::Nothing) << "a container draws nothing";

    // The box moves 30 pixels right, so its old and new places together span x from 100 to 170, 70
    // by 30 pixels. The bounds of 80 and 40 below allow a small margin but not a needlessly large
    // redraw.
    box->rect().anchoredPosition = {130.0f, -100.0f};
    const ScreenChanges::Redraw moved = update();
    ASSERT_EQ(moved.kind, ScreenChanges::Kind::Part);
    EXPECT_TRUE(contains(moved.part, {100, 100, 40, 30}));
    EXPECT_TRUE(contains(moved.part, {130, 100, 40, 30}));
    EXPECT_LT(moved.part.w, 80);
    EXPECT_LT(moved.part.h, 40);
    EXPECT_EQ(update().kind, ScreenChanges::Kind::Nothing);

    box->setActive(false);
    const ScreenChanges::Redraw gone = update();
    ASSERT_EQ(gone.kind, ScreenChanges::Kind::Part);
    // A hidden widget has no new place, so the part has to come from where it was last drawn, at x
    // = 130 and not at its first position.
    EXPECT_TRUE(contains(gone.part, {130, 100, 40, 30}));
}

TEST_F(ScreenChangesTest, ATextLongerThanItsRectRedrawsAsFarAsItsLinesReach) {
    update();
    Text& text = *label->getComponent<Text>();
    // The font size is changed and taken in by its own update, so the next answer is due to the
    // new text alone.
    text.fontSize = 16;
    update();
    text.setText("A line longer than its rect");
    const ScreenChanges::Redraw longer = update();
    ASSERT_EQ(longer.kind, ScreenChanges::Kind::Part);
    const int pixels = static_cast<int>(text.fontSize);
    const float width = glyphs->measure(text.text(), pixels, text.bold).x;
    EXPECT_GT(width, 120.0f);
    // The label's rect is only 80 wide while the line measures over 120. A part limited to the
    // rect would leave the overhanging letters undrawn.
    EXPECT_GE(longer.part.w, static_cast<int>(width));
}

TEST_F(ScreenChangesTest, TheWorldAFullScreenAdANewSizeOrAForgottenPictureAreDrawnWhole) {
    update();
    box->rect().anchoredPosition = {120.0f, -100.0f};
    EXPECT_EQ(update(false).kind, ScreenChanges::Kind::Whole) << "a renderer that keeps nothing";
    // Even without kept pixels a still screen needs no drawing; partial only decides how a change
    // is answered.
    EXPECT_EQ(update(false).kind, ScreenChanges::Kind::Nothing);

    engine.worldView().camera = WorldCamera{};
    EXPECT_EQ(update().kind, ScreenChanges::Kind::Whole);
    EXPECT_EQ(update().kind, ScreenChanges::Kind::Whole) << "the world moves by itself";
    engine.worldView().camera.reset();
    // Removing the camera costs one more whole frame, because the world's last picture still fills
    // the screen. Only after that can the screen count as still.
    EXPECT_EQ(update().kind, ScreenChanges::Kind::Whole);
    EXPECT_EQ(update().kind, ScreenChanges::Kind::Nothing);

    changes.forget();
    EXPECT_EQ(update().kind, ScreenChanges::Kind::Whole);
    // The update just before was drawn at 640 x 360, so the new size alone forces this whole
    // redraw.
    EXPECT_EQ(changes.update(engine, {800, 600}, *glyphs, true).kind, ScreenChanges::Kind::Whole);
}

TEST_F(ScreenChangesTest, AMaskThatMovesRedrawsWhatItShowsThoughNothingInItMoved) {
    GameObject& viewport = widget("Viewport", {200, 40}, {100, 100});
    viewport.addComponent<RectMask>();
    GameObject& content = engine.world().createUI("Content", &viewport);
    // Content hangs from the viewport's top left corner, so widening the viewport does not shift
    // it. It is 300 wide, and the mask shows 100 of that at first and 150 later. Comparing
    // unclipped rects would miss the difference.
    content.rect().anchorMin = content.rect().anchorMax = {0.0f, 1.0f};
    content.rect().pivot = {0.0f, 1.0f};
    content.rect().sizeDelta = {300, 100};
    content.addComponent<Image>();
    update();
    EXPECT_EQ(update().kind, ScreenChanges::Kind::Nothing);
    // The viewport widens over still content: more of it shows.
    viewport.rect().sizeDelta = {150, 100};
    content.rect().anchoredPosition = {0.0f, 0.0f};
    const ScreenChanges::Redraw wider = update();
    ASSERT_EQ(wider.kind, ScreenChanges::Kind::Part);
    EXPECT_TRUE(contains(wider.part, {200, 40, 150, 100}));
}

TEST_F(ScreenChangesTest, AChangeOverMostOfTheScreenIsDrawnWhole) {
    box->getComponent<Image>()->color = {1, 0, 0, 1};
    update();
    // The box becomes 576 x 324 but starts at {100, 100}, so 540 x 260 of it lies on the screen.
    // That is about 61 % of the 640 x 360 pixels.
    box->rect().sizeDelta = {kWidth * 0.9f, kHeight * 0.9f};
    EXPECT_EQ(update().kind, ScreenChanges::Kind::Whole);
}

// Where the partial frames leave a pixel other than a whole frame draws, the picture is stale.
int pixelsApart(const SDL_Surface& a, const SDL_Surface& b) {
    int apart = 0;
    for (int y = 0; y < a.h; ++y) {
        const auto* ra =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(a.pixels) + y * a.pitch);
        const auto* rb =
            reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(b.pixels) + y * b.pitch);
        for (int x = 0; x < a.w; ++x) {
            for (int shift : {0, 8, 16}) {
                const int d = static_cast<int>((ra[x] >> shift) & 0xFF) -
                              static_cast<int>((rb[x] >> shift) & 0xFF);
                // A picture tinted before or after its scaling rounds a level or two apart.
                if (d > 3 || d < -3) {
                    ++apart;
                    break;
                }
            }
        }
    }
    return apart;
}

TEST(ScreenChangesPicture, TheMenuDrawnByItsChangesMatchesItDrawnWhole) {
    SoftwareTarget partial(kWidth, kHeight);
    SoftwareTarget whole(kWidth, kHeight);
    ManualClock clock;
    MemoryPrefStore store;
    Engine engine{clock, store};
    engine.device().facts().screenWidth = kWidth;
    engine.device().facts().screenHeight = kHeight;
    registerScenes(engine);
    engine.scenes().loadScene(Scene::MainMenu);
    {
        FrameRenderer byChanges(partial.renderer(), &partial.surface());
        FrameRenderer drawnWhole(whole.renderer(), &whole.surface());
        if (!byChanges.glyphs().ready()) GTEST_SKIP() << "no font on this machine";
        int frames = 0;
        int redrawn = 0;
        auto play = [&](double seconds) {
            for (double t = 0.0; t < seconds; t += 1.0 / 60.0) {
                clock.advance(1.0 / 60.0);
                engine.frame();
                ++frames;
                // Both renderers draw the same engine state after a single engine.frame(), so a
                // difference between the surfaces comes from the drawing and not from the timing.
                if (byChanges.drawChanges(engine, {kWidth, kHeight}).kind !=
                    ScreenChanges::Kind::Nothing) {
                    ++redrawn;
                }
                drawnWhole.draw(engine, {kWidth, kHeight});
            }
        };
        // Waits for a button to become active before clicking it, trying every 0.25 s of game time
        // for up to 5 s. The waiting itself plays frames, so both surfaces stay in step.
        auto tap = [&](const char* name) {
            for (double waited = 0.0; waited < 5.0; waited += 0.25) {
                GameObject* object = engine.world().find(name);
                if (object && object->activeInHierarchy()) {
                    object->getComponent<Button>()->click();
                    return true;
                }
                play(0.25);
            }
            return false;
        };
        // The welcome with its bobbing hint, the garage sliding in with its car, a next car,
        // back, and the settings.
        const char* steps[] = {"btn_Continue",    "CloseUTMCrossPromotion",
                               "ShowGaragePanel", "ChangeVehicleNext",
                               "GarageBack",      "ShowSettingsPanel"};
        play(1.0);
        EXPECT_EQ(pixelsApart(partial.surface(), whole.surface()), 0) << "the welcome";
        for (const char* step : steps) {
            // The cross-promotion shows once a process.
            const bool optional = std::string_view(step) == "CloseUTMCrossPromotion";
            if (optional && !engine.world().find("CrossPromotionPanel")->activeInHierarchy()) {
                continue;
            }
            if (!tap(step)) {
                ADD_FAILURE() << "no " << step;
                // Later steps start from the page this one opens, so going on would only add
                // misleading failures.
                break;
            }
            // The first comparison falls 0.3 s after the click, while panels may still be sliding;
            // the second comes at 2 s. A pixel missed on the way stays stale until something
            // redraws it, so the later check can also catch trails left by the movement.
            play(0.3);
            EXPECT_EQ(pixelsApart(partial.surface(), whole.surface()), 0) << "moving, " << step;
            play(1.7);
            EXPECT_EQ(pixelsApart(partial.surface(), whole.surface()), 0) << "settled, " << step;
        }
        // Without this the pixel checks would also pass if every frame were redrawn.
        EXPECT_LT(redrawn, frames) << "a still frame draws nothing";
    }
}

}  // namespace
}  // namespace nm
