/*
 * Paints small pictures shape by shape in fixed pixel coordinates, looks one up by name, and
 * computes the height curves of a horizon. Later shapes go over earlier ones, so the order of
 * calls within a painter is part of the picture. Nothing is kept between calls and the
 * pseudo-random numbers depend on their seed alone, so a picture or curve comes out the same each
 * time; SpriteSet's threads can therefore call paint side by side.
 */
#include "platform/sdl/SpriteFactory.h"

#include <cmath>
#include <cstdint>
#include <numbers>
#include <utility>

namespace nm {
namespace {

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kGlass{0.08f, 0.1f, 0.14f, 0.96f};
constexpr Color kTyre{0.07f, 0.07f, 0.08f, 1.0f};
constexpr Color kTrim{0.12f, 0.12f, 0.14f, 1.0f};
constexpr Color kShadow{0.0f, 0.0f, 0.0f, 0.35f};
constexpr Color kShade{0.0f, 0.0f, 0.0f, 0.22f};

Color rgb(int r, int g, int b, float a = 1.0f) {
    return {r / 255.0f, g / 255.0f, b / 255.0f, a};
}

// A repeatable pseudo-random number in 0..1 for the n-th decision of a picture.
float hash01(uint32_t n) {
    n = (n ^ 61u) ^ (n >> 16);
    n *= 9u;
    n ^= n >> 4;
    n *= 0x27d4eb2du;
    n ^= n >> 15;
    // Only the low 16 bits count. Dividing by 65535 lets both ends of the range occur: 0 gives 0.0
    // and 0xffff gives 1.0.
    return static_cast<float>(n & 0xffffu) / 65535.0f;
}

// Shares its 128 x 100 canvas and coordinates with carDetail and brakeGlow, so the three line up
// when drawn over each other at one size. A shape moved here needs its counterpart there moved
// too.
PixelCanvas carBody(bool front) {
    PixelCanvas c(128, 100);
    c.fillRoundedRect(4, 36, 120, 50, 12, kWhite);
    // The cabin narrows towards the roof.
    c.fillPolygon({{20, 42}, {108, 42}, {98, 8}, {30, 8}}, kWhite);
    c.fillRoundedRect(28, 6, 72, 14, 6, kWhite);
    if (front) c.fillRoundedRect(10, 30, 108, 14, 6, kWhite);
    return c;
}

PixelCanvas carDetail(bool front) {
    PixelCanvas c(128, 100);
    c.fillEllipse(64, 94, 62, 6, kShadow);
    // Lower body in shade, with a bright line along the shoulder.
    c.fillRoundedRect(4, 64, 120, 22, 10, kShade);
    c.fillRect(8, 44, 112, 2, {1.0f, 1.0f, 1.0f, 0.35f});
    // The glass stays inside carBody's cabin and leaves a thin frame of body colour: at y 14 the
    // cabin starts near x 28 and the glass at 30, at y 38 near 21 and 24.
    c.fillPolygon({{30, 14}, {98, 14}, {104, 38}, {24, 38}}, kGlass);
    c.fillPolygon({{36, 17}, {52, 17}, {44, 35}, {30, 35}}, {1.0f, 1.0f, 1.0f, 0.12f});
    c.fillRoundedRect(10, 82, 22, 16, 4, kTyre);
    c.fillRoundedRect(96, 82, 22, 16, 4, kTyre);
    c.fillRoundedRect(6, 72, 116, 10, 4, kTrim);
    if (front) {
        c.fillRoundedRect(40, 54, 48, 12, 4, kTrim);
        c.fillRoundedRect(9, 50, 24, 11, 5, rgb(255, 250, 220));
        c.fillRoundedRect(95, 50, 24, 11, 5, rgb(255, 250, 220));
    } else {
        c.fillRoundedRect(8, 48, 24, 11, 4, rgb(170, 20, 24));
        c.fillRoundedRect(96, 48, 24, 11, 4, rgb(170, 20, 24));
        c.fillRoundedRect(50, 60, 28, 10, 2, rgb(235, 235, 225));
    }
    return c;
}

PixelCanvas brakeGlow() {
    PixelCanvas c(128, 100);
    for (float x : {20.0f, 108.0f}) {
        c.fillEllipse(x, 53, 22, 14, rgb(255, 40, 30, 0.35f));
        // Matches the rear lamps of carDetail: x - 12 gives 8 and 96, with the same top, size and
        // corners, so the lit lamp covers the unlit one and the faint ellipse spills around it.
        c.fillRoundedRect(x - 12, 48, 24, 11, 4, rgb(255, 60, 50));
    }
    return c;
}

PixelCanvas glow() {
    PixelCanvas c(64, 64);
    for (int i = 0; i < 16; ++i) {
        // Radii run from 32 down to 2, so the rim gets one faint layer and the centre all sixteen,
        // which makes the light fade outwards.
        const float r = 32.0f - i * 2.0f;
        c.fillEllipse(32, 32, r, r, {1.0f, 1.0f, 1.0f, 0.07f});
    }
    return c;
}

PixelCanvas pine(bool snowy) {
    PixelCanvas c(96, 192);
    c.fillRect(42, 150, 12, 42, rgb(92, 62, 40));
    const Color needles = snowy ? rgb(46, 84, 70) : rgb(34, 98, 52);
    const Color dark = snowy ? rgb(34, 66, 56) : rgb(24, 74, 40);
    for (int tier = 0; tier < 4; ++tier) {
        // Each tier starts 34 lower but is 62 high, so it overlaps the one above by 28 rows: tier
        // 0 spans y 8 to 70, tier 1 spans 42 to 104.
        const float top = 8.0f + tier * 34.0f;
        const float half = 20.0f + tier * 8.0f;
        c.fillPolygon({{48, top}, {48 + half, top + 62}, {48 - half, top + 62}}, needles);
        c.fillPolygon({{48, top}, {48 + half, top + 62}, {48, top + 62}}, dark);
        if (snowy) {
            // At this depth the tier is only 20 / 62, about 0.32, of its half width, so a cap of
            // 0.45 overhangs the needles a little: 9 pixels against 6.5 in the top tier.
            c.fillPolygon({{48, top}, {48 + half * 0.45f, top + 20}, {48 - half * 0.45f, top + 20}},
                          rgb(240, 246, 255));
        }
    }
    return c;
}

PixelCanvas leafyTree() {
    PixelCanvas c(128, 160);
    c.fillRect(56, 96, 16, 64, rgb(104, 72, 46));
    c.fillEllipse(64, 66, 54, 50, rgb(52, 128, 58));
    c.fillEllipse(44, 54, 30, 28, rgb(70, 150, 70));
    c.fillEllipse(84, 80, 30, 26, rgb(40, 108, 48));
    return c;
}

PixelCanvas bush(Color leaves) {
    PixelCanvas c(96, 56);
    c.fillEllipse(30, 36, 28, 20, leaves);
    c.fillEllipse(62, 32, 32, 24, leaves);
    c.fillEllipse(48, 26, 22, 18, {1.0f, 1.0f, 1.0f, 0.12f});
    return c;
}

PixelCanvas streetLamp() {
    PixelCanvas c(32, 192);
    c.fillRect(14, 20, 5, 172, rgb(60, 64, 72));
    c.fillRoundedRect(4, 10, 24, 12, 5, rgb(60, 64, 72));
    c.fillEllipse(16, 22, 9, 4, rgb(255, 236, 170));
    return c;
}

PixelCanvas cactus() {
    PixelCanvas c(96, 160);
    const Color green = rgb(74, 132, 64);
    c.fillRoundedRect(38, 10, 20, 150, 10, green);
    c.fillRoundedRect(12, 56, 16, 50, 8, green);
    c.fillRoundedRect(12, 96, 36, 14, 7, green);
    c.fillRoundedRect(68, 40, 16, 46, 8, green);
    c.fillRoundedRect(48, 78, 36, 14, 7, green);
    c.fillRect(44, 14, 3, 140, {0.0f, 0.0f, 0.0f, 0.18f});
    return c;
}

PixelCanvas rock() {
    PixelCanvas c(128, 80);
    c.fillPolygon({{8, 78}, {20, 30}, {58, 8}, {100, 20}, {124, 78}}, rgb(168, 112, 74));
    c.fillPolygon({{58, 8}, {100, 20}, {124, 78}, {70, 78}}, rgb(140, 90, 60));
    return c;
}

}  // namespace

// Returns a canvas for every enumerator, as SpriteSet paints all values below Count without asking
// which have a picture; Building gets a single pixel. There is no default label, so a compiler
// that checks switches over enums can point out an enumerator added without a case.
PixelCanvas SpriteFactory::paint(Sprite sprite) {
    switch (sprite) {
        case Sprite::White: {
            PixelCanvas c(4, 4);
            c.fillRect(0, 0, 4, 4, kWhite);
            return c;
        }
        case Sprite::Rounded: {
            PixelCanvas c(kRoundedSize, kRoundedSize);
            c.fillRoundedRect(0, 0, kRoundedSize, kRoundedSize, kRoundedRadius, kWhite);
            return c;
        }
        case Sprite::Circle: {
            PixelCanvas c(128, 128);
            c.fillEllipse(64, 64, 64, 64, kWhite);
            return c;
        }
        case Sprite::Glow:
            return glow();
        case Sprite::CarRearBody:
            return carBody(false);
        case Sprite::CarRearDetail:
            return carDetail(false);
        case Sprite::CarFrontBody:
            return carBody(true);
        case Sprite::CarFrontDetail:
            return carDetail(true);
        case Sprite::BrakeGlow:
            return brakeGlow();
        case Sprite::Pine:
            return pine(false);
        case Sprite::LeafyTree:
            return leafyTree();
        case Sprite::Bush:
            return bush(rgb(60, 120, 56));
        case Sprite::SnowyPine:
            return pine(true);
        case Sprite::Building:
            break;
        case Sprite::StreetLamp:
            return streetLamp();
        case Sprite::Cactus:
            return cactus();
        case Sprite::Rock:
            return rock();
        case Sprite::DryBush:
            return bush(rgb(150, 128, 80));
        case Sprite::Count:
            break;
    }
    return PixelCanvas(1, 1);
}

std::vector<float> SpriteFactory::horizonProfile(Horizon horizon) {
    std::vector<float> heights(kHorizonSamples, 0.0f);
    const float pi = std::numbers::pi_v<float>;
    if (horizon == Horizon::Skyline) {
        int x = 0;
        for (uint32_t i = 0; x < kHorizonSamples; ++i) {
            // Widths run from 18 to 48 columns and heights from 0.25 to 0.95. The seeds i * 3 + 1
            // and i * 3 + 2 never coincide, so the two are separate draws.
            const int w = 18 + static_cast<int>(30.0f * hash01(i * 3 + 1));
            const float h = 0.25f + 0.7f * hash01(i * 3 + 2);
            for (int k = 0; k < w && x + k < kHorizonSamples; ++k) heights[x + k] = h;
            // The two columns skipped keep the 0.0 they were filled with and form a gap between
            // buildings.
            x += w + 2;
        }
        return heights;
    }
    for (int x = 0; x < kHorizonSamples; ++x) {
        // One tile is a full turn of t, and the sines below take whole multiples of it, so column
        // 512 would equal column 0 and the tile joins up. Hills stay within 0.17 to 0.87, dunes
        // within 0.08 to 0.54.
        const float t = static_cast<float>(x) / kHorizonSamples * 2.0f * pi;
        heights[x] = horizon == Horizon::Hills
                         ? 0.52f + 0.23f * std::sin(t * 2.0f) + 0.12f * std::sin(t * 5.0f + 1.0f)
                         : 0.31f + 0.15f * std::sin(t * 3.0f) + 0.08f * std::sin(t * 7.0f + 2.0f);
    }
    return heights;
}

Sprite SpriteFactory::named(std::string_view name) {
    static constexpr std::pair<std::string_view, Sprite> kNames[] = {
        {"Rounded", Sprite::Rounded},
        {"Circle", Sprite::Circle},
        {"Glow", Sprite::Glow},
        {"CarRearBody", Sprite::CarRearBody},
        {"CarRearDetail", Sprite::CarRearDetail},
        {"CarFrontBody", Sprite::CarFrontBody},
        {"CarFrontDetail", Sprite::CarFrontDetail},
        {"Pine", Sprite::Pine},
        {"LeafyTree", Sprite::LeafyTree},
        {"Bush", Sprite::Bush},
        {"SnowyPine", Sprite::SnowyPine},
        {"StreetLamp", Sprite::StreetLamp},
        {"Cactus", Sprite::Cactus},
        {"Rock", Sprite::Rock},
        {"DryBush", Sprite::DryBush},
    };
    for (const auto& [text, sprite] : kNames) {
        // The match is exact, case included, so "glow" or an empty name ends up as White.
        if (text == name) return sprite;
    }
    return Sprite::White;
}

}  // namespace nm
