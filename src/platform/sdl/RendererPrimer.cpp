/*
 * Draws small shapes through a renderer under two blend modes, each with the clip off and on, then
 * wipes the target to black. prime makes a tiny texture and sets blend and clip; drawShapes draws
 * under that state and varies the texture's scale mode and modulation itself. That makes four
 * passes with four texture states in each.
 */
#include "platform/sdl/RendererPrimer.h"

#include <array>
#include <cstdint>

namespace nm {
namespace {

constexpr int kSide = 4;

void drawShapes(SDL_Renderer* renderer, SDL_Texture* texture) {
    const SDL_FRect box{0.0f, 0.0f, 8.0f, 8.0f};
    const std::array<SDL_FRect, 2> boxes{box, SDL_FRect{8.0f, 0.0f, 8.0f, 8.0f}};
    SDL_SetRenderDrawColor(renderer, 40, 80, 120, 128);
    SDL_RenderFillRectF(renderer, &box);
    SDL_RenderFillRectsF(renderer, boxes.data(), static_cast<int>(boxes.size()));
    SDL_RenderDrawLineF(renderer, 0.0f, 0.0f, 16.0f, 16.0f);
    const std::array<SDL_Vertex, 3> triangle{
        SDL_Vertex{{0.0f, 0.0f}, {255, 255, 255, 200}, {0.0f, 0.0f}},
        SDL_Vertex{{16.0f, 0.0f}, {255, 255, 255, 200}, {1.0f, 0.0f}},
        SDL_Vertex{{0.0f, 16.0f}, {255, 255, 255, 200}, {0.0f, 1.0f}}};
    SDL_RenderGeometry(renderer, nullptr, triangle.data(), 3, nullptr, 0);
    for (const SDL_ScaleMode scale : {SDL_ScaleModeNearest, SDL_ScaleModeLinear}) {
        SDL_SetTextureScaleMode(texture, scale);
        for (const Uint8 mod : {Uint8{255}, Uint8{128}}) {
            SDL_SetTextureColorMod(texture, 255, mod, mod);
            SDL_SetTextureAlphaMod(texture, mod);
            // The 4 by 4 texture is stretched to 8 by 8 here, so the scale mode has work to do.
            SDL_RenderCopyF(renderer, texture, nullptr, &box);
            SDL_RenderGeometry(renderer, texture, triangle.data(), 3, nullptr, 0);
        }
    }
}

}  // namespace

void RendererPrimer::prime(SDL_Renderer* renderer) {
    std::array<uint32_t, kSide * kSide> pixels{};
    pixels.fill(0x80ff8040u);
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888,
                                             SDL_TEXTUREACCESS_STATIC, kSide, kSide);
    if (texture) SDL_UpdateTexture(texture, nullptr, pixels.data(), kSide * 4);
    // The shapes reach to 16 and the clip ends at 12, so it cuts through some of them.
    const SDL_Rect clip{0, 0, 12, 12};
    for (const SDL_BlendMode blend : {SDL_BLENDMODE_NONE, SDL_BLENDMODE_BLEND}) {
        SDL_SetRenderDrawBlendMode(renderer, blend);
        // Textured draws blend by the texture's mode and the rest by the renderer's, so both are
        // set.
        if (texture) SDL_SetTextureBlendMode(texture, blend);
        for (const bool clipped : {false, true}) {
            SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
            drawShapes(renderer, texture);
        }
    }
    // The clip would otherwise stay in force for whatever is drawn next.
    SDL_RenderSetClipRect(renderer, nullptr);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
    // Makes the driver draw now rather than with the next frame.
    SDL_RenderFlush(renderer);
    if (texture) SDL_DestroyTexture(texture);
}

}  // namespace nm
