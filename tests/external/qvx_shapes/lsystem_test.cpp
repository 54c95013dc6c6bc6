/*
 * Runs small turtle programs and checks the meshes they grow, by point and triangle counts,
 * bounding boxes and single points. A program is a string of word pairs: the commands before the
 * first rule are the entry, and calls run the named rules with a transform of their own. The tests
 * begin with one tube and go on to transforms, joined rings, nested and weighted calls and the
 * splitting of words. The last ones check that growth stops at the point limit and that endless
 * programs return with what they have built.
 */
#include "external/qvx_shapes/properties.h"

#include <gmock/gmock.h>

using namespace zorvik::test;
using namespace testing;

namespace {

// The returned pointer owns the mesh, and it is null where the library refuses the arguments.
MeshPtr grow(const char* program, int slices = 8, int maxdepth = 8)
{
    return MeshPtr(qvx_shapes_create_lsystem(program, slices, maxdepth));
}

// Gives the three lowest coordinates first and then the three highest.
std::array<float, 6> boxOf(const MeshPtr& mesh)
{
    std::array<float, 6> box;
    qvx_shapes_compute_aabb(mesh.get(), box.data());
    return box;
}

} // namespace

TEST(LSystem, AShapeIsTheOpenTube)
{
    // Eight slices make rings of nine points, as the seam is doubled: 2 * 9 = 18 points, and two
    // triangles a slice make 16.
    const MeshPtr tube = grow("shape x");
    const MeshPtr cylinder(qvx_shapes_create_cylinder(8, 1));
    ASSERT_EQ(tube->npoints, 18);
    ASSERT_EQ(tube->ntriangles, 16);
    EXPECT_EQ(tube->normals, nullptr);
    EXPECT_EQ(tube->tcoords, nullptr);
    EXPECT_EQ(std::vector(tube->points, tube->points + 54), std::vector(cylinder->points, cylinder->points + 54));
    EXPECT_EQ(std::vector(tube->triangles, tube->triangles + 48),
              std::vector(cylinder->triangles, cylinder->triangles + 48));
}

TEST(LSystem, TheTurtleMovesTurnsAndScalesTheTubes)
{
    // A bare tube has radius 1 and runs from z = 0 to 1. Scales act about the place the turtle has
    // reached: after a move to (1, 1), scaling x by 0.5 and y by 2 gives x from 0.5 to 1.5 and y
    // from -1 to 3.
    const struct {
        const char* program;
        std::array<float, 6> box;
    } cases[] = {
        {"sa 2 shape x", {-2, -2, 0, 2, 2, 2}},
        {"tz 1 shape x", {-1, -1, 1, 1, 1, 2}},
        {"rx 90 shape x", {-1, 0, -1, 1, 1, 1}},
        {"sz 3 rz 90 tx 2 shape x", {-1, -3, 0, 1, -1, 3}}, // Points go through the transposed turn.
        {"tx 1 ty 1 sx 0.5 sy 2 shape y", {0.5f, -1, 0, 1.5f, 3, 1}},
        {"call a rule a tz 5", {0, 0, 0, 0, 0, 0}},
    };
    for (const auto& c : cases) EXPECT_THAT(boxOf(grow(c.program)), Pointwise(FloatNear(1e-5f), c.box)) << c.program;

    // About x by a quarter turn: (x, y, z) goes to (x, z, -y).
    const MeshPtr template_ = grow("shape x"), turned = grow("rx 90 shape x");
    for (int i = 0; i < template_->npoints; i++) {
        const Point p = pointOf(*template_, i);
        EXPECT_THAT(pointOf(*turned, i), Pointwise(FloatNear(1e-6f), {p[0], p[2], -p[1]}));
    }
}

TEST(LSystem, ConnectingJoinsANewRingToTheLastOne)
{
    // Connecting adds a single ring of nine points, from index 18 on, and ties it to the tube's
    // upper ring, 9 to 17, with 16 more triangles.
    const MeshPtr joined = grow("shape x tz 1 shape connect");
    ASSERT_EQ(joined->npoints, 27);
    ASSERT_EQ(joined->ntriangles, 32);
    EXPECT_EQ(pointOf(*joined, 18), (Point{0, 1, 2}));
    EXPECT_EQ(triangleOf(*joined, 16), (std::array{18, 10, 9}));
    EXPECT_EQ(triangleOf(*joined, 17), (std::array{18, 19, 10}));
    EXPECT_TRUE(indicesInRange(*joined));

    // With no ring to join, nothing is added, but the result is still a mesh and not null.
    const MeshPtr alone = grow("shape connect");
    ASSERT_TRUE(alone);
    EXPECT_EQ(alone->npoints, 0);
    EXPECT_EQ(alone->ntriangles, 0);
}

TEST(LSystem, CallsNestUpToTheDepthAndNeverChangeTheCaller)
{
    // The rule moves up by 1 before calling itself. If that move reached the caller, the entry's
    // tube would stand higher and the box would end above 2.
    const char* program = "call grow shape x rule grow shape x tz 1 call grow";
    EXPECT_EQ(grow(program, 8, 1)->npoints, 18);     // Every call is skipped.
    EXPECT_EQ(grow(program, 8, 3)->npoints, 3 * 18); // Entry, then two levels.
    EXPECT_THAT(boxOf(grow(program, 8, 3)), Pointwise(FloatNear(1e-6f), {-1, -1, 0, 1, 1, 2}));
    EXPECT_EQ(grow("call nothing shape x", 8, 3)->npoints, 18);
}

TEST(LSystem, RulesOfOneNameArePickedByWeight)
{
    std::string program;
    // A depth of 2 allows the entry and one level of calls, so 2000 calls give 2000 tubes, of 2 *
    // 4 points each at three slices.
    for (int i = 0; i < 2000; i++) program += "call a ";
    program += "rule a.1 shape x rule a.3 tz 5 shape x";
    std::srand(11);
    const MeshPtr mesh = grow(program.c_str(), 3, 2);
    ASSERT_EQ(mesh->npoints, 2000 * 8);
    int high = 0;
    // A tube's first point lies on its lower ring, so its z tells which rule was picked: 0 for
    // a.1, 5 for a.3. Weights 1 and 3 should give the latter three times in four.
    for (int tube = 0; tube < 2000; tube++) high += pointOf(*mesh, 8 * tube)[2] == 5;
    EXPECT_NEAR(high / 2000.0, 0.75, 0.03);
}

TEST(LSystem, WordsPairUpAcrossRunsOfSpaces)
{
    EXPECT_EQ(grow("  shape   x  shape")->npoints, 18); // The last word has no partner.
    // An unknown command is passed over together with its argument.
    EXPECT_EQ(grow("bend 4 shape x")->npoints, 18);
    EXPECT_EQ(grow("shape\tx")->npoints, 0); // A tab belongs to the word.
}

TEST(LSystem, GrowthStopsAtTheIndexRangeAndEveryProgramEnds)
{
    const MeshPtr tree = grow("call a rule a shape x tz 1 call a rule a shape connect ry 10 call a", 8, 100000);
    ASSERT_TRUE(tree);
    EXPECT_LE(tree->npoints, QVX_SHAPES_MAX_POINTS);
    // The biggest piece added at once is a tube of 18 points, so a mesh that grows until the next
    // piece does not fit ends fewer than 20 below the limit.
    EXPECT_GT(tree->npoints, QVX_SHAPES_MAX_POINTS - 20);
    EXPECT_TRUE(indicesInRange(*tree));

    EXPECT_TRUE(grow("call a rule a call a call a", 8, 1000)); // Branches for ever, and adds nothing.
    // Too few slices, a depth of 0 and a missing program are refused with null, unlike a program
    // that merely builds nothing.
    EXPECT_EQ(grow("shape x", 2, 8), nullptr);
    EXPECT_EQ(grow("shape x", 8, 0), nullptr);
    EXPECT_EQ(grow(nullptr), nullptr);
}

TEST(LSystem, AProgramThatEndsIsRunToItsEndAndARunawayKeepsWhatItBuilt)
{
    // The calls branch in two at every level, so a depth of d takes 2^d commands before the tube.
    const struct {
        // In the first three cases the tube comes after the calls, so finding it proves that they
        // all ran out, up to about 16 million commands at depth 24.
        const char* program;
        int maxdepth, points, triangles;
    } cases[] = {
        {"call a shape x rule a call a call a", 22, 18, 16},
        {"call a shape x rule a call a call a", 23, 18, 16},
        {"call a shape x rule a call a call a", 24, 18, 16},
        {"shape x call a rule a call a call a", 1000, 18, 16}, // Stopped, with the tube it made first.
    };
    for (const auto& c : cases) {
        const MeshPtr mesh = grow(c.program, 8, c.maxdepth);
        ASSERT_TRUE(mesh) << c.program << " to depth " << c.maxdepth;
        EXPECT_EQ(mesh->npoints, c.points) << c.program << " to depth " << c.maxdepth;
        EXPECT_EQ(mesh->ntriangles, c.triangles) << c.program << " to depth " << c.maxdepth;
    }
}
