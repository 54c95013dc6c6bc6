/*
 * Checks the GenMesh functions by reading the arrays they return and the buffers that reach a
 * recording GL driver. Small shapes are compared vertex by vertex, larger ones by properties of
 * the whole surface: winding, bounds, distance from the centre, edges that close. The winding
 * helpers get their corners from trianglesOf, so the same checks serve indexed and unindexed
 * meshes. Generated meshes are handed to an OwnedMesh, while the tests unload their images
 * themselves. Meshes are locals of the test bodies, so they are gone before the fixture's log and
 * driver are destroyed.
 */
#include "models/generated_mesh.h"
#include "support/log_capture.h"
#include "support/recording_gl.h"
#include "support/records.h"

#include <functional>

using namespace zorvik;
using namespace zorvik::test;
using namespace testing;

namespace {

// The vertex numbers of each triangle.
std::vector<std::array<int, 3>> trianglesOf(const OwnedMesh& mesh)
{
    // Without indices the corners simply follow one another, so triangle 2 has vertices 6, 7 and
    // 8. With indices the same three slots are looked up in the index array.
    std::vector<std::array<int, 3>> triangles;
    const std::vector<int> indices = mesh.indices();
    for (int t = 0; t < mesh->triangleCount; t++)
        triangles.push_back(indices.empty() ? std::array{3 * t, 3 * t + 1, 3 * t + 2}
                                            : std::array{indices[3 * t], indices[3 * t + 1], indices[3 * t + 2]});
    return triangles;
}

// Each triangle turns counter-clockwise seen from the side that its corners' normals point to.
AssertionResult woundWithTheirNormals(const OwnedMesh& mesh)
{
    const std::vector<Vector3> p = mesh.positions(), n = mesh.normals();
    for (const auto& [a, b, c] : trianglesOf(mesh)) {
        // The cross product points to the side from which a, b, c run counter-clockwise, and only
        // its sign against the normals matters. A triangle without area gives 0 and counts as a
        // failure too.
        const Vector3 face = cross3(minus3(p[b], p[a]), minus3(p[c], p[a]));
        for (const int corner : {a, b, c})
            if (dot3(face, n[corner]) <= 0) return AssertionFailure() << "triangle " << a << " " << b << " " << c;
    }
    return AssertionSuccess();
}

// Each triangle turns counter-clockwise seen from outside a shape that is star-shaped about `center`.
AssertionResult facesOutward(const OwnedMesh& mesh, Vector3 center)
{
    const std::vector<Vector3> p = mesh.positions();
    for (const auto& [a, b, c] : trianglesOf(mesh)) {
        const Vector3 face = cross3(minus3(p[b], p[a]), minus3(p[c], p[a]));
        // The triangle's middle stands for the direction away from the center. The mesh's own
        // normals are not consulted, so winding and normals that are wrong together are still
        // caught here.
        const Vector3 middle{(p[a].x + p[b].x + p[c].x) / 3, (p[a].y + p[b].y + p[c].y) / 3,
                             (p[a].z + p[b].z + p[c].z) / 3};
        if (dot3(face, minus3(middle, center)) <= 0) return AssertionFailure() << "triangle at " << a;
    }
    return AssertionSuccess();
}

Image imageOf(std::vector<Color> pixels, int width)
{
    // The height follows from the pixel count, which must be a multiple of the width: 6 pixels at
    // width 3 make 2 rows. The caller unloads the image.
    Image image = GenImageColor(width, static_cast<int>(pixels.size()) / width, {});
    std::copy(pixels.begin(), pixels.end(), static_cast<Color*>(image.data));
    return image;
}

constexpr Color kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255}, kGrey{128, 128, 128, 255};

// Gives each test a fresh log and a fresh recording driver, so buffer ids and object counts start
// anew and no window is needed.
class MeshGeneration : public Test {
protected:
    // Whether the mesh's positions went to the GPU.
    bool uploaded(const OwnedMesh& mesh) const
    {
        // Id 0 means that no buffer was made. Otherwise the whole buffer must equal the position
        // array, three floats a vertex, so a buffer of another length fails as well.
        const unsigned int id = mesh->bufferIds[MESHBUF_POSITION];
        if (id == 0) return false;
        const std::vector<float> sent = driver.contents<float>(id);
        return sent == std::vector<float>(mesh->positions, mesh->positions + 3 * mesh->vertexCount);
    }

    // Declared before the driver and so destroyed after it, which keeps the capture in place while
    // the driver is taken down.
    LogCapture log;
    RecordingGl driver;
};

} // namespace

TEST_F(MeshGeneration, PolygonIsAFanAroundTheOrigin)
{
    // Four sides of radius 2 give 4 triangles with 3 vertices of their own. The rim starts at +z
    // and turns towards +x, and the last corner comes back to (0, 0, 2) to close the fan.
    const OwnedMesh square(GenMeshPoly(4, 2));
    ASSERT_EQ(square->vertexCount, 12);
    EXPECT_EQ(square->triangleCount, 4);
    EXPECT_THAT(square.positions(), ElementsAre(near(Vector3{0, 0, 0}), near(Vector3{0, 0, 2}), near(Vector3{2, 0, 0}),
                                                near(Vector3{0, 0, 0}), near(Vector3{2, 0, 0}), near(Vector3{0, 0, -2}),
                                                _, _, _, _, _, near(Vector3{0, 0, 2})));
    EXPECT_THAT(square.normals(), Each(near(Vector3{0, 1, 0})));
    EXPECT_THAT(square.texcoords(), Each(near(Vector2{0, 0})));
    EXPECT_TRUE(uploaded(square));
}

TEST_F(MeshGeneration, NoShapeGivesTheEmptyMeshUnuploaded)
{
    const Image pixel = imageOf({kWhite}, 1), grey = imageOf({kGrey, kGrey}, 2);
    // Each call lies just or far outside what its shape allows. Three corners for each of 2^30
    // sides would be 3221225472 vertices, more than an int holds. A plane of 256 x 255 cells needs
    // 257 * 256 = 65792 vertices, more than 16-bit indices can number. All the meshes are made
    // here, before the loop takes them over one by one.
    const struct {
        const char* call;
        Mesh mesh;
    } cases[] = {
        {"GenMeshPoly(2, 1)", GenMeshPoly(2, 1)},
        {"GenMeshPoly(2^30, 1)", GenMeshPoly(1 << 30, 1)},
        {"GenMeshPlane(1, 1, 0, 1)", GenMeshPlane(1, 1, 0, 1)},
        {"GenMeshPlane(1, 1, 256, 255)", GenMeshPlane(1, 1, 256, 255)},
        {"GenMeshSphere(1, 2, 8)", GenMeshSphere(1, 2, 8)},
        {"GenMeshHemiSphere(1, 8, 2)", GenMeshHemiSphere(1, 8, 2)},
        {"GenMeshSphere(1, 400, 400)", GenMeshSphere(1, 400, 400)},
        {"GenMeshCylinder(1, 1, 2)", GenMeshCylinder(1, 1, 2)},
        {"GenMeshTorus(NaN, ...)", GenMeshTorus(NAN, 1, 8, 8)},
        {"GenMeshTorus(.., 2, 8)", GenMeshTorus(0.5f, 1, 2, 8)},
        {"GenMeshKnot(.., 8, 2)", GenMeshKnot(1, 1, 8, 2)},
        {"GenMeshHeightmap(no image)", GenMeshHeightmap({}, {1, 1, 1})},
        {"GenMeshHeightmap(1 x 1)", GenMeshHeightmap(pixel, {1, 1, 1})},
        {"GenMeshCubicmap(no image)", GenMeshCubicmap({}, {1, 1, 1})},
        {"GenMeshCubicmap(grey)", GenMeshCubicmap(grey, {1, 1, 1})},
    };
    for (const auto& c : cases) {
        const OwnedMesh mesh(c.mesh);
        EXPECT_EQ(mesh->vertexCount, 0) << c.call;
        EXPECT_EQ(mesh->triangleCount, 0) << c.call;
        EXPECT_EQ(mesh->positions, nullptr) << c.call;
        // Even the empty mesh carries its array of buffer ids. The assertion stops the test on
        // null, because the next line reads seven ids through this pointer.
        ASSERT_NE(mesh->bufferIds, nullptr) << c.call;
        EXPECT_THAT(std::vector(mesh->bufferIds, mesh->bufferIds + 7), Each(0u)) << c.call;
    }
    EXPECT_EQ(driver.liveObjects(), 0);
    UnloadImage(pixel);
    UnloadImage(grey);
}

TEST_F(MeshGeneration, PlaneIsAnIndexedGrid)
{
    // The size is 4 by 6 with 2 cells along x and 1 along z, which makes 3 * 2 = 6 shared
    // vertices, row by row, centred on the origin.
    const OwnedMesh plane(GenMeshPlane(4, 6, 2, 1));
    EXPECT_THAT(plane.positions(),
                ElementsAre(near(Vector3{-2, 0, -3}), near(Vector3{0, 0, -3}), near(Vector3{2, 0, -3}),
                            near(Vector3{-2, 0, 3}), near(Vector3{0, 0, 3}), near(Vector3{2, 0, 3})));
    EXPECT_THAT(plane.texcoords(), ElementsAre(near(Vector2{0, 0}), near(Vector2{0.5f, 0}), near(Vector2{1, 0}),
                                               near(Vector2{0, 1}), near(Vector2{0.5f, 1}), near(Vector2{1, 1})));
    // Vertices 0 to 2 are the row at z = -3 and 3 to 5 the row at z = 3. The first cell has
    // corners 0, 1, 3, 4 and splits along the diagonal from 3 to 1; the second cell repeats this
    // one vertex further on.
    EXPECT_THAT(plane.indices(), ElementsAre(3, 1, 0, 3, 4, 1, 4, 2, 1, 4, 5, 2));
    EXPECT_EQ(plane->triangleCount, 4);
    EXPECT_TRUE(uploaded(plane));
    EXPECT_NE(plane->bufferIds[MESHBUF_INDICES], 0u);

    // The largest square grid: 256 * 256 = 65536 vertices, so the highest index is 65535, the last
    // that 16 bits hold. An index that wrapped round would lower this maximum.
    const OwnedMesh largest(GenMeshPlane(1, 1, 255, 255));
    EXPECT_EQ(largest->vertexCount, 65536);
    EXPECT_EQ(*std::max_element(largest->indices, largest->indices + 3 * largest->triangleCount), 65535);
}

TEST_F(MeshGeneration, CubeHasFourVerticesForEachFace)
{
    const OwnedMesh cube(GenMeshCube(2, 4, 6));
    ASSERT_EQ(cube->vertexCount, 24);
    EXPECT_EQ(cube->triangleCount, 12);
    EXPECT_THAT(cube.positions()[0], near(Vector3{-1, -2, 3}));
    EXPECT_THAT(cube.positions()[23], near(Vector3{-1, 2, -3}));
    const std::vector<int> indices = cube.indices();
    // Each face owns four consecutive vertices and splits them from its first corner, so face 1
    // repeats the pattern of face 0 with 4 added, and face 5 starts at 20.
    EXPECT_THAT(std::vector(indices.begin(), indices.begin() + 12), ElementsAre(0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7));
    EXPECT_THAT(std::vector(indices.end() - 6, indices.end()), ElementsAre(20, 21, 22, 20, 22, 23));
    EXPECT_TRUE(facesOutward(cube, {0, 0, 0}));
    for (int i = 0; i < 24; i++) {
        const Vector3 p = cube.positions()[i], n = cube.normals()[i];
        // The half sizes are 1, 2 and 3, so a vertex lies on the face its normal names exactly
        // when the product is that half size. With normal (0, -1, 0) and y = -2 it is 2.
        EXPECT_FLOAT_EQ(dot3(p, n), std::abs(n.x) + 2 * std::abs(n.y) + 3 * std::abs(n.z)) << i;
    }
}

TEST_F(MeshGeneration, TrianglesTurnTowardsTheirNormals)
{
    // Uneven heights give sloping triangles, so the normals are tested in other directions than
    // straight up.
    const Image terrain = imageOf(
        {{0, 0, 0, 255}, {90, 90, 90, 255}, {30, 30, 30, 255}, {200, 10, 0, 255}, {255, 255, 255, 255}, {5, 5, 5, 255}},
        3);
    // White, black and grey cells lie side by side in both directions, so blocks, open cells and
    // empty cells meet along x as well as z.
    const Image map = imageOf({kWhite, kBlack, kWhite, kWhite, kBlack, kGrey, kBlack, kWhite, kWhite}, 3);
    const struct {
        const char* name;
        Mesh mesh;
    } cases[] = {
        {"poly", GenMeshPoly(7, 1)},
        {"plane", GenMeshPlane(3, 2, 4, 5)},
        {"cube", GenMeshCube(1, 2, 3)},
        {"heightmap", GenMeshHeightmap(terrain, {3, 2, 1})},
        {"cubicmap", GenMeshCubicmap(map, {1, 2, 1})},
    };
    for (const auto& c : cases) {
        const OwnedMesh mesh(c.mesh);
        // A mesh without triangles would pass the winding check with nothing tested, so an empty
        // result stops the test here.
        ASSERT_GT(mesh->vertexCount, 0) << c.name;
        EXPECT_TRUE(woundWithTheirNormals(mesh)) << c.name;
    }
    UnloadImage(terrain);
    UnloadImage(map);
}

TEST_F(MeshGeneration, RoundShapesComeFromTheShapeGenerator)
{
    const OwnedMesh sphere(GenMeshSphere(2, 8, 8));
    // 8 slices of 8 stacks make 64 quads or 128 triangles, less one for each slice at either pole:
    // 128 - 16 = 112. The corners are not shared, hence three vertices each.
    EXPECT_EQ(sphere->vertexCount, 3 * 112);
    EXPECT_EQ(sphere->triangleCount, 112);
    EXPECT_EQ(sphere->indices, nullptr);
    // The squared distance from the centre is the squared radius, 2 * 2 = 4.
    for (const Vector3 p : sphere.positions()) EXPECT_NEAR(dot3(p, p), 4, 1e-4);
    EXPECT_TRUE(facesOutward(sphere, {0, 0, 0}));
    EXPECT_TRUE(uploaded(sphere));

    const OwnedMesh dome(GenMeshHemiSphere(1, 8, 8));
    for (const Vector3 p : dome.positions()) EXPECT_GE(p.y, -1e-6f);
    // A flat base through the origin would give a product of 0 and fail, so this also holds the
    // dome to its curved surface.
    EXPECT_TRUE(facesOutward(dome, {0, 0, 0}));

    // A radius of 5 is brought down to 1, so both tori get the same size. The knot below is
    // treated likewise at the other end, where 0.1 is raised to 0.5.
    const OwnedMesh torus(GenMeshTorus(5, 4, 16, 8)), thickest(GenMeshTorus(1, 4, 16, 8));
    EXPECT_EQ(torus.positions().size(), thickest.positions().size());
    EXPECT_EQ(MeshBoundingBox(torus.mesh).max.x, 4); // (1 + 1) * 4 / 2
    const OwnedMesh knot(GenMeshKnot(0.1f, 2, 32, 8)), thinnest(GenMeshKnot(0.5f, 2, 32, 8));
    // 12 bytes are the three floats of one position, so the two knots must agree to the last bit.
    EXPECT_EQ(memcmp(knot->positions, thinnest->positions, 12 * knot->vertexCount), 0);
}

TEST_F(MeshGeneration, CylinderIsClosedAndStandsOnThePlane)
{
    // Odd and very small slice counts are included because caps and tube must share their rim
    // points whatever the count.
    for (const int slices : {16, 5, 3}) {
        const OwnedMesh cylinder(GenMeshCylinder(2, 3, slices));
        // The tube has 8 stacks of two triangles for each slice, and each of the two caps has one
        // triangle for each slice: 16 slices give 256 + 32 = 288.
        EXPECT_EQ(cylinder->triangleCount, 2 * slices * 8 + 2 * slices);
        EXPECT_THAT(MeshBoundingBox(cylinder.mesh).min.y, FloatNear(0, 1e-6f));
        EXPECT_THAT(MeshBoundingBox(cylinder.mesh).max.y, FloatNear(3, 1e-6f));
        EXPECT_TRUE(facesOutward(cylinder, {0, 1.5f, 0})) << slices;

        // Every edge between places is crossed once each way, so the caps meet the tube.
        std::map<std::pair<std::array<long, 3>, std::array<long, 3>>, int> edges;
        const auto place = [](Vector3 p) {
            // Rounding to steps of 1e-4 lets corners that were computed separately for cap and
            // tube count as one place.
            return std::array{std::lround(p.x * 1e4), std::lround(p.y * 1e4), std::lround(p.z * 1e4)};
        };
        const std::vector<Vector3> p = cylinder.positions();
        // The key is a directed edge, and the remainder leads the third corner back to the first.
        // In a closed surface wound one way, neighbours run along their common edge in opposite
        // directions. A gap leaves an edge without its reverse, and a flipped triangle makes a
        // count of 2.
        for (int i = 0; i < cylinder->vertexCount; i += 3)
            for (int k = 0; k < 3; k++) edges[{place(p[i + k]), place(p[i + (k + 1) % 3])}]++;
        for (const auto& [edge, count] : edges) {
            EXPECT_EQ(count, 1) << slices;
            EXPECT_EQ(edges.count({edge.second, edge.first}), 1u) << slices;
        }
        // The caps' texture coordinates are all 0 on top and 0.95 below.
        const std::vector<Vector2> t = cylinder.texcoords();
        const std::vector<Vector3> n = cylinder.normals();
        // Cap normals point straight up or down and tube normals sideways, so the y component
        // tells them apart.
        for (int i = 0; i < cylinder->vertexCount; i++)
            if (std::abs(n[i].y) > 0.99f) {
                EXPECT_THAT(t[i], near(n[i].y > 0 ? Vector2{0, 0} : Vector2{0.95f, 0.95f}));
            }
    }
    // Only 16 slices are used for the full box: their rim has points on both axes in both
    // directions, while 3 or 5 slices do not reach 2 on every side.
    EXPECT_THAT(MeshBoundingBox(OwnedMesh(GenMeshCylinder(2, 3, 16)).mesh), near(BoundingBox{{-2, 0, -2}, {2, 3, 2}}));
}

TEST_F(MeshGeneration, HeightmapRisesWithBrightness)
{
    // The height comes from the mean of the three channels: (30 + 60 + 90) / 3 = 60, and 60 / 255
    // * 2 = 0.4706. The last pixel shows that the mean drops its fraction: 301 / 3 becomes 100 and
    // gives 0.7843, where 100.33 would give 0.7869.
    const Image image = imageOf({{30, 60, 90, 255}, {255, 255, 255, 255}, {0, 0, 0, 255}, {100, 100, 101, 255}}, 2);
    const OwnedMesh terrain(GenMeshHeightmap(image, {4, 2, 6}));
    UnloadImage(image);
    // Pixels are spaced by size over pixel count, 4 / 2 = 2 along x and 6 / 2 = 3 along z, so the
    // far corner lies at (2, 3) rather than (4, 6). Texture coordinates do reach 1 there.
    EXPECT_THAT(terrain.positions(),
                ElementsAre(near(Vector3{0, 0.4706f, 0}, 1e-4f), near(Vector3{0, 0, 3}), near(Vector3{2, 2, 0}),
                            near(Vector3{2, 2, 0}), near(Vector3{0, 0, 3}), near(Vector3{2, 0.7843f, 3}, 1e-4f)));
    EXPECT_THAT(terrain.texcoords(), ElementsAre(near(Vector2{0, 0}), near(Vector2{0, 1}), near(Vector2{1, 0}),
                                                 near(Vector2{1, 0}), near(Vector2{0, 1}), near(Vector2{1, 1})));
    EXPECT_TRUE(uploaded(terrain));

    const Image flat = GenImageColor(3, 3, kBlack);
    const OwnedMesh plain(GenMeshHeightmap(flat, {3, 1, 3}));
    UnloadImage(flat);
    // 3 x 3 pixels enclose 2 x 2 cells, each of two triangles with six unshared vertices.
    EXPECT_EQ(plain->vertexCount, 2 * 2 * 6);
    EXPECT_THAT(plain.normals(), Each(near(Vector3{0, 1, 0})));
}

TEST_F(MeshGeneration, CubicmapWallsBlocksOffFromBlackAndTheEdge)
{
    // A face is two triangles, 6 vertices. A white cell has top and bottom, plus a wall for each
    // side that meets black or the image's edge. Next to grey it keeps three walls: 5 * 6 = 30. An
    // alpha of 254 is enough to make a cell count as not white.
    const struct {
        std::vector<Color> pixels;
        int vertices;
    } cases[] = {
        {{kWhite}, 36},                 // Top, bottom and four walls.
        {{kBlack}, 12},                 // Ceiling and floor.
        {{kWhite, kBlack, kWhite}, 84}, // Two whole blocks, and the black cell between them.
        {{kWhite, kGrey}, 30},          // No wall faces grey, and grey gives nothing.
        {{kWhite, kWhite}, 60},         // Nor does white.
        {{kWhite, {255, 255, 255, 254}}, 30},
    };
    for (const auto& c : cases) {
        const Image image = imageOf(c.pixels, static_cast<int>(c.pixels.size()));
        const OwnedMesh mesh(GenMeshCubicmap(image, {1, 1, 1}));
        UnloadImage(image);
        EXPECT_EQ(mesh->vertexCount, c.vertices) << c.pixels.size();
        EXPECT_EQ(mesh->triangleCount, c.vertices / 3);
    }

    const Image one = imageOf({kWhite}, 1);
    const OwnedMesh block(GenMeshCubicmap(one, {2, 3, 4}));
    UnloadImage(one);
    // A cell is centred on x and z but stands on y = 0, so only the height runs from 0 to its full
    // size.
    EXPECT_THAT(MeshBoundingBox(block.mesh), near(BoundingBox{{-1, 0, -2}, {1, 3, 2}}));
    EXPECT_TRUE(facesOutward(block, {0, 1.5f, 0}));
    const std::vector<Vector3> normals = block.normals();
    EXPECT_THAT(std::vector(normals.begin(), normals.begin() + 12),
                ElementsAre(near(Vector3{0, 1, 0}), _, _, _, _, _, near(Vector3{0, -1, 0}), _, _, _, _, _));
    // Each face keeps to one quarter of the texture.
    const std::vector<Vector2> t = block.texcoords();
    for (int face = 0; face < 6; face++) {
        // The smallest and largest sums of x and y are opposite corners of the face's square in
        // the texture. A difference of 0.5 on both axes makes it a quarter.
        const auto [low, high] = std::minmax_element(t.begin() + 6 * face, t.begin() + 6 * face + 6,
                                                     [](Vector2 a, Vector2 b) { return a.x + a.y < b.x + b.y; });
        EXPECT_FLOAT_EQ(high->x - low->x, 0.5f) << face;
        EXPECT_FLOAT_EQ(high->y - low->y, 0.5f) << face;
    }
}
