#include "platform/sdl/FontLocator.h"

#include <fontconfig/fontconfig.h>

namespace nm {

std::optional<std::filesystem::path> FontLocator::find(bool bold) {
    // A configuration of its own, released before returning: nothing of fontconfig stays loaded.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return std::nullopt;
    FcPattern* pattern =
        FcNameParse(reinterpret_cast<const FcChar8*>(bold ? "DejaVu Sans:bold" : "DejaVu Sans"));
    if (!pattern) {
        FcConfigDestroy(config);
        return std::nullopt;
    }
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* match = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    std::optional<std::filesystem::path> path;
    FcChar8* file = nullptr;
    if (match && FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
        path = std::filesystem::path(reinterpret_cast<const char*>(file));
    }
    if (match) FcPatternDestroy(match);
    FcConfigDestroy(config);
    return path;
}

}  // namespace nm
