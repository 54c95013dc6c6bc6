// Reads the JSON or GLB form of a glTF document and loads its buffers, checking each part against the others.
#include "models/gltf_document.h"

#include "utils/byte_reader.h"
#include "utils/files.h"

#include <nlohmann/json.hpp>

#include <zorvik/zorvik.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>

namespace zorvik::gltf {
namespace {

// Objects keep the file's order, since a primitive's later texture coordinates win over its earlier ones.
using Json = nlohmann::ordered_json;

constexpr uint32_t kGlbMagic = 0x46546C67, kGlbVersion = 2, kJsonChunk = 0x4E4F534A, kBinaryChunk = 0x004E4942;

// The layout parseGlb() reads from the start of a GLB file, so the order and width of the members
// are the file's: three 32-bit words, 12 bytes.
struct GlbHeader {
    uint32_t magic, version, length;
};
// Stands before each chunk's data. `length` counts only the data that follows, not these 8 bytes.
struct ChunkHeader {
    uint32_t length, type;
};

// A JSON number as a float; one beyond the range of floats is the largest of them.
float floatOf(const Json& value)
{
    // The clamp has to come before the cast, because converting a double outside the range of
    // floats is undefined. 1e300 becomes FLT_MAX.
    return static_cast<float>(std::clamp(value.get<double>(), double{-FLT_MAX}, double{FLT_MAX}));
}

// A JSON number that is a whole number and not negative, as glTF's integers are; "3.0" counts as 3.
std::optional<uint64_t> unsignedOf(const Json& value)
{
    // The parser stores a whole number without a minus sign as unsigned, so this takes the usual
    // case without a detour through double, which would round values above 2^53.
    if (value.is_number_unsigned()) return value.get<uint64_t>();
    // A negative integer is stored as a signed one and is refused here along with strings, objects
    // and the rest. Only numbers written with a fraction or an exponent, or too large for 64 bits,
    // go on as doubles.
    if (!value.is_number_float()) return std::nullopt;
    const double number = value.get<double>();
    // The bound is 2^64 itself, compared with <, because UINT64_MAX has no exact double. A number
    // that passes can be cast without overflow.
    constexpr double kPastLargest = 18446744073709551616.0; // 2^64
    if (!(number >= 0 && number < kPastLargest) || number != std::floor(number)) return std::nullopt;
    return static_cast<uint64_t>(number);
}

// Turns checked JSON into the document. The first wrong value fails the whole read.
class Reader {
public:
    // Keeps a reference, so the JSON must outlive the reader. The pointers that object() and
    // objects() return point into the same tree.
    explicit Reader(const Json& root) : root_(root) {}

    // A failure is remembered, not thrown. Each method still returns a usable value after one, so
    // documentOf() can run to its end and ask once; whatever was read before that is only valid if
    // this is true.
    bool ok() const { return ok_; }
    void fail() { ok_ = false; }

    // A member that must be an object, if present.
    const Json* object(const Json& parent, const char* key)
    {
        // An absent member and one of the wrong type both give null, but only the wrong type fails
        // the read.
        const Json* value = member(parent, key);
        if (value && !value->is_object()) ok_ = false;
        return value && value->is_object() ? value : nullptr;
    }

    // The elements of an array of objects, if present, each checked as an object.
    std::vector<const Json*> objects(const Json& parent, const char* key, bool required = false)
    {
        // On a wrong element the ones before it are returned, so after a failure the list can be
        // shorter than the array in the file. Code that uses an index checked by sizeOf() on a
        // list built from this must allow for that.
        std::vector<const Json*> result;
        const Json* value = member(parent, key);
        if (!value) return required ? fail(result) : result;
        if (!value->is_array()) return fail(result);
        for (const Json& element : *value) {
            if (!element.is_object()) return fail(result);
            checkCommon(element);
            result.push_back(&element);
        }
        return result;
    }

    // Absent gives nullopt and fails only if `required`; a value that unsignedOf() refuses always
    // fails. Callers can therefore use value_or() for the default without hiding a wrong value.
    std::optional<uint64_t> unsignedNumber(const Json& parent, const char* key, bool required = false)
    {
        const Json* value = member(parent, key);
        if (!value) return required ? fail(std::optional<uint64_t>()) : std::nullopt;
        const std::optional<uint64_t> number = unsignedOf(*value);
        if (!number) ok_ = false;
        return number;
    }

    // An index into a top-level array of the document.
    Index index(const Json& parent, const char* key, const char* array, bool required = false)
    {
        const std::optional<uint64_t> value = unsignedNumber(parent, key, required);
        // An array that is absent has size 0, so every index into it is refused: "scene": 0
        // without "scenes" fails the read.
        if (value && *value >= sizeOf(array)) return fail(Index());
        return value ? Index(*value) : std::nullopt;
    }

    // The fallback stands for an absent member, and is also what a wrong one yields, after failing
    // the read.
    float number(const Json& parent, const char* key, float fallback)
    {
        const Json* value = member(parent, key);
        if (!value) return fallback;
        if (!value->is_number()) return fail(fallback);
        return floatOf(*value);
    }

    // The array must have exactly N numbers. One wrong element discards them all for the fallback,
    // so the result never mixes the two.
    template <size_t N>
    std::array<float, N> numbers(const Json& parent, const char* key, std::array<float, N> fallback)
    {
        const Json* value = member(parent, key);
        if (!value) return fallback;
        if (!value->is_array() || value->size() != N) return fail(fallback);
        std::array<float, N> result{};
        for (size_t i = 0; i < N; i++) {
            if (!(*value)[i].is_number()) return fail(fallback);
            result[i] = floatOf((*value)[i]);
        }
        return result;
    }

    std::optional<std::string> string(const Json& parent, const char* key, bool required = false)
    {
        const Json* value = member(parent, key);
        if (!value) return required ? fail(std::optional<std::string>()) : std::nullopt;
        if (!value->is_string()) return fail(std::optional<std::string>());
        return value->get<std::string>();
    }

    // Only checks the type and returns nothing, since the document doesn't keep the value.
    // numberArray() and indexArray() work the same way.
    void boolean(const Json& parent, const char* key)
    {
        if (const Json* value = member(parent, key); value && !value->is_boolean()) ok_ = false;
    }

    void numberArray(const Json& parent, const char* key)
    {
        const Json* value = member(parent, key);
        if (!value) return;
        if (!value->is_array()) return fail();
        for (const Json& element : *value)
            if (!element.is_number()) ok_ = false;
    }

    void indexArray(const Json& parent, const char* key, const char* array)
    {
        const Json* value = member(parent, key);
        if (!value) return;
        if (!value->is_array()) return fail();
        // UINT64_MAX stands in for an element that isn't a whole number. It is at least as large
        // as any array size, so one comparison refuses both wrong types and indices out of range.
        for (const Json& element : *value)
            if (unsignedOf(element).value_or(UINT64_MAX) >= sizeOf(array)) ok_ = false;
    }

    // What every object may hold: a name, and extensions, each of them an object.
    void checkCommon(const Json& object)
    {
        // Called for the check alone; the name isn't kept.
        string(object, "name");
        // `this->` is needed because the parameter hides the method of the same name.
        if (const Json* extensions = this->object(object, "extensions"))
            for (const auto& [name, extension] : extensions->items())
                if (!extension.is_object()) ok_ = false;
    }

    // Counts the elements as they stand in the JSON, whether or not they have been read yet. This
    // lets a scene refer to nodes, or a node to meshes, before those arrays are visited.
    size_t sizeOf(const char* array) const
    {
        const Json* value = member(root_, array);
        return value && value->is_array() ? value->size() : 0;
    }

private:
    static const Json* member(const Json& parent, const char* key)
    {
        const auto found = parent.find(key);
        return found == parent.end() ? nullptr : &*found;
    }

    // Fails the read and passes the value through, so that a check can fail and return in one
    // statement.
    template <typename T>
    T fail(T value)
    {
        ok_ = false;
        return value;
    }

    const Json& root_;
    bool ok_ = true;
};

// A texture reference of a material, which must name a texture.
Index textureReference(Reader& reader, const Json* parent, const char* key)
{
    // `parent` may be null, and a material without this texture is fine: both give nullopt without
    // failing. Only a reference that is present must have an index.
    const Json* info = parent ? reader.object(*parent, key) : nullptr;
    if (!info) return std::nullopt;
    reader.checkCommon(*info);
    // These three are checked for their type and then dropped.
    reader.unsignedNumber(*info, "texCoord");
    reader.number(*info, "scale", 1);
    reader.number(*info, "strength", 1);
    return reader.index(*info, "index", "textures", true);
}

// Reads one material. Without "pbrMetallicRoughness", hasPbr is false and the factors and textures
// of that group keep the values Material{} gives them; the defaults of 1 below apply only when the
// group is there but leaves a factor out.
Material materialOf(Reader& reader, const Json& json)
{
    Material material{};
    const Json* pbr = reader.object(json, "pbrMetallicRoughness");
    material.hasPbr = pbr != nullptr;
    if (pbr) {
        reader.checkCommon(*pbr);
        material.baseColorFactor = reader.numbers<4>(*pbr, "baseColorFactor", {1, 1, 1, 1});
        material.metallicFactor = reader.number(*pbr, "metallicFactor", 1);
        material.roughnessFactor = reader.number(*pbr, "roughnessFactor", 1);
        material.baseColorTexture = textureReference(reader, pbr, "baseColorTexture");
        material.metallicRoughnessTexture = textureReference(reader, pbr, "metallicRoughnessTexture");
    }
    material.normalTexture = textureReference(reader, &json, "normalTexture");
    material.occlusionTexture = textureReference(reader, &json, "occlusionTexture");
    material.emissiveTexture = textureReference(reader, &json, "emissiveTexture");
    material.emissiveFactor = reader.numbers<3>(json, "emissiveFactor", {0, 0, 0});
    // The alpha settings and the sidedness are checked but not kept.
    reader.string(json, "alphaMode");
    reader.number(json, "alphaCutoff", 0.5f);
    reader.boolean(json, "doubleSided");
    return material;
}

std::vector<Primitive> primitivesOf(Reader& reader, const Json& mesh)
{
    std::vector<Primitive> primitives;
    for (const Json* json : reader.objects(mesh, "primitives", true)) {
        Primitive primitive;
        const Json* attributes = reader.object(*json, "attributes");
        if (!attributes) {
            // "attributes" is the one member a primitive can't do without. The loop goes on
            // because the failure is already recorded and the whole document will be dropped.
            reader.fail();
            continue;
        }
        for (const auto& [name, value] : attributes->items()) {
            // As in indexArray(), a value that isn't a whole number becomes an index no array can
            // hold.
            const uint64_t accessor = unsignedOf(value).value_or(UINT64_MAX);
            if (accessor >= reader.sizeOf("accessors"))
                reader.fail();
            else
                primitive.attributes.push_back({name, static_cast<size_t>(accessor)});
        }
        primitive.indices = reader.index(*json, "indices", "accessors");
        primitive.material = reader.index(*json, "material", "materials");
        reader.unsignedNumber(*json, "mode");
        primitives.push_back(std::move(primitive));
    }
    return primitives;
}

// The number of components in an element of this type, or 0 for an unknown name. A 0 doesn't fail
// the read: it makes the element size 0 in documentOf().
int componentsOf(const std::string& type)
{
    constexpr struct {
        const char* name;
        int components;
    } kTypes[] = {{"SCALAR", 1}, {"VEC2", 2}, {"VEC3", 3}, {"VEC4", 4}, {"MAT2", 4}, {"MAT3", 9}, {"MAT4", 16}};
    for (const auto& entry : kTypes)
        if (type == entry.name) return entry.components;
    return 0;
}

// Bytes per component, or 0 for a code that isn't listed, with the same effect on the element size
// as an unknown type.
int componentSize(int componentType)
{
    switch (componentType) {
    case 5120:
    case 5121: return 1;
    case 5122:
    case kUnsignedShort: return 2;
    case 5125:
    case kFloat: return 4;
    default: return 0;
    }
}

// Builds the document from the whole JSON tree. Types and indices are checked here, but not
// whether views and accessors fit in their buffers, whose bytes aren't loaded yet; copyView() and
// elementBytes() do that when the bytes are asked for. Every list gets one entry per element of
// its array, in order, so that an index from the file is also an index into the list.
std::optional<Document> documentOf(const Json& root, bool binary)
{
    if (!root.is_object()) return std::nullopt;
    Reader reader(root);
    Document document{binary};
    reader.checkCommon(root);
    reader.object(root, "asset");
    reader.index(root, "scene", "scenes");
    for (const Json* scene : reader.objects(root, "scenes")) reader.indexArray(*scene, "nodes", "nodes");
    for (const Json* node : reader.objects(root, "nodes")) {
        reader.index(*node, "mesh", "meshes");
        reader.indexArray(*node, "children", "nodes");
        for (const char* key : {"matrix", "translation", "rotation", "scale", "weights"})
            reader.numberArray(*node, key);
    }
    // Nothing of these is kept; they only have to be arrays of objects.
    for (const char* key : {"cameras", "skins", "animations", "samplers"}) reader.objects(root, key);

    for (const Json* buffer : reader.objects(root, "buffers"))
        document.buffers.push_back(
            {reader.string(*buffer, "uri"), reader.unsignedNumber(*buffer, "byteLength", true).value_or(0)});
    // Must come before the accessors, which take their stride from document.views.
    for (const Json* view : reader.objects(root, "bufferViews"))
        document.views.push_back({reader.index(*view, "buffer", "buffers", true).value_or(0),
                                  reader.unsignedNumber(*view, "byteOffset").value_or(0),
                                  reader.unsignedNumber(*view, "byteLength", true).value_or(0),
                                  reader.unsignedNumber(*view, "byteStride").value_or(0)});
    for (const Json* json : reader.objects(root, "accessors")) {
        Accessor accessor{reader.index(*json, "bufferView", "bufferViews"),
                          reader.unsignedNumber(*json, "byteOffset").value_or(0)};
        accessor.componentType = static_cast<int>(reader.unsignedNumber(*json, "componentType", true).value_or(0));
        accessor.count = reader.unsignedNumber(*json, "count", true).value_or(0);
        const uint64_t elementSize = uint64_t{static_cast<uint64_t>(componentSize(accessor.componentType))} *
                                     componentsOf(reader.string(*json, "type", true).value_or(""));
        // The index was checked against the JSON array, but document.views can be shorter than
        // that if objects() stopped at a wrong element, so the size is tested again before
        // reading.
        const uint64_t viewStride =
            accessor.view && *accessor.view < document.views.size() ? document.views[*accessor.view].byteStride : 0;
        // A stride of 0 means the elements are packed, so the distance between them is their size:
        // for VEC3 of kFloat, 4 * 3 = 12 bytes.
        accessor.stride = viewStride != 0 ? viewStride : elementSize;
        reader.boolean(*json, "normalized");
        reader.numberArray(*json, "min");
        reader.numberArray(*json, "max");
        document.accessors.push_back(accessor);
    }
    for (const Json* image : reader.objects(root, "images")) {
        document.images.push_back({reader.string(*image, "uri"), reader.index(*image, "bufferView", "bufferViews")});
        reader.string(*image, "mimeType");
    }
    for (const Json* texture : reader.objects(root, "textures")) {
        // Indexed by texture. A texture without a source keeps its place with an empty index, or
        // the materials' indices would shift.
        document.textureImages.push_back(reader.index(*texture, "source", "images"));
        reader.index(*texture, "sampler", "samplers");
    }
    for (const Json* material : reader.objects(root, "materials"))
        document.materials.push_back(materialOf(reader, *material));
    for (const Json* mesh : reader.objects(root, "meshes")) document.meshes.push_back(primitivesOf(reader, *mesh));
    // The single place where all failures above take effect.
    if (!reader.ok()) return std::nullopt;
    return document;
}

std::optional<Document> parseJson(const char* first, const char* last, bool binary)
{
    try {
        // The last argument turns exceptions off for syntax errors, which give a discarded value
        // instead.
        const Json root = Json::parse(first, last, nullptr, false);
        if (root.is_discarded()) return std::nullopt;
        return documentOf(root, binary);
    } catch (const std::exception&) {
        return std::nullopt; // Only allocation can throw here.
    }
}

// Reads the header, the JSON chunk that must follow it, and an optional binary chunk. The magic
// isn't tested, since parse() comes here only after matching it.
std::optional<Document> parseGlb(Bytes file)
{
    ByteReader reader(file);
    const auto header = reader.read<GlbHeader>();
    const auto json = reader.read<ChunkHeader>();
    // A file may be longer than its header says, but not shorter.
    if (!reader.ok() || header.version != kGlbVersion || header.length > file.size() || json.type != kJsonChunk)
        return std::nullopt;
    const Bytes text = reader.take(json.length);
    if (!reader.ok()) return std::nullopt;
    const auto* chars = reinterpret_cast<const char*>(text.data());
    std::optional<Document> document = parseJson(chars, chars + text.size(), true);
    if (!document) return std::nullopt;

    // The binary chunk, if there is one, is the first buffer when that has no URI.
    reader.seek((reader.position() + 3) / 4 * 4);
    const auto binary = reader.read<ChunkHeader>();
    const Bytes data = reader.take(binary.length);
    // A missing or cut-off chunk, or one of another type, isn't an error here. The buffer just
    // stays unloaded, and loadAll() then reports it.
    if (reader.ok() && binary.type == kBinaryChunk && !document->buffers.empty() && !document->buffers[0].uri) {
        document->buffers[0].data.assign(data.begin(), data.end());
        // Tells loadAll() that there is nothing to fetch. It still compares the data with
        // byteLength and cuts off any padding at the chunk's end.
        document->buffers[0].loaded = true;
    }
    return document;
}

// A file's bytes, quietly: a buffer that doesn't load is reported once for all of them.
std::optional<std::vector<uint8_t>> readQuietly(const std::string& fileName)
{
    const File file = openForReading(fileName.c_str());
    if (!file) return std::nullopt;
    std::vector<uint8_t> bytes;
    uint8_t chunk[65536];
    for (size_t count; (count = std::fread(chunk, 1, sizeof chunk, file.get())) > 0;)
        bytes.insert(bytes.end(), chunk, chunk + count);
    // fread() returns 0 both at the end of the file and on an error, and only ferror() tells them
    // apart. An empty file gives an empty vector, not nullopt.
    if (std::ferror(file.get())) return std::nullopt;
    return bytes;
}

std::optional<std::vector<uint8_t>> bufferData(const std::string& uri, const std::string& directory)
{
    if (uri.starts_with("data:")) {
        // In a data URI everything up to the comma describes the data. Only base64 is accepted:
        // "data:application/octet-stream;base64,TQ==" gives one byte.
        const size_t comma = uri.find(',');
        if (comma == std::string::npos || !std::string_view(uri).substr(0, comma).ends_with(";base64"))
            return std::nullopt;
        return decodeBase64(std::string_view(uri).substr(comma + 1));
    }
    // `directory` already ends in a slash. The URI is decoded because a file name with a space is
    // written there with "%20".
    return readQuietly(directory + decodePercents(uri));
}

// The six bits a base64 digit stands for. Any other character counts as 0, including the padding
// '=', whose bits decodeBase64() then leaves out.
int valueOf(char digit)
{
    if (digit >= 'A' && digit <= 'Z') return digit - 'A';
    if (digit >= 'a' && digit <= 'z') return digit - 'a' + 26;
    if (digit >= '0' && digit <= '9') return digit - '0' + 52;
    if (digit == '+') return 62;
    if (digit == '/') return 63;
    return 0;
}

// Returns -1 for a character that isn't a hexadecimal digit, which decodePercents() relies on to
// leave such text alone.
int hexValue(char digit)
{
    if (digit >= '0' && digit <= '9') return digit - '0';
    if (digit >= 'a' && digit <= 'f') return digit - 'a' + 10;
    if (digit >= 'A' && digit <= 'F') return digit - 'A' + 10;
    return -1;
}

// Goes through every buffer even after one fails, so the others can still be used; the result is
// true only if all of them loaded.
bool loadAll(Document& document, const char* modelFileName)
{
    // Relative URIs start from the model's folder.
    const std::string directory = std::string(GetDirectoryPath(modelFileName)) + '/';

    bool all = true;
    for (Buffer& buffer : document.buffers) {
        if (!buffer.loaded && buffer.uri)
            if (std::optional<std::vector<uint8_t>> data = bufferData(*buffer.uri, directory)) {
                buffer.data = std::move(*data);
                buffer.loaded = true;
            }
        // Data shorter than the JSON promises counts as not loaded.
        if (buffer.loaded && buffer.data.size() < buffer.byteLength) buffer.loaded = false;
        if (!buffer.loaded) {
            buffer.data.clear();
            all = false;
        }
        // Only ever shrinks: 104 bytes for a byteLength of 102 become 102. Afterwards a loaded
        // buffer holds exactly byteLength bytes and an unloaded one none.
        buffer.data.resize(std::min<uint64_t>(buffer.data.size(), buffer.byteLength));
    }
    return all;
}

// `viewIndex` must be valid; the view's own buffer index was checked by documentOf(). Copies
// byteLength bytes that lie `step` apart: with a stride of 4 and a length of 3, those at 0, 4 and
// 8 from the view's offset.
std::optional<std::vector<uint8_t>> copyView(const Document& document, size_t viewIndex)
{
    const BufferView& view = document.views[viewIndex];
    const Buffer& buffer = document.buffers[view.buffer];
    const uint64_t step = std::max<uint64_t>(view.byteStride, 1);
    if (!buffer.loaded || view.byteLength == 0) return std::nullopt;
    // The order matters. The first test keeps the subtraction at the end from wrapping, and the
    // next two bound both factors of the product by the buffer's size. The last byte read,
    // (byteLength - 1) * step past the offset, must lie inside the buffer.
    if (view.byteOffset > buffer.data.size() || step > buffer.data.size() || view.byteLength > buffer.data.size() ||
        (view.byteLength - 1) * step >= buffer.data.size() - view.byteOffset)
        return std::nullopt;
    std::vector<uint8_t> bytes(view.byteLength);
    for (uint64_t i = 0; i < view.byteLength; i++) bytes[i] = buffer.data[view.byteOffset + i * step];
    return bytes;
}

} // namespace

std::optional<Document> parse(Bytes file)
{
    ByteReader reader(file);
    const auto* chars = reinterpret_cast<const char*>(file.data());
    std::optional<Document> document =
        reader.read<uint32_t>() == kGlbMagic ? parseGlb(file) : parseJson(chars, chars + file.size(), false);
    // Set here so that both forms get the size of the whole file, not of the JSON chunk.
    if (document) document->fileSize = file.size();
    return document;
}

bool loadBuffers(Document& document, const char* modelFileName)
{
    try {
        // If memory runs out, the buffers loaded before that stay loaded, and the rest keep
        // `loaded` false.
        return loadAll(document, modelFileName);
    } catch (const std::bad_alloc&) {
        return false;
    }
}

std::optional<std::vector<uint8_t>> viewBytes(const Document& document, size_t viewIndex)
{
    try {
        return copyView(document, viewIndex);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

// The bytes from the first element to the end of the last, for `count` elements of `width` bytes,
// `step` apart. An empty result means there is no data to read; nullopt means the elements don't
// fit. The bytes belong to the document and are valid only while its buffer is unchanged.
// `alignment` must not be 0.
std::optional<Bytes> elementBytes(const Document& document, const Accessor& accessor, uint64_t alignment,
                                  uint64_t count, uint64_t width, uint64_t step)
{
    if (!accessor.view || count == 0) return Bytes();
    const BufferView& view = document.views[*accessor.view];
    const Buffer& buffer = document.buffers[view.buffer];
    if (!buffer.loaded) return Bytes();

    // Rounds down to a multiple of the alignment. The two offsets are rounded separately: with an
    // alignment of 4, offsets 6 and 6 start at 4 + 4 = 8, not at 12.
    const auto down = [&](uint64_t offset) { return offset / alignment * alignment; };
    const uint64_t viewEnd = view.byteOffset + std::min<uint64_t>(view.byteLength, UINT32_MAX);
    const uint64_t start = down(view.byteOffset) + down(accessor.byteOffset);
    // With offsets, count and step within 32 bits, the 64-bit sums and the product below can't
    // wrap. byteLength is compared first so that the subtraction after it can't go below zero.
    if (view.byteOffset > UINT32_MAX || accessor.byteOffset > UINT32_MAX || count > UINT32_MAX || step > UINT32_MAX ||
        view.byteLength > buffer.data.size() || view.byteOffset > buffer.data.size() - view.byteLength)
        return std::nullopt;
    // Elements closer together than their width would let a few bytes stand for any number of them.
    if (count > 1 && step < width) return std::nullopt;
    // The last element needs only its width, not a whole step: 3 elements of 12 bytes, 16 apart,
    // end at 2 * 16 + 12 = 44 bytes past the start.
    const uint64_t end = start + (count - 1) * step + width;
    if (end > viewEnd || end > buffer.data.size()) return std::nullopt;
    return Bytes(buffer.data).subspan(start, end - start);
}

std::vector<uint8_t> decodeBase64(std::string_view text)
{
    std::vector<uint8_t> bytes;
    // Three bytes for every four digits, and room for one more group if the length isn't a
    // multiple of 4.
    bytes.reserve(text.size() / 4 * 3 + 3);
    for (size_t group = 0; group < text.size(); group += 4) {
        char digits[4] = {};
        text.copy(digits, 4, group);
        // Four digits of six bits make 24 bits, highest first. "TWFu" has the values 19, 22, 5 and
        // 46, which give 0x4D616E.
        const uint32_t value =
            valueOf(digits[0]) << 18 | valueOf(digits[1]) << 12 | valueOf(digits[2]) << 6 | valueOf(digits[3]);
        // Each '=' at the end takes one byte off the group: "TQ==" gives 0x4D0000, of which only
        // 0x4D is kept.
        const int count = digits[3] != '=' ? 3 : digits[2] != '=' ? 2 : 1;
        for (int i = 0; i < count; i++) bytes.push_back(static_cast<uint8_t>(value >> (16 - 8 * i)));
    }
    return bytes;
}

// Turns "a%20b" into "a b". A '%' without two hexadecimal digits after it is kept as it stands, so
// "50%" and "%zz" come out unchanged.
std::string decodePercents(std::string_view text)
{
    std::string decoded;
    for (size_t i = 0; i < text.size(); i++) {
        const int high = text[i] == '%' && i + 2 < text.size() ? hexValue(text[i + 1]) : -1;
        // Read only if `high` was found, which also means that i + 2 is inside the text.
        const int low = high >= 0 ? hexValue(text[i + 2]) : -1;
        if (low >= 0) {
            decoded.push_back(static_cast<char>(high << 4 | low));
            // Skips the two digits; the loop's own step passes the '%'.
            i += 2;
        } else {
            decoded.push_back(text[i]);
        }
    }
    return decoded;
}

} // namespace zorvik::gltf
