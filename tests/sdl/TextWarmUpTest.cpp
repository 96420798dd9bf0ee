// The renderer makes the glyphs of a scene's shown texts before it draws the scene, and those of
// its hidden texts between frames, a few at a time, so that showing them later builds none; it
// walks the texts once per scene load.
#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/MemoryPrefStore.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Text.h"

namespace nm {
namespace {

// Sets up one canvas with a label under an inactive parent, drawn by a software renderer into a
// plain surface, so no window is needed. The tests drive warmUp() and draw() by hand and judge
// them by the glyph cache's running count of builds.
class TextWarmUp : public ::testing::Test {
  protected:
    static constexpr Vec2 kScreen{640, 360};

    void SetUp() override {
        TTF_Init();
        surface = SDL_CreateRGBSurfaceWithFormat(0, 640, 360, 32, SDL_PIXELFORMAT_RGB888);
        renderer = SDL_CreateSoftwareRenderer(surface);
        frame = std::make_unique<FrameRenderer>(renderer);
        // A skip here leaves hidden and label null. The test body does not run then, but TearDown
        // still does, so it must cope with a half-finished setup.
        if (!frame->glyphs().ready()) GTEST_SKIP() << "no font on this machine";
        GameObject& canvas = engine.world().createUI("Canvas");
        canvas.rect().anchorMin = {0, 0};
        canvas.rect().anchorMax = {1, 1};
        canvas.rect().sizeDelta = {0, 0};
        // The 640 by 360 screen is a third of this reference in both directions, so both have the
        // same aspect ratio.
        canvas.addComponent<CanvasScaler>().referenceResolution = {1920, 1080};
        hidden = &engine.world().createUI("Hidden", &canvas);
        hidden->rect().sizeDelta = {900, 100};
        label = &engine.world().createUI("Label", hidden).addComponent<Text>();
        // These are 37 different characters: 26 letters, 10 digits and the space. The tests'
        // bounds of 37 come from here.
        label->setText("ABCDEFGHIJKLMNOPQRSTUVWXYZ 0123456789");
        label->fontSize = 48;
        // The parent is switched off, not the label, so a warm-up has to look below inactive
        // objects to find this text.
        hidden->setActive(false);
    }
    void TearDown() override {
        // The frame renderer was built on the SDL renderer, and that one draws into the surface,
        // so they are torn down in the reverse order of creation, with the font library last.
        frame.reset();
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(surface);
        TTF_Quit();
    }

    // The frame a scene first draws, then warm-up frames until one makes nothing; how many of
    // those there were.
    int warmUntilIdle() {
        frame->warmUp(engine, kScreen);
        int frames = 0;
        // The largest possible value lets the first pass run whatever the count is. The idle frame
        // that ends the loop is counted too, so a cache that is already warm gives 1, not 0.
        for (uint64_t before = ~0ull; before != frame->glyphs().builds(); ++frames) {
            before = frame->glyphs().builds();
            frame->warmUp(engine, kScreen);
            EXPECT_LE(frame->glyphs().builds() - before, 64u) << "one text's worth at most";
        }
        return frames;
    }

    // The engine is constructed from the clock and the store, so both have to be declared before
    // it.
    ManualClock clock;
    MemoryPrefStore store;
    Engine engine{clock, store};
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<FrameRenderer> frame;
    GameObject* hidden = nullptr;
    Text* label = nullptr;
};

TEST_F(TextWarmUp, HiddenTextsGlyphsAreMadeBeforeTheyShowSoShowingThemMakesNone) {
    warmUntilIdle();
    EXPECT_GE(frame->glyphs().builds(), 37u);

    hidden->setActive(true);
    // Taken after the label becomes visible and just before the draw, so a glyph built by the draw
    // itself would raise the count.
    const uint64_t before = frame->glyphs().builds();
    frame->draw(engine, kScreen);
    EXPECT_EQ(frame->glyphs().builds(), before);
}

TEST_F(TextWarmUp, ShownTextsGlyphsAreMadeBeforeTheSceneIsDrawn) {
    // Made beside the hidden object under the same canvas, so this text is active while the
    // fixture's label stays hidden.
    Text& shown = engine.world().createUI("Shown", hidden->parent()).addComponent<Text>();
    shown.setText("abcdefghijklmnopqrstuvwxyz");
    shown.fontSize = 48;
    // Bounds the wait at a hundred calls, so a warm-up that never reports itself finished fails
    // the test instead of hanging it.
    int held = 0;
    while (!frame->warmUp(engine, kScreen)) ASSERT_LT(++held, 100);
    const uint64_t afterWarmUp = frame->glyphs().builds();
    EXPECT_GE(afterWarmUp, 26u);
    // The lowercase letters share nothing with the hidden label's 37 characters. A count below 37
    // therefore proves that the hidden label has not been completed yet.
    EXPECT_LT(afterWarmUp, 37u) << "the hidden label waits for later frames";
    frame->draw(engine, kScreen);
    EXPECT_EQ(frame->glyphs().builds(), afterWarmUp);
}

TEST_F(TextWarmUp, AWalkIsDoneOncePerSceneLoad) {
    warmUntilIdle();
    // None of these eleven symbols occurs in the label's first text, so building them would be
    // sure to raise the count.
    label->setText("~!@#$%^&*()");
    frame->warmUp(engine, kScreen);
    const uint64_t afterWalk = frame->glyphs().builds();
    // A result of 1 is the idle frame alone: the changed text caused no new builds.
    EXPECT_EQ(warmUntilIdle(), 1) << "texts changed after the walk are drawn as they come";
    EXPECT_EQ(frame->glyphs().builds(), afterWalk);

    // Loading even an empty scene is what allows a new walk. The frame runs before the new canvas
    // is made, and the fixture's own objects are not used again after it.
    engine.scenes().registerScene(0, "Empty", [](Engine&) {});
    engine.scenes().loadScene(0);
    engine.frame();
    GameObject& canvas = engine.world().createUI("Canvas");
    canvas.rect().anchorMin = {0, 0};
    canvas.rect().anchorMax = {1, 1};
    canvas.rect().sizeDelta = {0, 0};
    Text& text = engine.world().createUI("Label", &canvas).addComponent<Text>();
    text.setText("~!@#$%^&*()");
    text.fontSize = 48;
    warmUntilIdle();
    // The same symbols that were passed over before the load are built now, which raises the
    // count.
    EXPECT_GT(frame->glyphs().builds(), afterWalk);
}

}  // namespace
}  // namespace nm
