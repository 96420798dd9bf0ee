// Build-time tool: draws the window icon's SVG into RGBA pixels and writes them as a C++ header,
// so the game shows its icon without an image library at start-up.
// Usage: IconRasteriser ICON.svg OUTPUT.h
#include <SDL.h>
#include <SDL_image.h>

#include <cstddef>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Expects four bytes per pixel in R, G, B, A order, which main ensures by converting first.
bool writeHeader(const SDL_Surface& icon, const char* path) {
    std::ofstream out(path, std::ios::trunc);
    out << "#pragma once\n\n// Generated from the installed SVG icon at build time.\n\nnamespace "
           "nm {\n\n"
        << "inline constexpr int kWindowIconWidth = " << icon.w << ";\n"
        << "inline constexpr int kWindowIconHeight = " << icon.h << ";\n"
        << "// RGBA bytes, row after row.\n"
        << "inline constexpr unsigned char kWindowIconPixels[] = {";
    const auto* pixels = static_cast<const unsigned char*>(icon.pixels);
    for (int y = 0; y < icon.h; ++y) {
        // Rows may be padded, so the step is pitch while only w * 4 bytes are written.
        const unsigned char* row = pixels + static_cast<std::ptrdiff_t>(y) * icon.pitch;
        for (int x = 0; x < icon.w * 4; ++x) {
            // The cast prints a number instead of a character. Lines break every 16 bytes, or four
            // pixels, and at each new row.
            out << (x % 16 == 0 ? "\n   " : "") << ' ' << static_cast<int>(row[x]) << ',';
        }
    }
    out << "\n};\n\n}  // namespace nm\n";
    // A failed open leaves the stream in an error state that later output doesn't clear, so it
    // shows up here.
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s ICON.svg OUTPUT.h\n", argv[0]);
        return 2;
    }
    SDL_RWops* svg = SDL_RWFromFile(argv[1], "rb");
    SDL_Surface* drawn = svg ? IMG_LoadSVG_RW(svg) : nullptr;
    // The SVG loader leaves its source open, so it is closed here whether or not drawing worked.
    if (svg) SDL_RWclose(svg);
    // RGBA32 names the byte order in memory, whatever the machine's endianness. The conversion
    // returns a separate surface, so both need freeing.
    SDL_Surface* icon =
        drawn ? SDL_ConvertSurfaceFormat(drawn, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_FreeSurface(drawn);
    // A failed open, draw or conversion each arrives here as null.
    if (!icon) {
        std::fprintf(stderr, "%s: cannot draw %s: %s\n", argv[0], argv[1], SDL_GetError());
        return 1;
    }
    const bool written = writeHeader(*icon, argv[2]);
    SDL_FreeSurface(icon);
    if (!written) {
        std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[2]);
        return 1;
    }
    return 0;
}
