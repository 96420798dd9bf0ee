#pragma once

#include "platform/Component.h"
#include "platform/Math.h"

namespace nm {

class GameObject;
class Scrollbar;

// Scrolls a content rect inside a viewport rect. A normalized position of 0 shows the
// content's left (bottom) edge, 1 its right (top) edge; content no larger than the viewport
// does not move. Linked scrollbars drive the position each frame (late calls) and are given
// the visible share as their handle size.
class ScrollRect : public Component {
  public:
    GameObject* content = nullptr;
    GameObject* viewport = nullptr;  // its own object when unset
    bool horizontal = true;
    bool vertical = true;
    Scrollbar* horizontalScrollbar = nullptr;
    Scrollbar* verticalScrollbar = nullptr;

    // {0, 0} without content or room to scroll.
    Vec2 normalizedPosition() const;
    void setHorizontalNormalizedPosition(float position);
    void setVerticalNormalizedPosition(float position);

  protected:
    void lateUpdate() override;

  private:
    struct Extent {
        float hidden = 0.0f;   // pixels of content outside the viewport along the axis
        float offset = 0.0f;   // pixels the content's start edge lies before the viewport's
        float visible = 1.0f;  // the viewport's share of the content
        float unitsPerPixel = 1.0f;
    };
    bool measure(int axis, Extent& extent) const;
    void scrollTo(int axis, float position);
};

}  // namespace nm
