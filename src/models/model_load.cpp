// Chooses a reader by the file's extension, then fills in what it left missing and uploads the meshes.
#include "models/models.h"

#include <zorvik/zkgl.h>

#include <cstdlib>
#include <utility>

using namespace zorvik;

namespace {

void completeMeshes(const char* fileName, Model& model)
{
    if (model.meshCount == 0) {
        // The pointer is cleared as it is freed, so if the cube's allocation fails the model is
        // left with null and a count of 0, not a dangling array.
        std::free(std::exchange(model.meshes, nullptr));
        if (Mesh* cube = zeroed<Mesh>(1)) {
            *cube = GenMeshCube(1, 1, 1);
            model.meshes = cube;
            model.meshCount = 1;
        }
        TraceLog(LOG_WARNING, "MESH: [%s] Failed to load mesh data, default to cube mesh", fileName);
        return;
    }
    for (int i = 0; i < model.meshCount; i++) zkLoadMesh(&model.meshes[i], false);
}

void completeMaterials(const char* fileName, int entriesRead, Model& model)
{
    if (model.materialCount == 0) {
        std::free(std::exchange(model.materials, nullptr));
        if (auto* material = zeroed<Material>(1)) {
            *material = LoadMaterialDefault();
            model.materials = material;
            model.materialCount = 1;
        }
        TraceLog(LOG_WARNING, "MATERIAL: [%s] Failed to load material data, default to white material", fileName);
    }

    // One valid entry for each mesh.
    int* entries = zeroed<int>(std::max(model.meshCount, 1));
    // The old array holds only as many entries as meshes were read. When the cube stands in for a
    // file without meshes that is 0, so nothing is read and the cube uses material 0.
    for (int i = 0; entries && model.meshMaterial && i < std::min(entriesRead, model.meshCount); i++) {
        const int entry = model.meshMaterial[i];
        entries[i] = entry >= 0 && entry < model.materialCount ? entry : 0;
    }
    // The old array goes even when the new one couldn't be had; DrawModelEx() takes a null array
    // as material 0 for every mesh.
    std::free(model.meshMaterial);
    model.meshMaterial = entries;
}

} // namespace

Model LoadModel(const char* fileName)
{
    Model model{};
    if (IsFileExtension(fileName, ".obj")) readObjModel(fileName, model);
    if (IsFileExtension(fileName, ".iqm")) readIqmModel(fileName, model);
    if (IsFileExtension(fileName, ".gltf") || IsFileExtension(fileName, ".glb")) readGltfModel(fileName, model);

    // Taken before completeMeshes(), which may raise the count from 0 to 1 without adding an entry
    // to meshMaterial.
    const int meshesRead = model.meshCount;
    completeMeshes(fileName, model);
    completeMaterials(fileName, meshesRead, model);
    model.transform = MatrixIdentity();
    // This comes after completeMaterials(), so that the slots of a default material added there
    // are noted too.
    holdModel(model);
    return model;
}
