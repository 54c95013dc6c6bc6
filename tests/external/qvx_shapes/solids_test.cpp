/*
 * Checks the closed solids by their counts, winding and edges, then the subdivided sphere and the
 * rock shaped from it. The general checks come from closedSurface() and facesOutward(), so they do
 * not depend on the order of points. The rock tests do depend on it: they pair each rock point
 * with the sphere point of the same index and work the noise back out of the two. The last test
 * looks at the noise itself, first its permutation and then its range and smoothness.
 */
#include "external/qvx_shapes/noise.h"
#include "external/qvx_shapes/properties.h"

#include <gmock/gmock.h>

#include <numeric>

using namespace zorvik::test;
using namespace testing;

TEST(Solids, AreClosedAndWoundOutward)
{
    const struct {
        const char* name;
        // The table holds functions rather than meshes, so each mesh is made inside the loop and
        // owned by a MeshPtr at once.
        qvx_shapes_mesh* (*create)();
        // Triangles are counted after the polygons are split: 12 pentagons give 36, and 6 squares
        // give 12.
        int points, triangles;
        // The centre has to lie inside the solid. Seen from a point in the plane of a face, that
        // face gives a product of zero and fails.
        Point center;
    } cases[] = {
        {"icosahedron", qvx_shapes_create_icosahedron, 12, 20, {0, 0, 0}},
        {"dodecahedron", qvx_shapes_create_dodecahedron, 20, 36, {0, 0, 0}},
        {"octahedron", qvx_shapes_create_octahedron, 6, 8, {0, 0, 0}},
        {"tetrahedron", qvx_shapes_create_tetrahedron, 4, 4, {0, 0.333f, 0}},
        {"cube", qvx_shapes_create_cube, 8, 12, {0.5f, 0.5f, 0.5f}},
    };
    for (const auto& c : cases) {
        const MeshPtr mesh(c.create());
        EXPECT_EQ(mesh->npoints, c.points) << c.name;
        EXPECT_EQ(mesh->ntriangles, c.triangles) << c.name;
        EXPECT_EQ(mesh->normals, nullptr) << c.name;
        EXPECT_TRUE(closedSurface(*mesh)) << c.name;
        EXPECT_TRUE(facesOutward(*mesh, c.center)) << c.name;
    }
}

TEST(Solids, PolygonsBecomeFansInTheirOrder)
{
    const MeshPtr cube(qvx_shapes_create_cube());
    // The face 7, 6, 5, 4 is split along its diagonal from 7 to 5. The inversion tests on the cube
    // spell out these indices, so a change of order breaks them as well.
    EXPECT_EQ(triangleOf(*cube, 0), (std::array{7, 6, 5}));
    EXPECT_EQ(triangleOf(*cube, 1), (std::array{5, 4, 7}));
    const MeshPtr dodecahedron(qvx_shapes_create_dodecahedron());
    // A pentagon becomes three triangles that all start at its first corner.
    EXPECT_EQ(triangleOf(*dodecahedron, 0), (std::array{0, 1, 2}));
    EXPECT_EQ(triangleOf(*dodecahedron, 1), (std::array{0, 2, 3}));
    EXPECT_EQ(triangleOf(*dodecahedron, 2), (std::array{0, 3, 4}));
}

TEST(SubdividedSphere, QuartersTheIcosahedronOntoTheUnitSphere)
{
    for (int n = 0; n <= 5; n++) {
        const MeshPtr sphere(qvx_shapes_create_subdivided_sphere(n));
        ASSERT_TRUE(sphere) << n;
        // Multiplication binds before the shift, so this is 10 * 4^n + 2: 12 points for n = 0 and
        // 162 for n = 2, where the 20 triangles have become 320.
        EXPECT_EQ(sphere->npoints, 10 * (1 << 2 * n) + 2) << n;
        EXPECT_EQ(sphere->ntriangles, 20 * (1 << 2 * n)) << n;
        EXPECT_TRUE(closedSurface(*sphere)) << n;
        EXPECT_TRUE(facesOutward(*sphere)) << n;
        for (int i = 0; i < sphere->npoints; i++) {
            const Point p = pointOf(*sphere, i), normal = normalOf(*sphere, i);
            ASSERT_NEAR(dot(p, p), 1, 1e-5) << n;
            // The normals need only be close to the radial direction, so the bound is looser than
            // the one for the points.
            ASSERT_GT(dot(normal, p), 0.9) << n;
        }
    }
    // Level 6 would weld down to 40962 points, which would fit, but its 81920 triangles need three
    // corners each before that. Level 5 needs 61440, so it is the last that stays within 65536.
    EXPECT_EQ(MeshPtr(qvx_shapes_create_subdivided_sphere(6)), nullptr) << "245760 corners before welding";
    EXPECT_EQ(MeshPtr(qvx_shapes_create_subdivided_sphere(-1)), nullptr);
}

TEST(Rock, IsTheSameForTheSameSeed)
{
    const MeshPtr rock(qvx_shapes_create_rock(7, 3)), again(qvx_shapes_create_rock(7, 3));
    const MeshPtr other(qvx_shapes_create_rock(8, 3));
    const auto pointsOf = [](const MeshPtr& mesh) {
        return std::vector(mesh->points, mesh->points + 3 * mesh->npoints);
    };
    EXPECT_EQ(pointsOf(rock), pointsOf(again));
    EXPECT_NE(pointsOf(rock), pointsOf(other));
    EXPECT_TRUE(closedSurface(*rock));
}

TEST(Rock, SwellsTheSphereAndSquashesItsLowerHalf)
{
    for (const int seed : {1, -5, 123456789}) {
        // Both meshes use the same level, so point i of the rock is the displaced point i of the
        // sphere.
        const MeshPtr sphere(qvx_shapes_create_subdivided_sphere(2)), rock(qvx_shapes_create_rock(seed, 2));
        ASSERT_EQ(rock->npoints, sphere->npoints);
        ASSERT_EQ(rock->ntriangles, sphere->ntriangles);
        bool squashed = false;
        for (int i = 0; i < rock->npoints; i++) {
            const Point p = pointOf(*sphere, i), q = pointOf(*rock, i);
            // At a pole both x and z are zero, and the division below would be 0 / 0.
            if (p[0] == 0 && p[2] == 0) {
                EXPECT_EQ(q[0], 0); // The poles stay on the y axis.
                EXPECT_EQ(q[2], 0);
                continue;
            }
            // x and z grow by 2n + 1, and y by n + 1, where n is the noise there.
            const double spread = std::abs(p[0]) > std::abs(p[2]) ? q[0] / p[0] : q[2] / p[2];
            // With n = 0.2, x and z grow by 1.4, so the spread gives back n and y grows by 1.2.
            // The spread is taken from the larger of x and z, where rounding matters least.
            const float y = static_cast<float>(p[1] * ((spread - 1) / 2 + 1));
            if (y < 0) {
                // Below the middle the grown y is replaced by half the root of its size: -0.64
                // becomes -0.4.
                EXPECT_NEAR(q[1], -0.5f * std::sqrt(-y), 1e-5) << i;
                squashed = true;
            } else {
                EXPECT_NEAR(q[1], y, 1e-5) << i;
            }
        }
        // Without this the test could pass with no point ever reaching the squashed branch.
        EXPECT_TRUE(squashed);
        for (int i = 0; i < rock->npoints; i++) EXPECT_NEAR(dot(normalOf(*rock, i), normalOf(*rock, i)), 1, 1e-4);
    }
}

TEST(Rock, NoiseShufflesEveryLatticeIndexOnce)
{
    for (const int64_t seed : {int64_t{0}, int64_t{1}, int64_t{-1}, int64_t{1234567890123}}) {
        qvx_shapes::Permutation permutation = qvx_shapes::simplex_noise(seed);
        std::vector<int> sorted(permutation.begin(), permutation.end());
        std::sort(sorted.begin(), sorted.end());
        std::vector<int> all(256);
        std::iota(all.begin(), all.end(), 0);
        // With 256 entries, one duplicate would push another index out, so equality after sorting
        // proves that each occurs once.
        EXPECT_EQ(sorted, all) << seed;
    }
    const qvx_shapes::Permutation permutation = qvx_shapes::simplex_noise(3);
    double low = 0, high = 0;
    for (double x = -4; x < 4; x += 0.01)
        for (double y = -4; y < 4; y += 0.13) {
            const double value = qvx_shapes::simplex_noise2(permutation, x, y);
            low = std::min(low, value), high = std::max(high, value);
            // Smooth: a small step moves it little.
            EXPECT_NEAR(qvx_shapes::simplex_noise2(permutation, x + 1e-4, y), value, 1e-3);
        }
    EXPECT_GE(low, -1);
    EXPECT_LE(high, 1);
    // The range alone would also accept noise that is zero everywhere; these two bounds demand
    // real variation on both sides.
    EXPECT_LT(low, -0.3);
    EXPECT_GT(high, 0.3);
}
