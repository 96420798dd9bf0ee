#pragma once

#include <filesystem>
#include <optional>

namespace nm {

// Finds the system's sans-serif font files through fontconfig (DejaVu Sans where installed).
class FontLocator {
  public:
    // Null when fontconfig knows no scalable font at all.
    static std::optional<std::filesystem::path> find(bool bold);
};

}  // namespace nm
