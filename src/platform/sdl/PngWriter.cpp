#include "platform/sdl/PngWriter.h"

#include <SDL_image.h>

namespace nm {

std::string PngWriter::write(SDL_Renderer* renderer, const std::filesystem::path& file) {
    int w = 0, h = 0;
    if (SDL_GetRendererOutputSize(renderer, &w, &h) != 0) return SDL_GetError();
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGB888);
    if (!surface) return SDL_GetError();
    std::string problem;
    if (SDL_RenderReadPixels(renderer, nullptr, surface->format->format, surface->pixels,
                             surface->pitch) != 0) {
        problem = SDL_GetError();
    } else if (IMG_SavePNG(surface, file.c_str()) != 0) {
        problem = IMG_GetError();
    }
    SDL_FreeSurface(surface);
    return problem;
}

}  // namespace nm
