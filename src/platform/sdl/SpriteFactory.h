#pragma once

#include "platform/sdl/PixelCanvas.h"

namespace nm {

// Every picture the renderer uses, painted in code. Car bodies and building walls are painted
// white so the renderer can tint them; their details come as separate, untinted pictures.
enum class Sprite {
    White,
    Rounded,  // a rounded square for panels and buttons (drawn in nine slices)
    Circle,
    Glow,  // a soft round light
    CarRearBody,
    CarRearDetail,
    CarFrontBody,
    CarFrontDetail,
    BrakeGlow,
    Pine,
    LeafyTree,
    Bush,
    SnowyPine,
    Building,
    BuildingWindows,
    StreetLamp,
    Cactus,
    Rock,
    DryBush,
    Hills,  // white horizon silhouettes, tinted by the renderer
    Skyline,
    Dunes,
    Count
};

class SpriteFactory {
  public:
    static PixelCanvas paint(Sprite sprite);
    // The corner radius of Rounded, in its own pixels.
    static constexpr float kRoundedRadius = 24.0f;
    static constexpr int kRoundedSize = 64;
};

}  // namespace nm
