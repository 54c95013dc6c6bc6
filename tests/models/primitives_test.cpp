/*
 * Draws the 3D primitives and compares the recorded vertices, colours and textures with values
 * worked out by hand. Order matters as well as place, because the expected lists follow the
 * sequence in which each shape emits its vertices. positions() joins all draws since the last
 * take, so a test that uses it doesn't depend on where the batch was flushed; tests that care
 * about mode or texture take the draws themselves. Vertex counts are written as steps times
 * vertices per step.
 */
#include "support/log_capture.h"
#include "support/recording_gl.h"
#include "support/records.h"

#include <zorvik/zkmath.h>

using namespace zorvik::test;
using namespace testing;

namespace {

constexpr Color kRed{255, 0, 0, 255};
constexpr unsigned int kAtlas = 77;

class Primitives : public Test {
protected:
    /// The positions of everything drawn since the last take, across flushes.
    std::vector<Vector3> positions()
    {
        std::vector<Vector3> all;
        for (const GlDraw& draw : driver.takeDraws())
            all.insert(all.end(), draw.positions.begin(), draw.positions.end());
        return all;
    }

    LogCapture log;
    RecordingGl driver;
    // Members are initialised in the order they are declared, so the default texture is asked for
    // once the recording driver exists.
    const unsigned int white = GetTextureDefault().id;
};

// Builds one matcher for each expected vertex, so a missing, extra or reordered vertex fails as
// well as a misplaced one.
auto nearAll(std::vector<Vector3> expected, float tolerance = 1e-4f)
{
    std::vector<Matcher<Vector3>> matchers;
    for (const Vector3& v : expected) matchers.push_back(near(v, tolerance));
    return ElementsAreArray(matchers);
}

} // namespace

TEST_F(Primitives, TriangleStripKeepsOneWinding)
{
    Vector3 points[] = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, {0, 2, 0}};
    // Two points can't form a triangle and a null array has none, so neither call may emit
    // anything.
    DrawTriangleStrip3D(points, 2, kRed);
    DrawTriangleStrip3D(nullptr, 5, kRed);
    EXPECT_THAT(positions(), IsEmpty());

    // Five points give three triangles. With points numbered from 0 they are 2 0 1, 3 2 1 and 4 2
    // 3: the last two corners swap at every other step, which keeps all of them counter-clockwise.
    DrawTriangleStrip3D(points, 5, kRed);
    const std::vector<GlDraw> draws = driver.takeDraws();
    ASSERT_THAT(draws, SizeIs(1));
    EXPECT_EQ(draws[0].mode, GL_TRIANGLES);
    EXPECT_THAT(draws[0].colors, Each(kRed));
    EXPECT_THAT(
        draws[0].positions,
        nearAll({{0, 1, 0}, {0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {1, 0, 0}, {0, 2, 0}, {0, 1, 0}, {1, 1, 0}}));
}

TEST_F(Primitives, PlacedShapesFollowAProgramsTransformAndRestoreIt)
{
    DrawCube({1, 2, 3}, 2, 4, 6, kRed);
    std::vector<Vector3> cube = positions();
    // Six faces of two triangles each: 6 * 2 * 3 = 36.
    ASSERT_THAT(cube, SizeIs(36));
    EXPECT_THAT(cube[0], near(Vector3{0, 0, 6}));
    EXPECT_THAT(cube[2], near(Vector3{0, 4, 6}));
    for (const Vector3& v : cube) {
        // Centre (1,2,3) and size (2,4,6) put the sides at 0 and 2, 0 and 4, 0 and 6. These are
        // exact in floating point, so plain equality works.
        EXPECT_TRUE((v.x == 0 || v.x == 2) && (v.y == 0 || v.y == 4) && (v.z == 0 || v.z == 6));
    }

    zkPushMatrix();
    zkScalef(2, 2, 2);
    DrawPoint3D({1, 0, 0}, kRed);
    DrawLine3D({1, 1, 1}, {0, 0, 0}, kRed);
    zkPopMatrix();
    // The same line after the pop comes out unscaled, so neither the shapes nor the pop leave a
    // transform behind.
    DrawLine3D({1, 1, 1}, {0, 0, 0}, kRed);
    EXPECT_THAT(positions(), nearAll({{2, 0, 0}, {2, 0, 0.2f}, {2, 2, 2}, {0, 0, 0}, {1, 1, 1}, {0, 0, 0}}));
    EXPECT_THAT(log.takeWarnings(), IsEmpty());

    DrawCircle3D({0, 1, 0}, 2, {1, 0, 0}, 90, kRed); // turned from the xy plane into the xz plane
    const std::vector<Vector3> circle = positions();
    // 36 steps of 10 degrees with two vertices each. The circle starts at (0,2) in its own plane;
    // the turn about x moves that to z = 2, and the centre adds y = 1.
    ASSERT_THAT(circle, SizeIs(72));
    EXPECT_THAT(std::vector(circle.begin(), circle.begin() + 2),
                nearAll({{0, 1, 2}, {2 * sinf(10 * ZKMATH_DEG_TO_RAD), 1, 2 * cosf(10 * ZKMATH_DEG_TO_RAD)}}));
}

TEST_F(Primitives, CubeWiresTraceTheFrontTheBackAndTheEdgesBetween)
{
    DrawCubeWires({0, 0, 0}, 2, 2, 2, kRed);
    const std::vector<Vector3> lines = positions();
    // Twelve edges of two vertices: four at the front, four at the back, then the four that join
    // them.
    ASSERT_THAT(lines, SizeIs(24));
    EXPECT_THAT(
        std::vector(lines.begin(), lines.begin() + 8),
        nearAll({{-1, -1, 1}, {1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {1, 1, 1}, {-1, 1, 1}, {-1, 1, 1}, {-1, -1, 1}}));
    EXPECT_THAT(std::vector(lines.end() - 2, lines.end()), nearAll({{1, -1, 1}, {1, -1, -1}}));
}

TEST_F(Primitives, TexturedCubeHasItsTextureAndAPlaneNever)
{
    DrawCubeTexture({kAtlas, 4, 4, 1, PIXFMT_R8G8B8A8}, {1, 2, 3}, 2, 2, 2, kRed);
    DrawPlane({0, 1, 0}, {4, 2}, kRed);
    const std::vector<GlDraw> draws = driver.takeDraws();
    // The plane after the cube must not inherit the atlas, and the change of texture splits the
    // batch in two.
    ASSERT_THAT(draws, SizeIs(2));
    EXPECT_EQ(draws[0].texture, kAtlas);
    EXPECT_EQ(draws[0].mode, GL_QUADS);
    ASSERT_THAT(draws[0].positions, SizeIs(24));
    // Vertices 4 to 7 are the second face, at z = 3 - 1 = 2. Its texture coordinates start at the
    // right edge, so the picture isn't mirrored when seen from behind.
    EXPECT_THAT(std::vector(draws[0].positions.begin() + 4, draws[0].positions.begin() + 8),
                nearAll({{0, 1, 2}, {0, 3, 2}, {2, 3, 2}, {2, 1, 2}}));
    EXPECT_THAT(draws[0].texcoords[4], near(Vector2{1, 0}));
    EXPECT_THAT(draws[0].texcoords[7], near(Vector2{0, 0}));

    EXPECT_EQ(draws[1].texture, white);
    EXPECT_THAT(draws[1].positions, nearAll({{-2, 1, -1}, {-2, 1, 1}, {2, 1, 1}, {2, 1, -1}}));
}

TEST_F(Primitives, SphereStepsThroughWholeDegrees)
{
    DrawSphereEx({0, 0, 0}, 1, 2, 3, kRed);
    const std::vector<Vector3> sphere = positions();
    ASSERT_THAT(sphere, SizeIs((2 + 2) * 3 * 6));
    // With 2 rings the latitude step is 180 / 3 = 60 degrees, so the first band runs from -90 to
    // -30. With 3 slices, the second vertex is at longitude 120: x = cos 30 * sin 120 = 0.75.
    EXPECT_THAT(std::vector(sphere.begin(), sphere.begin() + 3),
                nearAll({{0, -1, 0}, {0.75f, -0.5f, -0.433f}, {0, -0.5f, 0.866f}}, 1e-3f));

    DrawSphereWires({0, 0, 10}, 2, 2, 3, kRed);
    const std::vector<Vector3> wires = positions();
    // Each pair of triangles, 6 vertices, has a counterpart of three lines, also 6 vertices, hence
    // the equal counts.
    ASSERT_THAT(wires, SizeIs(sphere.size()));
    EXPECT_THAT(std::vector(wires.begin(), wires.begin() + 2), nearAll({{0, -2, 10}, {1.5f, -1, 9.134f}}, 1e-3f));
}

TEST_F(Primitives, SphereWithoutRingsOrSlicesDrawsNothing)
{
    // With -1 rings the step 180 / (rings + 1) would divide by zero, and so would 360 / slices
    // with no slices. Smaller values are refused as well.
    for (const auto& [rings, slices] : {std::pair{-1, 16}, {-5, 16}, {16, 0}, {16, -3}}) {
        DrawSphereEx({0, 0, 0}, 1, rings, slices, kRed);
        DrawSphereWires({0, 0, 0}, 1, rings, slices, kRed);
        EXPECT_THAT(positions(), IsEmpty()) << rings << " " << slices;
    }
    DrawSphereEx({0, 0, 0}, 1, 0, 4, kRed); // no ring between the poles is still a shape
    EXPECT_THAT(positions(), SizeIs(2 * 4 * 6));
}

TEST_F(Primitives, CylinderSlicesRunFromThreeTo360)
{
    // Fewer than 3 slices count as 3 and more than 360 as 360. Steps are whole degrees: 360 / 7
    // gives 51, seven of those reach only 357, and so an eighth is needed.
    const struct {
        int slices, steps;
    } cases[] = {{2, 3}, {3, 3}, {7, 8}, {360, 360}, {361, 360}, {100000, 360}};
    for (const auto& c : cases) {
        DrawCylinder({0, 0, 0}, 1, 1, 2, c.slices, kRed);
        // Per step: 6 vertices for the side, 3 for the cap and 3 for the base.
        EXPECT_THAT(positions(), SizeIs(c.steps * 12)) << c.slices;
        DrawCylinder({0, 0, 0}, 0, 1, 2, c.slices, kRed);
        // A top radius of 0 makes a cone: a side of one triangle and no cap, so 6 vertices per
        // step.
        EXPECT_THAT(positions(), SizeIs(c.steps * 6)) << c.slices;
        DrawCylinderWires({0, 0, 0}, 1, 1, 2, c.slices, kRed);
        EXPECT_THAT(positions(), SizeIs(c.steps * 8)) << c.slices;
    }
    EXPECT_THAT(log.takeWarnings(), IsEmpty());
}

TEST_F(Primitives, CylinderDrawsSidesThenCapThenBase)
{
    DrawCylinder({0, 0, 0}, 1, 2, 3, 7, kRed);
    const std::vector<Vector3> c = positions();
    // Eight steps of 12. The sides take vertices 0 to 47, the cap 48 to 71 and the base 72 to 95;
    // the last side starts at 7 * 6 = 42.
    ASSERT_THAT(c, SizeIs(96));
    const float s357 = sinf(357 * ZKMATH_DEG_TO_RAD), c357 = cosf(357 * ZKMATH_DEG_TO_RAD);
    const float s408 = sinf(408 * ZKMATH_DEG_TO_RAD), c408 = cosf(408 * ZKMATH_DEG_TO_RAD);
    // The last side runs from 357 to 408 degrees.
    EXPECT_THAT(std::vector(c.begin() + 42, c.begin() + 45),
                nearAll({{2 * s357, 0, 2 * c357}, {2 * s408, 0, 2 * c408}, {s408, 3, c408}}));
    EXPECT_THAT(c[48], near(Vector3{0, 3, 0})); // the top cap follows all sides
    EXPECT_THAT(c[72], near(Vector3{0, 0, 0})); // and the base the cap
    EXPECT_THAT(c[73], near(Vector3{2 * sinf(51 * ZKMATH_DEG_TO_RAD), 0, 2 * cosf(51 * ZKMATH_DEG_TO_RAD)}));
}

TEST_F(Primitives, GridRayAndGizmo)
{
    // Half of 3 slices is 1 in whole numbers, so lines run from -1 to 1 at spacing 2. Each step
    // draws one line along z and one along x, and the middle pair is darker.
    DrawGrid(3, 2);
    std::vector<GlDraw> draws = driver.takeDraws();
    ASSERT_THAT(draws, SizeIs(1));
    EXPECT_THAT(draws[0].positions, nearAll({{-2, 0, -2},
                                             {-2, 0, 2},
                                             {-2, 0, -2},
                                             {2, 0, -2},
                                             {0, 0, -2},
                                             {0, 0, 2},
                                             {-2, 0, 0},
                                             {2, 0, 0},
                                             {2, 0, -2},
                                             {2, 0, 2},
                                             {-2, 0, 2},
                                             {2, 0, 2}}));
    const Color light{191, 191, 191, 255}, dark{127, 127, 127, 255};
    EXPECT_THAT(draws[0].colors,
                ElementsAre(light, light, light, light, dark, dark, dark, dark, light, light, light, light));

    DrawRay({{0, 0, 0}, {0, 0, 1}}, kRed);
    // A ray is drawn as a line of 10000 times its direction.
    EXPECT_THAT(positions(), nearAll({{0, 0, 0}, {0, 0, 10000}}));

    DrawGizmo({1, 1, 1});
    draws = driver.takeDraws();
    ASSERT_THAT(draws, SizeIs(1));
    EXPECT_THAT(draws[0].positions, nearAll({{1, 1, 1}, {2, 1, 1}, {1, 1, 1}, {1, 2, 1}, {1, 1, 1}, {1, 1, 2}}));
    // Vertex 2 begins the second line, the y axis, which is green.
    EXPECT_EQ(draws[0].colors[2], (Color{0, 255, 0, 255}));
}

TEST_F(Primitives, NoShapeOverflowsTheBatch)
{
    // Leaves 32762 line vertices pending, so the shape that follows begins in a batch that is
    // already well filled.
    const auto fill = [] {
        zkBegin(GL_LINES);
        for (int i = 0; i < 32762; i++) zkVertex3f(0, 0, 0);
        zkEnd();
    };
    // The lambdas capture nothing, which lets them convert to plain function pointers.
    const struct {
        const char* name;
        void (*draw)();
        size_t vertices;
    } cases[] = {
        {"gizmo",
         [] {
             DrawGizmo({0, 0, 0});
         },
         6},
        {"grid", [] { DrawGrid(10, 1); }, 44},
        {"cylinder",
         [] {
             DrawCylinder({0, 0, 0}, 1, 1, 1, 36, kRed);
         },
         432},
        {"cylinder wires",
         [] {
             DrawCylinderWires({0, 0, 0}, 1, 1, 1, 36, kRed);
         },
         288},
        {"fine sphere",
         [] {
             DrawSphereEx({0, 0, 0}, 1, 200, 200, kRed);
         },
         202 * 200 * 6},
        {"fine wire sphere",
         [] {
             DrawSphereWires({0, 0, 0}, 1, 200, 200, kRed);
         },
         202 * 200 * 6},
        {"large grid", [] { DrawGrid(20000, 1); }, 20001 * 4},
    };
    for (const auto& c : cases) {
        fill();
        c.draw();
        const std::vector<Vector3> all = positions();
        // The sum across flushes must match exactly: a dropped vertex would lower it and a
        // repeated one raise it.
        EXPECT_EQ(all.size(), 32762 + c.vertices) << c.name;
        EXPECT_THAT(log.takeWarnings(), IsEmpty()) << c.name;
    }
}
