// Reads a Wavefront OBJ file, with its MTL materials, as one mesh.
#include "models/models.h"

#include "utils/colors.h"
#include "utils/files.h"

#include <zorvik/zkobj_loader.h>

#include <cstdlib>
#include <string>

namespace zorvik {
namespace {

// The parser's results, released however the reader leaves.
struct ObjData {
    // Everything starts empty, so the destructor has valid values to release even if the parser
    // fills in nothing.
    zkobj_attrib attrib{};
    zkobj_shape* shapes = nullptr;
    zkobj_material* materials = nullptr;
    unsigned int shapeCount = 0, materialCount = 0;

    // A copy would hold the same pointers, and both destructors would free them.
    ObjData(const ObjData&) = delete;
    ObjData() = default;
    ~ObjData()
    {
        zkobj_attrib_free(&attrib);
        zkobj_shapes_free(shapes, shapeCount);
        zkobj_materials_free(materials, materialCount);
    }
};

// MTL files and texture names are relative to the model, so the reader works from its folder.
class WorkingDirectory {
public:
    // The old folder is saved before the change, so the destructor can go back to it on every
    // return from the reader.
    explicit WorkingDirectory(const char* fileName) : previous_(GetWorkingDirectory())
    {
        ChangeDirectory(GetDirectoryPath(fileName));
    }
    WorkingDirectory(const WorkingDirectory&) = delete;
    ~WorkingDirectory() { ChangeDirectory(previous_.c_str()); }

private:
    std::string previous_;
};

// Copies `width` floats of element `index`, if the file has it.
void copyElement(float* target, const float* source, unsigned int count, int index, int width)
{
    // The sign is tested before the cast, as -1 would turn into a huge unsigned number. An index
    // the file doesn't have leaves the target with what it held before.
    if (index >= 0 && static_cast<unsigned int>(index) < count)
        for (int i = 0; i < width; i++) target[i] = source[static_cast<size_t>(index) * width + i];
}

void copyCorner(const zkobj_attrib& attrib, const zkobj_corner& corner, Mesh& mesh, size_t v)
{
    copyElement(&mesh.positions[3 * v], attrib.positions, attrib.positionCount, corner.position, 3);
    if (attrib.texcoordCount > 0) {
        // The default is chosen for the flip below: a corner without a coordinate ends as (0, 0).
        // A v of 0.25 from the file is stored as 0.75.
        float uv[2] = {0, 1};
        copyElement(uv, attrib.texcoords, attrib.texcoordCount, corner.texcoord, 2);
        mesh.texcoords[2 * v] = uv[0];
        mesh.texcoords[2 * v + 1] = 1 - uv[1];
    }
    if (attrib.normalCount > 0) copyElement(&mesh.normals[3 * v], attrib.normals, attrib.normalCount, corner.normal, 3);
}

bool buildMesh(const zkobj_attrib& attrib, Mesh& mesh)
{
    const unsigned int faces = attrib.faceCount;
    const std::optional<size_t> vertexCount = checkedSize(faces, 3);
    if (!vertexCount) return false;
    mesh.vertexCount = static_cast<int>(*vertexCount);
    mesh.triangleCount = static_cast<int>(faces);
    // Vertices aren't shared between faces: each face has three of its own and the mesh needs no
    // indices, so 12 triangles take 36 vertices.
    mesh.positions = zeroed<float>(*vertexCount, 3);
    mesh.texcoords = zeroed<float>(*vertexCount, 2);
    mesh.normals = zeroed<float>(*vertexCount, 3);
    // Null arrays count as a failure only if there are faces to store; a file without faces gives
    // an empty mesh.
    if (faces > 0 && (!mesh.positions || !mesh.texcoords || !mesh.normals)) return false;

    // Triangulation leaves three corners to a face; the first three of any other face make its triangle.
    size_t first = 0;
    for (unsigned int face = 0; face < faces; face++) {
        // Without a size array each face counts as three corners, and a negative size counts as 0.
        const size_t size = attrib.faceSizes ? std::max(attrib.faceSizes[face], 0) : 3;
        // A face with fewer than three corners, or one cut off by the end of the corner array,
        // leaves its remaining vertices at zero.
        for (size_t k = 0; k < 3 && k < size && first + k < attrib.cornerCount; k++)
            copyCorner(attrib, attrib.corners[first + k], mesh, 3 * face + k);
        // The step is the face's full size, not the three corners used. After a face of 4, the
        // next one reads from corner 4 but still writes vertices 3 to 5.
        first += size;
    }
    return true;
}

// A factor of 0.5 gives 127, and alpha is always opaque.
Color colorOf(const float rgb[3]) { return {channelOf(rgb[0]), channelOf(rgb[1]), channelOf(rgb[2]), 255}; }

// A texture that doesn't load leaves the slot as it was, so the diffuse slot keeps the default texture and the
// model shows its colours.
void loadTextureInto(MaterialSlot& slot, const char* name)
{
    if (const Texture texture = name ? LoadTexture(name) : Texture{}; texture.id != 0) slot.texture = texture;
}

Material materialOf(const zkobj_material& record)
{
    Material material = LoadMaterialDefault();
    // Without a slot array there is nowhere to put textures or colours, and DrawModelEx() can draw
    // such a material as it is.
    if (!material.slots) return material;
    MaterialSlot* slots = material.slots;
    loadTextureInto(slots[MATSLOT_DIFFUSE], record.diffuseTexture);
    slots[MATSLOT_DIFFUSE].color = colorOf(record.diffuse);
    loadTextureInto(slots[MATSLOT_SPECULAR], record.specularTexture);
    slots[MATSLOT_SPECULAR].color = colorOf(record.specular);
    loadTextureInto(slots[MATSLOT_NORMAL], record.bumpTexture);
    slots[MATSLOT_NORMAL].color = kWhite;
    slots[MATSLOT_NORMAL].value = record.shininess;
    slots[MATSLOT_EMISSION].color = colorOf(record.emission);
    loadTextureInto(slots[MATSLOT_HEIGHT], record.displacementTexture);
    return material;
}

} // namespace

void readObjModel(const char* fileName, Model& model)
{
    const Block<char> text = readTextFile(fileName);
    if (!text) return;
    // The order matters: the text is read first, while a relative fileName still resolves from the
    // old folder. The object then lives to the end of the function, because materialOf() at the
    // end loads textures by names relative to the model.
    const WorkingDirectory directory(fileName);

    ObjData obj;
    if (zkobj_parse_obj(&obj.attrib, &obj.shapes, &obj.shapeCount, &obj.materials, &obj.materialCount, text.data(),
                        text.size(), ZKOBJ_FLAG_TRIANGULATE) != ZKOBJ_SUCCESS) {
        TraceLog(LOG_WARNING, "MODEL: [%s] Failed to load OBJ data", fileName);
        zkobj_attrib_free(&obj.attrib);
        // Clearing both fields keeps the destructor from freeing the materials again, and the
        // count of 0 makes the reader return below before it uses them.
        zkobj_materials_free(std::exchange(obj.materials, nullptr), std::exchange(obj.materialCount, 0));
    } else {
        TraceLog(LOG_INFO, "MODEL: [%s] OBJ data loaded successfully: %i meshes / %i materials", fileName,
                 obj.shapeCount, obj.materialCount);
    }

    Mesh mesh = newMesh();
    model.meshes = zeroed<Mesh>(1);
    model.meshMaterial = zeroed<int>(1);
    if (!mesh.bufferIds || !model.meshes || !model.meshMaterial || !buildMesh(obj.attrib, mesh)) {
        // The mesh isn't in model.meshes yet and meshCount is still 0, so it has to be discarded
        // apart from the model. LoadModel() then finds no meshes and puts in its cube.
        discardMesh(mesh);
        return discardModel(model);
    }
    model.meshes[0] = mesh;
    model.meshCount = 1;
    // The first face's material serves the whole mesh. A negative index leaves the entry at 0, and
    // completeMaterials() later resets one beyond the last material.
    if (obj.attrib.faceCount > 0 && obj.attrib.faceMaterials && obj.attrib.faceMaterials[0] >= 0)
        model.meshMaterial[0] = obj.attrib.faceMaterials[0];

    if (obj.materialCount == 0) return;
    model.materials = zeroed<Material>(obj.materialCount);
    if (!model.materials) return;
    // The count is set only once the array exists. Returning earlier leaves it at 0, which makes
    // completeMaterials() supply the default material.
    model.materialCount = static_cast<int>(obj.materialCount);
    for (unsigned int i = 0; i < obj.materialCount; i++) model.materials[i] = materialOf(obj.materials[i]);
}

} // namespace zorvik
