#include "platform/sdl/SpriteFactory.h"

#include <cmath>
#include <cstdint>
#include <numbers>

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
    return static_cast<float>(n & 0xffffu) / 65535.0f;
}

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
        c.fillRoundedRect(x - 12, 48, 24, 11, 4, rgb(255, 60, 50));
    }
    return c;
}

PixelCanvas glow() {
    PixelCanvas c(64, 64);
    for (int i = 0; i < 16; ++i) {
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
        const float top = 8.0f + tier * 34.0f;
        const float half = 20.0f + tier * 8.0f;
        c.fillPolygon({{48, top}, {48 + half, top + 62}, {48 - half, top + 62}}, needles);
        c.fillPolygon({{48, top}, {48 + half, top + 62}, {48, top + 62}}, dark);
        if (snowy) {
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

PixelCanvas building() {
    PixelCanvas c(128, 256);
    c.fillRect(0, 12, 128, 244, kWhite);
    c.fillRect(0, 0, 128, 16, rgb(245, 248, 255));  // snow on the roof
    return c;
}

PixelCanvas buildingWindows() {
    PixelCanvas c(128, 256);
    c.fillRect(0, 12, 128, 244, {0.0f, 0.0f, 0.0f, 0.0f});
    c.fillRect(0, 16, 6, 240, kShade);
    for (int row = 0; row < 11; ++row) {
        for (int col = 0; col < 4; ++col) {
            const bool lit = hash01(static_cast<uint32_t>(row * 7 + col * 13)) > 0.55f;
            const Color glass = lit ? rgb(255, 214, 120) : rgb(40, 52, 72, 0.9f);
            c.fillRect(14 + col * 28.0f, 28 + row * 20.0f, 16, 12, glass);
        }
    }
    c.fillRect(48, 228, 32, 28, rgb(50, 40, 36));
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

// A white strip of hills, buildings or dunes along the bottom, tileable left to right.
PixelCanvas horizon(Sprite kind) {
    PixelCanvas c(512, 96);
    const float pi = std::numbers::pi_v<float>;
    if (kind == Sprite::Skyline) {
        float x = 0.0f;
        for (uint32_t i = 0; x < 512.0f; ++i) {
            const float w = 18.0f + 30.0f * hash01(i * 3 + 1);
            const float h = 24.0f + 68.0f * hash01(i * 3 + 2);
            c.fillRect(x, 96 - h, std::min(w, 512.0f - x), h, kWhite);
            x += w + 2.0f;
        }
        return c;
    }
    for (int x = 0; x < 512; ++x) {
        const float t = x / 512.0f * 2.0f * pi;
        const float h = kind == Sprite::Hills
                            ? 50.0f + 22.0f * std::sin(t * 2.0f) + 12.0f * std::sin(t * 5.0f + 1.0f)
                            : 30.0f + 14.0f * std::sin(t * 3.0f) + 8.0f * std::sin(t * 7.0f + 2.0f);
        c.fillRect(static_cast<float>(x), 96.0f - h, 1.0f, h, kWhite);
    }
    return c;
}

}  // namespace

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
            return building();
        case Sprite::BuildingWindows:
            return buildingWindows();
        case Sprite::StreetLamp:
            return streetLamp();
        case Sprite::Cactus:
            return cactus();
        case Sprite::Rock:
            return rock();
        case Sprite::DryBush:
            return bush(rgb(150, 128, 80));
        case Sprite::Hills:
        case Sprite::Skyline:
        case Sprite::Dunes:
            return horizon(sprite);
        case Sprite::Count:
            break;
    }
    return PixelCanvas(1, 1);
}

}  // namespace nm
