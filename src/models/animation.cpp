// Reads IQM animations and poses a model's meshes on the CPU, each vertex following its first bone.
#include "models/iqm.h"
#include "models/models.h"

#include "utils/files.h"

#include <zorvik/zkgl.h>

#include <bit>
#include <cstring>

using namespace zorvik;
using namespace zorvik::iqm;

namespace {

constexpr char kAnimationBoneName[] = "ANIMJOINTNAME";

// How many frame values a pose takes from each frame.
int valuesOf(const Pose& pose) { return std::popcount(pose.mask & ((1u << kChannels) - 1)); }

BonePose poseOf(const float channels[kChannels])
{
    const Quaternion rotation{channels[3], channels[4], channels[5], channels[6]};
    const float length = QuaternionLength(rotation);
    return {{channels[0], channels[1], channels[2]},
            QuaternionScale(rotation, 1 / (length == 0 ? 1 : length)),
            {channels[7], channels[8], channels[9]}};
}

void unloadAll(ModelAnimation* animations, uint32_t count)
{
    for (uint32_t i = 0; i < count; i++) UnloadModelAnimation(animations[i]);
    std::free(animations);
}

// Fills an animation whose frames have been checked to lie in the frame data.
bool readAnimation(const Animation& record, const Block<Pose>& poses, const Block<uint16_t>& values,
                   uint32_t channelCount, ModelAnimation& anim)
{
    const auto boneCount = static_cast<int>(poses.size());
    anim.bones = zeroed<Bone>(boneCount);
    // An array of pointers, which zeroed() would size through a sizeof that the linter takes for a mistake.
    anim.framePoses = static_cast<BonePose**>(std::calloc(record.frameCount, sizeof(BonePose*)));
    if ((boneCount > 0 && !anim.bones) || (record.frameCount > 0 && !anim.framePoses)) return false;
    anim.boneCount = boneCount;
    for (int i = 0; i < boneCount; i++) {
        std::memcpy(anim.bones[i].name, kAnimationBoneName, sizeof kAnimationBoneName);
        anim.bones[i].parent = poses[i].parent;
    }

    size_t next = size_t{channelCount} * record.firstFrame;
    for (uint32_t frame = 0; frame < record.frameCount; frame++) {
        BonePose* framePoses = zeroed<BonePose>(boneCount);
        if (boneCount > 0 && !framePoses) return false;
        anim.framePoses[anim.frameCount++] = framePoses;
        for (int i = 0; i < boneCount; i++) {
            float channels[kChannels];
            for (int k = 0; k < kChannels; k++) {
                channels[k] = poses[i].offsets[k];
                if (poses[i].mask & 1u << k) channels[k] += values[next++] * poses[i].scales[k];
            }
            framePoses[i] = poseOf(channels);
        }
        makePosesAbsolute(framePoses, boneCount, [&](int i) { return poses[i].parent; });
    }
    return true;
}

} // namespace

ModelAnimation* LoadModelAnimations(const char* fileName, int* animsCount)
{
    const Block<uint8_t> file = readFile(fileName);
    if (!file) return nullptr;
    const std::optional<Header> header = readHeader(file, fileName);
    if (!header) return nullptr;

    const Block<Pose> poses = readRecords<Pose>(file, header->poseOffset, header->poseCount);
    const Block<Animation> records = readRecords<Animation>(file, header->animationOffset, header->animationCount);
    const Block<uint16_t> values =
        readRecords<uint16_t>(file, header->frameOffset, header->frameCount * header->frameChannelCount);
    bool fits = (header->poseCount == 0 || poses) && (header->animationCount == 0 || records) &&
                uint64_t{header->frameCount} * header->frameChannelCount <= UINT32_MAX;
    uint64_t valuesPerFrame = 0;
    for (const Pose& pose : poses) {
        valuesPerFrame += valuesOf(pose);
        fits = fits && pose.parent < static_cast<int64_t>(header->poseCount);
    }
    // Frames must lie in the file's frames, which are no more than its bytes even when they hold no values.
    // Animations may share frames, but theirs together are no more than the bytes either, so that a small file
    // can't ask for gigabytes of poses.
    fits = fits && header->frameCount <= file.size();
    uint64_t animatedFrames = 0;
    for (const Animation& record : records) {
        animatedFrames += record.frameCount;
        fits = fits && uint64_t{record.firstFrame} + record.frameCount <= header->frameCount &&
               uint64_t{header->frameChannelCount} * record.firstFrame + valuesPerFrame * record.frameCount <=
                   values.size();
    }
    fits = fits && animatedFrames <= file.size();
    if (!fits) {
        warnOutOfRange(fileName);
        return nullptr;
    }

    const uint32_t count = header->animationCount;
    auto* animations = zeroed<ModelAnimation>(count);
    if (count > 0 && !animations) return nullptr;
    for (uint32_t a = 0; a < count; a++)
        if (!readAnimation(records[a], poses, values, header->frameChannelCount, animations[a])) {
            unloadAll(animations, count);
            return nullptr;
        }
    if (animsCount) *animsCount = static_cast<int>(count);
    return animations;
}

namespace {

// One bone's move from the bind pose to the frame's pose: a rotation and scale about the bind position.
struct BoneMove {
    float rotation[3][3]; ///< The rotation of Vector3RotateByQuaternion(), as a matrix.
    Vector3 scale, bindTranslation, translation;
};

BoneMove moveOf(const BonePose& bind, const BonePose& pose)
{
    const Quaternion q = QuaternionMultiply(pose.rotation, QuaternionInvert(bind.rotation));
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z, ww = q.w * q.w;
    const float xy = 2 * q.x * q.y, xz = 2 * q.x * q.z, yz = 2 * q.y * q.z;
    const float wx = 2 * q.w * q.x, wy = 2 * q.w * q.y, wz = 2 * q.w * q.z;
    return {{{xx + ww - yy - zz, xy - wz, xz + wy},
             {wz + xy, ww - xx + yy - zz, yz - wx},
             {xz - wy, wx + yz, ww - xx - yy + zz}},
            pose.scale,
            bind.translation,
            pose.translation};
}

Vector3 rotate(const float m[3][3], float x, float y, float z)
{
    return {x * m[0][0] + y * m[0][1] + z * m[0][2], x * m[1][0] + y * m[1][1] + z * m[1][2],
            x * m[2][0] + y * m[2][1] + z * m[2][2]};
}

// IQM gives a vertex's bones as bytes, so their moves are worked out once per call in a table of this size.
// A mesh built by hand may name others, whose moves are worked out per vertex.
constexpr int kTabledBones = 256;

void poseMesh(const Mesh& mesh, const BoneMove* moves, int tabled, int bones, const BonePose* bind,
              const BonePose* frame)
{
    BoneMove untabled;
    for (int v = 0; v < mesh.vertexCount; v++) {
        const int bone = mesh.boneIds[4 * v];
        if (bone < 0 || bone >= bones) continue;
        const BoneMove& move = bone < tabled ? moves[bone] : (untabled = moveOf(bind[bone], frame[bone]));
        const float* p = &mesh.positions[3 * v];
        const Vector3 posed =
            rotate(move.rotation, p[0] * move.scale.x - move.bindTranslation.x,
                   p[1] * move.scale.y - move.bindTranslation.y, p[2] * move.scale.z - move.bindTranslation.z);
        float* target = &mesh.animatedPositions[3 * v];
        target[0] = posed.x + move.translation.x;
        target[1] = posed.y + move.translation.y;
        target[2] = posed.z + move.translation.z;

        const float* n = &mesh.normals[3 * v];
        const Vector3 normal = rotate(move.rotation, n[0], n[1], n[2]);
        std::memcpy(&mesh.animatedNormals[3 * v], &normal, sizeof normal);
    }
}

} // namespace

void UpdateModelAnimation(Model model, ModelAnimation anim, int frame)
{
    if (anim.frameCount <= 0 || anim.boneCount <= 0 || !anim.framePoses || !model.bindPose) return;
    frame %= anim.frameCount;
    if (frame < 0) frame += anim.frameCount;
    const BonePose* poses = anim.framePoses[frame];
    if (!poses) return;

    const int bones = std::min(model.boneCount, anim.boneCount), tabled = std::min(bones, kTabledBones);
    BoneMove moves[kTabledBones];
    for (int b = 0; b < tabled; b++) moves[b] = moveOf(model.bindPose[b], poses[b]);

    for (int m = 0; m < model.meshCount; m++) {
        const Mesh& mesh = model.meshes[m];
        if (!mesh.boneIds || !mesh.animatedPositions || !mesh.animatedNormals || !mesh.positions || !mesh.normals)
            continue;
        poseMesh(mesh, moves, tabled, bones, model.bindPose, poses);
        if (!mesh.bufferIds) continue;
        const int bytes = static_cast<int>(checkedSize(mesh.vertexCount, 3 * sizeof(float)).value_or(0));
        zkUpdateBuffer(static_cast<int>(mesh.bufferIds[MESHBUF_POSITION]), mesh.animatedPositions, bytes);
        zkUpdateBuffer(static_cast<int>(mesh.bufferIds[MESHBUF_NORMAL]), mesh.animatedNormals, bytes);
    }
}

void UnloadModelAnimation(ModelAnimation anim)
{
    for (int i = 0; i < anim.frameCount; i++) std::free(anim.framePoses[i]);
    std::free(anim.bones);
    std::free(anim.framePoses);
}

bool IsModelAnimationValid(Model model, ModelAnimation anim)
{
    if (model.boneCount != anim.boneCount) return false;
    for (int i = 0; i < model.boneCount; i++)
        if (model.bones[i].parent != anim.bones[i].parent) return false;
    return true;
}
