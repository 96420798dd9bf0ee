/*
 * Paints anti-aliased shapes into a byte buffer of straight-alpha RGBA. A shape method supplies a
 * bounding box and a signed distance function; fillShape samples that distance at pixel centres,
 * turns it into coverage and passes it to blend, which composites over what is there. Rectangles
 * are rounded ones with no radius, and a gradient is a stack of one-pixel rectangles. Later shapes
 * lie over earlier ones, so the order of calls matters.
 */
#include "platform/sdl/PixelCanvas.h"

#include <algorithm>
#include <cmath>

namespace nm {
namespace {

// Rounds to the nearest byte, so a byte read as p / 255 and written back unchanged keeps its
// value; 0.5 becomes 127.5 and then 128.
uint8_t toByte(float v) {
    return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

}  // namespace

// Sizes below 1 become 1, so the buffer holds at least one pixel. Its length is worked out from
// the clamped members, which must stay declared before pixels_. Zero bytes make the canvas start
// as transparent black.
PixelCanvas::PixelCanvas(int width, int height)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      pixels_(static_cast<size_t>(width_) * height_ * 4, 0) {}

Color PixelCanvas::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return {0.0f, 0.0f, 0.0f, 0.0f};
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

// Source-over for straight alpha: colours are weighted by alpha, then divided by the resulting
// alpha. White at 0.5 over black at about 0.5 gives alpha 0.75 and channels of 0.5 / 0.75, about
// 0.67. Zero alpha returns early, which also keeps that division away from zero.
void PixelCanvas::blend(int x, int y, Color color, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const float a = std::clamp(color.a * coverage, 0.0f, 1.0f);
    if (a <= 0.0f) return;
    uint8_t* p = &pixels_[(static_cast<size_t>(y) * width_ + x) * 4];
    const float dstA = p[3] / 255.0f;
    const float outA = a + dstA * (1.0f - a);
    auto channel = [&](int i, float src) {
        const float dst = p[i] / 255.0f;
        return outA > 0.0f ? (src * a + dst * dstA * (1.0f - a)) / outA : 0.0f;
    };
    p[0] = toByte(channel(0, color.r));
    p[1] = toByte(channel(1, color.g));
    p[2] = toByte(channel(2, color.b));
    p[3] = toByte(outA);
}

// `distance(px, py)` is the signed distance in pixels from the shape's edge (negative inside);
// a pixel is covered by how far its centre lies inside, over one pixel of edge.
template <class Distance>
void PixelCanvas::fillShape(float x0, float y0, float x1, float y1, Color color,
                            Distance distance) {
    // The box gets a pixel of margin for soft edges and is clamped to the canvas; a shape wholly
    // outside leaves an empty loop.
    const int left = std::max(0, static_cast<int>(std::floor(x0)) - 1);
    const int top = std::max(0, static_cast<int>(std::floor(y0)) - 1);
    const int right = std::min(width_ - 1, static_cast<int>(std::ceil(x1)) + 1);
    const int bottom = std::min(height_ - 1, static_cast<int>(std::ceil(y1)) + 1);
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x) {
            const float d = distance(x + 0.5f, y + 0.5f);
            // An edge through the pixel's centre gives 0.5. With a left edge at 2.25, pixel 2 has
            // its centre at 2.5, so d is -0.25 and coverage 0.75.
            const float coverage = std::clamp(0.5f - d, 0.0f, 1.0f);
            if (coverage > 0.0f) blend(x, y, color, coverage);
        }
    }
}

void PixelCanvas::fillRect(float x, float y, float w, float h, Color color) {
    fillRoundedRect(x, y, w, h, 0.0f, color);
}

void PixelCanvas::fillRoundedRect(float x, float y, float w, float h, float radius, Color color) {
    const float r = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
    const float cx = x + w * 0.5f;
    const float cy = y + h * 0.5f;
    // Half sizes of the inner box left when the radius is taken off each side. For 20 x 10 with
    // radius 3 they are 7 and 2; a point 11 right of the centre has qx 4, hence distance 4 - 3 = 1
    // outside the edge.
    const float hx = w * 0.5f - r;
    const float hy = h * 0.5f - r;
    fillShape(x, y, x + w, y + h, color, [=](float px, float py) {
        const float qx = std::abs(px - cx) - hx;
        const float qy = std::abs(py - cy) - hy;
        const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
        return outside + std::min(std::max(qx, qy), 0.0f) - r;
    });
}

void PixelCanvas::fillEllipse(float cx, float cy, float rx, float ry, Color color) {
    if (rx <= 0.0f || ry <= 0.0f) return;
    const float scale = std::min(rx, ry);
    fillShape(cx - rx, cy - ry, cx + rx, cy + ry, color, [=](float px, float py) {
        const float nx = (px - cx) / rx;
        const float ny = (py - cy) / ry;
        // Exact for a circle, approximate otherwise: scaling by the shorter radius understates
        // distances along the longer axis, so the edge is softer there.
        return (std::sqrt(nx * nx + ny * ny) - 1.0f) * scale;
    });
}

void PixelCanvas::fillPolygon(const std::vector<Vec2>& points, Color color) {
    if (points.size() < 3) return;
    float x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
    double area = 0.0;
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec2 a = points[i];
        const Vec2 b = points[(i + 1) % points.size()];
        area += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
        x0 = std::min(x0, a.x), x1 = std::max(x1, a.x);
        y0 = std::min(y0, a.y), y1 = std::max(y1, a.y);
    }
    // The sign of the shoelace sum tells the winding; multiplying by it makes distances positive
    // outside for either order of points.
    const float winding = area >= 0.0 ? 1.0f : -1.0f;
    fillShape(x0, y0, x1, y1, color, [&](float px, float py) {
        // Inside a convex polygon the distance is the largest of the distances to its edges.
        float d = -1e9f;
        for (size_t i = 0; i < points.size(); ++i) {
            const Vec2 a = points[i];
            const Vec2 b = points[(i + 1) % points.size()];
            const float ex = b.x - a.x, ey = b.y - a.y;
            const float len = std::hypot(ex, ey);
            // Repeated points make an edge without length, which has no direction and would divide
            // by zero.
            if (len <= 0.0f) continue;
            d = std::max(d, winding * ((px - a.x) * ey - (py - a.y) * ex) / len);
        }
        return d;
    });
}

void PixelCanvas::fillGradient(float x, float y, float w, float h, Color top, Color bottom) {
    const int rows = static_cast<int>(std::ceil(h));
    for (int i = 0; i < rows; ++i) {
        // Five rows get t = 0, 0.25, 0.5, 0.75 and 1; a single row takes the top colour, avoiding
        // a division by zero.
        const float t = rows > 1 ? static_cast<float>(i) / (rows - 1) : 0.0f;
        const Color c{lerp(top.r, bottom.r, t), lerp(top.g, bottom.g, t), lerp(top.b, bottom.b, t),
                      lerp(top.a, bottom.a, t)};
        fillRect(x, y + i, w, 1.0f, c);
    }
}

}  // namespace nm
