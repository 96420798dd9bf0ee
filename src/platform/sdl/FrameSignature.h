#pragma once

#include <cstdint>
#include <optional>

#include "platform/Math.h"

namespace nm {

class Engine;

// A fingerprint of everything a frame would draw, so that a still screen (the splash, a menu
// with nothing moving) is drawn once rather than sixty times a second. Made of what the
// renderers read: each shown widget's place, colours, sprite, fill, text and value, the button
// tints, the gamepad highlight and the banners. No fingerprint while the world view or a
// full-screen ad is up: those move by themselves, every frame.
class FrameSignature {
  public:
    static std::optional<std::uint64_t> of(Engine& engine, Vec2 screen);
};

}  // namespace nm
