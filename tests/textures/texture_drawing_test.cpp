/*
 * Checks the geometry that the texture drawing functions send, using a recording driver in place
 * of a real one, so what is compared is vertices and not pixels. A test draws, takes the recorded
 * draws, cuts them into quads and compares corners and texture coordinates in order. Taking the
 * draws also separates one step from the next, so it has to happen before the following drawing
 * call. Plain quads are measured against the same quad sent through the matrix calls; tiles and
 * patches are measured against numbers worked out by hand.
 */
#include "support/log_capture.h"
#include "support/recording_gl.h"
#include "support/records.h"

#include <zorvik/zkgl.h>
#include <zorvik/zkmath.h>

#include <cmath>

using namespace zorvik::test;
using namespace testing;

namespace {

constexpr Color kTint{10, 20, 30, 40};

// The two lists run in parallel, with four entries each in the order the vertices were sent.
struct Quad {
    std::vector<Vector2> positions, texcoords;
};

/// The positions and coordinates of all quads drawn, four vertices each, in order.
std::vector<Quad> quadsOf(const std::vector<GlDraw>& draws)
{
    std::vector<Quad> quads;
    for (const GlDraw& draw : draws) {
        // Written as i + 4 <= size because the sizes are unsigned and size - 4 would wrap around
        // for an empty draw. Vertices that do not make up a full quad are left out.
        for (size_t i = 0; i + 4 <= draw.positions.size(); i += 4) {
            Quad quad;
            for (size_t k = i; k < i + 4; k++) {
                // Depth is dropped; the tests compare places in the plane.
                quad.positions.push_back({draw.positions[k].x, draw.positions[k].y});
                quad.texcoords.push_back(draw.texcoords[k]);
            }
            quads.push_back(quad);
        }
    }
    return quads;
}

// Matches both the number and the order of the points, so a quad that starts at another corner
// fails even if it covers the same area.
Matcher<std::vector<Vector2>> pointsNear(std::vector<Vector2> expected, float tolerance = 1e-3f)
{
    std::vector<Matcher<Vector2>> each;
    for (Vector2 point : expected) each.push_back(near(point, tolerance));
    return ElementsAreArray(each);
}

// The texture is just a description with an id, and no pixels are uploaded. Its size of 64 by 32
// gives coordinates that are easy to check, such as 8 / 64 = 0.125. The log comes before the
// driver, so it exists while the driver is set up and taken down.
class TextureDrawing : public Test {
protected:
    LogCapture log;
    RecordingGl driver;
    const Texture texture{40, 64, 32, 1, PIXFMT_R8G8B8A8};

    /// A quad sent through the GL layer's transform calls, as the drawing functions are defined to send it.
    void sendByTransform(Rectangle source, Rectangle dest, Vector2 origin, float rotation)
    {
        const float w = static_cast<float>(texture.width), h = static_cast<float>(texture.height);
        // Noted before the width is made positive, since the swap below depends on it.
        bool mirrored = source.width < 0;
        if (mirrored) source.width = -source.width;
        // The height stays negative, which is what flips the quad. For a source of y 4 and height
        // -32, y becomes 36, so the top is 36 / 32 and the bottom (36 - 32) / 32 = 4 / 32.
        if (source.height < 0) source.y -= source.height;
        float left = source.x / w, right = (source.x + source.width) / w;
        if (mirrored) std::swap(left, right);
        const float top = source.y / h, bottom = (source.y + source.height) / h;
        zkEnableTexture(texture.id);
        zkPushMatrix();
        // The last call acts on the vertices first: they are shifted by the origin, turned about
        // it, and then moved to the destination. Another order would turn the quad about the wrong
        // point.
        zkTranslatef(dest.x, dest.y, 0);
        zkRotatef(rotation, 0, 0, 1);
        zkTranslatef(-origin.x, -origin.y, 0);
        zkBegin(GL_QUADS);
        zkColor4ub(kTint.r, kTint.g, kTint.b, kTint.a);
        // Corners go top left, bottom left, bottom right, top right. The comparison depends on
        // this order.
        zkTexCoord2f(left, top);
        zkVertex2f(0, 0);
        zkTexCoord2f(left, bottom);
        zkVertex2f(0, dest.height);
        zkTexCoord2f(right, bottom);
        zkVertex2f(dest.width, dest.height);
        zkTexCoord2f(right, top);
        zkVertex2f(dest.width, 0);
        zkEnd();
        zkPopMatrix();
        zkDisableTexture();
    }
};

} // namespace

TEST_F(TextureDrawing, AQuadLandsWhereTheTransformCallsWouldPutIt)
{
    const struct {
        Rectangle source, dest;
        Vector2 origin;
        float rotation;
    } cases[] = {
        {{0, 0, 64, 32}, {10, 20, 64, 32}, {0, 0}, 0},        {{8, 4, 16, 8}, {100, 50, 32, 16}, {16, 8}, 0},
        {{8, 4, -32, 8}, {5, 6, 32, 8}, {0, 0}, 0},           {{8, 4, 16, -32}, {5, 6, 16, 32}, {0, 0}, 0},
        {{0, 0, 64, 32}, {300, 200, 64, 32}, {32, 16}, 30},   {{2, 3, 5, 7}, {-40, 12, 9, 11}, {4.5f, 1}, -123.4f},
        {{0, 0, 64, 32}, {1000, 700, 128, 64}, {0, 64}, 720}, {{1, 1, 10, 10}, {0.25f, 0.5f, 3, 3}, {1, 1}, 1e-3f},
    };
    // Each case runs under no transform and under a turn with a shift, because the drawing
    // functions must respect a matrix the program has already set.
    Matrix programs[] = {MatrixIdentity(), MatrixMultiply(MatrixRotateZ(0.3f), MatrixTranslate(7, -3, 0))};
    for (const Matrix& program : programs) {
        for (const auto& c : cases) {
            zkPushMatrix();
            zkMultMatrixf(MatrixToFloatV(program).v);
            sendByTransform(c.source, c.dest, c.origin, c.rotation);
            // Taken before the second drawing, so that the reference quad cannot end up in the
            // same draw as the one being tested.
            const std::vector<Quad> expected = quadsOf(driver.takeDraws());
            DrawTexturePro(texture, c.source, c.dest, c.origin, c.rotation, kTint);
            zkPopMatrix();
            const std::vector<GlDraw> draws = driver.takeDraws();
            ASSERT_EQ(draws.size(), 1u);
            EXPECT_EQ(draws[0].texture, texture.id);
            EXPECT_THAT(draws[0].colors, Each(kTint));
            const std::vector<Quad> quads = quadsOf(draws);
            ASSERT_EQ(quads.size(), 1u);
            EXPECT_THAT(quads[0].positions, pointsNear(expected[0].positions)) << c.rotation;
            // Texture coordinates are small numbers, so they get a much tighter tolerance than
            // positions.
            EXPECT_THAT(quads[0].texcoords, pointsNear(expected[0].texcoords, 1e-6f));
        }
    }
}

TEST_F(TextureDrawing, ATextureWithoutIdTouchesNothing)
{
    const Texture none{0, 64, 32, 1, PIXFMT_R8G8B8A8};
    // Discards what was recorded up to here, so the checks below see just the four calls with id
    // 0.
    driver.takeCalls();
    DrawTexturePro(none, {0, 0, 64, 32}, {0, 0, 64, 32}, {0, 0}, 0, kTint);
    DrawTexture(none, 1, 2, kTint);
    DrawTextureTiled(none, {0, 0, 8, 8}, {0, 0, 64, 32}, {0, 0}, 0, 1, kTint);
    DrawTextureNPatch(none, {{0, 0, 64, 32}, 4, 4, 4, 4, NPATCH_9}, {0, 0, 80, 80}, {0, 0}, 0, kTint);
    EXPECT_THAT(driver.takeCalls(), IsEmpty());
    EXPECT_THAT(driver.takeDraws(), IsEmpty());
}

TEST_F(TextureDrawing, TheShortFormsChooseSourceAndDestination)
{
    DrawTexture(texture, 3, 4, kTint);
    // Scale 2 makes 128 by 64 pixels, which puts the far corner at (131, 68).
    DrawTextureEx(texture, {3, 4}, 0, 2, kTint);
    // A negative width mirrors the coordinates, running from 48 / 64 down to 16 / 64, while the
    // quad itself keeps a positive width of 32.
    DrawTextureRec(texture, {16, 0, -32, 16}, {5, 5}, kTint);
    DrawTextureQuad(texture, {2, 2}, {0.5f, 0}, {0, 0, 10, 10}, kTint);
    const std::vector<Quad> quads = quadsOf(driver.takeDraws());
    ASSERT_EQ(quads.size(), 4u);
    EXPECT_THAT(quads[0].positions, pointsNear({{3, 4}, {3, 36}, {67, 36}, {67, 4}}));
    EXPECT_THAT(quads[0].texcoords, pointsNear({{0, 0}, {0, 1}, {1, 1}, {1, 0}}));
    EXPECT_THAT(quads[1].positions, pointsNear({{3, 4}, {3, 68}, {131, 68}, {131, 4}}));
    EXPECT_THAT(quads[2].positions, pointsNear({{5, 5}, {5, 21}, {37, 21}, {37, 5}}));
    EXPECT_THAT(quads[2].texcoords, pointsNear({{0.75f, 0}, {0.75f, 0.5f}, {0.25f, 0.5f}, {0.25f, 0}}));
    // The source (W/2, 0, 2W, 2H).
    EXPECT_THAT(quads[3].texcoords, pointsNear({{0.5f, 0}, {0.5f, 2}, {2.5f, 2}, {2.5f, 0}}));
}

TEST_F(TextureDrawing, SpritesOfOneTextureShareADrawUntilTheBatchIsFull)
{
    // 8200 quads are 32800 vertices, a little more than one batch holds. The total is checked over
    // both draws, so none may be lost where the batch is split.
    for (int i = 0; i < 8200; i++) DrawTexture(texture, i % 100, i / 100, kTint);
    const std::vector<GlDraw> draws = driver.takeDraws();
    ASSERT_EQ(draws.size(), 2u);
    EXPECT_EQ(draws[0].positions.size() + draws[1].positions.size(), 8200u * 4);
    EXPECT_THAT(log.takeWarnings(), IsEmpty());
}

TEST_F(TextureDrawing, TilesFillTheDestinationAndCutTheLastOnes)
{
    const Rectangle source{0, 0, 10, 10};
    // A width of 25 holds two tiles of 10 and one of 5. The last one's source is cut as well, to 5
    // / 64, so the picture is cropped and not squeezed.
    DrawTextureTiled(texture, source, {100, 100, 25, 10}, {0, 0}, 0, 1, kTint);
    std::vector<Quad> quads = quadsOf(driver.takeDraws());
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_THAT(quads[0].positions, pointsNear({{100, 100}, {100, 110}, {110, 110}, {110, 100}}));
    EXPECT_THAT(quads[1].positions[0], near(Vector2{110, 100}));
    EXPECT_THAT(quads[2].positions, pointsNear({{120, 100}, {120, 110}, {125, 110}, {125, 100}}));
    EXPECT_THAT(quads[2].texcoords, pointsNear({{0, 0}, {0, 10 / 32.0f}, {5 / 64.0f, 10 / 32.0f}, {5 / 64.0f, 0}}));

    // Three columns by two rows; the last quad sent is the bottom right one.
    DrawTextureTiled(texture, source, {0, 0, 25, 15}, {0, 0}, 0, 1, kTint);
    quads = quadsOf(driver.takeDraws());
    ASSERT_EQ(quads.size(), 6u);
    // The corner tile is cut both ways.
    EXPECT_THAT(quads[5].positions, pointsNear({{20, 10}, {20, 15}, {25, 15}, {25, 10}}));
    EXPECT_THAT(quads[5].texcoords, pointsNear({{0, 0}, {0, 5 / 32.0f}, {5 / 64.0f, 5 / 32.0f}, {5 / 64.0f, 0}}));

    DrawTextureTiled(texture, source, {0, 0, 4, 30}, {0, 0}, 0, 2, kTint); // One column of 20-pixel tiles.
    quads = quadsOf(driver.takeDraws());
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_THAT(quads[1].positions, pointsNear({{0, 20}, {0, 30}, {4, 30}, {4, 20}}));

    // A scale of 0, or a tile that truncates to no pixels, draws nothing and ends.
    for (float scale : {0.0f, -1.0f, 0.05f, NAN})
        DrawTextureTiled(texture, source, {0, 0, 25, 10}, {0, 0}, 0, scale, kTint);
    // Half a pixel truncates to a tile of width 0, which could never fill the destination. A
    // negative source width and an endless destination must come to an end in the same way.
    DrawTextureTiled(texture, {0, 0, 0.5f, 10}, {0, 0, 25, 10}, {0, 0}, 0, 1, kTint);
    DrawTextureTiled(texture, {0, 0, -10, 10}, {0, 0, 25, 10}, {0, 0}, 0, 1, kTint);
    DrawTextureTiled(texture, source, {0, 0, INFINITY, 10}, {0, 0}, 0, 1, kTint);
    EXPECT_THAT(driver.takeDraws(), IsEmpty());
}

TEST_F(TextureDrawing, NinePatchBordersKeepTheirSize)
{
    // After the source come the left, top, right and bottom borders. In a destination of 100 by 50
    // at (10, 20), the centre therefore runs from x = 18 to 102 and from y = 24 to 66.
    const NPatchDesc patch{{0, 0, 64, 32}, 8, 4, 8, 4, NPATCH_9};
    DrawTextureNPatch(texture, patch, {10, 20, 100, 50}, {0, 0}, 0, kTint);
    std::vector<Quad> quads = quadsOf(driver.takeDraws());
    ASSERT_EQ(quads.size(), 9u);
    // Patch quads start at the bottom left corner and end at the top left, unlike those of
    // DrawTexturePro().
    EXPECT_THAT(quads[0].positions, pointsNear({{10, 24}, {18, 24}, {18, 20}, {10, 20}}));
    EXPECT_THAT(quads[4].positions, pointsNear({{18, 66}, {102, 66}, {102, 24}, {18, 24}}));
    EXPECT_THAT(
        quads[4].texcoords,
        pointsNear(
            {{8 / 64.0f, 28 / 32.0f}, {56 / 64.0f, 28 / 32.0f}, {56 / 64.0f, 4 / 32.0f}, {8 / 64.0f, 4 / 32.0f}}));

    // Too narrow for both borders: they share the width and the centre column goes.
    DrawTextureNPatch(texture, patch, {0, 0, 10, 50}, {0, 0}, 0, kTint);
    // The borders ask for 8 + 8 but have 10, so each gets 5, leaving two columns of three rows.
    quads = quadsOf(driver.takeDraws());
    ASSERT_EQ(quads.size(), 6u);
    EXPECT_THAT(quads[0].positions, pointsNear({{0, 4}, {5, 4}, {5, 0}, {0, 0}}));
    EXPECT_THAT(quads[1].positions, pointsNear({{5, 4}, {10, 4}, {10, 0}, {5, 0}}));

    // Turned, the patch moves as a whole about its origin.
    DrawTextureNPatch(texture, patch, {50, 50, 100, 50}, {50, 25}, 90, kTint);
    quads = quadsOf(driver.takeDraws());
    ASSERT_EQ(quads.size(), 9u);
    // The last vertex is the top left corner. It lies at (-50, -25) from the origin, which the
    // turn sends to (25, -50), and adding (50, 50) gives (75, 0).
    EXPECT_THAT(quads[0].positions[3], near(Vector2{75, 0}, 1e-3f));
}

TEST_F(TextureDrawing, ThreePatchesStretchOneWay)
{
    // The middle part stretches from 4 to 46 down the destination, while the width of 100 is
    // ignored.
    DrawTextureNPatch(texture, {{0, 0, 16, 32}, 0, 4, 0, 4, NPATCH_3_VERTICAL}, {0, 0, 100, 50}, {0, 0}, 0, kTint);
    std::vector<Quad> quads = quadsOf(driver.takeDraws());
    ASSERT_EQ(quads.size(), 3u);
    EXPECT_THAT(quads[1].positions, pointsNear({{0, 46}, {16, 46}, {16, 4}, {0, 4}})); // The source's width.

    // A width of 6 is less than the two borders of 4, so each gets 3 and the middle part goes.
    DrawTextureNPatch(texture, {{0, 0, 32, 16}, 4, 0, 4, 0, NPATCH_3_HORIZONTAL}, {0, 0, 6, 50}, {0, 0}, 0, kTint);
    quads = quadsOf(driver.takeDraws());
    ASSERT_EQ(quads.size(), 2u);
    EXPECT_THAT(quads[1].positions, pointsNear({{3, 16}, {6, 16}, {6, 0}, {3, 0}})); // The source's height.

    // 7 is no known layout, so nothing is drawn.
    DrawTextureNPatch(texture, {{0, 0, 32, 16}, 4, 0, 4, 0, 7}, {0, 0, 6, 50}, {0, 0}, 0, kTint);
    EXPECT_THAT(driver.takeDraws(), IsEmpty());
}

TEST_F(TextureDrawing, DegenerateInputSendsNoNaN)
{
    // With no borders and no size, sharing the space out in proportion would divide 0 by 0. The
    // second patch has a negative size and a turn on top. Either may draw nothing; what is sent
    // must be finite.
    DrawTextureNPatch(texture, {{0, 0, 64, 32}, 0, 0, 0, 0, NPATCH_9}, {0, 0, 0, 0}, {0, 0}, 0, kTint);
    DrawTextureNPatch(texture, {{0, 0, 64, 32}, 0, 0, 0, 0, NPATCH_9}, {0, 0, -5, -5}, {0, 0}, 45, kTint);
    for (const GlDraw& draw : driver.takeDraws())
        for (const Vector3& p : draw.positions) EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

TEST_F(TextureDrawing, APatchNearTheEndOfTheBatchGoesOnAfterAFlush)
{
    for (int i = 0; i < 8190; i++) DrawTexture(texture, 0, 0, kTint); // Six vertices short of full.
    // The patch needs 36 vertices where 6 are left, so it has to be split across batches. Adding
    // up the vertices of all draws shows that each of its nine quads arrives.
    DrawTextureNPatch(texture, {{0, 0, 64, 32}, 8, 4, 8, 4, NPATCH_9}, {0, 0, 100, 50}, {0, 0}, 0, kTint);
    const std::vector<GlDraw> draws = driver.takeDraws();
    size_t vertices = 0;
    for (const GlDraw& draw : draws) vertices += draw.positions.size();
    EXPECT_EQ(vertices, 8190u * 4 + 36);
    EXPECT_THAT(log.takeWarnings(), IsEmpty());
}
