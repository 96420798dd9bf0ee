#include "platform/sdl/FrameRenderer.h"

#include "platform/Engine.h"

namespace nm {

FrameRenderer::FrameRenderer(SDL_Renderer* renderer)
    : renderer_(renderer),
      sprites_(renderer),
      glyphs_(renderer),
      world_(renderer, sprites_, glyphs_),
      ui_(renderer, sprites_, glyphs_),
      ads_(renderer, glyphs_) {}

void FrameRenderer::warmUp(Engine& engine, Vec2 screen) {
    const int load = engine.scenes().loadCount();
    if (load == warmedLoad_) return;
    if (load != warmingLoad_) {
        // The scene's first frame draws its shown texts itself: the walk starts on the next.
        warmingLoad_ = load;
        warmNext_ = 0;
        return;
    }
    if (ui_.prebuildText(engine.world(), screen, kWarmGlyphsPerFrame, warmNext_)) {
        warmedLoad_ = load;
    }
}

void FrameRenderer::draw(Engine& engine, Vec2 screen) {
    const WorldView& view = engine.worldView();
    if (view.camera) {
        // The world covers the whole screen.
        world_.draw(view, screen);
    } else {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, static_cast<Uint8>(kBackdrop.r * 255),
                               static_cast<Uint8>(kBackdrop.g * 255),
                               static_cast<Uint8>(kBackdrop.b * 255), 255);
        SDL_RenderClear(renderer_);
    }
    if (view.camera && view.camera->farClip > 1.0f && view.environment.snow) {
        snow_.update(engine.time().deltaTime);
        snow_.draw(renderer_, screen);
    }
    ui_.draw(engine.world(), screen);
    if (const GameObject* highlighted = engine.navigator().highlighted(screen)) {
        ui_.drawHighlight(*highlighted, screen);
    }
    ads_.draw(engine.adOverlay(), AdOverlayLayout(screen, engine.device().facts().dpi),
              engine.time().realTime);
}

}  // namespace nm
