#pragma once

#include <SDL.h>

namespace nm {

// A new texture of width x height holding `source` scaled to it and times `tint`, alpha
// included: copied through the renderer, not blended, so a software renderer can then blend it
// without tinting. The source keeps its blend mode; its colour and alpha mods are left at the
// tint. With `access` streaming, the copy is read back into a streaming texture, whose pixels
// PixelTarget::copy can blend by hand. Null when it could not be made.
class TintedCopy {
  public:
    static SDL_Texture* make(SDL_Renderer* renderer, SDL_Texture* source, int width, int height,
                             SDL_Color tint, int access = SDL_TEXTUREACCESS_STATIC);
};

}  // namespace nm
