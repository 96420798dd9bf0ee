#pragma once

#include <optional>

#include "platform/Math.h"
#include "platform/WorldView.h"

namespace nm {

// The pseudo-3D camera: road-space points to screen pixels. Depth is measured along the road;
// pitch raises or lowers the horizon and yaw pans the view sideways, as a racer's rig orbit does
// on a flat road.
class RoadProjection {
  public:
    struct Point {
        float x = 0.0f;
        float y = 0.0f;
        float scale = 0.0f;  // pixels per metre at that depth
        float depth = 0.0f;
    };

    RoadProjection(const WorldCamera& camera, Vec2 screen);

    float focal() const { return focal_; }
    float horizonY() const { return horizonY_; }
    float yawShift() const { return yawShift_; }
    const WorldCamera& camera() const { return camera_; }

    // `bend` is the road centre's sideways drift at that depth (curves). Nothing for points
    // nearer than the near clip or farther than the far clip.
    std::optional<Point> project(float x, float y, float z, float bend = 0.0f) const;

  private:
    WorldCamera camera_;
    Vec2 screen_;
    float focal_;
    float horizonY_;
    float yawShift_;
};

}  // namespace nm
