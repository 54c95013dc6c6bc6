/*
 * Tests the path of an animation from the bytes of an IQM file to skinned vertices in a GL buffer.
 * Small files are built in memory, spoilt where a test needs it, written to a scratch directory
 * and loaded; the frames that come back hold absolute bone poses. UpdateModelAnimation() then
 * moves a mesh's bind pose into its animated arrays and uploads them, so the mesh must have been
 * given its buffers first. RecordingGl keeps what was uploaded, and LogCapture the warnings a
 * refused file leaves.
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

// Sine and cosine of 45 degrees, so {0, 0, kHalf, kHalf} is a quarter turn about z.
const float kHalf = std::sqrt(0.5f);

// The ten channels are three of translation, four of rotation with w last, and three of scale. A
// channel whose mask bit is set is its offset plus its scale times the next frame value; the
// others stay at their offset. Scales not given are 0, which would cancel the frame value.
iqm::Pose pose(int parent, uint32_t mask, std::array<float, 10> offsets, std::array<float, 10> scales = {})
{
    iqm::Pose p{parent, mask};
    std::copy(offsets.begin(), offsets.end(), p.offsets);
    std::copy(scales.begin(), scales.end(), p.scales);
    return p;
}

// Two poses over three frames: the root moves along x by the frame data, its child is fixed beside it.
IqmFile walk()
{
    IqmFile file;
    // The root reads x alone, at half the stored value. The child's rotation has w = 2 on purpose,
    // so that a loader that doesn't normalise it is caught.
    file.poses = {pose(-1, 0x1, {0, 0, 0, 0, 0, 0, 1, 1, 1, 1}, {0.5f}), pose(0, 0, {0, 0, 1, 0, 0, 0, 2, 1, 1, 1})};
    file.frameCount = 3;
    file.frameChannelCount = 1;
    file.frameValues = {2, 4, 6};
    // The animation takes two frames from frame 1, and so skips the first stored value, 2.
    file.animations = {{0, 1, 2, 30, 0}};
    return file;
}

ModelAnimation* load(const IqmFile& file, int* count)
{
    // The name is the same for every load, so the file must be written anew before each one.
    createFile("anim.iqm", file.bytes());
    return LoadModelAnimations("anim.iqm", count);
}

void unload(ModelAnimation* animations, int count)
{
    // Each animation releases its own contents; the array that holds them is a separate allocation
    // for the caller to free.
    for (int i = 0; i < count; i++) UnloadModelAnimation(animations[i]);
    std::free(animations);
}

class Animation : public Test {
protected:
    ScratchDirectory scratch;
    LogCapture log;
};

} // namespace

TEST_F(Animation, FramesReadTheirChannelsAndBecomeAbsolute)
{
    // A count that can't be right shows that the loader really wrote it.
    int count = -1;
    ModelAnimation* animations = load(walk(), &count);
    ASSERT_EQ(count, 1);
    const ModelAnimation& anim = animations[0];
    ASSERT_EQ(std::make_pair(anim.boneCount, anim.frameCount), std::make_pair(2, 2));
    // Poses in the file carry no name, so the bones get this fixed one.
    EXPECT_STREQ(anim.bones[1].name, "ANIMJOINTNAME");
    EXPECT_EQ(anim.bones[1].parent, 0);

    // The animation starts at frame 1, so it reads the values 4 and 6; the child's rotation is normalised.
    for (int frame = 0; frame < 2; frame++) {
        // Frame 0 gives 4 * 0.5 = 2 and frame 1 gives 6 * 0.5 = 3. The child has no x of its own,
        // so the same x there proves that its parent's pose was added.
        const float x = (4 + 2 * frame) * 0.5f;
        EXPECT_THAT(anim.framePoses[frame][0].translation, near(Vector3{x, 0, 0})) << frame;
        EXPECT_THAT(anim.framePoses[frame][1].translation, near(Vector3{x, 0, 1})) << frame;
        EXPECT_THAT(anim.framePoses[frame][1].rotation, near(Quaternion{0, 0, 0, 1})) << frame;
    }
    unload(animations, count);
}

TEST_F(Animation, EveryMaskedChannelTakesOneValue)
{
    IqmFile file;
    // With offsets of 0 and scales of 1 the values arrive unchanged, in channel order; the
    // rotation (0, 0, 0, 5) is then normalised. The second pose takes no values, and has no parent
    // to move it from its offset of 7.
    file.poses = {pose(-1, 0x3FF, {}, {1, 1, 1, 1, 1, 1, 1, 1, 1, 1}), pose(-1, 0, {7, 0, 0, 0, 0, 0, 1, 1, 1, 1})};
    file.frameCount = 1;
    file.frameChannelCount = 10;
    file.frameValues = {1, 2, 3, 0, 0, 0, 5, 4, 5, 6};
    file.animations = {{0, 0, 1, 30, 0}};
    int count = 0;
    ModelAnimation* animations = load(file, &count);
    ASSERT_EQ(count, 1);
    const BonePose& first = animations[0].framePoses[0][0];
    EXPECT_THAT(first.translation, near(Vector3{1, 2, 3}));
    EXPECT_THAT(first.rotation, near(Quaternion{0, 0, 0, 1}));
    EXPECT_THAT(first.scale, near(Vector3{4, 5, 6}));
    EXPECT_THAT(animations[0].framePoses[0][1].translation, near(Vector3{7, 0, 0}));
    unload(animations, count);
}

TEST_F(Animation, AFileThatDoesntHoldItsFramesIsRefused)
{
    const struct {
        const char* fault;
        void (*spoil)(IqmFile&);
    } cases[] = {
        {"frames past the data", [](IqmFile& f) { f.animations[0].frameCount = 3; }},
        {"values past the data", [](IqmFile& f) { f.poses[1].mask = 1; }},
        {"parent past the poses", [](IqmFile& f) { f.poses[1].parent = 2; }},
        {"version", [](IqmFile& f) { f.header.version = 3; }},
        {"a billion frames of no values",
         [](IqmFile& f) {
             // With no channels the frames take no bytes, so a check against the size of the data
             // passes whatever the count. The frame count needs a limit of its own.
             f.poses[0].mask = 0;
             f.frameChannelCount = 0;
             f.frameValues.clear();
             f.frameCount = 1000000000;
             f.animations[0] = {0, 0, 1000000000, 30, 0};
         }},
        {"many animations over the same frames of no values",
         [](IqmFile& f) {
             // Each animation is modest by itself, so the limit has to hold for their sum: 250 *
             // 5000 = 1,250,000.
             f.poses[0].mask = 0;
             f.frameChannelCount = 0;
             f.frameValues.clear();
             f.frameCount = 5000;
             f.animations.assign(250, {0, 0, 5000, 30, 0}); // A file of 5,500 bytes, asking for 1.25 million frames.
         }},
    };
    for (const auto& c : cases) {
        // Every case spoils a fresh file, so its one warning can come from that fault alone.
        IqmFile file = walk();
        c.spoil(file);
        int count = 5;
        EXPECT_EQ(load(file, &count), nullptr) << c.fault;
        // On failure the caller's count is left as it was, so the result must be checked for null
        // before the count is used.
        EXPECT_EQ(count, 5) << c.fault;
        EXPECT_THAT(log.takeWarnings(), SizeIs(1)) << c.fault;
    }
    int count = 5;
    EXPECT_EQ(LoadModelAnimations("missing.iqm", &count), nullptr);
    EXPECT_EQ(count, 5);
}

TEST_F(Animation, AVertexFollowsItsFirstBoneFromTheBindPose)
{
    RecordingGl driver;
    float positions[] = {2, 0, 0, 2, 0, 0}, normals[] = {1, 0, 0, 1, 0, 0};
    float animatedPositions[6] = {}, animatedNormals[6] = {};
    // Each vertex has four bone ids, of which the first is followed. There are two bones, so 7
    // names none.
    int boneIds[] = {1, 0, 0, 0, 7, 0, 0, 0}; // The second vertex names no bone, and keeps its last pose.
    unsigned int buffers[7] = {};
    Mesh mesh{2, 0, positions};
    mesh.normals = normals;
    mesh.animatedPositions = animatedPositions;
    mesh.animatedNormals = animatedNormals;
    mesh.boneIds = boneIds;
    mesh.bufferIds = buffers;
    // This fills in the buffer ids that the animation later uploads to.
    zkLoadMesh(&mesh, true);

    Bone bones[2] = {{"root", -1}, {"arm", 0}};
    BonePose bind[2] = {{{}, {0, 0, 0, 1}, {1, 1, 1}}, {{1, 0, 0}, {0, 0, 0, 1}, {1, 1, 1}}};
    // The arm goes from (1, 0, 0) in the bind pose to (0, 5, 0), with a quarter turn about z and a
    // scale of 2.
    BonePose frame[2] = {bind[0], {{0, 5, 0}, {0, 0, kHalf, kHalf}, {2, 2, 2}}};
    BonePose* frames[] = {frame};
    const Model model{MatrixIdentity(), 1, &mesh, 0, nullptr, nullptr, 2, bones, bind};
    const ModelAnimation anim{2, bones, 1, frames};

    for (const int number : {0, 3, -1}) { // Any frame wraps round.
        // Filling with 9 keeps one round's result from passing for the next, and shows that the
        // second vertex is not written.
        std::fill(std::begin(animatedPositions), std::end(animatedPositions), 9.0f);
        UpdateModelAnimation(model, anim, number);
        // The vertex at x = 2 is scaled to 4, less the bind translation is 3, turned onto y and
        // raised by 5 gives 8. Taking off the translation before scaling would give 7. The normal
        // is turned but neither scaled nor moved.
        EXPECT_THAT((Vector3{animatedPositions[0], animatedPositions[1], animatedPositions[2]}), near(Vector3{0, 8, 0}))
            << number;
        EXPECT_THAT((Vector3{animatedNormals[0], animatedNormals[1], animatedNormals[2]}), near(Vector3{0, 1, 0}));
        EXPECT_THAT(std::vector(animatedPositions + 3, animatedPositions + 6), Each(9.0f));
    }
    const std::vector<float> uploaded = driver.contents<float>(buffers[MESHBUF_POSITION]);
    EXPECT_THAT(uploaded, ElementsAreArray(animatedPositions));
    EXPECT_THAT(driver.contents<float>(buffers[MESHBUF_NORMAL]), ElementsAreArray(animatedNormals));
    EXPECT_THAT(std::vector(positions, positions + 3), ElementsAre(2, 0, 0));
}

TEST_F(Animation, ValidWhenTheSkeletonsHaveTheSameParents)
{
    Bone model[3] = {{"a", -1}, {"b", 0}, {"c", 1}}, same[3] = {{"x", -1}, {"y", 0}, {"z", 1}};
    // The counts agree and only the parent of the last bone differs; names play no part in the
    // comparison.
    Bone moved[3] = {{"a", -1}, {"b", 0}, {"c", 0}};
    const auto valid = [&](Bone* bones, int count, Bone* animBones, int animCount) {
        Model m{};
        m.boneCount = count, m.bones = bones;
        return IsModelAnimationValid(m, {animCount, animBones});
    };
    EXPECT_TRUE(valid(model, 3, same, 3));
    EXPECT_FALSE(valid(model, 3, moved, 3));
    EXPECT_FALSE(valid(model, 2, same, 3));
    EXPECT_TRUE(valid(nullptr, 0, nullptr, 0));
}

TEST_F(Animation, ARealModelFitsItsAnimation)
{
    RecordingGl driver;
    const char* file = "/usr/share/assimp/models/IQM/mrfixit.iqm";
    Model model{};
    readIqmModel(file, model);
    ASSERT_GT(model.meshCount, 0);
    // readIqmModel() leaves the meshes without GL buffers, which UpdateModelAnimation() needs.
    for (int i = 0; i < model.meshCount; i++) zkLoadMesh(&model.meshes[i], false);
    int count = 0;
    ModelAnimation* animations = LoadModelAnimations(file, &count);
    ASSERT_EQ(count, 1);
    EXPECT_TRUE(IsModelAnimationValid(model, animations[0]));
    EXPECT_EQ(animations[0].boneCount, model.boneCount);

    // Each frame moves the model somewhere, and the bind pose stays as it was read.
    const std::vector<float> bind(model.meshes[0].positions,
                                  model.meshes[0].positions + 3 * model.meshes[0].vertexCount);
    UpdateModelAnimation(model, animations[0], 10);
    const Mesh& mesh = model.meshes[0];
    EXPECT_THAT(std::vector(mesh.positions, mesh.positions + bind.size()), ElementsAreArray(bind));
    EXPECT_THAT(std::vector(mesh.animatedPositions, mesh.animatedPositions + bind.size()), Not(ElementsAreArray(bind)));
    EXPECT_THAT(driver.contents<float>(mesh.bufferIds[MESHBUF_POSITION]),
                ElementsAreArray(mesh.animatedPositions, bind.size()));
    unload(animations, count);
    UnloadModel(model);
}
