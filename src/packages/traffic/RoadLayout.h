#pragma once

namespace nm {

// The lanes across the road, centred on x = 0, all running along z. On a two-way road the lanes
// left of the centre line (x < 0) carry the oncoming traffic.
struct RoadLayout {
    int laneCount = 4;
    float laneWidth = 3.6f;
    bool twoWay = false;

    float laneCenter(int lane) const { return (lane - (laneCount - 1) * 0.5f) * laneWidth; }
    float halfWidth() const { return laneCount * laneWidth * 0.5f; }
    bool isOncomingLane(int lane) const { return twoWay && laneCenter(lane) < 0.0f; }
    bool isOncomingSide(float x) const { return twoWay && x < 0.0f; }
    // The lane whose centre is nearest to x.
    int laneAt(float x) const;
    // The first lane of the player's own direction (the left-most one on a one-way road).
    int firstOwnLane() const;
};

}  // namespace nm
