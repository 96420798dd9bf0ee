/*
 * Checks the pure arithmetic behind drawing, with no window or renderer: the outline of a partly
 * filled image, the projection of road points to screen pixels, per-layer cull distances and the
 * rounding of sprite sizes. The fill test runs a table of cases through one point-by-point
 * comparison. The others build a camera or a size directly and compare against values that can be
 * worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "platform/sdl/FillGeometry.h"
#include "platform/sdl/RoadProjection.h"
#include "platform/sdl/SpriteCache.h"

namespace nm {
namespace {

struct FillCase {
    FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    // Corners in the unit square with y pointing up, in the exact order the shape must return
    // them.
    std::vector<Vec2> points;
};

void expectPoints(const std::vector<Vec2>& got, const std::vector<Vec2>& want, int row) {
    // The size check returns from this helper on a mismatch, so the loop can't index past the
    // shorter list; the calling test still goes on to its next case.
    ASSERT_EQ(got.size(), want.size()) << "case " << row;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].x, want[i].x, 1e-4f) << "case " << row << " point " << i;
        EXPECT_NEAR(got[i].y, want[i].y, 1e-4f) << "case " << row << " point " << i;
    }
}

TEST(FillGeometry, TheShownPartOfEachFill) {
    const FillCase cases[] = {
        {FillMethod::Horizontal, 0, true, 0.25f, {{0, 0}, {0.25f, 0}, {0.25f, 1}, {0, 1}}},
        {FillMethod::Horizontal, 1, true, 0.25f, {{0.75f, 0}, {1, 0}, {1, 1}, {0.75f, 1}}},
        {FillMethod::Vertical, 0, true, 0.5f, {{0, 0}, {1, 0}, {1, 0.5f}, {0, 0.5f}}},
        {FillMethod::Vertical, 1, true, 0.5f, {{0, 0.5f}, {1, 0.5f}, {1, 1}, {0, 1}}},
        // Radial fills: the centre, then the edge in sweep order.
        {FillMethod::Radial360, 0, true, 0.25f, {{0.5f, 0.5f}, {0.5f, 0}, {0, 0}, {0, 0.5f}}},
        {FillMethod::Radial360, 0, false, 0.25f, {{0.5f, 0.5f}, {0.5f, 0}, {1, 0}, {1, 0.5f}}},
        {FillMethod::Radial360,
         2,
         true,
         0.5f,
         {{0.5f, 0.5f}, {0.5f, 1}, {1, 1}, {1, 0}, {0.5f, 0}}},
        {FillMethod::Radial180, 0, true, 0.5f, {{0.5f, 0}, {0, 0}, {0, 1}, {0.5f, 1}}},
        {FillMethod::Radial90, 0, true, 0.5f, {{0, 0}, {0, 1}, {1, 1}}},
        {FillMethod::Radial90, 2, false, 1.0f, {{1, 1}, {0, 1}, {0, 0}, {1, 0}}},
    };
    int row = 0;
    for (const FillCase& c : cases) {
        const FillShape shape =
            FillGeometry::shape(ImageType::Filled, c.method, c.origin, c.clockwise, c.amount);
        // Only radial fills are fans, sharing their first point as the pivot; straight fills are
        // plain quads.
        EXPECT_EQ(shape.fan,
                  c.method != FillMethod::Horizontal && c.method != FillMethod::Vertical);
        expectPoints(shape.points, c.points, row++);
    }
    EXPECT_TRUE(FillGeometry::shape(ImageType::Filled, FillMethod::Radial360, 0, true, 0.0f)
                    .points.empty());
    // A Simple image ignores the fill amount: 0.1 still yields the whole square.
    expectPoints(
        FillGeometry::shape(ImageType::Simple, FillMethod::Radial360, 0, true, 0.1f).points,
        {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, row);
}

TEST(RoadProjection, DepthScalesAndTheClipsCull) {
    WorldCamera camera;
    camera.position = {0, 3, 0};
    camera.pitch = 0;
    camera.fieldOfView = 90;
    camera.farClip = 100;
    const RoadProjection flat(camera, {800, 600});
    // Half the 600 px height over tan(45°) gives 300.
    EXPECT_FLOAT_EQ(flat.focal(), 300.0f);
    EXPECT_FLOAT_EQ(flat.horizonY(), 300.0f);
    const auto p = flat.project(2, 0, 10);
    ASSERT_TRUE(p);
    // Scale is focal over depth, 300 / 10 = 30 px per metre, so x = 400 + 2 * 30 and y = 300 + 3 *
    // 30 for a camera 3 above the road.
    EXPECT_FLOAT_EQ(p->scale, 30.0f);
    EXPECT_FLOAT_EQ(p->x, 460.0f);
    EXPECT_FLOAT_EQ(p->y, 390.0f);
    EXPECT_FLOAT_EQ(flat.project(0, 0, 10, 1.5f)->x, 445.0f) << "the bend shifts the road";
    EXPECT_FALSE(flat.project(0, 0, 0.1f)) << "nearer than the near clip";
    EXPECT_FALSE(flat.project(0, 0, 101)) << "beyond the far clip";

    camera.pitch = 45;  // looking down raises the horizon
    camera.yaw = 45;    // turning right moves the world left
    const RoadProjection turned(camera, {800, 600});
    // Both angles shift by focal * tan(45°) = 300: the horizon goes from 300 to 0.
    EXPECT_FLOAT_EQ(turned.horizonY(), 0.0f);
    EXPECT_NEAR(turned.yawShift(), -300.0f, 1e-3f);
}

TEST(WorldCamera, CullDistancesFallBackToTheFarClip) {
    WorldCamera camera;
    camera.farClip = 300;
    camera.layerCullDistances[8] = 120;
    camera.layerCullDistances[9] = 900;
    EXPECT_FLOAT_EQ(camera.cullDistance(8), 120.0f);
    // A layer's distance can shorten the view but not extend it, so 900 is capped at 300.
    EXPECT_FLOAT_EQ(camera.cullDistance(9), 300.0f);
    EXPECT_FLOAT_EQ(camera.cullDistance(0), 300.0f);
    EXPECT_FLOAT_EQ(camera.cullDistance(40), 300.0f);
}

TEST(SpriteCache, SizesRoundToFourPercentSteps) {
    // Sizes below one pixel still give 1, never an empty texture.
    EXPECT_EQ(SpriteCache::step(0.3f), 1);
    std::set<int> steps;
    for (int size = 100; size <= 200; ++size) {
        const int s = SpriteCache::step(static_cast<float>(size));
        EXPECT_NEAR(s, size, size * 0.025f + 1.0f) << size;
        steps.insert(s);
    }
    // Doubling a size passes about 18 steps of 4 %: far fewer textures than sizes.
    EXPECT_LE(steps.size(), 19u);
    // ln 2 / ln 1.04 is about 17.7; the range allows for where the endpoints fall between steps.
    EXPECT_GE(steps.size(), 17u);
}

}  // namespace
}  // namespace nm
