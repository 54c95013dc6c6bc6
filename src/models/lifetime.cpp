// Meshes, materials and models: making, changing and releasing them.
#include "models/models.h"

#include "utils/colors.h"
#include "utils/numbers.h"

#include <zorvik/zkgl.h>
#include <zorvik/zkobj_loader.h>

#include <cstdlib>
#include <span>
#include <vector>

using namespace zorvik;

namespace zorvik {
namespace {

// Frees a model's arrays, and the given slot arrays, after its meshes.
void freeModel(const Model& model, std::span<MaterialSlot* const> slots)
{
    // The meshes go first because their elements live in model.meshes, which the last loop frees.
    for (int i = 0; i < model.meshCount; i++) UnloadMesh(model.meshes[i]);
    for (MaterialSlot* array : slots) std::free(array);
    void* const arrays[] = {model.meshes, model.materials, model.meshMaterial, model.bones, model.bindPose};
    for (void* array : arrays) std::free(array);
}

} // namespace

Mesh newMesh()
{
    Mesh mesh{};
    // This allocation can fail and leave bufferIds null, which uploaded() tests before it builds
    // anything.
    mesh.bufferIds = zeroed<unsigned int>(kMeshBufferCount);
    return mesh;
}

// The buffer ids of a mesh that was never uploaded are all 0, and deleting them touches no GPU.
void discardMesh(Mesh& mesh)
{
    UnloadMesh(mesh);
    // UnloadMesh() works on a copy, so without this reset the caller's mesh would keep pointers to
    // freed arrays.
    mesh = {};
}

// No one else has seen the model yet, so every slot array it holds came from LoadMaterialDefault().
void discardModel(Model& model)
{
    // This must run before freeModel(), which frees the materials array that holds the slot
    // pointers. The test on materials covers a model whose count is set but whose array is null.
    for (int i = 0; model.materials && i < model.materialCount; i++) discardSlots(model.materials[i].slots);
    freeModel(model, {});
    model = {};
}

unsigned char channelOf(float factor) { return static_cast<unsigned char>(toInt(factor * 255.0f)); }

} // namespace zorvik

Mesh* LoadMeshes(const char*, int* meshCount)
{
    // The name is ignored. Setting the count to 0 keeps a caller that loops over it away from the
    // null result.
    if (meshCount) *meshCount = 0;
    return nullptr;
}

void UnloadMesh(Mesh mesh)
{
    // The id array is freed last because both calls before it are still handed it.
    forgetMesh(mesh.bufferIds);
    zkUnloadMesh(mesh);
    std::free(mesh.bufferIds);
}

void UnloadModel(Model model)
{
    // releaseModelSlots() is an argument, so it finishes before freeModel() frees the materials it
    // is given. The arrays it returns are freed after the meshes.
    freeModel(model, releaseModelSlots(model));
    TraceLog(LOG_INFO, "MODEL: Unloaded model from RAM and VRAM");
}

Model LoadModelFromMesh(Mesh mesh)
{
    Model model{};
    model.transform = MatrixIdentity();
    model.meshes = zeroed<Mesh>(1);
    model.materials = zeroed<Material>(1);
    model.meshMaterial = zeroed<int>(1);
    // Some of the three may have been allocated when another failed; free() accepts the null ones.
    if (!model.meshes || !model.materials || !model.meshMaterial) {
        std::free(model.meshes);
        std::free(model.materials);
        std::free(model.meshMaterial);
        // The caller may not release a mesh it has handed over, so it goes here.
        UnloadMesh(mesh);
        // Only the transform is set: the counts are 0 and the arrays null, so UnloadModel() finds
        // no mesh to unload.
        return {MatrixIdentity()};
    }
    // The zeroed meshMaterial already assigns material 0 to mesh 0.
    model.meshCount = model.materialCount = 1;
    model.meshes[0] = mesh;
    model.materials[0] = LoadMaterialDefault();
    holdModel(model);
    return model;
}

// Only the number of parsed records is used: a file with three gives three materials with the
// default shader and null slots.
Material* LoadMaterials(const char* fileName, int* materialCount)
{
    unsigned int count = 0;
    if (IsFileExtension(fileName, ".mtl")) {
        zkobj_material* records = nullptr;
        if (zkobj_parse_mtl_file(&records, &count, fileName) != ZKOBJ_SUCCESS) {
            TraceLog(LOG_WARNING, "MATERIAL: [%s] Failed to parse materials file", fileName);
            count = 0;
        }
        zkobj_materials_free(records, count);
    }

    auto* materials = zeroed<Material>(count);
    // A zero count skips the loop, which would write through null, and is also what the caller is
    // told.
    if (!materials) count = 0;
    for (unsigned int i = 0; i < count; i++) materials[i].shader = GetShaderDefault();
    if (materialCount) *materialCount = static_cast<int>(count);
    return materials;
}

Material LoadMaterialDefault()
{
    Material material{GetShaderDefault()};
    material.slots = newLooseSlots();
    if (material.slots) {
        material.slots[MATSLOT_DIFFUSE] = {GetTextureDefault(), kWhite};
        material.slots[MATSLOT_SPECULAR].color = kWhite;
    }
    return material;
}

// The fate of the slots decides how far this goes: kReleased stops at once, kFreed also frees the
// array, and any other fate leaves the array allocated. Null slots count as kFreed, so the shader
// of such a material is still unloaded.
void UnloadMaterial(Material material)
{
    const SlotFate fate = material.slots ? releaseSlots(material.slots) : SlotFate::kFreed;
    if (fate == SlotFate::kReleased) return;
    // Materials share the default shader and texture, so unloading one must leave both in place
    // for the others.
    if (material.shader.id != GetShaderDefault().id) UnloadShader(material.shader);
    if (!material.slots) return;
    const unsigned int defaultTexture = GetTextureDefault().id;
    for (int slot = 0; slot < kMaterialSlotCount; slot++)
        if (material.slots[slot].texture.id != defaultTexture) zkDeleteTextures(material.slots[slot].texture.id);
    if (fate == SlotFate::kFreed) std::free(material.slots);
}

void SetMaterialTexture(Material* material, int mapType, Texture texture)
{
    // The materials of LoadMaterials() have no slots to set.
    if (!material || !material->slots || mapType < 0 || mapType >= kMaterialSlotCount) return;
    // The texture that was in the slot is replaced, not deleted.
    material->slots[mapType].texture = texture;
}

void SetModelMeshMaterial(Model* model, int meshId, int materialId)
{
    if (!model || !model->meshMaterial || meshId < 0 || materialId < 0) return;
    // Negative ids are ignored silently, while ids past the end are logged. With two meshes, ids 0
    // and 1 pass and 2 is refused.
    if (meshId >= model->meshCount) return TraceLog(LOG_WARNING, "MESH: Id greater than mesh count");
    if (materialId >= model->materialCount) return TraceLog(LOG_WARNING, "MATERIAL: Id greater than material count");
    model->meshMaterial[meshId] = materialId;
}
