// What the model readers, the animation and the drawing of models share.
#pragma once

#include "utils/memory.h"

#include <zorvik/zkmath.h>
#include <zorvik/zorvik.h>

#include <vector>

namespace zorvik {

constexpr int kMaterialSlotCount = MATSLOT_EXTRA2 + 1;
constexpr int kMeshBufferCount = MESHBUF_INDICES + 1;
/// Indices are 16-bit, so an indexed mesh holds at most this many vertices.
constexpr int kMaxIndexedVertices = 65536;

/// A zero-filled array from malloc() of the product of the counts; null if that overflows or can't be had.
template <typename T>
T* zeroed(std::integral auto... counts)
{
    return allocateZeroed<T>(counts...).release();
}

/// A mesh with no arrays and its own zeroed array of buffer ids; the ids are null if that can't be had.
Mesh newMesh();

/// Frees a mesh that was never uploaded: its arrays and its id array.
void discardMesh(Mesh& mesh);

/// A zero-filled slot array for a default material, which no model holds yet; null with no memory for it.
MaterialSlot* newLooseSlots();

/// Notes the slot arrays of a model the library made, which UnloadMaterial() then leaves to UnloadModel().
void holdModel(const Model& model);

/// What UnloadMaterial() does with a material's slot array.
enum class SlotFate {
    kFreed,    ///< Releases what the slots hold and frees the array.
    kKept,     ///< Releases what the slots hold; the array is the library's to free.
    kReleased, ///< Nothing: it was released before.
};
SlotFate releaseSlots(MaterialSlot* slots);

/// The slot arrays that UnloadModel() is to free, each once.
std::vector<MaterialSlot*> releaseModelSlots(const Model& model);

/// Takes back a slot array of newLooseSlots() that never left the library.
void discardSlots(MaterialSlot* slots);

/// Forgets a mesh as the mark of the model it came in, as its buffer ids are freed.
void forgetMesh(const unsigned int* bufferIds);

/// Frees what a reader has built so far, none of it uploaded, and leaves the record empty.
void discardModel(Model& model);

/// Makes a joint's pose absolute from its parent's, which already is.
inline BonePose composePose(const BonePose& parent, const BonePose& local)
{
    return {Vector3Add(Vector3RotateByQuaternion(local.translation, parent.rotation), parent.translation),
            QuaternionMultiply(parent.rotation, local.rotation), Vector3Multiply(local.scale, parent.scale)};
}

/// Makes poses absolute in their order, each from its parent; a root (a negative parent) stays as it is.
template <typename ParentOf>
void makePosesAbsolute(BonePose* poses, int count, ParentOf parentOf)
{
    for (int i = 0; i < count; i++)
        if (const int parent = parentOf(i); parent >= 0 && parent < count)
            poses[i] = composePose(poses[parent], poses[i]);
}

/// A colour channel from a factor: times 255, truncated, low 8 bits.
unsigned char channelOf(float factor);

/// The readers of LoadModel(). Each fills what it can of `model` and leaves the rest empty.
void readObjModel(const char* fileName, Model& model);
void readIqmModel(const char* fileName, Model& model);
void readGltfModel(const char* fileName, Model& model);

} // namespace zorvik
