#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

namespace nm {

// An offscreen XRGB surface with a software renderer drawing into it, and the font library
// open while it lives.
class SoftwareTarget {
  public:
    SoftwareTarget(int width, int height) {
        TTF_Init();
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
        renderer_ = SDL_CreateSoftwareRenderer(surface_);
    }
    ~SoftwareTarget() {
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(surface_);
        TTF_Quit();
    }
    SoftwareTarget(const SoftwareTarget&) = delete;
    SoftwareTarget& operator=(const SoftwareTarget&) = delete;
    SDL_Renderer* renderer() const { return renderer_; }
    SDL_Surface& surface() const { return *surface_; }

  private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
};

}  // namespace nm
