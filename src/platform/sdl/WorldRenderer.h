#pragma once

#include <SDL.h>

#include <array>
#include <optional>
#include <vector>

#include "platform/WorldView.h"
#include "platform/sdl/OpaqueCover.h"
#include "platform/sdl/PixelTarget.h"
#include "platform/sdl/RoadProjection.h"
#include "platform/sdl/SpriteCache.h"
#include "platform/sdl/SpriteFactory.h"

namespace nm {

class GlyphCache;
class SpriteSet;

// Draws the world view as a pseudo-3D racer does: the sky with its sun and a horizon strip,
// then the road in short segments from near to far (each screen row once), then every sprite
// (scenery for the stage, cars, gates) from far to near, scaled by distance and faded into the
// fog. A camera with a far clip of 1 or less shows only the sky.
class WorldRenderer {
  public:
    // Draws through `pixels`, which outlives it.
    WorldRenderer(SDL_Renderer* renderer, const SpriteSet& sprites, GlyphCache& glyphs,
                  PixelTarget& pixels);

    void draw(const WorldView& view, Vec2 screen);

    // Metres of road per drawn segment.
    static constexpr float kSegment = 3.0f;
    // A gate's label is made at the first of these font sizes that is not smaller than the size
    // it is drawn at (the largest beyond them), then scaled.
    static constexpr std::array<int, 7> kGateLabelSizes{8, 12, 16, 24, 32, 48, 64};
    static int gateLabelSize(int pixels);

  private:
    struct Boundary {
        float z = 0.0f;
        float bend = 0.0f;
        const RoadStretch* road = nullptr;  // null where no stretch covers z
    };
    struct Billboard {
        float depth = 0.0f;
        Sprite body = Sprite::White;
        Sprite detail = Sprite::Count;  // Count: none
        Color tint{1.0f, 1.0f, 1.0f, 1.0f};
        float x = 0.0f;
        float z = 0.0f;
        float width = 1.0f;
        float height = 1.0f;
        bool glow = false;  // brake lights
        Color tailLights{0.0f, 0.0f, 0.0f, 0.0f};
        bool flames = false;
        const WorldGate* gate = nullptr;  // gates are drawn as shapes, not sprites
        size_t cover = kNoCover;          // a building's index in cover_
    };
    static constexpr size_t kNoCover = ~size_t{0};
    struct Placed {
        SDL_FRect dst;
        float depth = 0.0f;
    };

    void drawSky(const WorldView& view, const RoadProjection& projection, Vec2 screen);
    // The road's stretches by start and the segment boundaries in view.
    void layRoad(const WorldView& view);
    // Returns the top of the rows it filled.
    float drawRoad(const WorldView& view, const RoadProjection& projection, Vec2 screen);
    void collectScenery(const WorldView& view, const RoadProjection& projection);
    void collectCars(const WorldView& view, const RoadProjection& projection);
    void collectGates(const WorldView& view, const RoadProjection& projection);
    // Where a sprite lands on the screen, or nothing when it is not drawn.
    std::optional<Placed> place(const Billboard& b, const RoadProjection& projection) const;
    // Registers each drawn building's walls, which hide whatever was drawn there before them.
    void coverBuildings(const RoadProjection& projection);
    void drawBillboard(const Billboard& b, const WorldView& view, const RoadProjection& projection);
    // From the sprite cache: at its own size unscaled, or from its rung scaled into place. False
    // when the cache had neither.
    bool drawCached(Sprite sprite, const SDL_FRect& place, Color tint, Color fog, float fogAmount);
    void drawBuilding(const Billboard& b, const SDL_FRect& dst, Color sun, Color fog,
                      float fogAmount);
    void drawGate(const Billboard& b, const WorldView& view, const RoadProjection& projection);
    void drawGateLabel(const char* label, int pixels, const SDL_FRect& band, Color color);
    // The player's own lights and nitro flames over its body.
    void drawCarLights(const Billboard& b, const SDL_FRect& dst);
    void drawSpeedLines(const RoadProjection& projection, Vec2 screen);
    float bendAt(float z) const;
    const RoadStretch* stretchAt(const WorldView& view, float z) const;
    float fogAt(const WorldEnvironment& env, float depth) const;
    // In the renderer's current blend mode.
    void fill(const std::vector<SDL_FRect>& rects, Color c);

    SDL_Renderer* renderer_;
    const SpriteSet& sprites_;
    GlyphCache& glyphs_;
    PixelTarget& pixels_;
    std::vector<Boundary> boundaries_;
    std::vector<Billboard> billboards_;
    std::vector<const RoadStretch*> sorted_;
    Vec2 screen_{};
    // Counts frames, for the flicker of flames and the rush of speed lines.
    uint32_t frame_ = 0;
    std::array<std::vector<float>, 3> profiles_;
    std::vector<SDL_FRect> columns_;
    std::vector<SDL_Rect> columnPixels_;
    std::vector<SDL_FRect> columnRows_;
    std::vector<SDL_FRect> lit_;
    std::vector<SDL_FRect> dark_;
    std::vector<SDL_Rect> shown_;
    std::vector<SDL_Rect> rowCovers_;
    // A road segment's fills by colour: grass, road, two kerbs, lane lines, centre line.
    std::array<std::vector<SDL_FRect>, 6> rows_;
    std::vector<SDL_FRect> walls_;
    OpaqueCover cover_;
    SpriteCache cache_;
};

}  // namespace nm
