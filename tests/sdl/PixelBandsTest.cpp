// Pixels drawn in bands on several threads must be exactly those drawn step by step on one: the
// steps alone, over many rounds of one set of threads, and whole frames of the game.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <random>
#include <thread>
#include <vector>

#include "app/AutopilotDriver.h"
#include "platform/Engine.h"
#include "platform/MemoryPrefStore.h"
#include "platform/sdl/FrameRenderer.h"
#include "platform/sdl/PixelBands.h"
#include "platform/ui/Button.h"
#include "profile/PrefKeys.h"
#include "profile/Scene.h"
#include "scenes/Scenes.h"
#include "sdl/SoftwareTarget.h"

namespace nm {
namespace {

// Rows of each surface that differ, or -1 for two surfaces alike.
int firstRowApart(const SDL_Surface& a, const SDL_Surface& b) {
    for (int y = 0; y < a.h; ++y) {
        const auto* rowA = static_cast<const uint8_t*>(a.pixels) + y * a.pitch;
        const auto* rowB = static_cast<const uint8_t*>(b.pixels) + y * b.pitch;
        if (std::memcmp(rowA, rowB, static_cast<size_t>(a.w) * 4) != 0) return y;
    }
    return -1;
}

// A picture with clear, opaque and translucent pixels.
std::vector<uint32_t> picture(int width, int height, std::mt19937& random) {
    std::vector<uint32_t> pixels(static_cast<size_t>(width) * height);
    std::uniform_int_distribution<uint32_t> any;
    for (uint32_t& p : pixels) {
        const uint32_t colour = any(random) & 0xFFFFFF;
        const uint32_t alpha =
            std::array<uint32_t, 4>{0, 255, 90, any(random) & 0xFF}[any(random) % 4];
        p = alpha << 24 | colour;
    }
    return pixels;
}

// Records random steps (some over the whole target, some a row on a band's edge, some at its last
// row) into `bands`; `each` runs after each one.
template <typename After>
void record(PixelBands& bands, const SDL_Surface& target, const std::vector<uint32_t>& source,
            int sourceSize, std::mt19937& random, int steps, After each) {
    std::uniform_int_distribution<int> any(0, 1 << 20);
    for (int i = 0; i < steps; ++i) {
        SDL_Rect area{any(random) % target.w, any(random) % target.h, 0, 0};
        area.w = 1 + any(random) % (target.w - area.x);
        area.h = 1 + any(random) % std::min(target.h - area.y, 1 + any(random) % 3 * 40);
        switch (any(random) % 6) {
            case 0:
                area = {0, 0, target.w, target.h};
                break;
            case 1:
                area.y = PixelBands::kRows * (1 + any(random) % 4) - 1;
                area.h = 2;
                break;
            case 2:
                area.y = target.h - 1;
                area.h = 1;
                break;
            default:
                break;
        }
        const uint8_t a = static_cast<uint8_t>(any(random));
        switch (any(random) % 5) {
            case 0:
                bands.fill(area, any(random) * 2654435761u | 0xFF000000u);
                break;
            case 1:
                bands.blend(area,
                            {static_cast<uint8_t>(any(random)), static_cast<uint8_t>(i), 40, a});
                break;
            case 2: {
                area.w = std::min(area.w, sourceSize);
                area.h = std::min(area.h, sourceSize);
                bands.copy(area, source.data(), sourceSize * 4, any(random) % 2 ? 255 : a);
                break;
            }
            case 3: {
                // A turned square, or a fan from its centre, reaching past the area.
                const float angle = static_cast<float>(any(random) % 628) / 100.0f;
                const float side = static_cast<float>(8 + any(random) % 200);
                const Vec2 centre{static_cast<float>(area.x) + side / 3.0f,
                                  static_cast<float>(area.y) + side / 4.0f};
                const Vec2 across{std::cos(angle) * side, std::sin(angle) * side};
                const Vec2 down{-across.y, across.x};
                const Vec2 origin = centre - across * 0.5f - down * 0.5f;
                std::vector<Vec2> corners{origin, origin + across, origin + across + down,
                                          origin + down};
                if (any(random) % 2) corners.insert(corners.begin() + 1, centre);
                const float scale = static_cast<float>(sourceSize) / (side * side);
                PixelBands::SourceMap map{};
                map.ux = across.x * scale;
                map.uy = across.y * scale;
                map.u0 = -(map.ux * origin.x + map.uy * origin.y);
                map.vx = down.x * scale;
                map.vy = down.y * scale;
                map.v0 = -(map.vx * origin.x + map.vy * origin.y);
                bands.copyMapped(area, corners.data(), static_cast<int>(corners.size()), map,
                                 source.data(), sourceSize * 4, sourceSize, sourceSize, a);
                break;
            }
            default: {
                // Scaled from a place larger than the area, reaching past it on every side.
                const SDL_Rect place{area.x - 7, area.y - 5, area.w + 20, area.h + 9};
                bands.copyScaled(area, place, source.data(), sourceSize * 4, sourceSize,
                                 sourceSize);
                break;
            }
        }
        each();
    }
}

TEST(PixelBands, StepsDrawnInBandsOnSeveralThreadsMatchThemDrawnOneByOne) {
    // A height that is no whole number of bands, in both formats the steps draw into.
    for (const Uint32 format : {SDL_PIXELFORMAT_RGB888, SDL_PIXELFORMAT_ARGB8888}) {
        SDL_Surface* alone = SDL_CreateRGBSurfaceWithFormat(0, 333, 257, 32, format);
        SDL_Surface* banded = SDL_CreateRGBSurfaceWithFormat(0, 333, 257, 32, format);
        std::mt19937 random(7);
        constexpr int kSource = 48;
        const std::vector<uint32_t> source = picture(kSource, kSource, random);
        WorkCrew one(1);
        WorkCrew four(4);
        PixelBands oneByOne(one);
        PixelBands shared(four);
        for (int round = 0; round < 40; ++round) {
            SCOPED_TRACE(round);
            const std::mt19937 seed(static_cast<unsigned>(round));
            // Few steps in some rounds (drawn on the caller's thread alone), many in others;
            // between some, long enough for the threads to fall asleep.
            const int steps = round % 3 == 0 ? 3 : 200;
            std::mt19937 first = seed;
            record(oneByOne, *alone, source, kSource, first, steps, [&] { oneByOne.draw(*alone); });
            std::mt19937 second = seed;
            record(shared, *banded, source, kSource, second, steps, [] {});
            shared.draw(*banded);
            ASSERT_EQ(firstRowApart(*alone, *banded), -1);
            if (round % 5 == 4) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        SDL_FreeSurface(alone);
        SDL_FreeSurface(banded);
    }
}

// A picture mapped onto a polygon takes each pixel whose centre lies inside from the source
// pixel under that centre, once.
TEST(PixelBands, AMappedCopyTakesEachPixelFromUnderItsCentreOnce) {
    std::mt19937 random(3);
    constexpr int kWide = 24, kHigh = 16;
    const std::vector<uint32_t> source = picture(kWide, kHigh, random);
    WorkCrew one(1);
    PixelBands bands(one);
    SoftwareTarget mapped(64, 48);
    SoftwareTarget expected(64, 48);
    const auto clear = [&] {
        for (SoftwareTarget* target : {&mapped, &expected}) {
            SDL_FillRect(&target->surface(), nullptr, 0xFF204060u);
        }
    };
    const SDL_Rect all{0, 0, 64, 48};

    // Upright, one to one: a plain copy.
    clear();
    const Vec2 upright[] = {{5, 7}, {5 + kWide, 7}, {5 + kWide, 7 + kHigh}, {5, 7 + kHigh}};
    ASSERT_TRUE(bands.copyMapped(all, upright, 4, {-5, 1, 0, -7, 0, 1}, source.data(), kWide * 4,
                                 kWide, kHigh, 200));
    bands.draw(mapped.surface());
    bands.copy({5, 7, kWide, kHigh}, source.data(), kWide * 4, 200);
    bands.draw(expected.surface());
    EXPECT_EQ(firstRowApart(mapped.surface(), expected.surface()), -1) << "upright";

    // A quarter turn: the source's top row runs down the right-hand column.
    clear();
    const Vec2 turned[] = {{10, 3}, {10 + kHigh, 3}, {10 + kHigh, 3 + kWide}, {10, 3 + kWide}};
    // u = y - 3, v = 10 + kHigh - x
    ASSERT_TRUE(bands.copyMapped(all, turned, 4, {-3, 0, 1, 10 + kHigh, -1, 0}, source.data(),
                                 kWide * 4, kWide, kHigh, 255));
    bands.draw(mapped.surface());
    std::vector<uint32_t> byHand(static_cast<size_t>(kWide) * kHigh);
    for (int y = 0; y < kWide; ++y) {
        for (int x = 0; x < kHigh; ++x) byHand[y * kHigh + x] = source[(kHigh - 1 - x) * kWide + y];
    }
    bands.copy({10, 3, kHigh, kWide}, byHand.data(), kHigh * 4, 255);
    bands.draw(expected.surface());
    EXPECT_EQ(firstRowApart(mapped.surface(), expected.surface()), -1) << "a quarter turn";

    // A square cut along its diagonal and drawn in two halves, translucent: blended once
    // everywhere, none left out; and nothing outside the area drawn into.
    clear();
    const std::vector<uint32_t> glass(16, 0x80FFC000u);
    const Vec2 a{3.3f, 2.6f}, b{41.7f, 5.2f}, c{38.1f, 44.9f}, d{0.4f, 40.2f};
    const Vec2 first[] = {a, b, c};
    const Vec2 second[] = {a, c, d};
    const SDL_Rect area{0, 0, 64, 30};
    const PixelBands::SourceMap inside{0.5f, 0, 0, 0.5f, 0, 0};
    bands.copyMapped(area, first, 3, inside, glass.data(), 16, 4, 4, 255);
    bands.copyMapped(area, second, 3, inside, glass.data(), 16, 4, 4, 255);
    bands.draw(mapped.surface());
    const Vec2 whole[] = {a, b, c, d};
    bands.copyMapped(area, whole, 4, inside, glass.data(), 16, 4, 4, 255);
    bands.draw(expected.surface());
    EXPECT_EQ(firstRowApart(mapped.surface(), expected.surface()), -1) << "two halves";
    const auto* row = static_cast<const uint32_t*>(mapped.surface().pixels);
    EXPECT_NE(row[10 * 64 + 20], 0xFF204060u) << "inside";
    EXPECT_EQ(row[35 * 64 + 20] & 0xFFFFFFu, 0x204060u) << "below the area";
    EXPECT_EQ(row[3 * 64 + 2] & 0xFFFFFFu, 0x204060u) << "outside the square";

    const Vec2 many[PixelBands::kMaxCorners + 1] = {};
    EXPECT_FALSE(bands.copyMapped(area, many, PixelBands::kMaxCorners + 1, inside, glass.data(), 16,
                                  4, 4, 255));
    EXPECT_TRUE(bands.empty());
}

// The snowy city at night driven by the autopilot (buildings, snow, lights, the HUD), then the
// menu with its pages sliding in: every frame drawn in bands equals it drawn on one thread.
TEST(PixelBands, AFrameDrawnInBandsMatchesItDrawnOnOneThread) {
    SoftwareTarget alone(640, 360);
    SoftwareTarget banded(640, 360);
    ManualClock clock;
    MemoryPrefStore store;
    Engine engine{clock, store};
    engine.device().facts().screenWidth = 640;
    engine.device().facts().screenHeight = 360;
    engine.prefs().setInt(PrefKeys::CURRENT_STAGE_SELECTED_PP, 1);
    engine.prefs().setInt(PrefKeys::CURRENT_TIME_SELECTED_PP, 3);
    registerScenes(engine);
    AutopilotDriver::install(engine);
    FrameRenderer oneThread(alone.renderer(), &alone.surface(), 1);
    FrameRenderer inBands(banded.renderer(), &banded.surface(), 4);
    if (!oneThread.glyphs().ready()) GTEST_SKIP() << "no font on this machine";
    const Vec2 screen{640, 360};
    int compared = 0;
    auto play = [&](double seconds, bool drawing = true) {
        for (double t = 0.0; t < seconds; t += 1.0 / 60.0) {
            clock.advance(1.0 / 60.0);
            engine.frame();
            if (!drawing) continue;
            // Warm-up keeps to a time budget a frame: here both finish it, so that each frame
            // finds both in the same state whatever the machine's load.
            while (!oneThread.warmUp(engine, screen)) {
            }
            while (!inBands.warmUp(engine, screen)) {
            }
            oneThread.draw(engine, screen);
            inBands.draw(engine, screen);
            ASSERT_EQ(firstRowApart(alone.surface(), banded.surface()), -1)
                << "scene " << engine.scenes().activeSceneIndex() << ", " << t << " s";
            ++compared;
        }
    };
    engine.scenes().loadScene(Scene::Gameplay);
    // Past the countdown, into the traffic.
    play(8.0, false);
    play(5.0);
    ASSERT_TRUE(engine.worldView().camera) << "no road drawn";
    engine.scenes().loadScene(Scene::MainMenu);
    play(1.0);
    for (const char* name : {"btn_Continue", "ShowGaragePanel", "ChangeVehicleNext"}) {
        if (GameObject* button = engine.world().find(name); button && button->activeInHierarchy()) {
            button->getComponent<Button>()->click();
        }
        play(1.0);
    }
    EXPECT_GT(compared, 60 * 8);
}

}  // namespace
}  // namespace nm
