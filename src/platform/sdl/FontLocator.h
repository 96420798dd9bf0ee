#pragma once

#include <filesystem>
#include <optional>

namespace nm {

// Finds the sans-serif font files: through fontconfig on a Linux desktop (DejaVu Sans where
// installed), elsewhere the DejaVu Sans files shipped in `fonts/` beside the program.
class FontLocator {
  public:
    // Null when there is no scalable font at all.
    static std::optional<std::filesystem::path> find(bool bold);
};

}  // namespace nm
