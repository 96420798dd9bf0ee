#pragma once

#include "platform/Component.h"

namespace nm {

class Image;
struct RectTransform;

// Keeps an icon on the moving edge of a fill image (the car on the progress strip).
class ProgressFollowIcon : public Component {
  public:
    const Image* fillAmountImage = nullptr;
    RectTransform* edgeRect = nullptr;
    float fillAmount = 0.0f;

  protected:
    void update() override;
};

}  // namespace nm
