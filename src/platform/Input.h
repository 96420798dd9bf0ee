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
    // A gamepad's share, 0 with none plugged in: steering -1 left .. 1 right, gas and brake 0..1.
    float padSteer = 0.0f;
    float padGas = 0.0f;
    float padBrake = 0.0f;
    // Set by the driving controls while they are on screen: a gamepad's stick and pad then
    // drive instead of moving the menu highlight.
    bool drivingControlsShown = false;
    // Gravity as the device feels it, in g: x grows when the phone tilts to the right.
    Vec3 acceleration{0.0f, 0.0f, -1.0f};
    bool hasAccelerometer = false;

    bool key(Key k) const { return keys[static_cast<size_t>(k)]; }
    void setKey(Key k, bool down) { keys[static_cast<size_t>(k)] = down; }
    void releaseAll() {
        keys.fill(false);
        padSteer = padGas = padBrake = 0.0f;
    }

    // What the driving controls read: the keys first, else the gamepad.
    float steer() const { return horizontal() != 0.0f ? horizontal() : padSteer; }
    bool gasHeld() const { return vertical() > 0.0f || padGas > 0.5f; }
    bool brakeHeld() const { return vertical() < 0.0f || key(Key::Space) || padBrake > 0.5f; }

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
