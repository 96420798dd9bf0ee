#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <utility>

#include "app/AppTestSupport.h"
#include "platform/sdl/PngWriter.h"

namespace nm {
namespace {

// Every channel of every pixel comes back as drawn: at an odd width whose rows do not fill whole
// words of the file's format, and at a size that is compressed in bands.
class PngWriterSize : public testing::TestWithParam<std::pair<int, int>> {};

TEST_P(PngWriterSize, KeepsEveryPixelExactly) {
    const auto [kW, kH] = GetParam();
    SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_RGB888);
    ASSERT_NE(drawn, nullptr);
    // Noise, which deflate cannot shrink: a band's output outgrows its first buffer.
    Uint32 noise = 12345;
    for (int y = 0; y < kH; ++y) {
        auto* row =
            reinterpret_cast<Uint32*>(static_cast<Uint8*>(drawn->pixels) + y * drawn->pitch);
        for (int x = 0; x < kW; ++x) {
            noise = noise * 1103515245u + 12345u;
            row[x] = SDL_MapRGB(drawn->format, static_cast<Uint8>(noise >> 8),
                                static_cast<Uint8>(noise >> 16), static_cast<Uint8>(noise >> 24));
        }
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(drawn);
    ASSERT_NE(renderer, nullptr);
    const test::TempDir dir;
    const std::filesystem::path file = dir.file("shot.png");
    EXPECT_EQ(PngWriter::write(renderer, file), "");
    SDL_DestroyRenderer(renderer);

    SDL_Surface* loaded = IMG_Load(file.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    SDL_Surface* read = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGB888, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(read, nullptr);
    ASSERT_EQ(read->w, kW);
    ASSERT_EQ(read->h, kH);
    for (int y = 0; y < kH; ++y) {
        EXPECT_EQ(std::memcmp(static_cast<Uint8*>(read->pixels) + y * read->pitch,
                              static_cast<Uint8*>(drawn->pixels) + y * drawn->pitch, kW * 4),
                  0)
            << "row " << y;
    }
    SDL_FreeSurface(read);
    SDL_FreeSurface(drawn);
}

INSTANTIATE_TEST_SUITE_P(PngWriter, PngWriterSize,
                         testing::Values(std::pair{7, 5}, std::pair{301, 300}));

}  // namespace
}  // namespace nm
