#pragma once

#include <SDL.h>

#include <span>

namespace nm {

// Textured triangles through the renderer, each on its own: SDL's software renderer draws two
// triangles in a row that make up a rect along the axes as a plain copy, which loses a quarter
// turn of the texture (a picture turned a quarter came out mirrored).
class TriangleByTriangle {
  public:
    // Three `indices` into `vertices` a triangle.
    static void draw(SDL_Renderer* renderer, SDL_Texture* texture,
                     std::span<const SDL_Vertex> vertices, std::span<const int> indices);
};

}  // namespace nm
