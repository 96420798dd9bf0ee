#pragma once

#include <SDL.h>

#include "platform/Math.h"

namespace nm {

// Copies a texture scaled onto `dst`, handing the renderer only the source pixels that land on
// the screen: a software renderer scales a picture that reaches past the screen's edge whole,
// into a temporary surface of its full size, before it clips. A car passing right beside the
// camera is many times the screen's size.
class ClippedCopy {
  public:
    static void draw(SDL_Renderer* renderer, SDL_Texture* texture, const SDL_FRect& dst,
                     Vec2 screen);
};

}  // namespace nm
