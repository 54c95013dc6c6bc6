/*
 * Checks the geometry of filled, turned, shaded, outlined and rounded rectangles. A plain
 * rectangle is four vertices: top left, bottom left, bottom right, top right. The more complex
 * shapes are built from such quads, so the tests cut the recorded vertices into groups of four and
 * compare positions or whole boxes. Some tests draw the same shape in two ways and compare the
 * halves of one draw, which needs no worked-out coordinates.
 */
#include "shapes/drawn.h"

#include <algorithm>
#include <climits>

using namespace zorvik::test;
using namespace testing;

TEST_F(Shapes, ARectangleTurnsAboutItsOrigin)
{
    // The origin is the point of the rectangle that lands on its position, so the top left corner
    // is (10 - 5, 20 - 6) = (5, 14).
    DrawRectanglePro({10, 20, 30, 40}, {5, 6}, 0, kInk);
    DrawRectangle(10, 20, 30, 40, kInk);
    const std::vector<Vector2> points = onlyPoints();
    EXPECT_THAT(slice(points, 0, 4), pointsNear({{5, 14}, {5, 54}, {35, 54}, {35, 14}}));
    EXPECT_THAT(slice(points, 4, 4), pointsNear({{10, 20}, {10, 60}, {40, 60}, {40, 20}}));

    // Turned, as the transform calls would turn it, also inside a program's own transform.
    const float rotations[] = {90, 33.3f, -200};
    // The first quad is built by hand with the transform calls, the second by DrawRectanglePro.
    // The inner pop comes before the second, so that both share just the outer translation and the
    // turn by 10 degrees.
    for (float rotation : rotations) {
        zkPushMatrix();
        zkTranslatef(3, 4, 0);
        zkRotatef(10, 0, 0, 1);
        zkPushMatrix();
        zkTranslatef(10, 20, 0);
        zkRotatef(rotation, 0, 0, 1);
        // The last transform applies to the vertices first: the origin moves to (0, 0), then the
        // turn happens about it, then the move to the position.
        zkTranslatef(-5, -6, 0);
        zkBegin(GL_QUADS);
        for (Vector2 v : {Vector2{0, 0}, {0, 40}, {30, 40}, {30, 0}}) zkVertex2f(v.x, v.y);
        zkEnd();
        zkPopMatrix();
        DrawRectanglePro({10, 20, 30, 40}, {5, 6}, rotation, kInk);
        zkPopMatrix();
        const std::vector<Vector2> both = onlyPoints();
        EXPECT_THAT(slice(both, 4, 4), pointsNear(slice(both, 0, 4), 1e-3f)) << rotation;
    }
}

TEST_F(Shapes, GradientsGiveEachCornerItsColour)
{
    constexpr Color a{1, 2, 3, 4}, b{5, 6, 7, 8};
    DrawRectangleGradientV(10, 20, 30, 40, a, b);
    DrawRectangleGradientH(10, 20, 30, 40, a, b);
    const GlDraw draw = onlyDraw();
    EXPECT_THAT(slice(pointsOf(draw), 0, 4), pointsNear({{10, 20}, {10, 60}, {40, 60}, {40, 20}}));
    // In vertex order, the vertical gradient has the first colour on both top corners (1 and 4),
    // the horizontal one on both left corners (1 and 2).
    EXPECT_THAT(draw.colors, ElementsAre(a, b, b, a, a, a, b, b));
}

TEST_F(Shapes, OutlinesAreFourRectanglesInside)
{
    // Vertices 0 and 2 of each quad are opposite corners, which is enough to recover its box.
    const auto boxesOf = [](const std::vector<Vector2>& points) {
        std::vector<Rectangle> boxes;
        for (size_t i = 0; i + 4 <= points.size(); i += 4)
            boxes.push_back({points[i].x, points[i].y, points[i + 2].x - points[i].x, points[i + 2].y - points[i].y});
        return boxes;
    };
    const auto boxesNear = [](std::vector<Rectangle> expected) {
        std::vector<Matcher<Rectangle>> each;
        for (Rectangle r : expected) each.push_back(near(r));
        return ElementsAreArray(each);
    };
    DrawRectangleLines(10, 20, 30, 40, kInk);
    // The order is top, right, bottom, left. The sides leave out the corners, 40 - 2 * 1 = 38
    // high, so a translucent colour is not blended twice there.
    EXPECT_THAT(boxesOf(onlyPoints()), boxesNear({{10, 20, 30, 1}, {39, 21, 1, 38}, {10, 59, 30, 1}, {10, 21, 1, 38}}));

    // A thickness of 50 exceeds both sides and is cut to half the shorter one, 15. A thickness of
    // 20 fits within the width of 30 and stays, leaving the sides 40 - 2 * 20 = 0 high.
    const struct {
        Rectangle rec;
        int thick;
        std::vector<Rectangle> boxes;
    } cases[] = {
        {{10, 20, 30, 40}, 3, {{10, 20, 30, 3}, {37, 23, 3, 34}, {10, 57, 30, 3}, {10, 23, 3, 34}}},
        {{10, 20, 30, 40}, 50, {{10, 20, 30, 15}, {25, 35, 15, 10}, {10, 45, 30, 15}, {10, 35, 15, 10}}},
        {{10, 20, 30, 40}, 20, {{10, 20, 30, 20}, {20, 40, 20, 0}, {10, 40, 30, 20}, {10, 40, 20, 0}}},
        {{10, 20, 30, 30}, 50, {{10, 20, 30, 15}, {25, 35, 15, 0}, {10, 35, 30, 15}, {10, 35, 15, 0}}},
    };
    for (const auto& c : cases) {
        DrawRectangleLinesEx(c.rec, c.thick, kInk);
        EXPECT_THAT(boxesOf(onlyPoints()), boxesNear(c.boxes)) << c.thick;
    }
}

TEST_F(Shapes, OutlinesAtTheEndsOfTheIntRangeStayBesideTheirRectangle)
{
    const struct {
        int x, y, width, height;
    } cases[] = {{INT_MAX, 20, 30, 40}, {10, INT_MIN, 30, -40}, {INT_MIN, INT_MAX, -5, 9}};
    for (const auto& c : cases) {
        DrawRectangleLines(c.x, c.y, c.width, c.height, kInk);
        // The sums are made in double because INT_MAX + 30 would overflow an int. Taking the
        // minimum and maximum puts the edges in order when a width or height is negative.
        const double left = std::min<double>(c.x, double(c.x) + c.width),
                     right = std::max<double>(c.x, double(c.x) + c.width);
        const double top = std::min<double>(c.y, double(c.y) + c.height),
                     bottom = std::max<double>(c.y, double(c.y) + c.height);
        for (const Vector2& p : onlyPoints()) {
            // The margin allows for float positions, which near 2^31 are 128 or 256 apart.
            EXPECT_TRUE(p.x >= left - 1000 && p.x <= right + 1000) << c.x << ": " << p.x;
            EXPECT_TRUE(p.y >= top - 1000 && p.y <= bottom + 1000) << c.y << ": " << p.y;
        }
    }
}

TEST_F(Shapes, RoundedRectanglesHaveQuarterCirclesAtTheirCorners)
{
    // The radius is half the shorter side times the roundness: 50 / 2 * 0.4 = 10.
    DrawRectangleRounded({10, 20, 100, 50}, 0.4f, 4, kInk);
    std::vector<Vector2> points = onlyPoints();
    // Each corner is 2 quads that cover two of the 4 arc steps each, 32 vertices in all; the 5
    // inner rectangles add 20.
    ASSERT_EQ(points.size(), 52u);
    EXPECT_THAT(slice(points, 0, 8), pointsNear({{20, 30},
                                                 {20, 20},
                                                 {16.17317f, 20.76120f},
                                                 {12.92893f, 22.92893f},
                                                 {20, 30},
                                                 {12.92893f, 22.92893f},
                                                 {10.76120f, 26.17316f},
                                                 {10, 30}}));
    for (size_t corner = 0; corner < 4; corner++) {
        const Vector2 centers[] = {{20, 30}, {100, 30}, {100, 60}, {20, 60}};
        EXPECT_THAT(points[corner * 8], near(centers[corner]));
    }
    EXPECT_THAT(slice(points, 48, 4), pointsNear({{20, 30}, {20, 60}, {100, 60}, {100, 30}}));

    // With 0 segments the count follows from the radius: one quad a corner at 2.5, two at 12.5 and
    // 25. A roundness of 1.5 is limited to 1, hence the radius of 25.
    const struct {
        float roundness, radius;
        size_t vertices;
    } cases[] = {{0.1f, 2.5f, 36}, {0.5f, 12.5f, 4 * 8 + 20}, {1.5f, 25, 4 * 8 + 20}};
    for (const auto& c : cases) {
        DrawRectangleRounded({10, 20, 100, 50}, c.roundness, 0, kInk);
        points = onlyPoints();
        EXPECT_EQ(points.size(), c.vertices) << c.roundness;
        EXPECT_THAT(slice(points, 0, 2), pointsNear({{10 + c.radius, 20 + c.radius}, {10 + c.radius, 20}}));
    }
    DrawRectangleRounded({10, 20, 100, 50}, 0, 4, kInk);
    EXPECT_EQ(onlyPoints().size(), 4u);
    // A rectangle only half a pixel wide falls back to a plain one, despite its roundness.
    DrawRectangleRounded({10, 20, 0.5f, 50}, 0.5f, 0, kInk);
    EXPECT_THAT(onlyPoints(), pointsNear({{10, 20}, {10, 70}, {10.5f, 70}, {10.5f, 20}}));
}

TEST_F(Shapes, RoundedOutlinesLieOutside)
{
    DrawRectangleRoundedLines({10, 20, 100, 50}, 0.4f, 4, 2, kInk);
    GlDraw draw = onlyDraw();
    EXPECT_EQ(draw.mode, GL_QUADS);
    std::vector<Vector2> points = pointsOf(draw);
    // 4 corners of 4 steps and 4 straight sides are 20 quads. The inner radius stays 10 and the
    // outer one is 10 + 2 = 12, so the top edge runs from y 20 up to 18.
    ASSERT_EQ(points.size(), 80u);
    EXPECT_THAT(slice(points, 0, 4), pointsNear({{20, 20}, {20, 18}, {15.40780f, 18.91345f}, {16.17317f, 20.76120f}}));
    EXPECT_THAT(slice(points, 64, 4), pointsNear({{20, 18}, {20, 20}, {100, 20}, {100, 18}}));

    DrawRectangleRoundedLines({10, 20, 100, 50}, 0.4f, 4, 1, kInk);
    draw = onlyDraw();
    EXPECT_EQ(draw.mode, GL_LINES);
    points = pointsOf(draw);
    // At a thickness of 1 each of the 20 pieces is a single line, drawn at the outer radius of 11.
    ASSERT_EQ(points.size(), 40u);
    EXPECT_THAT(slice(points, 0, 2), pointsNear({{20, 19}, {15.79048f, 19.83733f}}));
    EXPECT_THAT(slice(points, 32, 2), pointsNear({{20, 19}, {100, 19}}));

    // A thickness of 0 or less puts the line on the rectangle's own edge, with no offset.
    for (int thick : {0, -3}) {
        DrawRectangleRoundedLines({10, 20, 100, 50}, 0.4f, 4, thick, kInk);
        EXPECT_THAT(slice(onlyPoints(), 32, 2), pointsNear({{20, 20}, {100, 20}}));
    }
    DrawRectangleRoundedLines({10, 20, 100, 50}, 0.4f, 0, 1, kInk);
    EXPECT_EQ(onlyPoints().size(), 4u * 10 + 8); // 5 steps a corner; the filled form takes 2.

    // Without roundness, the outline equals that of a rectangle grown by 3 on each side, down to
    // the exact coordinates.
    DrawRectangleRoundedLines({10, 20, 100, 50}, 0, 4, 3, kInk);
    DrawRectangleLinesEx({7, 17, 106, 56}, 3, kInk);
    points = onlyPoints();
    ASSERT_EQ(points.size(), 32u);
    EXPECT_THAT(slice(points, 0, 16), pointsNear(slice(points, 16, 16), 0));
}
