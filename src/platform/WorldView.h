#pragma once

#include <array>
#include <optional>
#include <vector>

#include "platform/Math.h"

namespace nm {

// What the driving layer shows of its world, for the renderer. World space is the road's: x
// across the road (right positive), y up, z along the road (forward positive), in metres.
// The engine empties it when a scene loads; the driving layer fills it (at the latest in its late
// calls) and keeps it up to date. Without a camera no world is drawn.

struct WorldCamera {
    Vec3 position{0.0f, 3.0f, -7.0f};
    // The rig's orbit: yaw turns the view right, pitch tilts it down, both in degrees.
    float yaw = 0.0f;
    float pitch = 8.0f;
    float fieldOfView = 50.0f;  // vertical, degrees
    float nearClip = 0.3f;
    // 1 or less draws no world at all (only the sky), as when panels cover the run.
    float farClip = 300.0f;
    // Per render layer; 0 means the far clip.
    std::array<float, 32> layerCullDistances{};

    // How far something on `layer` may be from the camera and still be drawn.
    float cullDistance(int layer) const;
};

// A piece of road from `startZ` to `startZ + length`, straight when `curvature` is 0. Curvature
// only bends what the camera shows (metres of sideways drift per metre, per metre), as it does
// in a pseudo-3D racer; positions stay in road space.
struct RoadStretch {
    float startZ = 0.0f;
    float length = 100.0f;
    float curvature = 0.0f;
    int laneCount = 4;
    float laneWidth = 3.6f;
    // A two-way road has a double centre line; its left half carries the oncoming traffic.
    bool twoWay = false;
};

// A car as a box standing on the road: `position` is the centre of its footprint.
struct WorldCar {
    Vec3 position;
    Vec3 size{1.9f, 1.5f, 4.4f};  // width, height, length
    Color color{0.85f, 0.1f, 0.1f, 1.0f};
    // Facing down the road (false) or towards the camera (true: oncoming traffic).
    bool facingCamera = false;
    bool brakeLights = false;
    // The tail lights' own colour; alpha 0 leaves the body's painted lights.
    Color tailLights{0.0f, 0.0f, 0.0f, 0.0f};
    // Nitro flames from the exhausts.
    bool flames = false;
    bool isPlayer = false;
    int layer = 0;
};

enum class GateKind { Checkpoint, Finish };

// An arch across the road at `z`; the finish also paints a chequered line.
struct WorldGate {
    float z = 0.0f;
    GateKind kind = GateKind::Checkpoint;
    int layer = 0;
};

enum class Scenery { Forest, SnowyCity, Desert };

struct WorldEnvironment {
    Scenery scenery = Scenery::Forest;
    Color skyTop{0.25f, 0.5f, 0.9f, 1.0f};
    Color skyHorizon{0.7f, 0.85f, 1.0f, 1.0f};
    // Tints everything lit by the sun (road, scenery, cars).
    Color sunColor{1.0f, 0.98f, 0.92f, 1.0f};
    Color fogColor{0.75f, 0.85f, 0.95f, 1.0f};
    // Fog starts at `fogStart` metres and hides everything from `fogEnd` on.
    float fogStart = 80.0f;
    float fogEnd = 320.0f;
    bool snow = false;
    // The render layer of the roadside scenery, for the cull distances.
    int sceneryLayer = 0;
};

struct WorldView {
    std::optional<WorldCamera> camera;
    WorldEnvironment environment;
    // Stretches in any order; with none, the camera sees a straight four-lane road.
    std::vector<RoadStretch> road;
    std::vector<WorldCar> cars;
    std::vector<WorldGate> gates;
    // Streaks rushing past the screen's edges, as during a boost.
    bool speedLines = false;

    void clear() { *this = WorldView{}; }
};

}  // namespace nm
