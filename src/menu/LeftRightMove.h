#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace nm {

// Sways a prop around the place it had at scene start, one sine per axis. A UI object sways
// its anchored position (x and y), since its rect, not its transform, places it on screen.
class LeftRightMove : public Component {
  public:
    float delta = 1.5f;
    float xSpeed = 0.0f;
    float Yspeed = 0.0f;
    float zSpeed = 0.0f;

  protected:
    void start() override;
    void fixedUpdate() override;

  private:
    Vec3 startPosition_;
};

}  // namespace nm
