/*
 * Maps the screen's edges back into texture pixels, clamps them to the texture and copies just
 * that source rectangle to the matching piece of `dst`. A picture wholly on screen takes the plain
 * copy, and one wholly off it draws nothing.
 */
#include "platform/sdl/ClippedCopy.h"

#include <algorithm>
#include <cmath>

namespace nm {

void ClippedCopy::draw(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& dst,
                       Vec2 screen) {
    int width = 0, height = 0;
    if (dst.w <= 0.0f || dst.h <= 0.0f ||
        SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) != 0 || width <= 0 ||
        height <= 0) {
        return;
    }
    const float sx = dst.w / static_cast<float>(width);
    const float sy = dst.h / static_cast<float>(height);
    // The source pixels on screen, widened to whole pixels.
    const int u0 = std::max(0, static_cast<int>(std::floor(-dst.x / sx)));
    const int v0 = std::max(0, static_cast<int>(std::floor(-dst.y / sy)));
    const int u1 = std::min(width, static_cast<int>(std::ceil((screen.x - dst.x) / sx)));
    const int v1 = std::min(height, static_cast<int>(std::ceil((screen.y - dst.y) / sy)));
    if (u0 >= u1 || v0 >= v1) return;
    if (u0 == 0 && v0 == 0 && u1 == width && v1 == height) {
        SDL_RenderCopyF(renderer, texture, nullptr, &dst);
        return;
    }
    const SDL_Rect src{u0, v0, u1 - u0, v1 - v0};
    // Worked out from the whole source pixels, so the scale stays that of the full picture: a 100
    // pixel wide texture at x -250, 1000 wide, has sx 10 and u0 25, so the part starts at -250 +
    // 25 * 10 = 0.
    const SDL_FRect part{dst.x + static_cast<float>(u0) * sx, dst.y + static_cast<float>(v0) * sy,
                         static_cast<float>(u1 - u0) * sx, static_cast<float>(v1 - v0) * sy};
    SDL_RenderCopyF(renderer, texture, &src, &part);
}

}  // namespace nm
