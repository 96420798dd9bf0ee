#pragma once

#include <SDL.h>

#include "platform/sdl/AdOverlayRenderer.h"
#include "platform/sdl/GlyphCache.h"
#include "platform/sdl/PixelTarget.h"
#include "platform/sdl/ScreenChanges.h"
#include "platform/sdl/SnowField.h"
#include "platform/sdl/SpriteSet.h"
#include "platform/sdl/UiRenderer.h"
#include "platform/sdl/WorldRenderer.h"

namespace nm {

class Engine;

// One frame of the game on an SDL renderer: the backdrop, the world view (with its snow), the
// widget tree, then the ad overlay on top; on a software renderer, of a still menu only what
// changed. Owns the sprites and glyphs of its renderer.
class FrameRenderer {
  public:
    // `offscreen`: the surface a software renderer draws into, when not a window's. `threads`:
    // how many draw its pixels at once.
    explicit FrameRenderer(SDL_Renderer* renderer, SDL_Surface* offscreen = nullptr,
                           int threads = WorkCrew::defaultThreads());

    // Draws the whole frame into the renderer's target; the caller presents or reads it.
    void draw(Engine& engine, Vec2 screen);
    // Draws what changed since the last frame drawn: only that part where the renderer keeps
    // its pixels between frames (a software one), the whole frame elsewhere. Says which: with
    // Nothing the picture on screen stands and needs no present, with Part only the part does.
    ScreenChanges::Redraw drawChanges(Engine& engine, Vec2 screen);
    // The next frame is drawn whole: the picture on screen was lost.
    void redrawAll() { changes_.forget(); }

    // Before drawing a frame: true when it may be drawn. After a scene load the glyphs of the
    // texts it shows are made first, within kShownWarmSeconds a frame, and until they are the
    // previous picture stays on screen (a frame or a few), so that no frame both builds a scene's
    // glyphs and draws it. Then, a few a frame, the glyphs of texts it has not shown yet (hidden
    // panels, labels of later states), so that showing them builds nothing. One walk of each
    // kind per scene load, so a scene of more faces than the cache keeps cannot make it churn.
    // Last, a picture or so a frame, the scaled pictures of its images, so that a page opening
    // draws its showroom car or glow from the cache from its first frame.
    bool warmUp(Engine& engine, Vec2 screen);

    GlyphCache& glyphs() { return glyphs_; }
    const UiRenderer& ui() const { return ui_; }

    static constexpr int kWarmGlyphsPerFrame = 8;
    static constexpr double kShownWarmSeconds = 0.005;
    static constexpr size_t kWarmPicturePixelsPerFrame = 128 * 1024;

    // What shows where neither the world nor a widget draws.
    static constexpr Color kBackdrop{0.0f, 0.0f, 0.0f, 1.0f};

  private:
    // The frame, or only what falls in `part` of it.
    void render(Engine& engine, Vec2 screen, const SDL_Rect* part);
    // The world or backdrop, the snow and the widgets: one batch of pixels.
    void drawScene(Engine& engine, Vec2 screen, const SDL_Rect* part);

    SDL_Renderer* renderer_;
    ScreenChanges changes_;
    SpriteSet sprites_;
    PixelTarget pixels_;
    GlyphCache glyphs_;
    WorldRenderer world_;
    UiRenderer ui_;
    AdOverlayRenderer ads_;
    SnowField snow_;
    enum class Warming { Shown, FirstDraw, Hidden, Pictures, Done };
    int warmingLoad_ = -1;
    Warming warming_ = Warming::Done;
    size_t warmNext_ = 0;
};

}  // namespace nm
