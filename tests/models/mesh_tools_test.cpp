/*
 * Tests the functions that work on a finished mesh: bounds, tangents, smoothed normals and export
 * to a file. Meshes come either from meshOf, which borrows vectors of the test and has no GPU
 * buffers, or from the generators, where the driver's buffers are compared with the arrays as
 * well. Log lines are part of the expected result, so tests empty the log before the call they
 * examine. Smoothing writes the normals in place, which is why its reference result is computed
 * first.
 */
#include "models/generated_mesh.h"
#include "support/log_capture.h"
#include "support/recording_gl.h"
#include "support/records.h"
#include "support/scratch_directory.h"

#include <sstream>

using namespace zorvik;
using namespace zorvik::test;
using namespace testing;

namespace {

Vector2 minus2(Vector2 a, Vector2 b) { return {a.x - b.x, a.y - b.y}; }

// A mesh of the caller's arrays, which it keeps; not uploaded.
Mesh meshOf(std::vector<float>& positions, std::vector<float>* texcoords = nullptr,
            std::vector<float>* normals = nullptr)
{
    // Whatever is not set below stays null or 0, indices, tangents and buffer ids among them. The
    // vectors must outlive the mesh and must not grow, since it points into their storage.
    // Leftover vertices form no triangle: 4 vertices give a count of 1.
    Mesh mesh{};
    mesh.vertexCount = static_cast<int>(positions.size() / 3);
    mesh.triangleCount = mesh.vertexCount / 3;
    mesh.positions = positions.data();
    mesh.texcoords = texcoords ? texcoords->data() : nullptr;
    mesh.normals = normals ? normals->data() : nullptr;
    return mesh;
}

std::vector<std::string> linesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in(text);
    // A final line break starts no further line, so an empty last entry means that the text ends
    // in a blank line.
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// The quadratic search, as a reference: each vertex takes the first earlier place within 1e-6 on every axis.
std::vector<Vector3> smoothedSlowly(const Mesh& mesh)
{
    std::vector<Vector3> places, sums;
    std::vector<size_t> placeOf;
    for (int i = 0; i < mesh.vertexCount; i++) {
        const float* p = mesh.positions + 3 * i;
        const float* n = mesh.normals + 3 * i;
        size_t place = 0;
        // The differences are taken as doubles, so they are not rounded to float before they meet
        // the tolerance. A NaN coordinate makes the comparison false, so such a vertex matches
        // nothing and founds a place of its own each time.
        while (place < places.size() &&
               !(std::abs(double{p[0]} - places[place].x) < 1e-6 && std::abs(double{p[1]} - places[place].y) < 1e-6 &&
                 std::abs(double{p[2]} - places[place].z) < 1e-6))
            place++;
        // Only a vertex that found no place creates one, and the place keeps that first position.
        // Later members do not move it, so places cannot creep along a chain of close points.
        if (place == places.size()) {
            places.push_back({p[0], p[1], p[2]});
            sums.push_back({0, 0, 0});
        }
        sums[place] = {sums[place].x + n[0], sums[place].y + n[1], sums[place].z + n[2]};
        placeOf.push_back(place);
    }
    std::vector<Vector3> normals;
    for (const size_t place : placeOf) {
        const Vector3 s = sums[place];
        float length = std::sqrt(dot3(s, s));
        // Normals that cancel out sum to zero. Dividing by 1 keeps the zero vector, where dividing
        // by 0 would give NaN.
        if (length == 0) length = 1;
        normals.push_back({s.x / length, s.y / length, s.z / length});
    }
    return normals;
}

class MeshTools : public Test {
protected:
    // The members are complete before this body runs, so lines logged while they were set up are
    // dropped and tests can compare the whole log.
    MeshTools() { log.take(); }

    LogCapture log;
    RecordingGl driver;
};

} // namespace

TEST(MeshBounds, HoldEveryPosition)
{
    // The box's corners combine different vertices: the least x and z come from the second, the
    // least y from the third. A mesh without vertices gives a box of zeros.
    std::vector<float> positions{1, 2, 3, -1, 5, 0, 4, -2, 7};
    EXPECT_THAT(MeshBoundingBox(meshOf(positions)), near(BoundingBox{{-1, -2, 0}, {4, 5, 7}}));
    EXPECT_THAT(MeshBoundingBox(Mesh{}), near(BoundingBox{{0, 0, 0}, {0, 0, 0}}));
}

TEST_F(MeshTools, TangentsFollowTheTextureAndKeepItsHandedness)
{
    // The triangle's legs run along x and y and its normal is +z. The fourth number is the sign
    // that turns normal cross tangent into the direction of growing v. In the third case the
    // tangent is +y, so the cross product is -x while v grows along +x: the sign is -1.
    const struct {
        std::vector<float> texcoords;
        std::array<float, 4> tangent;
    } cases[] = {
        {{0, 0, 1, 0, 0, 1}, {1, 0, 0, 1}},
        {{0, 0, 1, 0, 0, -1}, {1, 0, 0, -1}}, // v runs down the triangle: mirrored.
        {{0, 0, 0, 1, 1, 0}, {0, 1, 0, -1}},  // u runs along y.
        {{0, 0, 0, 0, 0, 0}, {0, 0, 0, 1}},   // No direction at all.
    };
    // Each case is copied because the mesh needs a pointer to texture coordinates it may write,
    // and the table is const.
    for (auto c : cases) {
        std::vector<float> positions{0, 0, 0, 2, 0, 0, 0, 2, 0}, normals{0, 0, 1, 0, 0, 1, 0, 0, 1};
        Mesh mesh = meshOf(positions, &c.texcoords, &normals);
        MeshTangents(&mesh);
        ASSERT_NE(mesh.tangents, nullptr);
        for (int i = 0; i < 3; i++)
            EXPECT_THAT(std::vector(mesh.tangents + 4 * i, mesh.tangents + 4 * i + 4),
                        Pointwise(FloatNear(1e-6f), c.tangent));
        // The tangents are the only array here that MeshTangents allocated; the others belong to
        // the vectors.
        std::free(mesh.tangents);
    }
    EXPECT_THAT(log.take(), Each("INFO: MESH: Tangents data computed for provided mesh"));
}

TEST_F(MeshTools, TangentsAreUploadedAndReplacedOnTheSecondCall)
{
    OwnedMesh sphere(GenMeshSphere(1, 12, 12));
    log.take();
    MeshTangents(&sphere.mesh);
    // Copied, because the second call replaces the array that the mesh points to.
    const std::vector<float> first(sphere->tangents, sphere->tangents + 4 * sphere->vertexCount);
    // Counted after the first call, so the tangent buffer is included. An equal count after the
    // second call shows that the new buffer took the old one's place.
    const int buffers = driver.liveObjects();
    ASSERT_NE(sphere->bufferIds[MESHBUF_TANGENT], 0u);
    EXPECT_EQ(driver.contents<float>(sphere->bufferIds[MESHBUF_TANGENT]), first);
    for (int i = 0; i < sphere->vertexCount; i++) {
        const Vector3 t{first[4 * i], first[4 * i + 1], first[4 * i + 2]}, n = sphere.normals()[i];
        EXPECT_NEAR(dot3(t, n), 0, 1e-4);
        EXPECT_THAT(first[4 * i + 3], AnyOf(1.0f, -1.0f));
    }

    MeshTangents(&sphere.mesh);
    EXPECT_THAT(log.take(),
                ElementsAre("INFO: MESH: Tangents data computed for provided mesh",
                            "WARNING: MESH: Tangents data already available, re-writting",
                            HasSubstr("Unloaded vertex data"), "INFO: MESH: Tangents data computed for provided mesh"));
    EXPECT_EQ(std::vector(sphere->tangents, sphere->tangents + 4 * sphere->vertexCount), first);
    EXPECT_EQ(driver.liveObjects(), buffers) << "the first buffer is deleted";

    OwnedMesh flat(GenMeshPoly(3, 1));
    // The exchange leaves null in the mesh, so nothing can reach the freed array through it.
    // Without texture coordinates no tangent can be found: the pointer stays null and one warning
    // is logged.
    std::free(std::exchange(flat.mesh.texcoords, nullptr));
    MeshTangents(&flat.mesh);
    EXPECT_EQ(flat->tangents, nullptr);
    EXPECT_THAT(log.takeWarnings(), SizeIs(1));
}

TEST_F(MeshTools, TangentsOfAnIndexedMeshFollowItsTriangles)
{
    OwnedMesh cube(GenMeshCube(1, 1, 1));
    MeshTangents(&cube.mesh);
    // Each face's texture runs along one of its edges, so its tangents lie along that edge.
    for (int i = 0; i < 24; i++) {
        const Vector3 t{cube->tangents[4 * i], cube->tangents[4 * i + 1], cube->tangents[4 * i + 2]};
        // i / 4 * 4 is the first vertex of the face that i belongs to, as the division drops the
        // remainder: 10 gives 8. Vertices 1 and 3 of a face are the neighbours of vertex 0, so u
        // and v are its two edges.
        const Vector3 u = minus3(cube.positions()[i / 4 * 4 + 1], cube.positions()[i / 4 * 4]);
        const Vector3 v = minus3(cube.positions()[i / 4 * 4 + 3], cube.positions()[i / 4 * 4]);
        const Vector2 du = minus2(cube.texcoords()[i / 4 * 4 + 1], cube.texcoords()[i / 4 * 4]);
        // The tangent follows the edge along which the texture's x changes. The sign below allows
        // for faces where it falls along that edge.
        const Vector3 along = du.x != 0 ? u : v;
        const float sign = (du.x != 0 ? du.x : minus2(cube.texcoords()[i / 4 * 4 + 3], cube.texcoords()[i / 4 * 4]).x);
        // The cube's edges have length 1, so a unit tangent along the edge gives exactly 1 or -1
        // before the sign is applied.
        EXPECT_NEAR(dot3(t, along) * sign, 1, 1e-5) << i;
        EXPECT_NEAR(dot3(t, t), 1, 1e-5) << i;
    }
}

TEST_F(MeshTools, SmoothNormalsAverageThoseOfOnePosition)
{
    OwnedMesh cube(GenMeshCube(2, 2, 2));
    log.take();
    MeshNormalsSmooth(&cube.mesh);
    EXPECT_THAT(log.take(), ElementsAre("INFO: MESH: Normals smoothed (24 vertices, 8 unique)"));
    // Three faces meet in each of the 8 corners, and their normals add up to (±1, ±1, ±1), of
    // length √3. With a half size of 1 that sum is the corner's position itself.
    const float k = 1 / std::sqrt(3.0f);
    for (int i = 0; i < 24; i++) {
        const Vector3 p = cube.positions()[i];
        EXPECT_THAT(cube.normals()[i], near(Vector3{p.x * k, p.y * k, p.z * k})) << i;
    }
    EXPECT_EQ(driver.contents<float>(cube->bufferIds[MESHBUF_NORMAL]),
              std::vector(cube->normals, cube->normals + 3 * 24));
}

TEST_F(MeshTools, SmoothNormalsMatchTheFirstPlaceWithinTheTolerance)
{
    // 0.9e-6 joins the first place; 1.8e-6 is too far from it, and the second point made no place of its own.
    std::vector<float> positions{0, 0, 0, 0.9e-6f,   0, 0, 1.8e-6f, 0,   0, 5, 5,   5, 5, 5,
                                 5, 5, 5, 5.000002f, 0, 0, 0,       NAN, 0, 0, NAN, 0, 0};
    // Vertices 0, 1 and 6 share a place: (1, 0, 0) + (0, 1, 0) + (0, 3, 0) = (1, 4, 0), of length
    // √17. Vertices 3 and 4 cancel out and end as zero. Vertex 5 is about 2e-6 away from them and
    // stays alone, and so does each NaN vertex, which makes 6 places.
    std::vector<float> normals{1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 1, 0, 0, -1, 1, 0, 0, 0, 3, 0, 1, 0, 0, 1, 0, 0};
    Mesh mesh = meshOf(positions, nullptr, &normals);
    MeshNormalsSmooth(&mesh);
    EXPECT_THAT(log.take(), ElementsAre("INFO: MESH: Normals smoothed (9 vertices, 6 unique)"));
    const float k = 1 / std::sqrt(17.0f);
    const std::vector<Vector3> expected{{k, 4 * k, 0}, {k, 4 * k, 0}, {0, 0, 1}, {0, 0, 0}, {0, 0, 0},
                                        {1, 0, 0},     {k, 4 * k, 0}, {1, 0, 0}, {1, 0, 0}};
    for (int i = 0; i < 9; i++)
        EXPECT_THAT((Vector3{normals[3 * i], normals[3 * i + 1], normals[3 * i + 2]}), near(expected[i])) << i;
}

TEST_F(MeshTools, SmoothNormalsAgreeWithTheQuadraticSearch)
{
    // Grids whose points lie at and near each other's places, at several scales.
    for (const float scale : {1e-7f, 1e-6f, 3e-6f, 1.0f, 1e6f}) {
        std::vector<float> positions, normals;
        for (int i = 0; i < 3000; i++) {
            // The three remainders give 7 * 5 * 3 = 105 different points, so 3000 vertices repeat
            // each of them many times.
            const int x = i % 7, y = i / 7 % 5, z = i % 3;
            positions.insert(positions.end(), {x * scale, y * scale * 0.5f, z * scale * 1.5f});
            // A z of 1 in each normal keeps the sums from cancelling out, so every expected normal
            // has a direction.
            normals.insert(normals.end(), {float(i % 5) - 2, float(i % 3) - 1, 1});
        }
        Mesh mesh = meshOf(positions, nullptr, &normals);
        // Must come before the call below, which overwrites the normals that this reads.
        const std::vector<Vector3> expected = smoothedSlowly(mesh);
        MeshNormalsSmooth(&mesh);
        for (int i = 0; i < mesh.vertexCount; i++)
            ASSERT_THAT((Vector3{normals[3 * i], normals[3 * i + 1], normals[3 * i + 2]}), near(expected[i]))
                << scale << " at " << i;
    }
}

TEST_F(MeshTools, ExportWritesTheVerticesAndFaces)
{
    const ScratchDirectory scratch;
    // 1.005f is stored slightly below 1.005 and so prints as 1.00 with two decimals. In the same
    // way 0.1235f prints as 0.123 with three.
    std::vector<float> positions{0, 0, 0, 1, 0, 0, 0, 1, 0, 1.005f, 2, -3, 4, 5, 6, 7.5f, 8, 9};
    std::vector<float> texcoords{0, 0, 1, 0, 0, 1, 0.25f, 0.5f, 1, 1, 0.1235f, 0};
    std::vector<float> normals{0, 0, 1, 0, 0, 1, 0, 0, 1, 1, 0, 0, 0, 1, 0, 0, 0, -1};
    ExportMesh(meshOf(positions, &texcoords, &normals), "mesh.obj");
    const std::vector<std::string> lines = linesOf(contentsOf("mesh.obj"));
    // Ten banner lines and a blank one, four lines up to the group name, 6 lines each of v, vt and
    // vn, two faces and a closing blank line: 36 in all. A shorter file stops the test before the
    // lines are indexed.
    ASSERT_EQ(lines.size(), 11u + 4 + 18 + 2 + 1);
    for (int i = 0; i < 10; i++) EXPECT_THAT(lines[i], AllOf(SizeIs(84), StartsWith("# "), EndsWith("/"))) << i;
    EXPECT_EQ(lines[2], "# // qMeshOBJ exporter v1.0 - Mesh exported as triangle faces and not optimized   //");
    EXPECT_THAT(std::vector(lines.begin() + 10, lines.end()),
                ElementsAre("", "# Vertex Count:     6", "# Triangle Count:   2", "", "g mesh", "v 0.00 0.00 0.00",
                            "v 1.00 0.00 0.00", "v 0.00 1.00 0.00", "v 1.00 2.00 -3.00", "v 4.00 5.00 6.00",
                            "v 7.50 8.00 9.00", "vt 0.000 0.000", "vt 1.000 0.000", "vt 0.000 1.000", "vt 0.250 0.500",
                            "vt 1.000 1.000", "vt 0.123 0.000", "vn 0.000 0.000 1.000", "vn 0.000 0.000 1.000",
                            "vn 0.000 0.000 1.000", "vn 1.000 0.000 0.000", "vn 0.000 1.000 0.000",
                            "vn 0.000 0.000 -1.000", "f 1/1/1 2/2/2 3/3/3", "f 4/4/4 5/5/5 6/6/6", ""));
    EXPECT_THAT(log.take(), ElementsAre(HasSubstr("saved successfully")));

    // An extension that is not supported writes no file and logs nothing.
    ExportMesh(meshOf(positions, &texcoords, &normals), "mesh.raw");
    EXPECT_FALSE(std::filesystem::exists("mesh.raw"));
    EXPECT_THAT(log.take(), IsEmpty());
}

TEST_F(MeshTools, ExportGoesThroughIndicesAndLeavesOutMissingArrays)
{
    const ScratchDirectory scratch;
    OwnedMesh plane(GenMeshPlane(2, 2, 1, 1));
    std::free(std::exchange(plane.mesh.texcoords, nullptr));
    ExportMesh(plane.mesh, "plane.obj");
    const std::vector<std::string> lines = linesOf(contentsOf("plane.obj"));
    EXPECT_THAT(lines, Contains(StartsWith("vt")).Times(0));
    EXPECT_THAT(lines, Contains(StartsWith("vn")).Times(4));
    // Face numbers start at 1, so the indices 2, 1, 0 come out as 3, 2, 1. The missing texture
    // coordinates leave an empty field between the slashes.
    EXPECT_THAT(std::vector(lines.end() - 3, lines.end()), ElementsAre("f 3//3 2//2 1//1", "f 3//3 4//4 2//2", ""));

    std::vector<float> positions{0, 0, 0, 1, 0, 0, 0, 1, 0, 1, 1, 0};
    Mesh bare = meshOf(positions);
    // The header repeats the stated count, but only triangle 0 fits into the 4 vertices. Triangle
    // 1 would need vertices 3, 4 and 5, so no face is written for it.
    bare.triangleCount = 5; // More than the vertices hold.
    ExportMesh(bare, "bare.obj");
    const std::vector<std::string> bareLines = linesOf(contentsOf("bare.obj"));
    EXPECT_THAT(bareLines, Contains("# Triangle Count:   5"));
    EXPECT_THAT(std::vector(bareLines.end() - 2, bareLines.end()), ElementsAre("f 1 2 3", ""));
}
