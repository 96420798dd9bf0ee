/*
 * Measures and draws text with SDL_ttf, keeping opened faces, their white glyph textures and, for
 * software renderers, coloured copies of those. measure() and draw() share one path: face() finds
 * or opens the font, layout() decodes the text and breaks it into lines, and glyph() renders a
 * character on first use. The caches are bounded, so a face or glyph handed out earlier may be
 * gone after a later look-up. Textures are destroyed only after a flush of the pixel batch, whose
 * recorded steps may still read them.
 */
#include "platform/sdl/GlyphCache.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "platform/Debug.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/TintedCopy.h"
#include "platform/sdl/TriangleByTriangle.h"

namespace nm {
namespace {

// Bad input is replaced, not dropped: a byte that cannot start a sequence, or starts a cut-off or
// broken one, gives one U+FFFD, and decoding resumes at the very next byte.
std::u32string decodeUtf8(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const auto c = static_cast<unsigned char>(text[i]);
        // How many continuation bytes follow, read from the lead byte's high bits; -1 for a byte
        // that cannot lead.
        const int extra = c < 0x80           ? 0
                          : (c >> 5) == 0x6  ? 1
                          : (c >> 4) == 0xe  ? 2
                          : (c >> 3) == 0x1e ? 3
                                             : -1;
        // Keeps the loop below from reading past the end of the text.
        const bool truncated = extra > 0 && i + static_cast<size_t>(extra) >= text.size();
        if (extra < 0 || truncated) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        // The mask leaves the lead byte's payload bits. For C3 A9, 0xC3 & 0x1F is 3, and 3 << 6 |
        // 0x29 is 0xE9, an e with an acute accent.
        char32_t code = extra == 0 ? c : (c & (0x3f >> extra));
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) valid = false;
            code = (code << 6) | (next & 0x3f);
        }
        if (!valid) {
            out.push_back(U'\uFFFD');
            ++i;
            continue;
        }
        out.push_back(code);
        i += static_cast<size_t>(extra) + 1;
    }
    return out;
}

// The views point into `text`, which has to outlive them.
std::vector<std::u32string_view> splitLines(const std::u32string& text) {
    std::vector<std::u32string_view> lines;
    size_t start = 0;
    // Runs one step past the last character to emit the final line. An empty text thus gives one
    // empty line, and a trailing newline adds one.
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i == text.size() || text[i] == U'\n') {
            lines.emplace_back(text.data() + start, i - start);
            start = i + 1;
        }
    }
    return lines;
}

}  // namespace

GlyphCache::GlyphCache(SDL_Renderer* renderer, PixelTarget& pixels)
    : renderer_(renderer), pixels_(pixels) {
    SDL_RendererInfo info{};
    // Both flags are needed for the coloured copies; otherwise draw() tints the white glyph
    // through its colour and alpha mods.
    software_ = SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) &&
                (info.flags & SDL_RENDERER_TARGETTEXTURE);
    FontLocator::Files files = FontLocator::find();
    regular_ = std::move(files.regular);
    bold_ = std::move(files.bold);
    if (!regular_) Debug::error("No font found: text is not drawn");
    // From here bold_ is set whenever regular_ is, which face() relies on when it dereferences
    // either.
    if (!bold_) bold_ = regular_;
}

GlyphCache::~GlyphCache() {
    for (auto& [key, face] : faces_) release(face);
}

void GlyphCache::clearGlyphs(Face& face) {
    // A batch may still hold steps that read them.
    pixels_.flush();
    for (auto& [code, glyph] : face.glyphs) {
        if (glyph.texture) SDL_DestroyTexture(glyph.texture);
    }
    face.glyphs.clear();
    clearTinted(face);
}

void GlyphCache::clearTinted(Face& face) {
    pixels_.flush();
    for (auto& [key, texture] : face.tinted) {
        if (texture) SDL_DestroyTexture(texture);
    }
    face.tinted.clear();
}

SDL_Texture* GlyphCache::tinted(Face& face, char32_t code, const Glyph& g, SDL_Color color) {
    // Character in the low 32 bits, then a byte each for red, green, blue and alpha, so no two
    // pairs of character and colour collide: an opaque red "A" is 0xFF0000FF00000041.
    const uint64_t key = static_cast<uint64_t>(code) | static_cast<uint64_t>(color.r) << 32 |
                         static_cast<uint64_t>(color.g) << 40 |
                         static_cast<uint64_t>(color.b) << 48 |
                         static_cast<uint64_t>(color.a) << 56;
    // Whatever make() returns is kept, null included; draw() then falls back to the white glyph
    // without another attempt.
    auto [it, fresh] = face.tinted.try_emplace(key, nullptr);
    if (!fresh) return it->second;
    // A text of many colours starts the face's coloured glyphs afresh.
    if (face.tinted.size() > kMaxGlyphsPerFace) {
        clearTinted(face);
        // Clearing removed the entry just added and left `it` dangling, so the key is inserted
        // again.
        it = face.tinted.emplace(key, nullptr).first;
    }
    // The white glyph's coverage times the colour.
    it->second =
        TintedCopy::make(renderer_, g.texture, g.width, g.height, color, pixels_.lockable());
    return it->second;
}

void GlyphCache::release(Face& face) {
    clearGlyphs(face);
    if (face.font) TTF_CloseFont(face.font);
    // Cleared so that a second release cannot close the font twice.
    face.font = nullptr;
}

GlyphCache::Face* GlyphCache::face(int pixelSize, bool bold) {
    if (!regular_) return nullptr;
    // Clamped before the key is made, so sizes 2 and 4 share one face.
    const int size = std::clamp(pixelSize, 4, 512);
    const auto key = std::make_pair(size, bold);
    auto it = faces_.find(key);
    if (it == faces_.end()) {
        if (faces_.size() >= kMaxFaces) {
            // Evicts the face with the smallest lastUse, a counter value rather than a time. A
            // Face pointer from an earlier call may go stale here, so measure() and draw() call
            // face() once and use that pointer throughout.
            auto oldest = std::min_element(faces_.begin(), faces_.end(), [](auto& a, auto& b) {
                return a.second.lastUse < b.second.lastUse;
            });
            release(oldest->second);
            faces_.erase(oldest);
        }
        const std::filesystem::path& file = bold ? *bold_ : *regular_;
        TTF_Font* font = TTF_OpenFont(file.c_str(), size);
        if (!font) {
            Debug::error("Font " + file.string() + " not opened: " + TTF_GetError());
            // Without a regular file, later calls return null at the top, so the failure is logged
            // once and not retried for each text.
            regular_.reset();
            return nullptr;
        }
        Face made;
        made.font = font;
        made.lineSkip = TTF_FontLineSkip(font);
        it = faces_.emplace(key, std::move(made)).first;
    }
    // Set on hits and new faces alike, so the face just returned is the last in line for eviction.
    it->second.lastUse = ++clock_;
    return &it->second;
}

// Reaching the limit drops the face's whole set, which invalidates references returned earlier.
// lineWidth() and draw() finish with each glyph before asking for the next.
const GlyphCache::Glyph& GlyphCache::glyph(Face& face, char32_t code) {
    auto it = face.glyphs.find(code);
    if (it != face.glyphs.end()) return it->second;
    // A text of many different characters starts the face's cache afresh.
    if (face.glyphs.size() >= kMaxGlyphsPerFace) clearGlyphs(face);
    // Counts glyphs made, not glyphs drawn: FrameRenderer::warmUp() compares the count before and
    // after to limit the work of a frame.
    ++builds_;
    Glyph g;
    int minX = 0, maxX = 0, minY = 0, maxY = 0, advance = 0;
    if (TTF_GlyphMetrics32(face.font, static_cast<Uint32>(code), &minX, &maxX, &minY, &maxY,
                           &advance) == 0) {
        g.advance = advance;
    }
    // Rendered in white because colour mods and vertex colours multiply: white times the tint is
    // the tint itself. The entry is cached even if rendering fails, so it is not tried again.
    if (SDL_Surface* surface =
            TTF_RenderGlyph32_Blended(face.font, static_cast<Uint32>(code), {255, 255, 255, 255})) {
        g.texture = SDL_CreateTextureFromSurface(renderer_, surface);
        g.width = surface->w;
        g.height = surface->h;
        SDL_FreeSurface(surface);
        if (g.texture) SDL_SetTextureBlendMode(g.texture, SDL_BLENDMODE_BLEND);
    }
    return face.glyphs.emplace(code, g).first->second;
}

// Adds up advances and the kerning between neighbours just as draw() moves its pen; the two must
// agree, or centred and right-aligned lines shift. Measuring also renders the glyphs, since the
// advance comes from glyph().
float GlyphCache::lineWidth(Face& face, std::u32string_view line) {
    float width = 0.0f;
    char32_t previous = 0;
    for (char32_t code : line) {
        if (previous) {
            width += static_cast<float>(TTF_GetFontKerningSizeGlyphs32(
                face.font, static_cast<Uint32>(previous), static_cast<Uint32>(code)));
        }
        width += static_cast<float>(glyph(face, code).advance);
        previous = code;
    }
    return width;
}

// A wrapWidth of zero or less breaks only at newlines. Lines are returned as copies because the
// decoded text ends with this call.
std::vector<std::u32string> GlyphCache::layout(Face& face, std::string_view text, float wrapWidth) {
    const std::u32string decoded = decodeUtf8(text);
    std::vector<std::u32string> out;
    for (auto line : splitLines(decoded)) {
        if (wrapWidth > 0.0f) {
            wrapLine(face, line, wrapWidth, out);
        } else {
            out.emplace_back(line);
        }
    }
    return out;
}

// Greedy: as many words as fit on each line; the spaces at a break are dropped.
void GlyphCache::wrapLine(Face& face, std::u32string_view line, float wrapWidth,
                          std::vector<std::u32string>& out) {
    std::u32string current;
    size_t i = 0;
    while (i < line.size()) {
        // Without another space, find() gives npos and the word runs to the end of the line.
        const size_t end = std::min(line.find(U' ', i), line.size());
        const std::u32string_view word = line.substr(i, end - i);
        std::u32string joined =
            current.empty() ? std::u32string(word) : current + U' ' + std::u32string(word);
        // An empty word comes from a run of spaces. In "a  b" it adds its space to the line
        // without a width check, so inner runs survive; at the start of a line it adds nothing, so
        // leading spaces vanish.
        if (lineWidth(face, joined) <= wrapWidth || word.empty()) {
            current = std::move(joined);
        } else {
            if (!current.empty()) out.push_back(std::move(current));
            current.clear();
            // A word wider than the line on its own is cut between characters.
            for (char32_t code : word) {
                std::u32string longer = current + code;
                // A line takes at least one character however narrow wrapWidth is, so no empty
                // lines are made and the cut moves on. What remains of the word stays in
                // `current`, where the next word may join it.
                if (!current.empty() && lineWidth(face, longer) > wrapWidth) {
                    out.push_back(std::move(current));
                    longer = std::u32string(1, code);
                }
                current = std::move(longer);
            }
        }
        i = end + 1;
    }
    // Pushed even when empty, so a blank line in the text keeps its height.
    out.push_back(std::move(current));
}

// The height counts lines by the font's line skip, so an empty text is still one line high: zero
// wide and lineSkip tall.
Vec2 GlyphCache::measure(std::string_view text, int pixelSize, bool bold, float wrapWidth) {
    Face* f = face(pixelSize, bold);
    if (!f) return {};
    const auto lines = layout(*f, text, wrapWidth);
    float width = 0.0f;
    for (const auto& line : lines) width = std::max(width, lineWidth(*f, line));
    return {width, static_cast<float>(f->lineSkip * static_cast<int>(lines.size()))};
}

void GlyphCache::drawGlyph(const Glyph& g, SDL_Texture* coloured, float x, float y,
                           const PointMap* map, SDL_Color color) {
    SDL_Texture* texture = coloured ? coloured : g.texture;
    const float w = static_cast<float>(g.width), h = static_cast<float>(g.height);
    if (!map) {
        // Without a map the glyph is placed on whole pixels.
        pixels_.copy(texture, nullptr, static_cast<int>(std::round(x)),
                     static_cast<int>(std::round(y)));
        return;
    }
    const Vec2 corners[4] = {(*map)({x, y}), (*map)({x + w, y}), (*map)({x + w, y + h}),
                             (*map)({x, y + h})};
    // Only scaled and moved (a gate's label): a scaled copy, far cheaper than triangles for a
    // software renderer, and drawn with the rest of the frame's pixels.
    const bool upright = corners[0].y == corners[1].y && corners[0].x == corners[3].x &&
                         corners[1].x > corners[0].x && corners[3].y > corners[0].y;
    if (upright) {
        const SDL_FRect dst{corners[0].x, corners[0].y, corners[1].x - corners[0].x,
                            corners[3].y - corners[0].y};
        int width = 0, height = 0;
        SDL_GetRendererOutputSize(renderer_, &width, &height);
        pixels_.copy(texture, dst, {static_cast<float>(width), static_cast<float>(height)});
        return;
    }
    // Turned: the coloured glyph mapped onto its corners, with the rest of the frame's pixels.
    const auto placed = PixelBands::placing(corners[0], corners[1] - corners[0],
                                            corners[3] - corners[0], g.width, g.height);
    if (!placed) return;
    if (coloured && pixels_.copyMapped(coloured, corners, 4, *placed, 255)) return;
    // Reached without a coloured copy or when copyMapped() declines. It uses the white texture, as
    // the vertices bring the tint; a coloured one would be tinted twice.
    const SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Geometry takes its tint from the vertices, not from the texture's colour mod.
    SDL_Vertex vertices[4];
    for (int k = 0; k < 4; ++k) vertices[k] = {{corners[k].x, corners[k].y}, color, uv[k]};
    // Two triangles sharing the diagonal from corner 0 to corner 2.
    const int indices[6] = {0, 1, 2, 0, 2, 3};
    TriangleByTriangle::draw(pixels_.direct(), g.texture, vertices, indices);
}

void GlyphCache::draw(std::string_view text, int pixelSize, bool bold, Vec2 origin, float width,
                      TextAlign align, Color color, float wrapWidth, const PointMap* map) {
    Face* f = face(pixelSize, bold);
    if (!f || color.a <= 0.0f) return;
    const auto toByte = [](float v) {
        // Clamped first, as converting a float outside the byte's range is undefined; the fraction
        // is cut off, so 0.5 gives 127.
        return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f);
    };
    const SDL_Color tint{toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
    float y = origin.y;
    for (const auto& line : layout(*f, text, wrapWidth)) {
        const float w = lineWidth(*f, line);
        float x = origin.x;
        // A line wider than the box overhangs: 120 in a width of 100 starts 10 left of the origin
        // when centred and 20 left when right-aligned.
        if (align == TextAlign::Center) x += (width - w) * 0.5f;
        if (align == TextAlign::Right) x += width - w;
        char32_t previous = 0;
        for (char32_t code : line) {
            if (previous) {
                x += static_cast<float>(TTF_GetFontKerningSizeGlyphs32(
                    f->font, static_cast<Uint32>(previous), static_cast<Uint32>(code)));
            }
            const Glyph& g = glyph(*f, code);
            if (g.texture) {
                SDL_Texture* coloured = software_ ? tinted(*f, code, g, tint) : nullptr;
                if (!coloured) {
                    // The mods stay on the texture, which other texts of this face share, so they
                    // are set anew before each use.
                    SDL_SetTextureColorMod(g.texture, tint.r, tint.g, tint.b);
                    SDL_SetTextureAlphaMod(g.texture, tint.a);
                }
                drawGlyph(g, coloured, x, y, map, tint);
            }
            // The pen moves on even when there is no texture to draw, which keeps the line in step
            // with lineWidth().
            x += static_cast<float>(g.advance);
            previous = code;
        }
        y += static_cast<float>(f->lineSkip);
    }
}

}  // namespace nm
