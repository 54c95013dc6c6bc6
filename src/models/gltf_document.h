// The parts of a glTF 2.0 document, JSON or GLB, that models are made of. Reading one checks every index and
// type it holds, and loading its buffers checks every view and accessor against them, so the model reader can
// take what it finds here as it stands.
#pragma once

#include "utils/memory.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace zorvik::gltf {

using Index = std::optional<size_t>;

constexpr int kUnsignedShort = 5123, kFloat = 5126;

struct Attribute {
    std::string name;
    size_t accessor;
};

struct Primitive {
    std::vector<Attribute> attributes; ///< In the file's order.
    Index indices, material;
};

struct Accessor {
    Index view;
    uint64_t byteOffset;
    int componentType;
    uint64_t count;
    uint64_t stride; ///< The view's byteStride, or else the size of one element.
};

struct BufferView {
    size_t buffer;
    uint64_t byteOffset, byteLength, byteStride;
};

struct Buffer {
    std::optional<std::string> uri;
    uint64_t byteLength;
    std::vector<uint8_t> data;
    bool loaded;
};

struct Material {
    bool hasPbr;
    std::array<float, 4> baseColorFactor;
    float metallicFactor, roughnessFactor;
    std::array<float, 3> emissiveFactor;
    Index baseColorTexture, metallicRoughnessTexture, normalTexture, occlusionTexture, emissiveTexture;
};

struct Image {
    std::optional<std::string> uri;
    Index view;
};

struct Document {
    bool binary;
    uint64_t fileSize; ///< Elements with no loaded bytes behind them read as zeros: this is all that bounds them.
    std::vector<std::vector<Primitive>> meshes;
    std::vector<Accessor> accessors;
    std::vector<BufferView> views;
    std::vector<Buffer> buffers;
    std::vector<Material> materials;
    std::vector<Index> textureImages; ///< The image of each texture.
    std::vector<Image> images;
};

/// Reads a GLB container or JSON text; nothing if it is malformed, of a wrong type or names what isn't there.
std::optional<Document> parse(Bytes file);

/// Loads the buffers: the GLB's binary chunk, base64 data URIs, and files beside the model, whose URIs may be
/// percent-encoded. False if any of them failed; the others are loaded all the same.
bool loadBuffers(Document& document, const char* modelFileName);

/// The bytes from which `count` elements of `width` bytes are read, `step` bytes apart, starting at the offsets of
/// the accessor and its view each rounded down to a multiple of `alignment`. Empty if the buffer isn't loaded;
/// nothing if they don't all lie within the view and its buffer.
std::optional<Bytes> elementBytes(const Document& document, const Accessor& accessor, uint64_t alignment,
                                  uint64_t count, uint64_t width, uint64_t step);

/// The bytes of a view, `byteStride` apart (or side by side); nothing if they don't lie in its loaded buffer.
std::optional<std::vector<uint8_t>> viewBytes(const Document& document, size_t view);

/// Standard base64 in groups of four; a character outside the alphabet counts as 0.
std::vector<uint8_t> decodeBase64(std::string_view text);

/// Decodes %XX sequences; any other '%' stays as it is.
std::string decodePercents(std::string_view text);

} // namespace zorvik::gltf
