/*
 * Checks the edge cases of the engine's geometry helpers, the number sequence of its random
 * generator and the wording of its assertion log. The geometry tests are plain calculations on
 * values that can be followed by hand. The last two touch state shared by the whole program: the
 * random test seeds the generator before reading it, and the log test silences the console and
 * turns it on again.
 */
#include <gtest/gtest.h>

#include "engine/Geometry.h"
#include "engine/Log.h"
#include "engine/Random.h"

using engine::Rect;
using engine::Vec2;

TEST(Geometry, RectContainmentAndIntersectionIncludeEdges)
{
    Rect r(0, 0, 10, 5);
    EXPECT_TRUE(r.containsPoint({0, 0}));
    EXPECT_TRUE(r.containsPoint({10, 5}));
    EXPECT_FALSE(r.containsPoint({10.01f, 5}));
    EXPECT_TRUE(r.intersectsRect(Rect(10, 5, 3, 3)));  // touching corner
    EXPECT_FALSE(r.intersectsRect(Rect(10.5f, 0, 3, 3)));
}

TEST(Geometry, SegmentsCrossWhenTouchingButNeverWhenParallel)
{
    EXPECT_TRUE(engine::segmentsIntersect({0, 0}, {10, 10}, {0, 10}, {10, 0}));
    EXPECT_TRUE(engine::segmentsIntersect({0, 0}, {5, 5}, {5, 5}, {9, 0}));    // shared end
    // The first segment's line would pass through (5, 5), but the segment ends at (4, 4).
    EXPECT_FALSE(engine::segmentsIntersect({0, 0}, {4, 4}, {5, 5}, {9, 0}));
    EXPECT_FALSE(engine::segmentsIntersect({0, 0}, {10, 0}, {0, 0}, {5, 0}));  // collinear
    EXPECT_FALSE(engine::segmentsIntersect({0, 0}, {10, 0}, {0, 1}, {10, 1}));
}

TEST(Geometry, LineIntersectionGivesOriginForParallelLines)
{
    // The lines y = x and y = 4 - x meet at (2, 2), beyond the points given, so the inputs
    // describe endless lines, not segments.
    Vec2 p = engine::lineIntersectPoint({0, 0}, {1, 1}, {0, 4}, {1, 3});
    EXPECT_FLOAT_EQ(p.x, 2);
    EXPECT_FLOAT_EQ(p.y, 2);
    EXPECT_EQ(engine::lineIntersectPoint({0, 0}, {1, 0}, {0, 1}, {1, 1}), Vec2(0, 0));
}

TEST(Geometry, TransformsComposeAndInvert)
{
    // The step added last acts first: (1, 0) is scaled to (2, 0), turned to (0, 2), then moved to
    // (10, 22).
    auto t = engine::AffineTransform::identity().translated(10, 20).rotated(3.14159265f / 2).scaled(2, 2);
    Vec2 p = t.apply(Vec2(1, 0));
    EXPECT_NEAR(p.x, 10, 1e-4);
    EXPECT_NEAR(p.y, 22, 1e-4);
    Vec2 back = t.inverted().apply(p);
    EXPECT_NEAR(back.x, 1, 1e-4);
    EXPECT_NEAR(back.y, 0, 1e-4);
}

TEST(Random, MatchesThePosixSequence)
{
    // Values of glibc's srand48(1); lrand48() x3.
    engine::srand48(1);
    EXPECT_EQ(engine::lrand48(), 89400484L);
    EXPECT_EQ(engine::lrand48(), 976015093L);
    EXPECT_EQ(engine::lrand48(), 1792756325L);
}

TEST(Log, AssertionsAreReportedAndCaptured)
{
    engine::setLogToConsole(false);
    engine::LogCapture capture;
    engine::assertLog("bullet is null!");
    EXPECT_TRUE(engine::assertThat(true, "never shown"));
    EXPECT_EQ(capture.lines().size(), 1u);
    EXPECT_EQ(capture.lines()[0], "Assert failed: bullet is null!");
    engine::setLogToConsole(true);
}
