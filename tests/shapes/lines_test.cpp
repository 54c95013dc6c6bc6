/*
 * Draws lines of each kind and compares the vertices that reach the recording driver. Thin lines
 * arrive as pairs of GL_LINES vertices, thick ones as boxes of four. The tests draw first and then
 * take the draws, which also empties the recorder for the next step. Shapes that share a mode and
 * a texture are expected in a single draw, so several calls can be checked at once.
 */
#include "shapes/drawn.h"

#include <cmath>

using namespace zorvik::test;
using namespace testing;

TEST_F(Shapes, PixelsAndThinLinesAreLineSegments)
{
    // A pixel is a diagonal segment to the next pixel's corner, here from (3, 4) to (4, 5).
    DrawPixel(3, 4, kInk);
    DrawPixelV({1.5f, 2}, kInk);
    DrawLine(1, 2, 30, 40, kInk);
    DrawLineV({0.5f, 1}, {9, 8}, kInk);
    const GlDraw draw = onlyDraw();
    EXPECT_EQ(draw.mode, GL_LINES);
    EXPECT_EQ(draw.texture, GetTextureDefault().id);
    EXPECT_THAT(pointsOf(draw),
                pointsNear({{3, 4}, {4, 5}, {1.5f, 2}, {2.5f, 3}, {1, 2}, {30, 40}, {0.5f, 1}, {9, 8}}));
    EXPECT_THAT(draw.colors, Each(kInk));
}

TEST_F(Shapes, AThickLineIsABoxFromItsLeftEnd)
{
    // The line's length: the ends differ by 30 and 40.
    const float d = 50;
    DrawLineEx({40, 50}, {10, 10}, 4, kInk);
    DrawLineEx({10, 10}, {40, 50}, 4, kInk);
    const std::vector<Vector2> points = onlyPoints();
    // Turned by asin(40 / 50) = 53.13 degrees about (10, 10), after an offset of -2 across.
    const float c = 0.6f, s = 0.8f;
    // Maps a point of the unturned box, x along the line and y across it, to the screen. For
    // example, at(0, -2) is (10 + 1.6, 10 - 1.2) = (11.6, 8.8).
    const auto at = [&](float x, float y) { return Vector2{10 + x * c - y * s, 10 + x * s + y * c}; };
    const std::vector<Vector2> expected{at(0, -2), at(0, 2), at(d, 2), at(d, -2)};
    EXPECT_THAT(slice(points, 0, 4), pointsNear(expected));
    EXPECT_THAT(slice(points, 4, 4), pointsNear(expected));
}

TEST_F(Shapes, ThinLinesLieOnOneSide)
{
    // The offset across is half the thickness but at least 1, so a line thinner than 2 is not
    // centred: at 0.5 it spans -1 to -0.5, at 4 it spans -2 to 2.
    const struct {
        float thick, top, bottom;
    } cases[] = {{0.5f, -1, -0.5f}, {1, -1, 0}, {2, -1, 1}, {4, -2, 2}};
    for (const auto& c : cases) {
        DrawLineEx({10, 20}, {30, 20}, c.thick, kInk);
        EXPECT_THAT(onlyPoints(),
                    pointsNear({{10, 20 + c.top}, {10, 20 + c.bottom}, {30, 20 + c.bottom}, {30, 20 + c.top}}))
            << c.thick;
    }
    // Going up to the right turns the other way.
    DrawLineEx({10, 50}, {40, 10}, 2, kInk);
    EXPECT_THAT(slice(onlyPoints(), 0, 2), pointsNear({{10 - 0.8f, 50 - 0.6f}, {10 + 0.8f, 50 + 0.6f}}));
}

TEST_F(Shapes, ALineOfNoLengthDrawsNothing)
{
    DrawLineEx({5, 5}, {5, 5}, 3, kInk);
    // A length that is not a number must be dropped just like a length of 0.
    DrawLineEx({NAN, 5}, {5, 5}, 3, kInk);
    EXPECT_THAT(driver.takeDraws(), IsEmpty());
}

TEST_F(Shapes, ABezierEasesInAndOut)
{
    DrawLineBezier({0, 0}, {240, 100}, 2, kInk);
    const std::vector<GlDraw> draws = driver.takeDraws();
    ASSERT_EQ(draws.size(), 1u);
    ASSERT_EQ(draws[0].positions.size(), 24u * 4);
    // Each piece is a box along it; the middle of its far end is the curve's point.
    const auto endOf = [&](int piece) {
        // Vertices 2 and 3 of a box are its far end, as in the order that
        // AThickLineIsABoxFromItsLeftEnd expects.
        const Vector3 a = draws[0].positions[piece * 4 + 2], b = draws[0].positions[piece * 4 + 3];
        return Vector2{(a.x + b.x) / 2, (a.y + b.y) / 2};
    };
    // Each of the 24 pieces advances x by 240 / 24 = 10. The first half of the curve is y = 100 *
    // 4t^3, so t = 1/24 gives 400 / 13824 = 0.028935.
    EXPECT_THAT(endOf(0), near(Vector2{10, 0.028935f}, 1e-4f));
    EXPECT_THAT(endOf(1), near(Vector2{20, 0.231481f}, 1e-4f));
    EXPECT_THAT(endOf(11), near(Vector2{120, 50}, 1e-3f));
    EXPECT_THAT(endOf(23), near(Vector2{240, 100}, 1e-3f));
}

TEST_F(Shapes, AStripJoinsEachPointToTheNext)
{
    Vector2 points[] = {{0, 0}, {10, 5}, {20, 0}};
    DrawLineStrip(points, 3, kInk);
    EXPECT_THAT(onlyPoints(), pointsNear({{0, 0}, {10, 5}, {10, 5}, {20, 0}}));
    DrawLineStrip(points, 1, kInk);
    DrawLineStrip(nullptr, 5, kInk);
    EXPECT_THAT(driver.takeDraws(), IsEmpty());
}

TEST_F(Shapes, AStripLargerThanTheBatchGoesOnAfterAFlush)
{
    // 19999 segments need 39998 vertices, more than the 32768 that one batch holds. The x of each
    // point is its index, so a lost or repeated vertex at the flush shows up.
    std::vector<Vector2> points(20000);
    for (size_t i = 0; i < points.size(); i++) points[i] = {static_cast<float>(i), static_cast<float>(i % 7)};
    DrawLineStrip(points.data(), static_cast<int>(points.size()), kInk);
    std::vector<Vector2> drawn;
    // The strip may arrive in several draws, so they are joined before comparing.
    for (const GlDraw& draw : driver.takeDraws()) {
        const std::vector<Vector2> part = pointsOf(draw);
        drawn.insert(drawn.end(), part.begin(), part.end());
    }
    ASSERT_EQ(drawn.size(), 2u * 19999);
    for (size_t i = 0; i < 19999; i++) {
        ASSERT_EQ(drawn[2 * i].x, points[i].x);
        ASSERT_EQ(drawn[2 * i + 1].x, points[i + 1].x);
    }
    EXPECT_THAT(log.takeWarnings(), IsEmpty());
}

TEST_F(Shapes, FilledShapesMapTheShapesTextureArea)
{
    SetShapesTexture(Texture{41, 64, 32, 1, PIXFMT_R8G8B8A8}, {8, 4, 2, 2});
    DrawRectangle(0, 0, 10, 10, kInk);
    DrawTriangle({0, 0}, {0, 10}, {10, 0}, kInk);
    const GlDraw draw = onlyDraw();
    EXPECT_EQ(draw.texture, 41u);
    // The area in pixels divided by the 64x32 texture: u runs from 8/64 to 10/64, v from 4/32 to
    // 6/32. The triangle gets all four corners too, because it is sent as a quad.
    const std::vector<Vector2> corners{{0.125f, 0.125f}, {0.125f, 0.1875f}, {0.15625f, 0.1875f}, {0.15625f, 0.125f}};
    EXPECT_THAT(std::vector<Vector2>(draw.texcoords.begin(), draw.texcoords.begin() + 4), pointsNear(corners, 1e-7f));
    EXPECT_THAT(std::vector<Vector2>(draw.texcoords.begin() + 4, draw.texcoords.end()), pointsNear(corners, 1e-7f));
}
