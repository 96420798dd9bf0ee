#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace nm {

class Image;

// Sizes a banner's background to the banner as the screen draws it: the banner's size is in
// density-independent units, one of which is dpi / 160 pixels.
class AdaptiveBannerBG : public Component {
  public:
    Vec2 BannerSize{320.0f, 50.0f};
    Image* RectBG = nullptr;

  protected:
    void start() override;
};

}  // namespace nm
