/*
 * Renders the source once into a fresh target texture with the tint set as colour and alpha mods,
 * which bakes the tint into the pixels. A streaming result takes a second step: the pixels are
 * read back from the bound target into another texture and the target texture is destroyed. The
 * caller's render target is put back before returning, but the renderer's draw colour stays at
 * transparent black.
 */
#include "platform/sdl/TintedCopy.h"

#include <vector>

namespace nm {
namespace {

// The render target's pixels in a streaming texture of their own.
SDL_Texture* readBack(SDL_Renderer* renderer, int width, int height) {
    std::vector<Uint32> pixels(static_cast<size_t>(width) * height);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STREAMING, width, height);
    const bool read = texture && SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                                      pixels.data(), width * 4) == 0;
    // The row pitch is in bytes, four for each ARGB8888 pixel.
    if (read) SDL_UpdateTexture(texture, nullptr, pixels.data(), width * 4);
    if (!read && texture) SDL_DestroyTexture(texture);
    return read ? texture : nullptr;
}

}  // namespace

SDL_Texture* TintedCopy::make(SDL_Renderer* renderer, SDL_Texture* source, int width, int height,
                              SDL_Color tint, int access) {
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_TARGET, width, height);
    if (!texture) return nullptr;
    SDL_Texture* target = SDL_GetRenderTarget(renderer);
    if (SDL_SetRenderTarget(renderer, texture) != 0) {
        SDL_DestroyTexture(texture);
        return nullptr;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(source, &blend);
    // Blending onto the cleared target would multiply the colour by its alpha here, and again when
    // the copy is drawn.
    SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(source, tint.r, tint.g, tint.b);
    SDL_SetTextureAlphaMod(source, tint.a);
    SDL_RenderCopy(renderer, source, nullptr, nullptr);
    SDL_SetTextureBlendMode(source, blend);
    const bool streaming = access == SDL_TEXTUREACCESS_STREAMING;
    // Must run before the old target is restored, since SDL reads pixels from whichever target is
    // bound.
    SDL_Texture* readable = streaming ? readBack(renderer, width, height) : nullptr;
    SDL_SetRenderTarget(renderer, target);
    if (streaming) {
        SDL_DestroyTexture(texture);
        texture = readable;
    }
    if (texture) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    return texture;
}

}  // namespace nm
