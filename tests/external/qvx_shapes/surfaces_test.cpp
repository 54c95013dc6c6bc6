/*
 * Checks the surfaces sampled on a grid of slices and stacks, and the disk, which is a fan. The
 * grid tests depend on the point order: point stack * (slices + 1) + slice, with the first and
 * last column meeting at the seam of a surface that closes on itself. The sample functions feed
 * qvx_shapes_create_parametric a plain version of a surface, which serves as a reference for the
 * constructors that also drop or invert triangles. Direction is checked from normals with
 * normalsPoint() and from winding with facesOutward().
 */
#include "external/qvx_shapes/properties.h"
#include "external/qvx_shapes/surfaces.h"

#include <gmock/gmock.h>

#include <functional>

using namespace zorvik::test;
using namespace testing;

namespace {

constexpr float kUp[] = {0, 0, 1}, kOrigin[] = {0, 0, 0};

// Fits the library's surface function to the callback of qvx_shapes_create_parametric: two
// parameters in, three coordinates out. The user pointer is unused, so the tests pass null.
void sampleSphere(const float* uv, float* xyz, void*)
{
    const qvx_shapes::Vec3 p = qvx_shapes::sphere({uv[0], uv[1]});
    xyz[0] = p.x, xyz[1] = p.y, xyz[2] = p.z;
}

void sampleHemisphere(const float* uv, float* xyz, void*)
{
    const qvx_shapes::Vec3 p = qvx_shapes::hemisphere({uv[0], uv[1]});
    xyz[0] = p.x, xyz[1] = p.y, xyz[2] = p.z;
}

// The last argument is the pointer given to qvx_shapes_create_parametric, so it must point to a
// float that lives through that call.
void samplePlane(const float* uv, float* xyz, void* height)
{
    xyz[0] = uv[0], xyz[1] = uv[1], xyz[2] = *static_cast<float*>(height);
}

std::vector<uint16_t> indicesOf(const qvx_shapes_mesh& mesh)
{
    return {mesh.triangles, mesh.triangles + 3 * mesh.ntriangles};
}

// The normals are of unit length, and point the way that `outward` gives for each point.
::testing::AssertionResult normalsPoint(const qvx_shapes_mesh& mesh, const std::function<Point(Point)>& outward)
{
    for (int i = 0; i < mesh.npoints; i++) {
        const Point n = normalOf(mesh, i);
        // Only the sign of the second product counts, so `outward` may return a vector of any
        // length other than zero.
        if (std::abs(dot(n, n) - 1) > 1e-4 || dot(n, outward(pointOf(mesh, i))) <= 0)
            return ::testing::AssertionFailure() << "point " << i;
    }
    return ::testing::AssertionSuccess();
}

Point fromOrigin(Point p) { return p; }

} // namespace

TEST(Surfaces, CountsAndRadiiOutOfRangeGiveNoMesh)
{
    // The meshes are made as the table is filled, and the loop below takes over each one exactly
    // once. Both ends of the radius ranges are allowed. A grid has (slices + 1) * (stacks + 1)
    // points, so 255 by 256 already gives 65792; a disk has one point more than slices, so 65536
    // slices are one too many.
    const struct {
        const char* call;
        qvx_shapes_mesh* mesh;
        bool made;
    } cases[] = {
        {"cylinder(3, 1)", qvx_shapes_create_cylinder(3, 1), true},
        {"cylinder(2, 1)", qvx_shapes_create_cylinder(2, 1), false},
        {"cylinder(3, 0)", qvx_shapes_create_cylinder(3, 0), false},
        {"sphere(3, 3)", qvx_shapes_create_parametric_sphere(3, 3), true},
        {"sphere(2, 3)", qvx_shapes_create_parametric_sphere(2, 3), false},
        {"sphere(3, 2)", qvx_shapes_create_parametric_sphere(3, 2), false},
        {"hemisphere(3, 2)", qvx_shapes_create_hemisphere(3, 2), false},
        {"klein(3, 2)", qvx_shapes_create_klein_bottle(3, 2), false},
        {"plane(1, 1)", qvx_shapes_create_plane(1, 1), true},
        {"plane(0, 1)", qvx_shapes_create_plane(0, 1), false},
        {"torus 0.1", qvx_shapes_create_torus(3, 3, 0.1f), true},
        {"torus 1", qvx_shapes_create_torus(3, 3, 1), true},
        {"torus 0.09", qvx_shapes_create_torus(3, 3, 0.09f), false},
        {"torus 1.01", qvx_shapes_create_torus(3, 3, 1.01f), false},
        {"torus NaN", qvx_shapes_create_torus(3, 3, NAN), false},
        {"torus(2, 3)", qvx_shapes_create_torus(2, 3, 0.5f), false},
        {"knot 0.5", qvx_shapes_create_trefoil_knot(3, 3, 0.5f), true},
        {"knot 3", qvx_shapes_create_trefoil_knot(3, 3, 3), true},
        {"knot 0.49", qvx_shapes_create_trefoil_knot(3, 3, 0.49f), false},
        {"knot 3.01", qvx_shapes_create_trefoil_knot(3, 3, 3.01f), false},
        {"knot NaN", qvx_shapes_create_trefoil_knot(3, 3, NAN), false},
        // 65536 points is as many as 16-bit indices tell apart; one more row would wrap them.
        {"plane(255, 255)", qvx_shapes_create_plane(255, 255), true},
        {"plane(255, 256)", qvx_shapes_create_plane(255, 256), false},
        {"sphere(300, 300)", qvx_shapes_create_parametric_sphere(300, 300), false},
        {"disk(1 slice)", qvx_shapes_create_disk(1, 1, kOrigin, kUp), true},
        {"disk(0 slices)", qvx_shapes_create_disk(1, 0, kOrigin, kUp), false},
        {"disk(65536 slices)", qvx_shapes_create_disk(1, 65536, kOrigin, kUp), false},
    };
    for (const auto& c : cases) {
        const MeshPtr mesh(c.mesh);
        // EXPECT rather than ASSERT, so that the loop goes on after a failure and frees the
        // remaining meshes. NaN compares false with both limits, so a radius must be shown to lie
        // inside the range rather than outside it.
        EXPECT_EQ(mesh != nullptr, c.made) << c.call;
        if (mesh) {
            EXPECT_TRUE(indicesInRange(*mesh)) << c.call;
        }
    }
}

TEST(Surfaces, GridsGoRowByRowWithTheirParametersAsTextureCoordinates)
{
    float height = 2;
    // Three slices and two stacks give 4 * 3 points and two triangles in each of the 6 cells.
    const MeshPtr mesh(qvx_shapes_create_parametric(samplePlane, 3, 2, &height));
    ASSERT_EQ(mesh->npoints, 12);
    ASSERT_EQ(mesh->ntriangles, 12);
    for (int stack = 0, i = 0; stack <= 2; stack++)
        for (int slice = 0; slice <= 3; slice++, i++) {
            // The slice runs fastest: point 5 is stack 1, slice 1, at (1/2, 1/3, 2). Exact
            // equality holds because the expected values use the same float divisions.
            EXPECT_EQ(pointOf(*mesh, i), (Point{stack / 2.0f, slice / 3.0f, 2}));
            EXPECT_EQ(mesh->tcoords[2 * i], stack / 2.0f);
            EXPECT_EQ(mesh->tcoords[2 * i + 1], slice / 3.0f);
        }
    EXPECT_TRUE(normalsPoint(*mesh, [](Point) { return Point{0, 0, 1}; }));

    const MeshPtr plane(qvx_shapes_create_plane(1, 1));
    EXPECT_THAT(std::vector(plane->points, plane->points + 12), ElementsAre(0, 0, 0, 0, 1, 0, 1, 0, 0, 1, 1, 0));
    // Both triangles of the cell run counter-clockwise seen from +z, which is why the normals
    // above point that way.
    EXPECT_THAT(indicesOf(*plane), ElementsAre(2, 1, 0, 2, 3, 1));
}

TEST(Surfaces, CylinderSeamPointsCoincideAndShareNormals)
{
    const MeshPtr mesh(qvx_shapes_create_cylinder(3, 1));
    // Three slices need four columns, because the seam is stored twice to carry two texture
    // coordinates. Columns 0 and 3 meet, so the pairs are 0 and 3 in the first row, 4 and 7 in the
    // second.
    ASSERT_EQ(mesh->npoints, 8);
    ASSERT_EQ(mesh->ntriangles, 6);
    for (const auto& [a, b, where] : {std::tuple{0, 3, Point{0, 1, 0}}, {4, 7, Point{0, 1, 1}}}) {
        EXPECT_THAT(pointOf(*mesh, a), Pointwise(FloatNear(1e-6f), where));
        EXPECT_THAT(pointOf(*mesh, b), Pointwise(FloatNear(1e-6f), where));
        // The positions agree only within rounding, but the normals must be equal bit for bit, or
        // shading would show a crease along the seam.
        EXPECT_EQ(normalOf(*mesh, a), normalOf(*mesh, b));
    }
    // The outward direction of a cylinder about z has no z part.
    EXPECT_TRUE(normalsPoint(*mesh, [](Point p) { return Point{p[0], p[1], 0}; }));
}

TEST(Surfaces, SpheresAreClosedAndFaceOutwardAtAnyResolution)
{
    // At 200 steps the triangles next to the poles are far below 0.0001 in area, so dropping
    // triangles by that limit would tear holes there. Only those that truly collapse may go.
    for (const int steps : {3, 8, 70, 200}) {
        const MeshPtr sphere(qvx_shapes_create_parametric_sphere(steps, steps));
        ASSERT_TRUE(sphere);
        EXPECT_EQ(sphere->npoints, (steps + 1) * (steps + 1));
        // Each cell in the first and last stack loses one triangle: 8 steps give 128 - 16 = 112.
        EXPECT_EQ(sphere->ntriangles, 2 * steps * steps - 2 * steps) << "one triangle of each cell at a pole is gone";
        EXPECT_TRUE(closedSurface(*sphere)) << steps;
        EXPECT_TRUE(facesOutward(*sphere)) << steps;
        EXPECT_TRUE(normalsPoint(*sphere, fromOrigin)) << steps;
        for (int stack = 0; stack <= steps; stack++) // The seam's two columns share their normals.
            ASSERT_EQ(normalOf(*sphere, stack * (steps + 1)), normalOf(*sphere, stack * (steps + 1) + steps)) << stack;
    }
}

TEST(Surfaces, CoarseSpheresLoseOnlyTheirSmallestTriangles)
{
    // Below some 70 steps the collapsed triangles at the poles are the only ones under 0.0001 in area.
    for (const auto sample : {sampleSphere, sampleHemisphere})
        for (const int steps : {3, 8, 20, 40})
            for (const int slices : {3, steps}) {
                // The reference keeps its collapsed triangles until the area limit removes them.
                // Equal index lists then mean that the same triangles are left, in the same order.
                const MeshPtr expected(qvx_shapes_create_parametric(sample, slices, steps, nullptr));
                qvx_shapes_remove_degenerate(expected.get(), 1e-4f);
                const MeshPtr mesh(sample == sampleSphere ? qvx_shapes_create_parametric_sphere(slices, steps)
                                                          : qvx_shapes_create_hemisphere(slices, steps));
                EXPECT_EQ(indicesOf(*mesh), indicesOf(*expected)) << slices << " x " << steps;
            }
    const MeshPtr sphere(qvx_shapes_create_parametric_sphere(8, 8));
    EXPECT_EQ(sphere->ntriangles, 112);
}

TEST(Surfaces, HemisphereIsTheHalfAboveTheXzPlane)
{
    const MeshPtr mesh(qvx_shapes_create_hemisphere(16, 16));
    // The small allowance is for points on the rim, where y may round to just below zero.
    for (int i = 0; i < mesh->npoints; i++) EXPECT_GE(pointOf(*mesh, i)[1], -1e-6f);
    // A triangle in the base plane would fail here, since its normal is at right angles to its
    // centroid. So the shell is open below, and closedSurface() would not hold.
    EXPECT_TRUE(facesOutward(*mesh));
    EXPECT_TRUE(normalsPoint(*mesh, fromOrigin));
}

TEST(Surfaces, TorusAndKnotAreClosedTubes)
{
    const MeshPtr torus(qvx_shapes_create_torus(24, 16, 0.25f));
    EXPECT_TRUE(closedSurface(*torus));
    // The ring of the tube has radius 1, so the nearest point on it is p scaled to length 1 in the
    // xy plane, and the way out is p minus that point. For (1.25, 0, 0) this gives (0.25, 0, 0).
    // With a tube of 0.25 the divisor stays near 0.75 or above.
    EXPECT_TRUE(normalsPoint(*torus, [](Point p) {
        const double ring = std::hypot(p[0], p[1]);
        return Point{static_cast<float>(p[0] - p[0] / ring), static_cast<float>(p[1] - p[1] / ring), p[2]};
    }));
    float box[6];
    qvx_shapes_compute_aabb(torus.get(), box);
    // The tube adds its radius to the ring in x and y, and stands alone in z.
    EXPECT_THAT(box, Pointwise(FloatNear(1e-5f), {-1.25f, -1.25f, -0.25f, 1.25f, 1.25f, 0.25f}));

    const MeshPtr knot(qvx_shapes_create_trefoil_knot(64, 16, 2));
    // The grid of places is ten times coarser than the default, so the points along the knot's
    // seams may differ by more than those of the torus.
    EXPECT_TRUE(closedSurface(*knot, 1e-3f));
}

TEST(Surfaces, KleinBottleIsOneSidedButNowhereTorn)
{
    const MeshPtr bottle(qvx_shapes_create_klein_bottle(16, 64));
    ASSERT_TRUE(bottle);
    EXPECT_EQ(bottle->npoints, 17 * 65);
    // A one-sided surface has no outward direction, so only the length of the normals can be
    // checked.
    for (int i = 0; i < bottle->npoints; i++) EXPECT_NEAR(dot(normalOf(*bottle, i), normalOf(*bottle, i)), 1, 1e-4);
    // The inverted stacks turn 27/32 of the surface over, so their first triangle's winding is reversed.
    const MeshPtr plain(qvx_shapes_create_parametric(
        [](const float* uv, float* xyz, void*) {
            const qvx_shapes::Vec3 p = qvx_shapes::klein({uv[0], uv[1]});
            xyz[0] = p.x, xyz[1] = p.y, xyz[2] = p.z;
        },
        16, 64, nullptr));
    // Inverted means the first and third index are swapped, as qvx_shapes_invert does it.
    EXPECT_EQ(triangleOf(*bottle, 0),
              (std::array<int, 3>{plain->triangles[2], plain->triangles[1], plain->triangles[0]}));
    // Each stack has 2 * 16 triangles and the first 27 * 64 / 32 = 54 stacks are inverted, so
    // triangle 1728 is the first that keeps its winding.
    const int firstPlain = 2 * 16 * (27 * 64 / 32);
    EXPECT_EQ(triangleOf(*bottle, firstPlain), triangleOf(*plain, firstPlain));
}

TEST(Disk, IsAFanThatFacesItsNormal)
{
    const float* center = kOrigin;
    const float down[] = {0, 0, -1};
    const MeshPtr disk(qvx_shapes_create_disk(1, 4, center, kUp));
    // Point 0 is the centre, and the rim follows at quarter turns starting from +x.
    EXPECT_THAT(std::vector(disk->points, disk->points + 15),
                Pointwise(FloatNear(1e-6f), {0, 0, 0, 1, 0, 0, 0, 1, 0, -1, 0, 0, 0, -1, 0}));
    // The last triangle returns to point 1, so the disk has no doubled seam point, unlike the
    // grids.
    EXPECT_THAT(indicesOf(*disk), ElementsAre(0, 1, 2, 0, 2, 3, 0, 3, 4, 0, 4, 1));
    EXPECT_TRUE(normalsPoint(*disk, [](Point) { return Point{0, 0, 1}; }));

    // Turned about a zero axis by a half turn: mirrored through the centre, with the normals turned too.
    const MeshPtr flipped(qvx_shapes_create_disk(1, 4, center, down));
    EXPECT_THAT(std::vector(flipped->points, flipped->points + 15),
                Pointwise(FloatNear(1e-6f), {0, 0, 0, -1, 0, 0, 0, -1, 0, 1, 0, 0, 0, 1, 0}));
    EXPECT_TRUE(normalsPoint(*flipped, [](Point) { return Point{0, 0, 1}; }));

    const float elsewhere[] = {1, 2, 3};
    // Eight slices put rim points on both axes, so the box reaches the full radius: 1 - 2 to 1 + 2
    // in x and 2 - 2 to 2 + 2 in y. A count that is not a multiple of 4 would fall short.
    const MeshPtr moved(qvx_shapes_create_disk(2, 8, elsewhere, kUp));
    float box[6];
    qvx_shapes_compute_aabb(moved.get(), box);
    EXPECT_THAT(box, Pointwise(FloatNear(1e-6f), {-1, 0, 3, 3, 4, 3}));
}

TEST(Disk, RoundsEachCosineAndSineBeforeScalingThem)
{
    constexpr float kRadius = 3.7f;
    constexpr int kSlices = 37;
    const MeshPtr disk(qvx_shapes_create_disk(kRadius, kSlices, kOrigin, kUp));
    ASSERT_EQ(disk->npoints, kSlices + 1);
    for (int i = 0; i < kSlices; i++) {
        // The angle is worked out in double, rounded to float and then widened again, so the sine
        // and cosine see the rounded value. Skipping a step may change the last bit.
        const double angle = static_cast<float>(i * 3.14159265359 * 2 / kSlices);
        // The product is taken in float from values that are already rounded. Multiplying in
        // double and rounding once can give a neighbouring float, and the comparison below is
        // exact.
        const Point expected{kRadius * static_cast<float>(std::cos(angle)),
                             kRadius * static_cast<float>(std::sin(angle)), 0};
        EXPECT_EQ(pointOf(*disk, i + 1), expected) << "point " << i + 1;
    }
}
