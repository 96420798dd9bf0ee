#pragma once

#include <filesystem>
#include <optional>

namespace nm {

// Finds the sans-serif font files: through fontconfig on a Linux desktop (DejaVu Sans where
// installed), elsewhere the DejaVu Sans files shipped in `fonts/` beside the program.
class FontLocator {
  public:
    struct Files {
        // Null when there is no scalable font at all.
        std::optional<std::filesystem::path> regular;
        std::optional<std::filesystem::path> bold;
    };

    // Both faces in one look-up: reading the font configuration is most of its cost.
    static Files find();
};

}  // namespace nm
