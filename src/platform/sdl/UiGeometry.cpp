/*
 * Finds an object's four screen corners by walking from its canvas root down to it, adding each
 * object's placement, scale and turn to one affine transform. The walk works in canvas units with
 * y up; only the last step multiplies by the canvas scale and flips y.
 */
#include "platform/sdl/UiGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "platform/GameObject.h"

namespace nm {
namespace {

// x' = a x + b y + tx, y' = c x + d y + ty
struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    Vec2 apply(Vec2 p) const { return {a * p.x + b * p.y + tx, c * p.x + d * p.y + ty}; }
    // Combines two transforms so that `inner` is applied first and this one after it; swapping
    // them would turn children about the wrong point.
    Affine then(const Affine& inner) const {
        return {a * inner.a + b * inner.c,        a * inner.b + b * inner.d,
                c * inner.a + d * inner.c,        c * inner.b + d * inner.d,
                a * inner.tx + b * inner.ty + tx, c * inner.tx + d * inner.ty + ty};
    }
};

}  // namespace

UiRect UiQuad::bounds() const {
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const Vec2& p : corners) {
        x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

// The corners run round the rect, so the top edge goes from index 3 to 2, not 2 to 3.
Vec2 UiQuad::at(float u, float v) const {
    const Vec2 bottom = lerp(corners[0], corners[1], u);
    const Vec2 top = lerp(corners[3], corners[2], u);
    return lerp(bottom, top, v);
}

std::optional<UiQuad> UiGeometry::quad(const GameObject& object, Vec2 screenSize) {
    const GameObject* root = RectLayout::canvasRoot(object);
    if (!root) return std::nullopt;
    // Collected from the object upwards and walked in reverse below, since a child is placed in
    // its parent's rect. For the root itself the chain is empty and the quad is the whole screen.
    std::vector<const GameObject*> chain;
    for (const GameObject* o = &object; o != root; o = o->parent()) chain.push_back(o);

    const float scale = RectLayout::canvasScale(object, screenSize);
    UiRect local{0.0f, 0.0f, screenSize.x / scale, screenSize.y / scale};
    Affine m;
    bool rotated = false;
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const GameObject& o = **it;
        const RectTransform& rt = *o.rectIfAny();
        const UiRect placed = RectLayout::place(local, rt);
        const Vec2 pivot{placed.x + placed.width * rt.pivot.x,
                         placed.y + placed.height * rt.pivot.y};
        const Vec3 s = o.transform().localScale;
        const float angle = o.transform().localEulerAngles.z * std::numbers::pi_v<float> / 180.0f;
        // Whole turns count as upright: 360 leaves 0, while 180 and -90 count as rotated.
        if (std::fmod(std::abs(o.transform().localEulerAngles.z), 360.0f) > 1e-3f) rotated = true;
        const float cs = std::cos(angle), sn = std::sin(angle);
        m = m.then({cs * s.x, -sn * s.y, sn * s.x, cs * s.y, pivot.x, pivot.y});
        // The next child is placed relative to this pivot: a 100 x 40 rect with a centred pivot
        // becomes {-50, -20, 100, 40}.
        local = {-placed.width * rt.pivot.x, -placed.height * rt.pivot.y, placed.width,
                 placed.height};
    }

    UiQuad q;
    const Vec2 unitCorners[4] = {{local.x, local.y},
                                 {local.x + local.width, local.y},
                                 {local.x + local.width, local.y + local.height},
                                 {local.x, local.y + local.height}};
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = m.apply(unitCorners[i]);
        q.corners[i] = {p.x * scale, screenSize.y - p.y * scale};
    }
    // The root of the determinant is the geometric mean of the two axis scales: local scales 4 and
    // 1 on a canvas scale of 1.5 give 3.
    q.pixelsPerUnit = scale * std::sqrt(std::abs(m.a * m.d - m.b * m.c));
    q.rotated = rotated;
    return q;
}

}  // namespace nm
