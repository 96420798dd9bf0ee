#pragma once

#include <cstdint>
#include <vector>

#include "platform/Math.h"

namespace nm {

// An RGBA image drawn in code, with smooth (anti-aliased) edges. The sprites of the game are
// painted here once and then turned into textures. Coordinates are pixels, y down.
class PixelCanvas {
  public:
    PixelCanvas(int width, int height);

    int width() const { return width_; }
    int height() const { return height_; }
    // Straight alpha, bytes R, G, B, A per pixel, rows top to bottom.
    const std::vector<uint8_t>& pixels() const { return pixels_; }
    Color at(int x, int y) const;

    void fillRect(float x, float y, float w, float h, Color color);
    void fillRoundedRect(float x, float y, float w, float h, float radius, Color color);
    void fillEllipse(float cx, float cy, float rx, float ry, Color color);
    // A convex polygon, points in either winding.
    void fillPolygon(const std::vector<Vec2>& points, Color color);
    // A rectangle fading from `top` to `bottom`.
    void fillGradient(float x, float y, float w, float h, Color top, Color bottom);

  private:
    // Blends `color` into a pixel with the given coverage (0..1).
    void blend(int x, int y, Color color, float coverage);
    template <class Distance>
    void fillShape(float x0, float y0, float x1, float y1, Color color, Distance distance);

    int width_;
    int height_;
    std::vector<uint8_t> pixels_;
};

}  // namespace nm
