/*
 * Checks which contacts the collision functions count as hits, using plain calls with no fixture.
 * Points on the border of a rectangle or circle, and circles that just touch, are hits, while
 * points on a triangle's edge and rectangles that share only an edge are not. The rectangle tests
 * loop over tables whose rows hold the arguments and the expected answer.
 */
#include "support/records.h"

#include <zorvik/zorvik.h>

using namespace zorvik::test;
using namespace testing;

TEST(Collision, PointsOnTheBoundaryOfRectanglesAndCirclesAreInside)
{
    EXPECT_TRUE(CheckCollisionPointRec({10, 10}, {0, 0, 10, 10}));
    EXPECT_TRUE(CheckCollisionPointRec({0, 0}, {0, 0, 10, 10}));
    EXPECT_FALSE(CheckCollisionPointRec({10.01f, 5}, {0, 0, 10, 10}));
    EXPECT_TRUE(CheckCollisionPointCircle({3, 4}, {0, 0}, 5));
    EXPECT_FALSE(CheckCollisionPointCircle({3, 4.01f}, {0, 0}, 5));
    EXPECT_TRUE(CheckCollisionCircles({0, 0}, 1, {2, 0}, 1));
    EXPECT_FALSE(CheckCollisionCircles({0, 0}, 1, {2.01f, 0}, 1));
}

TEST(Collision, PointsOnATrianglesEdgeAreOutside)
{
    const Vector2 a{0, 0}, b{10, 0}, c{0, 10};
    EXPECT_FALSE(CheckCollisionPointTriangle({10, 0}, a, b, c));
    EXPECT_FALSE(CheckCollisionPointTriangle({5, 0}, a, b, c));
    EXPECT_TRUE(CheckCollisionPointTriangle({1, 1}, a, b, c));
    // The same triangle with its corners in the opposite order: the winding must not change the
    // answer.
    EXPECT_TRUE(CheckCollisionPointTriangle({1, 1}, a, c, b));
    EXPECT_FALSE(CheckCollisionPointTriangle({6, 6}, a, b, c));
    EXPECT_FALSE(CheckCollisionPointTriangle({1, 1}, a, b, {20, 0})); // No area.
}

TEST(Collision, RectanglesThatTouchDoNotOverlap)
{
    const struct {
        Rectangle a, b, overlap;
    } cases[] = {
        {{0, 0, 10, 10}, {10, 0, 5, 5}, {0, 0, 0, 0}},  {{0, 0, 10, 10}, {2, 3, 4, 4}, {2, 3, 4, 4}},
        {{2, 3, 4, 4}, {0, 0, 10, 10}, {2, 3, 4, 4}},   {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
        {{5, 5, 10, 10}, {0, 0, 10, 10}, {5, 5, 5, 5}}, {{0, 8, 10, 10}, {5, 0, 10, 10}, {5, 8, 5, 2}},
    };
    for (const auto& c : cases) {
        // The overlap's width doubles as the expected hit, so a row without overlap needs a width
        // of 0.
        EXPECT_EQ(CheckCollisionRecs(c.a, c.b), c.overlap.width > 0);
        EXPECT_THAT(GetCollisionRec(c.a, c.b), near(c.overlap)) << c.a.x << " " << c.b.x;
    }
}

TEST(Collision, ACircleMeetsARectangleAtWholePixels)
{
    // In the first row the distance from x 1 is 1.55, beyond half the width plus the radius, 1.5;
    // from 1.1 it would be 1.45, a hit. Near a corner the distance to that corner decides: (12,
    // 12) gives 4 + 4 = 8, within 3 * 3 = 9, but (12.5, 12.5) gives 12.5.
    const struct {
        Vector2 center;
        float radius;
        Rectangle rec;
        bool hit;
    } cases[] = {
        {{2.55f, 0.5f}, 1, {0.6f, 0, 1, 1}, false}, // The centre x 1.1 is taken as 1.
        {{12, 12}, 3, {0, 0, 10, 10}, true},        {{12.5f, 12.5f}, 3, {0, 0, 10, 10}, false},
        {{5, 14}, 4, {0, 0, 10, 10}, true},         {{5, 14.5f}, 4, {0, 0, 10, 10}, false},
        {{5, 5}, 0, {0, 0, 10, 10}, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CheckCollisionCircleRec(c.center, c.radius, c.rec), c.hit) << c.center.x << ", " << c.center.y;
}
