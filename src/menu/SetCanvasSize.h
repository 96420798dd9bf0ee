#pragma once

#include "platform/Component.h"

namespace nm {

class CanvasScaler;

// Lays its canvas out for the screen it runs on, pixel for pixel.
class SetCanvasSize : public Component {
  public:
    CanvasScaler* CanvasScalar = nullptr;

  protected:
    void start() override;
};

}  // namespace nm
