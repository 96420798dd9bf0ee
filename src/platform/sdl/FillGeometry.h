#pragma once

#include <vector>

#include "platform/Math.h"
#include "platform/ui/Image.h"

namespace nm {

// The part of an image its fill shows, in the unit square (0,0 bottom-left, 1,1 top-right): a
// rectangle as four corners, or for a radial fill a fan whose first point is its centre and whose
// other points run along the square's edge in sweep order. An empty fill has no points.
struct FillShape {
    bool fan = false;
    std::vector<Vec2> points;
};

class FillGeometry {
  public:
    static FillShape shape(const Image& image);
    static FillShape shape(ImageType type, FillMethod method, int origin, bool clockwise,
                           float amount);
};

}  // namespace nm
