#pragma once

#include "platform/Component.h"

namespace nm {

struct RectTransform;

// A checkpoint's marker on the progress strip, at the checkpoint's share of the way.
class CheckPointFlag : public Component {
  public:
    // The marker's rect; its own object's when not set.
    RectTransform* edgeRect = nullptr;

    // Both horizontal anchors at `share` of the strip, the vertical ones kept.
    void SetFlagPostion(float share);
};

// Sets both horizontal anchors of `rect` to `share` and centres it there.
void pinToShare(RectTransform& rect, float share);

}  // namespace nm
