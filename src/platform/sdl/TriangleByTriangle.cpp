/*
 * Copies each triple of indexed vertices into a local array and submits it as an unindexed draw
 * call of its own; one or two leftover indices are ignored.
 */
#include "platform/sdl/TriangleByTriangle.h"

namespace nm {

void TriangleByTriangle::draw(SDL_Renderer* renderer, SDL_Texture* texture,
                              std::span<const SDL_Vertex> vertices, std::span<const int> indices) {
    for (size_t i = 0; i + 3 <= indices.size(); i += 3) {
        const SDL_Vertex triangle[3] = {vertices[indices[i]], vertices[indices[i + 1]],
                                        vertices[indices[i + 2]]};
        SDL_RenderGeometry(renderer, texture, triangle, 3, nullptr, 0);
    }
}

}  // namespace nm
