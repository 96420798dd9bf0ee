#pragma once

#include <array>
#include <cstddef>

#include "platform/Math.h"

namespace nm {

enum class Key { Left, Right, Up, Down, A, D, W, S, Space, N, Escape, Count };

// What the player's hands are doing right now: keys held and the device's tilt. The window
// backend or the phone layer writes it before each frame; tests and the simulator set it by hand.
struct InputState {
    std::array<bool, static_cast<size_t>(Key::Count)> keys{};
    // Gravity as the device feels it, in g: x grows when the phone tilts to the right.
    Vec3 acceleration{0.0f, 0.0f, -1.0f};
    bool hasAccelerometer = false;

    bool key(Key k) const { return keys[static_cast<size_t>(k)]; }
    void setKey(Key k, bool down) { keys[static_cast<size_t>(k)] = down; }
    void releaseAll() { keys.fill(false); }

    // -1 left .. 1 right, from the arrow keys or A and D.
    float horizontal() const {
        return axis(key(Key::Left) || key(Key::A), key(Key::Right) || key(Key::D));
    }
    // -1 down .. 1 up, from the arrow keys or S and W.
    float vertical() const {
        return axis(key(Key::Down) || key(Key::S), key(Key::Up) || key(Key::W));
    }

  private:
    static float axis(bool negative, bool positive) {
        return (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
    }
};

}  // namespace nm
