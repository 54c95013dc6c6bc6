// Reads a glTF 2.0 model: a mesh for each primitive, a material for each of the file's and one more by default.
#include "models/gltf_document.h"
#include "models/models.h"

#include "textures/image_decode.h"
#include "utils/colors.h"
#include "utils/files.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace zorvik {
namespace {

using gltf::Document;

// An image of the file, tinted: embedded as a data URI or in a buffer view, or a file beside the model.
Image imageOf(const Document& document, gltf::Index imageIndex, const std::string& texturePath, Color tint)
{
    const gltf::Image none{};
    const gltf::Image& source = imageIndex ? document.images[*imageIndex] : none;
    Image image{};
    if (source.uri) {
        const std::string& uri = *source.uri;
        if (uri.size() > 5 && uri.starts_with("data:")) {
            const size_t comma = uri.find(',');
            if (comma == std::string::npos) {
                TraceLog(LOG_WARNING, "IMAGE: glTF data URI is not a valid image");
                return {};
            }
            image = decodeImageAsRgba(gltf::decodeBase64(std::string_view(uri).substr(comma + 1)));
        } else {
            image = LoadImage(TextFormat("%s/%s", texturePath.c_str(), gltf::decodePercents(uri).c_str()));
        }
    } else if (source.view) {
        image = decodeImageAsRgba(gltf::viewBytes(document, *source.view).value_or(std::vector<uint8_t>()));
    } else {
        return GenImageColor(1, 1, tint);
    }
    ImageColorTint(&image, tint);
    return image;
}

// An image that doesn't load leaves the slot as it was, so the diffuse slot keeps the default texture and the
// model shows its colours.
void loadTextureInto(MaterialSlot& slot, const Document& document, size_t texture, const std::string& texturePath,
                     Color tint)
{
    const Image image = imageOf(document, document.textureImages[texture], texturePath, tint);
    if (const Texture loaded = LoadTextureFromImage(image); loaded.id != 0) slot.texture = loaded;
    UnloadImage(image);
}

Material materialOf(const Document& document, const gltf::Material& source, const char* fileName)
{
    Material material = LoadMaterialDefault();
    if (!source.hasPbr || !material.slots) return material;
    const std::string texturePath = GetDirectoryPath(fileName);
    MaterialSlot* slots = material.slots;
    const auto& factor = source.baseColorFactor;
    const Color base{channelOf(factor[0]), channelOf(factor[1]), channelOf(factor[2]), channelOf(factor[3])};
    slots[MATSLOT_DIFFUSE].color = base;
    if (source.baseColorTexture)
        loadTextureInto(slots[MATSLOT_DIFFUSE], document, *source.baseColorTexture, texturePath, base);
    if (source.metallicRoughnessTexture) {
        loadTextureInto(slots[MATSLOT_ROUGHNESS], document, *source.metallicRoughnessTexture, texturePath, kWhite);
        slots[MATSLOT_ROUGHNESS].value = source.roughnessFactor;
        slots[MATSLOT_SPECULAR].value = source.metallicFactor;
    }
    if (source.normalTexture)
        loadTextureInto(slots[MATSLOT_NORMAL], document, *source.normalTexture, texturePath, kWhite);
    if (source.occlusionTexture)
        loadTextureInto(slots[MATSLOT_OCCLUSION], document, *source.occlusionTexture, texturePath, kWhite);
    if (source.emissiveTexture) {
        loadTextureInto(slots[MATSLOT_EMISSION], document, *source.emissiveTexture, texturePath, kWhite);
        const auto& emissive = source.emissiveFactor;
        slots[MATSLOT_EMISSION].color = {channelOf(emissive[0]), channelOf(emissive[1]), channelOf(emissive[2]), 255};
    }
    return material;
}

// Whether an accessor's elements come from bytes: it has a view, on a buffer that loaded.
bool hasBytes(const Document& document, const gltf::Accessor& accessor)
{
    return accessor.view && document.buffers[document.views[*accessor.view].buffer].loaded;
}

// Accessors with no bytes behind them read as zeros. Together they may declare no more elements than the file has
// bytes, or a few bytes could ask for any amount of memory.
struct Unbacked {
    uint64_t left;

    bool take(const Document& document, const gltf::Accessor& accessor)
    {
        if (hasBytes(document, accessor)) return true;
        if (accessor.count > left) return false;
        left -= accessor.count;
        return true;
    }
};

// Reads an accessor's elements of `width` values of T into a new array of `count` of them, zeros where the
// accessor has none. False if its elements lie outside its buffer, or it has no bytes behind it and the file's
// accessors without bytes declare more elements than the file has bytes; nothing is read if the buffer didn't load.
template <typename T>
bool readElements(const Document& document, const gltf::Accessor& accessor, int width, uint64_t count, T*& target,
                  Unbacked& unbacked, const char* fileName)
{
    const uint64_t read = std::min(count, accessor.count), step = accessor.stride / sizeof(T) * sizeof(T);
    std::optional<Bytes> bytes;
    if (unbacked.take(document, accessor))
        bytes = gltf::elementBytes(document, accessor, sizeof(T), read, width * sizeof(T), step);
    if (!bytes) {
        TraceLog(LOG_WARNING, "MODEL: [%s] glTF accessor data lies outside its buffer", fileName);
        return false;
    }
    std::free(target);
    target = zeroed<T>(count, width);
    if (count > 0 && !target) return false;
    if (bytes->empty()) return true;
    for (uint64_t j = 0; j < read; j++) std::memcpy(&target[j * width], bytes->data() + j * step, width * sizeof(T));
    return true;
}

// Builds a primitive's mesh; false if the primitive must be left out.
bool buildMesh(const Document& document, const gltf::Primitive& primitive, Unbacked& unbacked, const char* fileName,
               Mesh& mesh)
{
    const auto isPosition = [](const gltf::Attribute& attribute) { return attribute.name == "POSITION"; };
    uint64_t vertices = 0;
    for (const gltf::Attribute& attribute : primitive.attributes)
        if (isPosition(attribute)) vertices = document.accessors[attribute.accessor].count;
    if (vertices > INT_MAX / 3) return false;
    mesh.vertexCount = static_cast<int>(vertices);

    // The positions first: every other array is as long as they are, so they must be shown to be there.
    std::vector<const gltf::Attribute*> attributes;
    for (const gltf::Attribute& attribute : primitive.attributes) attributes.push_back(&attribute);
    std::stable_partition(attributes.begin(), attributes.end(), [&](const auto* a) { return isPosition(*a); });
    for (const gltf::Attribute* each : attributes) {
        const gltf::Attribute& attribute = *each;
        const gltf::Accessor& accessor = document.accessors[attribute.accessor];
        float** target = nullptr;
        int width = 0;
        if (attribute.name == "POSITION") {
            target = &mesh.positions, width = 3;
        } else if (attribute.name == "NORMAL") {
            target = &mesh.normals, width = 3;
        } else if (attribute.name.starts_with("TEXCOORD")) {
            std::free(std::exchange(mesh.texcoords, nullptr));
            if (accessor.componentType != gltf::kFloat) {
                TraceLog(LOG_WARNING, "MODEL: [%s] glTF texture coordinates must be float", fileName);
                continue;
            }
            target = &mesh.texcoords, width = 2;
        } else {
            continue;
        }
        if (!readElements(document, accessor, width, vertices, *target, unbacked, fileName)) return false;
    }

    if (!primitive.indices) {
        mesh.triangleCount = mesh.vertexCount / 3;
        return true;
    }
    const gltf::Accessor& accessor = document.accessors[*primitive.indices];
    if (accessor.componentType != gltf::kUnsignedShort) {
        TraceLog(LOG_WARNING, "MODEL: [%s] glTF index data must be unsigned short", fileName);
        return true;
    }
    const uint64_t triangles = accessor.count / 3;
    if (triangles > INT_MAX / 3) return false;
    mesh.triangleCount = static_cast<int>(triangles);
    if (!readElements(document, accessor, 1, triangles * 3, mesh.indices, unbacked, fileName)) return false;
    for (uint64_t i = 0; i < triangles * 3; i++)
        if (mesh.indices[i] >= vertices) {
            TraceLog(LOG_WARNING, "MODEL: [%s] glTF primitive has indices outside its vertices", fileName);
            return false;
        }
    return true;
}

void readMaterials(const Document& document, const char* fileName, Model& model)
{
    const size_t count = document.materials.size() + 1;
    model.materials = zeroed<Material>(count);
    if (!model.materials) return;
    for (const gltf::Material& material : document.materials)
        model.materials[model.materialCount++] = materialOf(document, material, fileName);
    model.materials[model.materialCount++] = LoadMaterialDefault();
}

void readMeshes(const Document& document, const char* fileName, Model& model)
{
    size_t primitives = 0;
    for (const auto& mesh : document.meshes) primitives += mesh.size();
    model.meshes = zeroed<Mesh>(primitives);
    model.meshMaterial = zeroed<int>(primitives);
    if (primitives == 0 || !model.meshes || !model.meshMaterial) return;

    Unbacked unbacked{document.fileSize};
    for (const auto& mesh : document.meshes)
        for (const gltf::Primitive& primitive : mesh) {
            Mesh built = newMesh();
            if (!built.bufferIds || !buildMesh(document, primitive, unbacked, fileName, built)) {
                discardMesh(built);
                continue;
            }
            model.meshMaterial[model.meshCount] =
                static_cast<int>(primitive.material.value_or(document.materials.size()));
            model.meshes[model.meshCount++] = built;
        }
}

} // namespace

void readGltfModel(const char* fileName, Model& model)
{
    const Block<uint8_t> file = readFile(fileName);
    if (!file) return;
    std::optional<Document> document = gltf::parse(file);
    if (!document) return TraceLog(LOG_WARNING, "MODEL: [%s] Failed to load glTF data", fileName);

    const char* kind = document->binary ? "glb" : "gltf";
    TraceLog(LOG_INFO, "MODEL: [%s] glTF meshes (%s) count: %i", fileName, kind,
             static_cast<int>(document->meshes.size()));
    TraceLog(LOG_INFO, "MODEL: [%s] glTF materials (%s) count: %i", fileName, kind,
             static_cast<int>(document->materials.size()));
    if (!gltf::loadBuffers(*document, fileName))
        TraceLog(LOG_INFO, "MODEL: [%s] Failed to load mesh/material buffers", fileName);

    readMaterials(*document, fileName, model);
    readMeshes(*document, fileName, model);
}

} // namespace zorvik
