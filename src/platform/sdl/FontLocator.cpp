#include "platform/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

namespace nm {

std::optional<std::filesystem::path> FontLocator::find(bool bold) {
    if (!FcInit()) return std::nullopt;
    FcPattern* pattern =
        FcNameParse(reinterpret_cast<const FcChar8*>(bold ? "DejaVu Sans:bold" : "DejaVu Sans"));
    if (!pattern) return std::nullopt;
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(nullptr, pattern, &result);
    FcPatternDestroy(pattern);
    if (!match) return std::nullopt;
    std::optional<std::filesystem::path> path;
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        path = std::filesystem::path(reinterpret_cast<const char*>(file));
    }
    FcPatternDestroy(match);
    return path;
}

}  // namespace nm
