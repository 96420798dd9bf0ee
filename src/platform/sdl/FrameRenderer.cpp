#include "platform/sdl/FrameRenderer.h"

#include <chrono>

#include "platform/Engine.h"

namespace nm {

FrameRenderer::FrameRenderer(SDL_Renderer* renderer, SDL_Surface* offscreen, int threads)
    : renderer_(renderer),
      sprites_(renderer),
      pixels_(renderer, offscreen, threads),
      glyphs_(renderer, pixels_),
      world_(renderer, sprites_, glyphs_, pixels_),
      ui_(renderer, sprites_, glyphs_, pixels_),
      ads_(renderer, glyphs_) {}

bool FrameRenderer::warmUp(Engine& engine, Vec2 screen) {
    const int load = engine.scenes().loadCount();
    if (load != warmingLoad_) {
        warmingLoad_ = load;
        warming_ = Warming::Shown;
        warmNext_ = 0;
    }
    if (warming_ == Warming::Shown) {
        using Clock = std::chrono::steady_clock;
        const Clock::time_point until =
            Clock::now() + std::chrono::duration_cast<Clock::duration>(
                               std::chrono::duration<double>(kShownWarmSeconds));
        const uint64_t before = glyphs_.builds();
        if (!ui_.prebuildText(
                engine.world(), screen, true, [until] { return Clock::now() >= until; },
                warmNext_)) {
            return false;
        }
        warming_ = Warming::FirstDraw;
        // A frame that made glyphs has spent its time: the scene is drawn in the next.
        if (glyphs_.builds() != before) return false;
    }
    if (warming_ == Warming::FirstDraw) {
        // The frame that first draws the scene makes nothing more: the hidden texts wait.
        warming_ = Warming::Hidden;
        warmNext_ = 0;
        return true;
    }
    if (warming_ == Warming::Hidden) {
        const uint64_t before = glyphs_.builds();
        const auto enough = [this, before] {
            return glyphs_.builds() - before >= static_cast<uint64_t>(kWarmGlyphsPerFrame);
        };
        if (ui_.prebuildText(engine.world(), screen, false, enough, warmNext_)) {
            warming_ = Warming::Pictures;
            warmNext_ = 0;
        }
    } else if (warming_ == Warming::Pictures) {
        if (ui_.preparePictures(engine.world(), screen, kWarmPicturePixelsPerFrame, warmNext_)) {
            warming_ = Warming::Done;
        }
    }
    return true;
}

void FrameRenderer::draw(Engine& engine, Vec2 screen) {
    // Kept in step, so that a later partial frame builds on this one.
    changes_.update(engine, screen, glyphs_, false);
    render(engine, screen, nullptr);
}

ScreenChanges::Redraw FrameRenderer::drawChanges(Engine& engine, Vec2 screen) {
    const ScreenChanges::Redraw redraw =
        changes_.update(engine, screen, glyphs_, pixels_.software());
    if (redraw.kind != ScreenChanges::Kind::Nothing) {
        render(engine, screen, redraw.kind == ScreenChanges::Kind::Part ? &redraw.part : nullptr);
    }
    return redraw;
}

void FrameRenderer::render(Engine& engine, Vec2 screen, const SDL_Rect* part) {
    const AdOverlayLayout layout(screen, engine.device().facts().dpi);
    if (engine.adOverlay().card()) {
        // A full-screen ad covers the whole frame, which would be drawn for nothing.
        ads_.draw(engine.adOverlay(), layout, engine.time().realTime);
        return;
    }
    SDL_RenderSetClipRect(renderer_, part);
    drawScene(engine, screen, part);
    ads_.draw(engine.adOverlay(), layout, engine.time().realTime);
    SDL_RenderSetClipRect(renderer_, nullptr);
}

void FrameRenderer::drawScene(Engine& engine, Vec2 screen, const SDL_Rect* part) {
    // The caches drop only textures no frame drew lately, as a frame starts: none that a step
    // recorded in this batch reads.
    const PixelTarget::Batch batch(pixels_);
    const WorldView& view = engine.worldView();
    if (view.camera) {
        // The world covers the whole screen.
        world_.draw(view, screen);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        // A fill keeps to the clip, where a clear would not.
        const SDL_FRect all{0.0f, 0.0f, screen.x, screen.y};
        pixels_.fill(all,
                     {static_cast<Uint8>(kBackdrop.r * 255), static_cast<Uint8>(kBackdrop.g * 255),
                      static_cast<Uint8>(kBackdrop.b * 255), 255});
    }
    if (view.camera && view.camera->farClip > 1.0f && view.environment.snow) {
        snow_.update(engine.time().deltaTime);
        snow_.draw(renderer_, pixels_, screen);
    }
    ui_.draw(engine.world(), screen, part);
    if (const GameObject* highlighted = engine.navigator().highlighted(screen)) {
        ui_.drawHighlight(*highlighted, screen);
    }
}

}  // namespace nm
