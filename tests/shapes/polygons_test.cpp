/*
 * Checks how triangles, fans, strips and regular polygons are split into vertices, and in what
 * order. Single triangles, fans and filled polygons go out as quads with one corner repeated,
 * strips as real triangles, and outlines as line pairs. The order matters as much as the
 * positions, since it decides which way a triangle faces.
 */
#include "shapes/drawn.h"

using namespace zorvik::test;
using namespace testing;

TEST_F(Shapes, ATriangleIsAQuadWithACornerTwice)
{
    DrawTriangle({10, 10}, {20, 30}, {40, 5}, kInk);
    GlDraw draw = onlyDraw();
    EXPECT_EQ(draw.mode, GL_QUADS);
    EXPECT_THAT(pointsOf(draw), pointsNear({{10, 10}, {20, 30}, {20, 30}, {40, 5}}));

    DrawTriangleLines({10, 10}, {20, 30}, {40, 5}, kInk);
    draw = onlyDraw();
    EXPECT_EQ(draw.mode, GL_LINES);
    EXPECT_THAT(pointsOf(draw), pointsNear({{10, 10}, {20, 30}, {20, 30}, {40, 5}, {40, 5}, {10, 10}}));
}

TEST_F(Shapes, FansAndStripsKeepTheFirstTrianglesFacing)
{
    Vector2 points[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {-5, 5}};
    // Triangle i is sent as points 0, i, i + 1 and i + 1 again, so 5 points give 3 triangles and
    // 12 vertices.
    DrawTriangleFan(points, 5, kInk);
    EXPECT_THAT(onlyPoints(), pointsNear({{0, 0},
                                          {10, 0},
                                          {10, 10},
                                          {10, 10},
                                          {0, 0},
                                          {10, 10},
                                          {0, 10},
                                          {0, 10},
                                          {0, 0},
                                          {0, 10},
                                          {-5, 5},
                                          {-5, 5}}));
    // Every second triangle swaps its last two corners: points 2, 0, 1, then 3, 2, 1, then 4, 2,
    // 3. Without the swap, neighbours in the strip would face opposite ways.
    DrawTriangleStrip(points, 5, kInk);
    const GlDraw draw = onlyDraw();
    EXPECT_EQ(draw.mode, GL_TRIANGLES);
    EXPECT_THAT(pointsOf(draw),
                pointsNear({{10, 10}, {0, 0}, {10, 0}, {0, 10}, {10, 10}, {10, 0}, {-5, 5}, {10, 10}, {0, 10}}));
    DrawTriangleFan(points, 2, kInk);
    DrawTriangleStrip(points, 2, kInk);
    DrawTriangleFan(nullptr, 5, kInk);
    EXPECT_THAT(driver.takeDraws(), IsEmpty());
}

TEST_F(Shapes, APolygonStartsAlongY)
{
    // Each side is a quad of the centre, one corner twice and the next corner. The first corner
    // lies at +y, (100, 110), and the next at +x.
    DrawPoly({100, 100}, 4, 10, 0, kInk);
    std::vector<Vector2> points = onlyPoints();
    ASSERT_EQ(points.size(), 16u);
    EXPECT_THAT(
        slice(points, 0, 8),
        pointsNear({{100, 100}, {100, 110}, {100, 110}, {110, 100}, {100, 100}, {110, 100}, {110, 100}, {100, 90}}));

    DrawPolyLines({100, 100}, 4, 10, 0, kInk);
    EXPECT_THAT(
        onlyPoints(),
        pointsNear({{100, 110}, {110, 100}, {110, 100}, {100, 90}, {100, 90}, {90, 100}, {90, 100}, {100, 110}}));

    // Fewer than 3 sides are raised to 3, hence 3 * 4 = 12 vertices.
    DrawPoly({0, 0}, 2, 10, 0, kInk);
    EXPECT_EQ(onlyPoints().size(), 12u);
    DrawPoly({0, 0}, 100, 10, 0, kInk);
    EXPECT_EQ(onlyPoints().size(), 400u);

    // Turned, as zkRotatef() would turn it.
    DrawPoly({100, 100}, 4, 10, 90, kInk);
    // A quarter turn takes the first corner's offset (0, 10) to (-10, 0), which is (90, 100).
    EXPECT_THAT(slice(onlyPoints(), 0, 4), pointsNear({{100, 100}, {90, 100}, {90, 100}, {100, 110}}, 1e-3f));
}
