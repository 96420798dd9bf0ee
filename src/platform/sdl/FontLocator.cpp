#include "platform/sdl/FontLocator.h"

#ifdef NEARMISS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#else
#include <SDL.h>
#endif

namespace nm {

#ifdef NEARMISS_FONTCONFIG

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

#else

std::optional<std::filesystem::path> FontLocator::find(bool bold) {
    char* base = SDL_GetBasePath();
    if (!base) return std::nullopt;
    std::filesystem::path path =
        std::filesystem::path(base) / "fonts" / (bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf");
    SDL_free(base);
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    return path;
}

#endif

}  // namespace nm
