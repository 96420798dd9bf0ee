#pragma once

#include <string_view>
#include <vector>

#include "platform/sdl/PixelCanvas.h"

namespace nm {

// Every picture the renderer uses, painted in code. Car bodies are painted white so the renderer
// can tint them; their details come as a separate, untinted picture.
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
    Building,  // drawn as shapes by the world renderer, so it has no picture of its own
    StreetLamp,
    Cactus,
    Rock,
    DryBush,
    Count
};

// The far silhouette along a stage's horizon.
enum class Horizon { Hills, Skyline, Dunes };

class SpriteFactory {
  public:
    static PixelCanvas paint(Sprite sprite);
    // The sprite a UI image names by its enumerator ("Rounded", "CarFrontBody", ...); White,
    // a plain fill, for any other name.
    static Sprite named(std::string_view name);
    // The silhouette's height across one tile, as fractions of the strip's height; the tile
    // repeats seamlessly.
    static std::vector<float> horizonProfile(Horizon horizon);
    static constexpr int kHorizonSamples = 512;
    // The corner radius of Rounded, in its own pixels.
    static constexpr float kRoundedRadius = 24.0f;
    static constexpr int kRoundedSize = 64;
};

}  // namespace nm
