/*
 * Runs the mesh operations on small meshes whose results can be worked out by hand, and compares
 * the point, normal and index arrays with exact or near values. Inputs come from the library's
 * solids or from soup() and strip(), and MeshPtr frees them. Merging, transforms, inversion,
 * unwelding and the removal of degenerate triangles change the mesh in place, so a test that needs
 * the old state copies the arrays or clones the mesh first. Welding leaves its input alone and
 * returns a new mesh.
 */
#include "external/qvx_shapes/properties.h"
#include "support/scratch_directory.h"

#include <gmock/gmock.h>

#include <thread>

using namespace zorvik::test;
using namespace testing;

namespace {

constexpr float kZAxis[] = {0, 0, 1};

std::vector<float> pointsOf(const qvx_shapes_mesh& mesh) { return {mesh.points, mesh.points + 3 * mesh.npoints}; }
// The mesh must have normals: with a null array, the pointer arithmetic is already undefined.
// Tests call this after qvx_shapes_compute_normals, or on a subdivided sphere or a merge with one.
std::vector<float> normalsOf(const qvx_shapes_mesh& mesh) { return {mesh.normals, mesh.normals + 3 * mesh.npoints}; }
std::vector<uint16_t> indicesOf(const qvx_shapes_mesh& mesh)
{
    return {mesh.triangles, mesh.triangles + 3 * mesh.ntriangles};
}

// A mesh of the given points, with one triangle for each three of them.
MeshPtr soup(const std::vector<float>& points, const std::vector<float>& tcoords = {})
{
    MeshPtr mesh(qvx_shapes_create_empty());
    mesh->npoints = static_cast<int>(points.size() / 3);
    // The arrays come from malloc and belong to the mesh from here on; nothing in this file frees
    // them one by one.
    mesh->points = static_cast<float*>(std::malloc(points.size() * sizeof(float)));
    std::copy(points.begin(), points.end(), mesh->points);
    // The division drops leftover points: four points give one triangle and leave point 3 unused,
    // which the normals test relies on.
    mesh->ntriangles = mesh->npoints / 3;
    mesh->triangles = static_cast<uint16_t*>(std::malloc(3 * mesh->ntriangles * sizeof(uint16_t)));
    // Indices are 16 bits wide, so a soup of more than 65536 points would wrap here. The largest
    // one built in this file has 33000.
    for (int i = 0; i < 3 * mesh->ntriangles; i++) mesh->triangles[i] = static_cast<uint16_t>(i);
    // Two floats are expected for each point; the length is not checked against the points.
    if (!tcoords.empty()) {
        mesh->tcoords = static_cast<float*>(std::malloc(tcoords.size() * sizeof(float)));
        std::copy(tcoords.begin(), tcoords.end(), mesh->tcoords);
    }
    return mesh;
}

// A strip of `triangles` thin triangles along x, each with points of its own.
MeshPtr strip(int triangles)
{
    std::vector<float> points;
    // Triangle 1 starts at (1, 0, 0), where triangle 0 has its second corner, but as a separate
    // point. So n triangles always have 3n points, which lets the tests set the point count
    // exactly.
    for (int i = 0; i < triangles; i++) points.insert(points.end(), {float(i), 0, 0, i + 1.0f, 0, 0, float(i), 1, 0});
    return soup(points);
}

} // namespace

TEST(MeshRecord, MergingIntoAnEmptyMeshCopiesIt)
{
    const MeshPtr cube(qvx_shapes_create_cube());
    const MeshPtr merged(qvx_shapes_create_empty());
    qvx_shapes_merge(merged.get(), cube.get());
    EXPECT_EQ(pointsOf(*merged), pointsOf(*cube));
    EXPECT_EQ(indicesOf(*merged), indicesOf(*cube));
    // The cube carries no normals, so merging it must not create an array for them.
    EXPECT_EQ(merged->normals, nullptr);
    EXPECT_EQ(merged->tcoords, nullptr);
}

TEST(MeshRecord, MergingOffsetsIndicesAndZeroFillsMissingNormals)
{
    const MeshPtr merged(qvx_shapes_create_tetrahedron());
    MeshPtr sphere(qvx_shapes_create_subdivided_sphere(0));
    // These copies have to be taken before the merge, which consumes the sphere.
    const std::vector<float> sphereNormals = normalsOf(*sphere);
    const std::vector<uint16_t> sphereIndices = indicesOf(*sphere);
    // release() gives up ownership because the call frees its second mesh; passing get() would
    // free it twice.
    qvx_shapes_merge_and_free(merged.get(), sphere.release());

    ASSERT_EQ(merged->npoints, 4 + 12);
    ASSERT_EQ(merged->ntriangles, 4 + 20);
    const std::vector<float> normals = normalsOf(*merged);
    // The tetrahedron has no normals while the sphere does, so its 4 points fill the first 12
    // floats with zeros to keep the array in step with the points.
    EXPECT_THAT(std::vector(normals.begin(), normals.begin() + 12), Each(0.0f));
    EXPECT_EQ(std::vector(normals.begin() + 12, normals.end()), sphereNormals);
    // The tetrahedron's 4 triangles take the first 12 indices, and its 4 points shift each sphere
    // index by 4.
    for (size_t i = 0; i < sphereIndices.size(); i++) EXPECT_EQ(merged->triangles[12 + i], sphereIndices[i] + 4);
    EXPECT_TRUE(indicesInRange(*merged));
}

TEST(MeshRecord, AMeshMergesWithItself)
{
    const MeshPtr mesh(qvx_shapes_create_octahedron());
    // Source and destination are the same record, so the merge must not lose the old counts or
    // read arrays it has already replaced.
    qvx_shapes_merge(mesh.get(), mesh.get());
    ASSERT_EQ(mesh->npoints, 12);
    ASSERT_EQ(mesh->ntriangles, 16);
    // Triangle 8 is the copy of triangle 0, {0, 1, 2}, moved up by the 6 points of the octahedron.
    // In the same way point 11 repeats point 5.
    EXPECT_EQ(triangleOf(*mesh, 8), (std::array{6, 7, 8}));
    EXPECT_EQ(pointOf(*mesh, 11), (Point{0, 0, -1}));
}

TEST(MeshRecord, MergingPastTheIndexRangeLeavesTheMesh)
{
    const MeshPtr big = strip(11000); // 33000 points: twice that passes 65536.
    qvx_shapes_merge(big.get(), big.get());
    EXPECT_EQ(big->npoints, 33000);
    EXPECT_EQ(big->ntriangles, 11000);

    // This is the longest strip that can be doubled: one more triangle would make 32769 points,
    // and 65538 after the merge.
    const MeshPtr fits = strip(10922); // 32766 points: twice that fits.
    qvx_shapes_merge(fits.get(), fits.get());
    EXPECT_EQ(fits->npoints, 65532);
    EXPECT_TRUE(indicesInRange(*fits));
}

TEST(MeshRecord, TransformsMovePointsAndOnlyRotationTurnsNormals)
{
    MeshPtr mesh = soup({1, 0, 0, 0, 1, 0, 0, 0, 1});
    qvx_shapes_compute_normals(mesh.get());
    const std::vector<float> normals = normalsOf(*mesh);

    qvx_shapes_translate(mesh.get(), 1, 2, 3);
    qvx_shapes_scale(mesh.get(), 2, 1, -1);
    // The first point goes from (1, 0, 0) to (2, 2, 3) by the translation, then to (4, 2, -3) by
    // the scale. The order matters: scaling first would give (3, 2, 3).
    EXPECT_THAT(pointsOf(*mesh), ElementsAre(4, 2, -3, 2, 3, -3, 2, 2, -4));
    // The stored normals stay bit for bit the same, even though the negative z factor mirrors the
    // triangle.
    EXPECT_EQ(normalsOf(*mesh), normals);

    // A zero angle must leave the points exactly equal, without rounding drift.
    qvx_shapes_rotate(mesh.get(), 0, kZAxis);
    EXPECT_THAT(pointsOf(*mesh), ElementsAre(4, 2, -3, 2, 3, -3, 2, 2, -4));

    const MeshPtr turned = soup({1, 0, 0, 0, 0, 0, 0, 0, 1});
    qvx_shapes_compute_normals(turned.get()); // (0, 1, 0)
    // A quarter turn about z takes x to y and y to -x, so the normal (0, 1, 0) becomes (-1, 0, 0).
    // The comparison allows a small error because the cosine of the rounded angle is not exactly
    // zero.
    qvx_shapes_rotate(turned.get(), static_cast<float>(M_PI / 2), kZAxis);
    EXPECT_THAT(pointsOf(*turned), Pointwise(FloatNear(1e-6f), {0, 1, 0, 0, 0, 0, 0, 0, 1}));
    EXPECT_THAT(normalsOf(*turned), Pointwise(FloatNear(1e-6f), {-1, 0, 0, -1, 0, 0, -1, 0, 0}));
}

TEST(MeshRecord, BoundingBoxHoldsEveryPoint)
{
    const MeshPtr mesh = soup({1, 2, 3, -1, 5, 0, 4, -2, 7});
    float box[6];
    qvx_shapes_compute_aabb(mesh.get(), box);
    // The box lists the three minima first and then the three maxima; each comes from whichever
    // point is extreme on that axis, so no single point need be a corner.
    EXPECT_THAT(box, ElementsAre(-1, -2, 0, 4, 5, 7));
}

TEST(MeshRecord, InvertingReversesTheChosenTriangles)
{
    const MeshPtr cube(qvx_shapes_create_cube());
    const std::vector<uint16_t> original = indicesOf(*cube);
    // The arguments are the first triangle and a count, and a count of 0 means every triangle from
    // there to the end. Inverting swaps the first and third index, so {7, 6, 5} becomes {5, 6, 7}
    // and a second call restores the list.
    qvx_shapes_invert(cube.get(), 0, 0);
    EXPECT_EQ(triangleOf(*cube, 0), (std::array{5, 6, 7}));
    EXPECT_EQ(triangleOf(*cube, 11), (std::array{7, 3, 0}));
    qvx_shapes_invert(cube.get(), 0, 0);
    EXPECT_EQ(indicesOf(*cube), original);

    qvx_shapes_invert(cube.get(), 10, 2);
    // Triangle 9 lies just before the range and must be untouched.
    EXPECT_EQ(triangleOf(*cube, 9), (std::array{1, 0, 4}));
    EXPECT_EQ(triangleOf(*cube, 10), (std::array{0, 4, 7}));
    qvx_shapes_invert(cube.get(), 11, 0); // The rest: one triangle, and nothing past the end.
    EXPECT_EQ(triangleOf(*cube, 11), (std::array{0, 3, 7}));
}

TEST(MeshRecord, UnweldingGivesEachCornerAPoint)
{
    const MeshPtr cube(qvx_shapes_create_cube());
    const std::vector<uint16_t> original = indicesOf(*cube);
    // The clone keeps the welded points, which the in-place unweld of the cube overwrites.
    const MeshPtr kept(qvx_shapes_clone(cube.get(), nullptr));

    qvx_shapes_unweld(cube.get(), true);
    ASSERT_EQ(cube->npoints, 36);
    for (int i = 0; i < 36; i++) {
        EXPECT_EQ(cube->triangles[i], i);
        // Corner i of the old index list becomes point i, so 12 triangles give 36 points and the
        // new list simply counts up.
        EXPECT_EQ(pointOf(*cube, i), pointOf(*kept, original[i]));
    }

    // With false the points are still expanded, but the index list keeps its old values, so it
    // does not number the new points.
    qvx_shapes_unweld(kept.get(), false);
    EXPECT_EQ(kept->npoints, 36);
    EXPECT_EQ(indicesOf(*kept), original);
}

TEST(MeshRecord, UnweldingPastTheIndexRangeLeavesTheMesh)
{
    const MeshPtr cube(qvx_shapes_create_cube());
    // Each merge doubles the mesh: 8 points and 12 triangles times 2048. Unwelding would need 3 *
    // 24576 = 73728 points, more than 16-bit indices can name.
    for (int i = 0; i < 11; i++) qvx_shapes_merge(cube.get(), cube.get()); // 16384 points, 24576 triangles
    qvx_shapes_unweld(cube.get(), true);
    EXPECT_EQ(cube->npoints, 16384);
    EXPECT_EQ(cube->ntriangles, 24576);
}

TEST(Weld, AnUnweldedCubeWeldsBackToEightPoints)
{
    const MeshPtr cube(qvx_shapes_create_cube());
    qvx_shapes_unweld(cube.get(), true);
    // The mapping needs one entry for each input point, so it is sized after the unweld: 36
    // entries, not 8.
    std::vector<uint16_t> mapping(cube->npoints);
    const MeshPtr welded(qvx_shapes_weld(cube.get(), 0.01f, mapping.data()));
    ASSERT_EQ(welded->npoints, 8);
    ASSERT_EQ(welded->ntriangles, 12);
    EXPECT_EQ(cube->npoints, 36); // The input stays as it was.
    for (int i = 0; i < 36; i++) {
        ASSERT_LT(mapping[i], 8);
        EXPECT_EQ(pointOf(*welded, mapping[i]), pointOf(*cube, i));
    }
    // No triangle collapses here, so the welded list keeps the order of triangles and corners, and
    // each index is just passed through the mapping.
    for (int t = 0; t < 12; t++)
        for (int k = 0; k < 3; k++) EXPECT_EQ(welded->triangles[3 * t + k], mapping[cube->triangles[3 * t + k]]);
    EXPECT_TRUE(closedSurface(*welded));
}

TEST(Weld, ToleranceBoundsTheSquaredDistanceInTheNormalisedBox)
{
    // The box is 19 units along x once normalised, and flat along y and z, which keep their scale.
    const struct {
        float gap;
        int points;
    } cases[] = {{0.09f, 3}, {0.11f, 4}};
    for (const auto& c : cases) {
        // The gap is given in normalised units and turned back into model units: 0.09 / 19 is
        // about 0.0047. Its square, 0.0081, is below the tolerance of 0.01 and the pair merges;
        // 0.11 squared is 0.0121 and the pair stays apart.
        const float step = c.gap * 1.0f / 19;
        // The outer points at 0 and 1 fix the width of the box, so the gap under test does not
        // change the scale.
        const MeshPtr mesh = soup({0, 0, 0, 0.5f, 0, 0, 0.5f + step, 0, 0, 1, 0, 0});
        // Four points give soup() one triangle along a line; without it the test concerns points
        // alone.
        mesh->ntriangles = 0;
        const MeshPtr welded(qvx_shapes_weld(mesh.get(), 0.01f, nullptr));
        EXPECT_EQ(welded->npoints, c.points) << c.gap;
    }
}

TEST(Weld, DropsTrianglesThatCollapse)
{
    // Points 4 and 5 differ by 0.001 in y, about 0.019 once normalised, so both merge with point
    // 1. The second triangle is left with two equal corners and goes, while the first keeps its
    // three.
    const MeshPtr mesh = soup({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 1, 0.001f, 0});
    const MeshPtr welded(qvx_shapes_weld(mesh.get(), 0.01f, nullptr));
    EXPECT_EQ(welded->npoints, 3);
    EXPECT_EQ(welded->ntriangles, 1);
}

TEST(Weld, TheFirstOfCoincidentPointsSurvives)
{
    const MeshPtr mesh =
        soup({1, 1, 1, 0, 0, 0, 1, 1, 1, 1, 1, 1, 0, 0, 0}, {0.1f, 0, 0.2f, 0, 0.3f, 0, 0.4f, 0, 0.5f, 0});
    mesh->ntriangles = 0;
    const MeshPtr welded(qvx_shapes_weld(mesh.get(), 0.01f, nullptr));
    ASSERT_EQ(welded->npoints, 2);
    // Points 0, 2 and 3 coincide, as do 1 and 4, so the texture coordinates of points 0 and 1 must
    // remain. The order of the survivors is left open.
    EXPECT_THAT(std::vector(welded->tcoords, welded->tcoords + 4), UnorderedElementsAre(0.1f, 0, 0.2f, 0));
}

TEST(Weld, SeveralThreadsWeldAtOnce)
{
    MeshPtr sphere(qvx_shapes_create_subdivided_sphere(4));
    qvx_shapes_unweld(sphere.get(), true);
    const MeshPtr expected(qvx_shapes_weld(sphere.get(), 0.01f, nullptr));
    std::vector<std::thread> threads;
    std::vector<int> same(8);
    // The lambda's reference binds to the vector's element, not to the loop variable, so it stays
    // valid after the iteration. Each thread writes only its own element, and the vector is not
    // resized while they run.
    for (int& result : same)
        threads.emplace_back([&] {
            for (int i = 0; i < 4; i++) {
                const MeshPtr welded(qvx_shapes_weld(sphere.get(), 0.01f, nullptr));
                // Each matching run adds one, so a thread that always agrees ends at 4. Weld state
                // shared between the threads could show up here as a differing mesh.
                result += pointsOf(*welded) == pointsOf(*expected) && indicesOf(*welded) == indicesOf(*expected);
            }
        });
    for (std::thread& thread : threads) thread.join();
    EXPECT_THAT(same, Each(4));
}

TEST(Normals, AreAreaWeightedAndZeroWhereNoTriangleIs)
{
    MeshPtr mesh = soup({0, 0, 0, 1, 0, 0, 0, 1, 0, 5, 5, 5});
    qvx_shapes_compute_normals(mesh.get());
    // Point 3 belongs to no triangle; its normal must stay zero rather than become NaN from
    // dividing by a zero length.
    EXPECT_THAT(normalsOf(*mesh), ElementsAre(0, 0, 1, 0, 0, 1, 0, 0, 1, 0, 0, 0));

    // A large triangle facing +z and a small one facing +x share point 0.
    mesh = soup({0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 0, 0, 1, 0, 0, 0, 1});
    // Sharing goes by index, not by position: points 0 and 3 coincide, but without this line each
    // would get the normal of its own triangle.
    mesh->triangles[3] = 0;
    qvx_shapes_compute_normals(mesh.get());
    const Point n = normalOf(*mesh, 0);
    // The areas are 2 and 0.5, so the summed normal is proportional to (0.5, 0, 2) and the ratio
    // is 0.25. Equal weights would give 1.
    EXPECT_NEAR(n[0] / n[2], 0.25, 1e-6);
    EXPECT_NEAR(dot(n, n), 1, 1e-6);
}

TEST(Normals, RemovingDegenerateTrianglesKeepsThePoints)
{
    // The second triangle lies on a line and has no area, and the third has an area of NaN. NaN
    // fails every ordered comparison, so the removal has to keep what passes the limit, not drop
    // what falls below it.
    const MeshPtr mesh = soup({0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 1, 1, 1, 2, 2, 2, 0, 0, 0, NAN, 0, 0, 0, 1, 0});
    qvx_shapes_remove_degenerate(mesh.get(), 1e-4f);
    // Only the index list shrinks; the points of the dropped triangles stay, so the remaining
    // indices need no renumbering.
    EXPECT_EQ(mesh->npoints, 9);
    ASSERT_EQ(mesh->ntriangles, 1);
    EXPECT_EQ(triangleOf(*mesh, 0), (std::array{0, 1, 2}));
}

TEST(Export, WritesTheArraysThatTheMeshHas)
{
    const ScratchDirectory scratch;
    // OBJ indices count from one, so triangle {0, 1, 2} is written as 1 2 3. The double slash
    // marks a missing texture coordinate; without it the normal would be read as one. The values
    // are exact in binary, so the six decimals do not depend on rounding.
    const struct {
        bool normals, tcoords;
        const char* text;
    } cases[] = {
        {false, false,
         "v 0.000000 0.000000 0.000000\nv 1.000000 0.000000 0.000000\nv 0.000000 1.000000 0.000000\n"
         "f 1 2 3\n"},
        {true, false,
         "v 0.000000 0.000000 0.000000\nvn 0.000000 0.000000 1.000000\n"
         "v 1.000000 0.000000 0.000000\nvn 0.000000 0.000000 1.000000\n"
         "v 0.000000 1.000000 0.000000\nvn 0.000000 0.000000 1.000000\nf 1//1 2//2 3//3\n"},
        {false, true,
         "v 0.000000 0.000000 0.000000\nvt 0.500000 0.250000\n"
         "v 1.000000 0.000000 0.000000\nvt 0.000000 -0.125000\n"
         "v 0.000000 1.000000 0.000000\nvt 1.000000 1.000000\nf 1/1 2/2 3/3\n"},
        {true, true,
         "v 0.000000 0.000000 0.000000\nvt 0.500000 0.250000\nvn 0.000000 0.000000 1.000000\n"
         "v 1.000000 0.000000 0.000000\nvt 0.000000 -0.125000\nvn 0.000000 0.000000 1.000000\n"
         "v 0.000000 1.000000 0.000000\nvt 1.000000 1.000000\nvn 0.000000 0.000000 1.000000\n"
         "f 1/1/1 2/2/2 3/3/3\n"},
    };
    for (const auto& c : cases) {
        const MeshPtr mesh = soup({0, 0, 0, 1, 0, 0, 0, 1, 0},
                                  c.tcoords ? std::vector<float>{0.5f, 0.25f, 0, -0.125f, 1, 1} : std::vector<float>{});
        if (c.normals) qvx_shapes_compute_normals(mesh.get());
        qvx_shapes_export(mesh.get(), "mesh.obj");
        EXPECT_EQ(contentsOf("mesh.obj"), c.text);
    }
    // The temporary strip lives until the end of the call, so get() is valid. A path that cannot
    // be opened must neither crash nor create the directory.
    qvx_shapes_export(strip(1).get(), "missing/mesh.obj");
    EXPECT_FALSE(std::filesystem::exists("missing"));
}
