#pragma once

#include <SDL.h>

#include <cstdint>
#include <optional>
#include <unordered_map>

#include "platform/Math.h"

namespace nm {

class Engine;
class GameObject;
class GlyphCache;
struct UiQuad;
struct UiRect;

// What changed on screen since the frame last drawn, so that a renderer which keeps its pixels
// between frames (a software one) redraws only that part: a menu whose one moving thing is a
// bobbing arrow costs the arrow's box, not the whole screen. Each widget drawn is fingerprinted
// from what the renderers read (place, colours, sprite, fill, text, value, button tint, what is
// drawn just before it); the part to redraw covers where every widget that changed, came or went
// was drawn before and is drawn now. The gamepad highlight and the banners count as widgets.
// The world view and a full-screen ad move by themselves and are always drawn whole.
class ScreenChanges {
  public:
    enum class Kind { Nothing, Part, Whole };
    struct Redraw {
        Kind kind = Kind::Whole;
        SDL_Rect part{};  // in screen pixels, for Kind::Part
    };

    // Compares the frame about to be drawn with the last one and keeps it as the new last one.
    // With `partial` false the answer is Nothing or Whole.
    Redraw update(Engine& engine, Vec2 screen, GlyphCache& glyphs, bool partial);
    // The next frame is drawn whole: the picture on screen is no longer the last frame's.
    void forget();

    // A part larger than this share of the screen is drawn whole: clipping would save little.
    static constexpr float kLargestPart = 0.5f;

  private:
    struct Drawn {
        std::uint64_t fingerprint = 0;
        SDL_Rect extent{};
        std::uint64_t frame = 0;
    };
    void track(const void* key, std::uint64_t fingerprint, const SDL_Rect& extent);
    void track(const void* key, std::uint64_t fingerprint, const GameObject& object,
               const UiQuad& quad, const std::optional<UiRect>& clip, GlyphCache& glyphs);
    void add(const SDL_Rect& rect);

    std::unordered_map<const void*, Drawn> drawn_;
    std::uint64_t frame_ = 0;
    bool valid_ = false;
    Vec2 screen_{};
    // What the frame must redraw so far; empty while nothing changed.
    SDL_Rect changed_{};
};

}  // namespace nm
