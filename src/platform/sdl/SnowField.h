#pragma once

#include <SDL.h>

#include <vector>

#include "platform/Math.h"
#include "platform/sdl/PixelTarget.h"

namespace nm {

// Snowflakes falling over the whole screen, in screen fractions so a resize keeps the look.
// Moves in game time: a paused run's snow hangs still.
class SnowField {
  public:
    explicit SnowField(int count = 240);

    void update(double seconds);
    void draw(SDL_Renderer* renderer, PixelTarget& pixels, Vec2 screen) const;

    struct Flake {
        float x = 0.0f;      // 0..1 across
        float y = 0.0f;      // 0..1 down
        float speed = 0.0f;  // screen heights per second
        float size = 0.0f;   // in thousandths of the screen height
        float phase = 0.0f;  // sway
    };
    const std::vector<Flake>& flakes() const { return flakes_; }

  private:
    std::vector<Flake> flakes_;
    double time_ = 0.0;
};

}  // namespace nm
