/*
 * Checks what readIqmModel() makes of IQM files, both sound and broken. Each test starts from the
 * file of twoMeshes(), may change its vectors, and writes it to disk for the reader. Sound files
 * are compared with values worked out by hand and end with discardModel(); broken ones must leave
 * the model empty and log one warning.
 */
#include "models/iqm_fixture.h"
#include "models/models.h"
#include "support/log_capture.h"
#include "support/recording_gl.h"
#include "support/records.h"
#include "support/scratch_directory.h"

#include <cmath>

using namespace zorvik;
using namespace zorvik::test;
using namespace testing;

namespace {

// The quaternion {0, kHalf, 0, kHalf} is a turn of 90 degrees about y.
const float kHalf = std::sqrt(0.5f);

// Two meshes: ten vertices with one triangle, then three from vertex 10 with one more.
IqmFile twoMeshes()
{
    IqmFile file;
    // The vertex number is stored in the x position and the second texcoord, so that a mesh given
    // the wrong vertices shows it. Blend index 200 does not fit a signed byte.
    for (int i = 0; i < 13; i++) {
        file.positions.push_back({float(i), 0, 0});
        file.normals.push_back({0, 1, 0});
        file.texcoords.push_back({0.5f, float(i)});
        file.blendIndexes.push_back({200, 1, 2, 3});
        file.blendWeights.push_back({255, 0, 0, 0});
    }
    // Indices count from the file's first vertex, not from the mesh's own.
    file.triangles = {{{0, 1, 2}}, {{10, 11, 12}}};
    // After the name and material offsets come the first vertex, vertex count, first triangle and
    // triangle count: the second mesh has vertices 10 to 12 and triangle 1.
    file.meshes = {{1, 6, 0, 10, 0, 1}, {1, 6, 10, 3, 1, 1}};
    file.joints = {joint(-1, {1, 0, 0}, {0, kHalf, 0, kHalf}), joint(0, {0, 0, 1})};
    return file;
}

Model read(const IqmFile& file)
{
    createFile("model.iqm", file.bytes());
    Model model{};
    readIqmModel("model.iqm", model);
    return model;
}

class Iqm : public Test {
protected:
    ScratchDirectory scratch;
    LogCapture log;
};

} // namespace

TEST_F(Iqm, MeshesTakeTheirOwnVerticesWithTheWindingReversed)
{
    Model model = read(twoMeshes());
    ASSERT_EQ(model.meshCount, 2);
    ASSERT_EQ(model.materialCount, 2);
    EXPECT_EQ(model.meshMaterial[1], 0);
    EXPECT_EQ(model.materials[1].slots[MATSLOT_DIFFUSE].texture.id, GetTextureDefault().id);

    const Mesh& second = model.meshes[1];
    EXPECT_EQ(std::make_pair(second.vertexCount, second.triangleCount), std::make_pair(3, 1));
    // {10, 11, 12} less the mesh's first vertex, 10, is {0, 1, 2}, which reversed is {2, 1, 0}.
    EXPECT_THAT(std::vector(second.indices, second.indices + 3), ElementsAre(2, 1, 0));
    EXPECT_THAT(std::vector(second.positions, second.positions + 9), ElementsAre(10, 0, 0, 11, 0, 0, 12, 0, 0));
    EXPECT_THAT(std::vector(second.animatedPositions, second.animatedPositions + 9),
                ElementsAreArray(second.positions, 9));
    EXPECT_THAT(std::vector(second.animatedNormals, second.animatedNormals + 3), ElementsAre(0, 1, 0));
    EXPECT_THAT(std::vector(second.texcoords, second.texcoords + 2), ElementsAre(0.5f, 10));
    EXPECT_THAT(std::vector(second.boneIds, second.boneIds + 4), ElementsAre(200, 1, 2, 3));
    // A weight byte of 255 becomes 1.
    EXPECT_THAT(std::vector(second.boneWeights, second.boneWeights + 4), ElementsAre(1, 0, 0, 0));
    discardModel(model);
}

TEST_F(Iqm, AMeshOfNoVerticesIsReadAsAnEmptyOne)
{
    IqmFile file = twoMeshes();
    // The second mesh still starts at vertex 10, and the empty one must keep its place before it.
    file.meshes[0] = {1, 6, 0, 0, 0, 0};
    Model model = read(file);
    ASSERT_EQ(model.meshCount, 2);
    EXPECT_EQ(model.meshes[0].vertexCount, 0);
    EXPECT_EQ(model.meshes[1].vertexCount, 3);
    discardModel(model);
}

TEST_F(Iqm, TheBindPoseIsMadeAbsoluteFromTheParents)
{
    Model model = read(twoMeshes());
    ASSERT_EQ(model.boneCount, 2);
    EXPECT_STREQ(model.bones[1].name, "joint");
    EXPECT_EQ(model.bones[1].parent, 0);
    // The parent's turn takes the child's (0, 0, 1) to (1, 0, 0), and the parent's own (1, 0, 0)
    // added to that gives (2, 0, 0).
    EXPECT_THAT(model.bindPose[1].translation, near(Vector3{2, 0, 0}));
    EXPECT_THAT(model.bindPose[1].rotation, near(Quaternion{0, kHalf, 0, kHalf}));
    discardModel(model);
}

TEST_F(Iqm, ABrokenFileGivesNothingWithAWarning)
{
    const std::string outside = "WARNING: MODEL: [model.iqm] IQM file has counts or offsets outside its data";
    const struct {
        const char* fault;
        void (*spoil)(IqmFile&);
        std::string warning;
    } cases[] = {
        {"version", [](IqmFile& f) { f.header.version = 1; },
         "WARNING: MODEL: [model.iqm] IQM file version not supported (1)"},
        {"index of another mesh",
         [](IqmFile& f) {
             // Vertex 2 is in the file, but the second mesh holds only vertices 10 to 12.
             f.triangles[1] = {{10, 11, 2}};
         },
         outside},
        {"index past the vertices",
         [](IqmFile& f) {
             f.triangles[0] = {{0, 1, 13}};
         },
         outside},
        {"triangles past the array", [](IqmFile& f) { f.meshes[1].triangleCount = 2; }, outside},
        {"parent past the joints", [](IqmFile& f) { f.joints[1].parent = 2; }, outside},
        {"too many vertices for 16-bit indices",
         [](IqmFile& f) {
             // One vertex too many: the last index would be 65536, and 16 bits end at 65535.
             f.positions.resize(65537);
             // These still have 13 items each, too few for the new vertex count, so they are left
             // out of the file.
             f.normals.clear(), f.texcoords.clear(), f.blendIndexes.clear(), f.blendWeights.clear();
             f.meshes = {{1, 6, 0, 65537, 0, 1}};
         },
         "WARNING: MODEL: [model.iqm] IQM mesh has more than 65536 vertices"},
        // Meshes may share what the file holds, but not so often that they ask for more than its bytes.
        {"shared vertices past the file's bytes",
         [](IqmFile& f) {
             // Exactly the allowed number, so the limit on vertices does not answer first. Each
             // range is valid alone, but twenty meshes ask for 20 * 65536 * 12 = 15728640 bytes of
             // positions from a file that stores 786432.
             f.positions.resize(65536);
             f.normals.clear(), f.texcoords.clear(), f.blendIndexes.clear(), f.blendWeights.clear();
             f.meshes.assign(20, {1, 6, 0, 65536, 0, 1});
         },
         outside},
        {"shared triangles past the file's bytes",
         [](IqmFile& f) {
             f.triangles.assign(1000, {{0, 1, 2}});
             f.meshes.assign(20, {1, 6, 0, 3, 0, 1000});
         },
         outside},
    };
    for (const auto& c : cases) {
        // A new file for each case, so that one fault does not carry into the next.
        IqmFile file = twoMeshes();
        c.spoil(file);
        Model model = read(file);
        EXPECT_EQ(model.meshCount, 0) << c.fault;
        EXPECT_EQ(model.meshes, nullptr) << c.fault;
        EXPECT_THAT(log.takeWarnings(), ElementsAre(c.warning)) << c.fault;
    }

    std::string bytes = twoMeshes().bytes();
    // The cuts fall inside the header, right after it, and one byte short of the end, which is
    // inside the last joint.
    for (const size_t size : {size_t{10}, sizeof(iqm::Header), bytes.size() - 1}) {
        createFile("model.iqm", bytes.substr(0, size));
        Model model{};
        readIqmModel("model.iqm", model);
        EXPECT_EQ(model.meshCount, 0) << size;
        EXPECT_THAT(log.takeWarnings(), SizeIs(1)) << size;
    }
    bytes[0] = 'X';
    createFile("model.iqm", bytes);
    Model model{};
    readIqmModel("model.iqm", model);
    EXPECT_THAT(log.takeWarnings(), ElementsAre("WARNING: MODEL: [model.iqm] IQM file is not a valid model"));
}
