#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/Math.h"
#include "platform/sdl/PixelTarget.h"
#include "platform/ui/Text.h"

namespace nm {

// Draws text with the system font, one cached texture per glyph and size, so labels that change
// every frame (timers, speed) cost no font rendering once their digits have been seen. Lines
// break at '\n' and, given a wrap width, at spaces so that each fits (a word wider than the width
// breaks between characters); bytes that are not UTF-8 show as U+FFFD.
class GlyphCache {
  public:
    // Draws through `pixels`, which outlives it.
    GlyphCache(SDL_Renderer* renderer, PixelTarget& pixels);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // False when no font could be found or opened; text is then skipped.
    bool ready() const { return regular_.has_value(); }

    // Where a point of the block's own frame (pixels, x right and y down from its top-left) lands
    // on the screen; for text drawn rotated or skewed with its rect.
    using PointMap = std::function<Vec2(Vec2)>;

    // The size in pixels of the block of lines; `wrapWidth` 0 wraps nothing.
    Vec2 measure(std::string_view text, int pixelSize, bool bold, float wrapWidth = 0.0f);
    // Draws the block with its top-left corner at `origin`, each line aligned inside `width`.
    void draw(std::string_view text, int pixelSize, bool bold, Vec2 origin, float width,
              TextAlign align, Color color, float wrapWidth = 0.0f, const PointMap* map = nullptr);
    // How many glyph textures have been made so far.
    uint64_t builds() const { return builds_; }

  private:
    struct Glyph {
        SDL_Texture* texture = nullptr;
        int width = 0;
        int height = 0;
        int advance = 0;
    };
    struct Face {
        TTF_Font* font = nullptr;
        int lineSkip = 0;
        uint64_t lastUse = 0;
        std::unordered_map<char32_t, Glyph> glyphs;
        // Glyphs with a text's colour made into them, by code and colour (software renderers).
        std::unordered_map<uint64_t, SDL_Texture*> tinted;
    };

    Face* face(int pixelSize, bool bold);
    const Glyph& glyph(Face& face, char32_t code);
    float lineWidth(Face& face, std::u32string_view line);
    std::vector<std::u32string> layout(Face& face, std::string_view text, float wrapWidth);
    void wrapLine(Face& face, std::u32string_view line, float wrapWidth,
                  std::vector<std::u32string>& out);
    // `coloured`: the glyph already in its colour, or null to draw the white one tinted.
    void drawGlyph(const Glyph& g, SDL_Texture* coloured, float x, float y, const PointMap* map,
                   SDL_Color color);
    // The glyph in `color`: a software renderer blends a coloured glyph several times faster
    // than it tints a white one as it blends. Null when it could not be made.
    SDL_Texture* tinted(Face& face, char32_t code, const Glyph& g, SDL_Color color);
    void clearGlyphs(Face& face);
    void clearTinted(Face& face);
    void release(Face& face);

    static constexpr size_t kMaxFaces = 64;
    static constexpr size_t kMaxGlyphsPerFace = 512;

    SDL_Renderer* renderer_;
    PixelTarget& pixels_;
    bool software_ = false;
    std::optional<std::filesystem::path> regular_;
    std::optional<std::filesystem::path> bold_;
    std::map<std::pair<int, bool>, Face> faces_;
    uint64_t clock_ = 0;
    uint64_t builds_ = 0;
};

}  // namespace nm
