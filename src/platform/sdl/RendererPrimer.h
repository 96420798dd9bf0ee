#pragma once

#include <SDL.h>

namespace nm {

// Draws one of every kind of primitive the frame renderers use (fills, lines, geometry with and
// without a texture, copies with each blend and scale mode, colour and alpha modulation, a clip)
// and clears the target again. A software OpenGL driver compiles its shader variant for each
// state the first time it is drawn, hundreds of milliseconds in all: primed before the first
// frame, none of that lands in one.
class RendererPrimer {
  public:
    static void prime(SDL_Renderer* renderer);
};

}  // namespace nm
