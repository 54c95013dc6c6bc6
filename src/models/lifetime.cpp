// Meshes, materials and models: making, changing and releasing them.
#include "models/models.h"

#include "utils/colors.h"
#include "utils/numbers.h"

#include <zorvik/zkgl.h>
#include <zorvik/zkobj_loader.h>

#include <algorithm>
#include <cstdlib>
#include <mutex>
#include <new>
#include <unordered_map>
#include <vector>

using namespace zorvik;

namespace zorvik {
namespace {

// The slot arrays of the models that the library made, so that a program may release a model's shaders and
// textures with UnloadMaterial() and then the model with UnloadModel(), and every array is freed once.
// UnloadMaterial() leaves such an array to the model; UnloadModel() frees the ones its materials hold, and those
// released before a program put another material in their place.
class HeldSlots {
public:
    // Notes a model's slot arrays; with no memory for the note, none of them. A note left under the same materials
    // array, which the program then freed itself, goes.
    void hold(const Model& model)
    {
        const std::lock_guard guard(lock_);
        if (const auto stale = byModel_.find(model.materials); stale != byModel_.end()) {
            for (const Held& held : stale->second) owners_.erase(held.slots);
            byModel_.erase(stale);
        }
        try {
            for (int i = 0; i < model.materialCount; i++)
                if (MaterialSlot* slots = model.materials[i].slots) {
                    byModel_[model.materials].push_back({slots});
                    owners_[slots] = model.materials;
                }
        } catch (const std::bad_alloc&) {
            for (int i = 0; i < model.materialCount; i++) owners_.erase(model.materials[i].slots);
            byModel_.erase(model.materials);
        }
    }

    // Marks a model's slot array as released; false if no model the library made holds it.
    bool release(const MaterialSlot* slots)
    {
        const std::lock_guard guard(lock_);
        const auto owner = owners_.find(slots);
        const auto model = owner == owners_.end() ? byModel_.end() : byModel_.find(owner->second);
        if (model == byModel_.end()) return false;
        for (Held& held : model->second)
            if (held.slots == slots) held.released = true;
        return true;
    }

    // Forgets a model's arrays, and frees those released that its materials no longer hold.
    void forget(const Model& model)
    {
        const std::lock_guard guard(lock_);
        const auto found = byModel_.find(model.materials);
        if (found == byModel_.end()) return;
        const Material* const materials = model.materials;
        for (const Held& held : found->second) {
            owners_.erase(held.slots);
            const bool stillHeld = std::any_of(materials, materials + model.materialCount,
                                               [&](const Material& material) { return material.slots == held.slots; });
            if (held.released && !stillHeld) std::free(held.slots);
        }
        byModel_.erase(found);
    }

private:
    struct Held {
        MaterialSlot* slots;
        bool released = false;
    };
    std::mutex lock_;
    std::unordered_map<const Material*, std::vector<Held>> byModel_;
    std::unordered_map<const MaterialSlot*, const Material*> owners_;
};

// Never destroyed, so that a model may still be released while the program exits.
HeldSlots& heldSlots()
{
    static auto* const held = new HeldSlots;
    return *held;
}

void freeModel(const Model& model)
{
    if (model.materials) heldSlots().forget(model);
    for (int i = 0; i < model.meshCount; i++) UnloadMesh(model.meshes[i]);
    for (int i = 0; i < model.materialCount; i++) std::free(model.materials[i].slots);
    void* const arrays[] = {model.meshes, model.materials, model.meshMaterial, model.bones, model.bindPose};
    for (void* array : arrays) std::free(array);
}

} // namespace

void holdModel(const Model& model)
{
    if (model.materials) heldSlots().hold(model);
}

Mesh newMesh()
{
    Mesh mesh{};
    mesh.bufferIds = zeroed<unsigned int>(kMeshBufferCount);
    return mesh;
}

// The buffer ids of a mesh that was never uploaded are all 0, and deleting them touches no GPU.
void discardMesh(Mesh& mesh)
{
    UnloadMesh(mesh);
    mesh = {};
}

void discardModel(Model& model)
{
    freeModel(model);
    model = {};
}

unsigned char channelOf(float factor) { return static_cast<unsigned char>(toInt(factor * 255.0f)); }

} // namespace zorvik

Mesh* LoadMeshes(const char*, int* meshCount)
{
    if (meshCount) *meshCount = 0;
    return nullptr;
}

void UnloadMesh(Mesh mesh)
{
    zkUnloadMesh(mesh);
    std::free(mesh.bufferIds);
}

void UnloadModel(Model model)
{
    freeModel(model);
    TraceLog(LOG_INFO, "MODEL: Unloaded model from RAM and VRAM");
}

Model LoadModelFromMesh(Mesh mesh)
{
    Model model{};
    model.transform = MatrixIdentity();
    model.meshes = zeroed<Mesh>(1);
    model.materials = zeroed<Material>(1);
    model.meshMaterial = zeroed<int>(1);
    if (!model.meshes || !model.materials || !model.meshMaterial) {
        std::free(model.meshes);
        std::free(model.materials);
        std::free(model.meshMaterial);
        // The caller may not release a mesh it has handed over, so it goes here.
        UnloadMesh(mesh);
        return {MatrixIdentity()};
    }
    model.meshCount = model.materialCount = 1;
    model.meshes[0] = mesh;
    model.materials[0] = LoadMaterialDefault();
    holdModel(model);
    return model;
}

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
    if (!materials) count = 0;
    for (unsigned int i = 0; i < count; i++) materials[i].shader = GetShaderDefault();
    if (materialCount) *materialCount = static_cast<int>(count);
    return materials;
}

Material LoadMaterialDefault()
{
    Material material{GetShaderDefault()};
    material.slots = zeroed<MaterialSlot>(kMaterialSlotCount);
    if (material.slots) {
        material.slots[MATSLOT_DIFFUSE] = {GetTextureDefault(), kWhite};
        material.slots[MATSLOT_SPECULAR].color = kWhite;
    }
    return material;
}

void UnloadMaterial(Material material)
{
    if (material.shader.id != GetShaderDefault().id) UnloadShader(material.shader);
    if (!material.slots) return;
    const unsigned int defaultTexture = GetTextureDefault().id;
    for (int slot = 0; slot < kMaterialSlotCount; slot++)
        if (material.slots[slot].texture.id != defaultTexture) zkDeleteTextures(material.slots[slot].texture.id);
    if (!heldSlots().release(material.slots)) std::free(material.slots);
}

void SetMaterialTexture(Material* material, int mapType, Texture texture)
{
    // The materials of LoadMaterials() have no slots to set.
    if (!material || !material->slots || mapType < 0 || mapType >= kMaterialSlotCount) return;
    material->slots[mapType].texture = texture;
}

void SetModelMeshMaterial(Model* model, int meshId, int materialId)
{
    if (!model || !model->meshMaterial || meshId < 0 || materialId < 0) return;
    if (meshId >= model->meshCount) return TraceLog(LOG_WARNING, "MESH: Id greater than mesh count");
    if (materialId >= model->materialCount) return TraceLog(LOG_WARNING, "MATERIAL: Id greater than material count");
    model->meshMaterial[meshId] = materialId;
}
