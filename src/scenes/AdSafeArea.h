#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "scenes/PortraitLayout.h"

namespace nm {

class GameObject;

// Keeps its panel clear of an ad box, whatever the window's shape and density: of the small
// banner's band along the top, or of the medium rectangle in the bottom-right corner (beside the
// panel in a wide window, under it in a tall one). The panel stretches over its parent less the
// box; `fit`, laid out at its own size, shrinks to the room left (never grows).
class AdSafeArea : public Component {
  public:
    enum class Box { SmallBanner, Mrec };
    Box clearOf = Box::SmallBanner;
    GameObject* fit = nullptr;
    // Applied before `fit` is measured, so it may give `fit` a portrait size too.
    PortraitLayout portrait;

    static constexpr float kGap = 16.0f;

    // Adds the component to `panel`.
    static AdSafeArea& keepClear(GameObject& panel, Box box, GameObject* fit = nullptr);

    // For a screen of this size in pixels and this density.
    void layOut(Vec2 screen, float dpi);

  protected:
    void onEnable() override;
    void lateUpdate() override;

  private:
    void layOutForDevice();
};

}  // namespace nm
