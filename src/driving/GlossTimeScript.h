#pragma once

#include "platform/Component.h"

namespace nm {

class Material;

// Sweeps the gloss of a shared material on the real clock, so it keeps moving in a pause.
class GlossTimeScript : public Component {
  public:
    static constexpr float kSpeed = 0.02f;  // per real second
    static constexpr float kRestart = 0.95f;
    static constexpr float kEnd = 2.5f;

    Material* glossMaterial = nullptr;
    float glossTime = kRestart;

  protected:
    void update() override;
};

}  // namespace nm
