#include "anim/Spline2D.h"

#include <gtest/gtest.h>

namespace {

TEST(Spline2D, PassesThroughItsPointsAndClampsTheParameter) {
    Spline2D spline({{0, 0}, {100, 0}, {100, 100}});
    struct Case {
        float t;
        float x, y;
    } cases[] = {
        {0.0f, 0, 0}, {-3.0f, 0, 0}, {0.5f, 100, 0}, {2.0f, 100, 99.98f},
    };
    for (const Case& c : cases) {
        auto p = spline.sample(c.t);
        ASSERT_TRUE(p.has_value());
        EXPECT_NEAR(p->x, c.x, 0.05f) << c.t;
        EXPECT_NEAR(p->y, c.y, 0.05f) << c.t;
        EXPECT_EQ(p->z, 0.0f);
    }
}

TEST(Spline2D, SegmentCubicUsesTheNeighbours) {
    // Two points: both neighbours are the end points themselves, so the path is the straight line.
    Spline2D line({{0, 0}, {10, 20}});
    EXPECT_NEAR(line.sample(0.5f)->x, 5.0f, 1e-4f);
    EXPECT_NEAR(line.sample(0.5f)->y, 10.0f, 1e-4f);
    // Four points, the middle segment at m = 0.5: a0/8 + a1/4 + a2/2 + a3.
    Spline2D s({{0, 0}, {10, 0}, {20, 10}, {30, 10}});
    // i = 1: before (0,0) from (10,0) to (20,10) after (30,10)
    // a0 = after - to - before + from = (20, 0); a1 = before - from - a0 = (-30, 0); a2 = to - before = (20, 10)
    float x = 20 * 0.125f - 30 * 0.25f + 20 * 0.5f + 10;
    float y = 0 + 0 + 10 * 0.5f + 0;
    auto p = s.sample(0.5f);
    EXPECT_NEAR(p->x, x, 1e-4f);
    EXPECT_NEAR(p->y, y, 1e-4f);
}

TEST(Spline2D, FewerThanTwoPointsGiveNoPosition) {
    EXPECT_FALSE(Spline2D().sample(0.5f).has_value());
    EXPECT_FALSE(Spline2D({{3, 4}}).sample(0.5f).has_value());
}

}  // namespace
