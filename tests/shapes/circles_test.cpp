/*
 * Checks the points that circles, sectors, ellipses and rings put into the batch, along with their
 * outlines. Angles are in degrees, start at +y and grow towards +x, so 0 is (0, r) and 90 is (r,
 * 0). Several tests draw the same figure in two ways and compare the two halves of the recorded
 * points, which ties the shapes to one another without long lists of numbers. A segment count of 0
 * asks for the automatic one.
 */
#include "shapes/drawn.h"

using namespace zorvik::test;
using namespace testing;

namespace {

/// The arc steps of a full turn, as the outline of a whole circle shows them.
size_t automaticSegments(float radius, int startAngle, int endAngle, RecordingGl& driver)
{
    DrawCircleSectorLines({0, 0}, radius, startAngle, endAngle, 0, kInk);
    const std::vector<GlDraw> draws = driver.takeDraws();
    const bool caps = (endAngle - startAngle) % 360 != 0;
    // Each arc step is a line of 2 vertices, and a partial sector adds 4 for its two radii: 12
    // vertices mean (12 - 4) / 2 = 4 steps. Without any draw there is no first element to look at,
    // hence the check.
    return draws.empty() ? 0 : (draws[0].positions.size() - (caps ? 4 : 0)) / 2;
}

} // namespace

TEST_F(Shapes, ASectorFansTwoStepsToAQuad)
{
    // Four steps of 22.5 degrees make two quads, each of the centre and three arc points. The
    // middle point of the first is at 10 * sin 22.5 = 3.83 across.
    DrawCircleSector({100, 100}, 10, 0, 90, 4, kInk);
    GlDraw draw = onlyDraw();
    EXPECT_EQ(draw.mode, GL_QUADS);
    EXPECT_THAT(pointsOf(draw), pointsNear({{100, 100},
                                            {100, 110},
                                            {103.82684f, 109.23879f},
                                            {107.07107f, 107.07107f},
                                            {100, 100},
                                            {107.07107f, 107.07107f},
                                            {109.23879f, 103.82684f},
                                            {110, 100}}));

    DrawCircleSector({100, 100}, 10, 90, 0, 5, kInk); // The angles come in either order.
    const std::vector<Vector2> points = onlyPoints();
    ASSERT_EQ(points.size(), 12u);
    // Five steps leave one over after two quads. It becomes a quad that repeats the centre, here
    // from 72 to 90 degrees, so the mode needn't change.
    EXPECT_THAT(slice(points, 8, 4), pointsNear({{100, 100}, {109.51057f, 103.09017f}, {110, 100}, {100, 100}}));
}

TEST_F(Shapes, TheSegmentCountFollowsTheRadius)
{
    // A partial arc gets its share of the full turn's count, cut to a whole number: 100 * 10 / 360
    // gives 2 at radius 1000. At radius 10 the share is 10 * 10 / 360, which is cut to 0, and 4 is
    // used. The two smallest radii end at 4 as well.
    const struct {
        float radius;
        int start, end;
        size_t segments;
    } cases[] = {
        {0.5f, 0, 360, 2},   {1, 0, 360, 3}, {2, 0, 360, 5},   {10, 0, 360, 10},   {100, 0, 360, 32},
        {1000, 0, 360, 100}, {10, 0, 10, 4}, {1000, 0, 10, 2}, {0.25f, 0, 360, 4}, {0.1f, 0, 360, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(automaticSegments(c.radius, c.start, c.end, driver), c.segments) << c.radius << " " << c.end;
    // A negative radius is drawn at 0.1.
    DrawCircleSector({0, 0}, -5, 0, 360, 0, kInk);
    const std::vector<Vector2> points = onlyPoints();
    EXPECT_EQ(points.size(), 8u);
    EXPECT_THAT(points[1], near(Vector2{0, 0.1f}));
}

TEST_F(Shapes, ASectorOutlineHasItsRadiiUnlessItIsWhole)
{
    DrawCircleSectorLines({100, 100}, 10, 0, 90, 4, kInk);
    const std::vector<Vector2> points = onlyPoints();
    // Two vertices for the first radius, 4 * 2 for the arc and two for the last radius.
    ASSERT_EQ(points.size(), 12u);
    EXPECT_THAT(slice(points, 0, 2), pointsNear({{100, 100}, {100, 110}}));
    EXPECT_THAT(slice(points, 2, 2), pointsNear({{100, 110}, {103.82684f, 109.23879f}}));
    EXPECT_THAT(slice(points, 10, 2), pointsNear({{100, 100}, {110, 100}}));
    EXPECT_EQ(automaticSegments(10, 0, 360, driver), 10u);
    // The 3 segments asked for give way to the automatic count: 10 * 90 / 360 = 2.5, cut to 2, so
    // the outline has 2 * 2 + 4 vertices. The reversed angles are accepted here too.
    DrawCircleSectorLines({100, 100}, 10, 90, 0, 3, kInk);
    EXPECT_EQ(onlyPoints().size(), 2u * 2 + 4);
}

TEST_F(Shapes, WholeCirclesTake36Steps)
{
    DrawCircle(100, 100, 10, kInk);
    DrawCircleSector({100, 100}, 10, 0, 360, 36, kInk);
    const std::vector<Vector2> points = onlyPoints();
    // Each circle is 36 / 2 = 18 quads of 4 points, 72 in all. The tolerance of 0 below demands
    // identical points.
    ASSERT_EQ(points.size(), 144u);
    EXPECT_THAT(slice(points, 0, 72), pointsNear(slice(points, 72, 72), 0));

    DrawCircleGradient(100, 100, 10, kInk, {0, 0, 0, 0});
    GlDraw draw = onlyDraw();
    EXPECT_EQ(draw.mode, GL_TRIANGLES);
    ASSERT_EQ(draw.positions.size(), 108u);
    EXPECT_THAT(slice(pointsOf(draw), 0, 3), pointsNear({{100, 100}, {100, 110}, {101.73648f, 109.84808f}}));
    // The first colour belongs to the centre and the second to both rim points.
    EXPECT_THAT(std::vector<Color>(draw.colors.begin(), draw.colors.begin() + 3),
                ElementsAre(kInk, Color{0, 0, 0, 0}, Color{0, 0, 0, 0}));

    DrawEllipse(100, 100, 10, 5, kInk);
    draw = onlyDraw();
    EXPECT_EQ(draw.mode, GL_TRIANGLES);
    EXPECT_THAT(slice(pointsOf(draw), 0, 3), pointsNear({{100, 100}, {100, 105}, {101.73648f, 104.92404f}}));

    DrawCircleLines(0, 0, 10, kInk);
    DrawEllipseLines(0, 0, 10, 10, kInk);
    const std::vector<Vector2> outlines = onlyPoints();
    ASSERT_EQ(outlines.size(), 144u);
    EXPECT_THAT(slice(outlines, 0, 72), pointsNear(slice(outlines, 72, 72), 0));
    // The last point closes the outline at 360 degrees, where sine and cosine are slightly off,
    // hence a tolerance.
    EXPECT_THAT(outlines[71], near(Vector2{0, 10}, 1e-5f));
}

TEST_F(Shapes, ARingJoinsItsTwoArcs)
{
    DrawRing({100, 100}, 5, 10, 0, 90, 4, kInk);
    // Swapped radii must give the same ring, point for point: 4 quads of 4 for each call.
    DrawRing({100, 100}, 10, 5, 0, 90, 4, kInk);
    const std::vector<Vector2> points = onlyPoints();
    ASSERT_EQ(points.size(), 32u);
    EXPECT_THAT(slice(points, 0, 4),
                pointsNear({{100, 105}, {100, 110}, {103.82684f, 109.23879f}, {101.91341f, 104.61940f}}));
    EXPECT_THAT(slice(points, 0, 16), pointsNear(slice(points, 16, 16), 0));

    // With no inner radius the ring is a plain sector, down to the order of its points.
    DrawRing({100, 100}, 0, 10, 0, 90, 4, kInk);
    DrawCircleSector({100, 100}, 10, 0, 90, 4, kInk);
    const std::vector<Vector2> sectors = onlyPoints();
    EXPECT_THAT(slice(sectors, 0, 8), pointsNear(slice(sectors, 8, 8), 0));

    // Equal angles span nothing, so neither the fill nor the outline reaches the driver.
    DrawRing({100, 100}, 5, 10, 45, 45, 4, kInk);
    DrawRingLines({100, 100}, 5, 10, 45, 45, 4, kInk);
    EXPECT_THAT(driver.takeDraws(), IsEmpty());
}

TEST_F(Shapes, ARingOutlineClosesItsEnds)
{
    DrawRingLines({100, 100}, 5, 10, 0, 90, 4, kInk);
    const std::vector<Vector2> points = onlyPoints();
    // Two vertices for the start edge, 4 * 4 for the outer and inner lines of each step, and two
    // for the end edge. A full turn has no end edges, which leaves 16.
    ASSERT_EQ(points.size(), 20u);
    EXPECT_THAT(slice(points, 0, 2), pointsNear({{100, 110}, {100, 105}}));
    EXPECT_THAT(slice(points, 2, 4),
                pointsNear({{100, 110}, {103.82684f, 109.23879f}, {100, 105}, {101.91341f, 104.61940f}}));
    EXPECT_THAT(slice(points, 18, 2), pointsNear({{110, 100}, {105, 100}}));

    DrawRingLines({100, 100}, 5, 10, 0, 360, 4, kInk);
    EXPECT_EQ(onlyPoints().size(), 16u);
}

TEST_F(Shapes, ShapesThatReserveAreNeverSplit)
{
    // With room for 40, a shape of 52 vertices must flush first. The second draw then holds it
    // whole, where a split could cut a primitive in half.
    fillBatchLeaving(40);
    DrawRectangleRounded({10, 20, 100, 50}, 0.4f, 4, kInk); // 52 vertices.
    std::vector<GlDraw> draws = driver.takeDraws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[1].positions.size(), 52u);

    // More than the batch holds goes on after flushes, and every vertex arrives.
    DrawRing({0, 0}, 5, 10, 0, 360, 20000, kInk);
    size_t vertices = 0;
    for (const GlDraw& draw : driver.takeDraws()) vertices += draw.positions.size();
    EXPECT_EQ(vertices, 80000u);
    DrawRingLines({0, 0}, 5, 10, 0, 360, 20000, kInk);
    vertices = 0;
    for (const GlDraw& draw : driver.takeDraws()) vertices += draw.positions.size();
    EXPECT_EQ(vertices, 80000u);
    EXPECT_THAT(log.takeWarnings(), IsEmpty());
}
