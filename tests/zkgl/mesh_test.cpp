/*
 * Uploads meshes to a recording driver and checks the buffers, updates and draws that result. Most
 * tests start from the fixture's mesh of 100 vertices, whose arrays live in the fixture, and then
 * compare what the driver wrote down. Calls and draws pile up until they are taken, so a test
 * empties the record before the step it wants to look at. The drawing tests also check that the
 * layer's own matrices come back unchanged, in mono and in stereo.
 */
#include "support/log_capture.h"
#include "support/recording_gl.h"
#include "support/records.h"

#include <zorvik/zkgl.h>
#include <zorvik/zkmath.h>

#include <numeric>

using namespace zorvik::test;
using namespace testing;

namespace {

// The log is declared before the driver, so it is constructed first and destroyed last and covers
// the driver's whole life.
class GpuMesh : public Test {
protected:
    LogCapture log;
    RecordingGl driver;
    std::vector<float> positions = std::vector<float>(300);
    // One id for each kind of mesh buffer, indexed by the MESHBUF_ constants; 0 means that no
    // buffer was created.
    unsigned int buffers[7] = {};

    // Vertex v gets the coordinates 3v, 3v + 1 and 3v + 2, so each float equals its own index. The
    // returned mesh points into the fixture's arrays and must not outlive the test. The id array
    // has to be attached before the upload, which fills it in.
    Mesh hundredVertices()
    {
        std::iota(positions.begin(), positions.end(), 0.0f);
        Mesh mesh{100, 0, positions.data()};
        mesh.bufferIds = buffers;
        zkLoadMesh(&mesh, false);
        return mesh;
    }
};

} // namespace

TEST_F(GpuMesh, APositionsOnlyMeshHasTwoBuffersAndConstantAttributes)
{
    const Mesh mesh = hundredVertices();
    EXPECT_NE(buffers[MESHBUF_POSITION], 0u);
    EXPECT_NE(buffers[MESHBUF_TEXCOORD], 0u);
    // The first two entries are the position and texture coordinate buffers. The second exists
    // although the mesh supplies no texture coordinates.
    EXPECT_THAT(std::vector(buffers + 2, buffers + 7), Each(0u));
    EXPECT_EQ(mesh.vertexArrayId, 0u);
    EXPECT_THAT(log.take(), Contains("INFO: VBO: Mesh uploaded successfully to VRAM (GPU)"));

    const Material material = LoadMaterialDefault();
    zkDrawMesh(mesh, material, MatrixIdentity());
    UnloadMaterial(material);
    const std::vector<GlDraw> draws = driver.takeDraws();
    ASSERT_THAT(draws, SizeIs(1));
    // The mesh declares 0 triangles, so the 100 positions follow from the vertex count.
    EXPECT_EQ(draws[0].positions.size(), 100u);
    EXPECT_THAT(draws[0].colors, Each(Color{255, 255, 255, 255}));
}

// This is a plain TEST because the fixture would create a driver, and here there must be none to
// hand out buffer ids.
TEST(GpuMeshWithoutContext, AMeshThatGetsNoBuffersIsNotReportedAsUploaded)
{
    LogCapture log;
    float positions[9] = {};
    unsigned int buffers[7] = {};
    Mesh mesh{3, 1, positions};
    mesh.bufferIds = buffers;
    zkLoadMesh(&mesh, false);
    EXPECT_EQ(buffers[MESHBUF_POSITION], 0u);
    EXPECT_THAT(log.take(), ElementsAre("WARNING: VBO: Failed to upload mesh to VRAM (GPU)"));
}

TEST_F(GpuMesh, UpdateMeshAtUploadsEveryRangeThatFits)
{
    const Mesh mesh = hundredVertices();
    // New values start at 1000, out of reach of the 0 to 299 already uploaded, so old and new
    // contents cannot be confused.
    std::iota(positions.begin(), positions.end(), 1000.0f);
    const struct {
        int count, index;
        bool uploaded;
    } cases[] = {
        {10, 5, true}, {5, 95, true}, {10, 95, false}, {1, 99, true}, {1, 100, false}, {-1, 0, false}, {3, -1, false},
    };
    // A range fits when its index is not negative and index plus count is at most 100. For 10
    // vertices at 5, float 15 must be 1000 and float 44, the last one written, 1029.
    for (const auto& c : cases) {
        driver.takeCalls();
        zkUpdateMeshAt(mesh, MESHBUF_POSITION, c.count, c.index);
        const std::vector<GlCall> calls = driver.takeCalls("glBufferSubData");
        ASSERT_EQ(calls.size(), c.uploaded ? 1u : 0u) << c.count << " at " << c.index;
        if (!c.uploaded) continue;
        const std::vector<float> contents = driver.contents<float>(buffers[MESHBUF_POSITION]);
        EXPECT_EQ(contents[3 * c.index], 1000) << c.index; // The array's start lands at the index.
        EXPECT_EQ(contents[3 * (c.index + c.count) - 1], 1000 + 3 * c.count - 1) << c.index;
    }
    driver.takeCalls();
    zkUpdateMesh(mesh, MESHBUF_POSITION, 100);
    EXPECT_THAT(driver.takeCalls("glBufferData"), SizeIs(1));
    zkUpdateMesh(mesh, MESHBUF_NORMAL, 100); // The mesh has no normals.
    // Index 7 is one past the last of the seven buffers.
    zkUpdateMesh(mesh, 7, 100);
    EXPECT_THAT(driver.takeCalls("glBufferData"), IsEmpty());
}

TEST_F(GpuMesh, MaterialSlotsBindTheirTexturesOnTheirOwnUnits)
{
    const Mesh mesh = hundredVertices();
    Material material = LoadMaterialDefault();
    // The id is set by hand and belongs to no loaded texture; it only has to be recognisable in
    // the recorded bind.
    material.slots[MATSLOT_CUBE1].texture.id = 91;
    driver.takeCalls();
    zkDrawMesh(mesh, material, MatrixIdentity());
    const std::vector<GlCall> binds = driver.takeCalls("glBindTexture");
    EXPECT_THAT(binds, Contains(GlCall{"glBindTexture", {GL_TEXTURE_CUBE_MAP, 91}}));
    // The matrices of the layer are as they were.
    EXPECT_THAT(GetMatrixModelview(), near(MatrixIdentity()));
    UnloadMaterial(material);
}

// The mesh's own scale applies first: (1, 0, 0) becomes (2, 0, 0), and the pushed translation
// moves it to (2, 10, 0). The opposite order would give (2, 20, 0).
TEST_F(GpuMesh, APushedTransformMovesTheMeshAfterItsOwn)
{
    const Mesh mesh = hundredVertices();
    const Material material = LoadMaterialDefault();
    const Matrix projection = GetMatrixProjection(), view = GetMatrixModelview();
    zkPushMatrix();
    zkTranslatef(0, 10, 0);
    zkDrawMesh(mesh, material, MatrixScale(2, 2, 2));
    zkPopMatrix();
    UnloadMaterial(material);

    const std::vector<GlDraw> draws = driver.takeDraws();
    ASSERT_THAT(draws, SizeIs(1));
    EXPECT_THAT(Vector3Transform({1, 0, 0}, draws[0].mvp), near(Vector3{2, 10, 0}));
    EXPECT_THAT(GetMatrixProjection(), near(projection));
    EXPECT_THAT(GetMatrixModelview(), near(view));
}

TEST_F(GpuMesh, InStereoEachEyeDrawsTheMeshInItsHalf)
{
    const Mesh mesh = hundredVertices();
    const Material material = LoadMaterialDefault();
    InitVrSimulator();
    BeginVrDrawing();
    // Saved after stereo drawing has begun, since the mesh draw must restore the matrices in force
    // at that point.
    const Matrix projection = GetMatrixProjection(), view = GetMatrixModelview();
    driver.takeDraws();
    zkDrawMesh(mesh, material, MatrixIdentity());
    const std::vector<GlDraw> draws = driver.takeDraws();
    ASSERT_THAT(draws, SizeIs(2));
    EXPECT_THAT(draws[0].viewport, ElementsAre(0, 0, 400, 450));
    EXPECT_THAT(draws[1].viewport, ElementsAre(400, 0, 400, 450));
    EXPECT_THAT(GetMatrixProjection(), near(projection));
    EXPECT_THAT(GetMatrixModelview(), near(view));
    EndVrDrawing();
    CloseVrSimulator();
    UnloadMaterial(material);
}
