// A bar filled along one axis shows exactly the part of its whole picture that its fill covers,
// and nothing beyond it.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "platform/Engine.h"
#include "platform/MemoryPrefStore.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "sdl/SoftwareTarget.h"

namespace nm {
namespace {

constexpr int kWidth = 320;
constexpr int kHeight = 200;

// Copies the picture row by row, leaving out the padding that pitch may add, so index y * width +
// x finds a pixel. Expects 4 bytes a pixel. Being a copy, it stays unchanged when the next frame
// is drawn over the surface.
std::vector<uint32_t> pixelsOf(const SDL_Surface& surface) {
    std::vector<uint32_t> out(static_cast<size_t>(surface.w) * surface.h);
    for (int y = 0; y < surface.h; ++y) {
        std::memcpy(&out[static_cast<size_t>(y) * surface.w],
                    static_cast<const uint8_t*>(surface.pixels) + y * surface.pitch,
                    static_cast<size_t>(surface.w) * 4);
    }
    return out;
}

// Takes one picture of the bar filled whole and one without the bar, then requires each pixel of a
// part-filled frame to equal one or the other, depending on which side of the fill's edge it lies.
TEST(FilledBar, ShowsThePartOfItsPictureItsFillCovers) {
    SoftwareTarget target(kWidth, kHeight);
    SDL_Surface* surface = &target.surface();
    SDL_Renderer* renderer = target.renderer();
    {
        // The engine and the frame renderer live in this inner scope, so they are gone before the
        // target whose renderer they draw with.
        ManualClock clock;
        MemoryPrefStore store;
        Engine engine{clock, store};
        GameObject& canvas = engine.world().createUI("Canvas");
        GameObject& bar = engine.world().createUI("Bar", &canvas);
        // Anchor and pivot are both the top left corner, so the offset means 40 in from the left
        // and 30 down.
        bar.rect().anchorMin = bar.rect().anchorMax = {0.0f, 1.0f};
        bar.rect().pivot = {0.0f, 1.0f};
        bar.rect().anchoredPosition = {40.0f, -30.0f};
        bar.rect().sizeDelta = {150.0f, 110.0f};
        Image& image = bar.addComponent<Image>();
        // Partly transparent, so a pixel painted twice would come out different from one painted
        // once.
        image.color = {0.9f, 0.5f, 0.2f, 0.8f};
        FrameRenderer frame(renderer, surface);
        const Vec2 screen{kWidth, kHeight};
        // A few frames: the picture is cached once it is asked for again.
        auto draw = [&] {
            for (int i = 0; i < 3; ++i) frame.draw(engine, screen);
            return pixelsOf(*surface);
        };
        const UiRect rect = *RectLayout::screenRect(bar, screen);
        // The layout's rect is rounded to whole pixels, the grid on which the comparison below
        // decides what is inside.
        const int x0 = static_cast<int>(std::lround(rect.x));
        const int y0 = static_cast<int>(std::lround(rect.y));
        const int w = static_cast<int>(std::lround(rect.width));
        const int h = static_cast<int>(std::lround(rect.height));
        for (const char* sprite : {"Rounded", "CarRearBody", "Glow"}) {
            image.sprite = sprite;
            image.type = ImageType::Filled;
            image.setFillAmount(1.0f);
            // From the second sprite on, the fill method is the one the last turn left, which
            // makes no difference while the fill is whole.
            const std::vector<uint32_t> whole = draw();
            // A picture filled whole is the picture (a plain rounded box is drawn by its
            // corners instead, a filled one scales the sprite over its rect).
            if (image.sprite != "Rounded") {
                image.type = ImageType::Simple;
                EXPECT_TRUE(draw() == whole) << sprite;
                image.type = ImageType::Filled;
            }
            // With the bar hidden, the frame shows what must remain wherever the fill does not
            // reach.
            bar.setActive(false);
            const std::vector<uint32_t> backdrop = draw();
            bar.setActive(true);
            image.setFillAmount(0.6f);
            // Bottom up, then from the left.
            for (const FillMethod method : {FillMethod::Vertical, FillMethod::Horizontal}) {
                SCOPED_TRACE(std::string(sprite) +
                             (method == FillMethod::Vertical ? " up" : " right"));
                image.fillMethod = method;
                const std::vector<uint32_t> filled = draw();
                // Filling from the bottom leaves the top 0.4 bare: in a rect 110 high, the first
                // 44 rows are backdrop and the other 66 are bar. From the left, a rect 150 wide
                // shows its first 90 columns.
                const int shownTop = y0 + static_cast<int>(std::lround(0.4f * h));
                const int shownRight = x0 + static_cast<int>(std::lround(0.6f * w));
                int wrong = 0;
                for (int y = 0; y < kHeight; ++y) {
                    for (int x = 0; x < kWidth; ++x) {
                        const bool inside = x >= x0 && x < x0 + w && y >= y0 && y < y0 + h;
                        const bool shown =
                            inside &&
                            (method == FillMethod::Vertical ? y >= shownTop : x < shownRight);
                        const size_t at = static_cast<size_t>(y) * kWidth + x;
                        // Pixels outside the rect must match the backdrop too, so paint that
                        // spills over counts as wrong just as missing paint does.
                        wrong += filled[at] != (shown ? whole[at] : backdrop[at]);
                    }
                }
                // No tolerance: a part-filled bar must cut the picture, not squeeze it, or its
                // pixels would move.
                EXPECT_EQ(wrong, 0);
            }
        }
    }
}

}  // namespace
}  // namespace nm
