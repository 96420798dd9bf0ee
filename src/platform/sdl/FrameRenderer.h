#pragma once

#include <SDL.h>

#include "platform/sdl/AdOverlayRenderer.h"
#include "platform/sdl/GlyphCache.h"
#include "platform/sdl/SnowField.h"
#include "platform/sdl/SpriteSet.h"
#include "platform/sdl/UiRenderer.h"
#include "platform/sdl/WorldRenderer.h"

namespace nm {

class Engine;

// One frame of the game on an SDL renderer: the backdrop, the world view (with its snow), the
// widget tree, then the ad overlay on top. Owns the sprites and glyphs of its renderer.
class FrameRenderer {
  public:
    explicit FrameRenderer(SDL_Renderer* renderer);

    // Draws into the renderer's target; the caller presents or reads it.
    void draw(Engine& engine, Vec2 screen);

    // Between frames: makes, a few at a time, the glyphs of texts the loaded scene has not
    // shown yet (hidden panels, labels of later states), so that showing them builds nothing.
    // One walk over the texts per scene load, so a scene of more faces than the cache keeps
    // cannot make it churn.
    void warmUp(Engine& engine, Vec2 screen);

    GlyphCache& glyphs() { return glyphs_; }

    static constexpr int kWarmGlyphsPerFrame = 8;

    // What shows where neither the world nor a widget draws.
    static constexpr Color kBackdrop{0.0f, 0.0f, 0.0f, 1.0f};

  private:
    SDL_Renderer* renderer_;
    SpriteSet sprites_;
    GlyphCache glyphs_;
    WorldRenderer world_;
    UiRenderer ui_;
    AdOverlayRenderer ads_;
    SnowField snow_;
    int warmedLoad_ = -1;
    int warmingLoad_ = -1;
    size_t warmNext_ = 0;
};

}  // namespace nm
