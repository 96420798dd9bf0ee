/*
 * Looks up a regular and a bold font file, in one of two ways chosen at compile time. With
 * fontconfig, a configuration is loaded, asked for a match for each weight and destroyed again;
 * otherwise the paths are built from the program's own directory and checked for existence. A face
 * that is not found comes back as an empty optional.
 */
#include "platform/sdl/FontLocator.h"

#ifdef NEARMISS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#else
#include <SDL.h>
#endif

namespace nm {

#ifdef NEARMISS_FONTCONFIG

namespace {

std::optional<std::filesystem::path> match(FcConfig* config, bool bold) {
    FcPattern* pattern =
        FcNameParse(reinterpret_cast<const FcChar8*>(bold ? "DejaVu Sans:bold" : "DejaVu Sans"));
    if (!pattern) return std::nullopt;
    FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
    // Both substitutions come before FcFontMatch, which expects a pattern with the configuration's
    // rules and the defaults filled in.
    FcConfigSubstitute(config, pattern, FcMatchPattern);
    FcDefaultSubstitute(pattern);
    FcResult result = FcResultNoMatch;
    FcPattern* found = FcFontMatch(config, pattern, &result);
    FcPatternDestroy(pattern);
    std::optional<std::filesystem::path> path;
    FcChar8* file = nullptr;
    // The string belongs to `found`, so it is copied into `path` before that pattern is destroyed.
    if (found && FcPatternGetString(found, FC_FILE, 0, &file) == FcResultMatch && file) {
        path = std::filesystem::path(reinterpret_cast<const char*>(file));
    }
    if (found) FcPatternDestroy(found);
    return path;
}

}  // namespace

FontLocator::Files FontLocator::find() {
    // A configuration of its own, released before returning: nothing of fontconfig stays loaded.
    FcConfig* config = FcInitLoadConfigAndFonts();
    if (!config) return {};
    Files files{match(config, false), match(config, true)};
    FcConfigDestroy(config);
    return files;
}

#else

namespace {

std::optional<std::filesystem::path> shipped(const std::filesystem::path& dir, const char* name) {
    std::filesystem::path path = dir / "fonts" / name;
    // With an error code passed in, a failed check returns false instead of throwing.
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
    return path;
}

}  // namespace

FontLocator::Files FontLocator::find() {
    char* base = SDL_GetBasePath();
    if (!base) return {};
    const std::filesystem::path dir(base);
    SDL_free(base);
    return {shipped(dir, "DejaVuSans.ttf"), shipped(dir, "DejaVuSans-Bold.ttf")};
}

#endif

}  // namespace nm
