#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Math.h"

namespace nm {

enum class ImageType { Simple, Filled };

// How a filled image reveals itself as its fill amount grows.
enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

// A coloured rectangle, optionally drawn with a sprite and a material. A filled image shows
// only the part given by its fill amount.
class Image : public Component {
  public:
    Color color{1.0f, 1.0f, 1.0f, 1.0f};
    std::string sprite;
    std::string material;
    // Whether it takes pointer hits (and so blocks what lies under it).
    bool raycastTarget = true;
    bool preserveAspect = false;

    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    // Where the fill starts. Horizontal: 0 left, 1 right. Vertical: 0 bottom, 1 top. Radial90:
    // the corner 0 bottom-left, 1 top-left, 2 top-right, 3 bottom-right. Radial180 and
    // Radial360: the edge 0 bottom, 1 left, 2 top, 3 right.
    int fillOrigin = 0;
    bool fillClockwise = true;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; a NaN (a ratio over zero) keeps the current amount.
    void setFillAmount(float amount);

  private:
    float fillAmount_ = 1.0f;
};

}  // namespace nm
