#pragma once

#include <SDL.h>

#include <filesystem>
#include <string>

namespace nm {

// Writes what a renderer has drawn to a PNG file.
class PngWriter {
  public:
    // Empty on success, else what went wrong.
    static std::string write(SDL_Renderer* renderer, const std::filesystem::path& file);
};

}  // namespace nm
