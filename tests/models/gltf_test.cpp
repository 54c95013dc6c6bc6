/*
 * Tests readGltfModel() on small documents built here as JSON and on sample models installed on
 * the machine. A test starts from triangleDocument(), changes the part it is about, writes it as
 * .gltf with a base64 buffer or as .glb, and reads it back through the fixture. What a file
 * declares wrongly is handled at one of two levels: bad structure refuses the whole file with one
 * warning, while data that can't be used leaves out a primitive, its indices or a texture and
 * keeps the rest. The fixture records log and GL calls, so tests can compare warnings, uploaded
 * pixels and leftovers.
 */
#include "models/models.h"
#include "support/log_capture.h"
#include "support/recording_gl.h"
#include "support/records.h"
#include "support/scratch_directory.h"

#include <nlohmann/json.hpp>

#include <cstring>
#include <functional>

using namespace zorvik;
using namespace zorvik::test;
using namespace testing;
using Json = nlohmann::json;

namespace {

// Tests that use these files need the assimp sample models installed at this path.
const std::string kModels = "/usr/share/assimp/models/glTF2/";

std::string base64(const std::string& bytes)
{
    constexpr char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string text;
    for (size_t i = 0; i < bytes.size(); i += 3) {
        uint32_t group = 0;
        // Three bytes become one number of 24 bits, with 0 for those past the end. The cast to
        // uint8_t keeps a byte above 127 from spreading its sign over the others.
        for (size_t k = 0; k < 3; k++) group = group << 8 | (i + k < bytes.size() ? uint8_t(bytes[i + k]) : 0);
        // With n bytes left, n + 1 digits carry data and "=" fills up the four. The single byte
        // "a" is 0x610000 as a group, whose first two digits are 24 and 16: "YQ==".
        for (size_t k = 0; k < 4; k++) text += k <= bytes.size() - i ? kDigits[group >> (18 - 6 * k) & 63] : '=';
    }
    return text;
}

template <typename T>
std::string bytesOf(std::initializer_list<T> values)
{
    // Copies the values in the machine's byte order, which fits glTF on little-endian machines.
    return {reinterpret_cast<const char*>(values.begin()), values.size() * sizeof(T)};
}

// A document whose one buffer holds a triangle's positions (36 bytes), then 7 short and 3 byte indices.
Json triangleDocument()
{
    // Tests refer to the accessors by number: 0 is the positions, 1 the seven shorts, 2 the three
    // bytes, and 3 the first six shorts again. An accessor that a test adds is number 4. The
    // buffer has no "uri", so it stands for the binary chunk of a GLB until a test gives it one.
    return {
        {"asset", {{"version", "2.0"}}},
        {"buffers", {{{"byteLength", 36 + 14 + 3}}}},
        {"bufferViews",
         {{{"buffer", 0}, {"byteOffset", 0}, {"byteLength", 36}},
          {{"buffer", 0}, {"byteOffset", 36}, {"byteLength", 14}},
          {{"buffer", 0}, {"byteOffset", 50}, {"byteLength", 3}}}},
        {"accessors",
         {{{"bufferView", 0}, {"componentType", 5126}, {"count", 3}, {"type", "VEC3"}},
          {{"bufferView", 1}, {"componentType", 5123}, {"count", 7}, {"type", "SCALAR"}},
          {{"bufferView", 2}, {"componentType", 5121}, {"count", 3}, {"type", "SCALAR"}},
          {{"bufferView", 1}, {"componentType", 5123}, {"count", 6}, {"type", "SCALAR"}}}},
    };
}

std::string triangleBuffer()
{
    // The bytes match the views: 36 + 14 + 3 = 53. The last string needs its length given, since
    // it starts with a zero byte that would otherwise end it.
    return bytesOf<float>({0, 0, 0, 1, 0, 0, 0, 1, 0}) + bytesOf<uint16_t>({0, 1, 2, 2, 1, 0, 0}) +
           std::string("\0\1\2", 3);
}

// A GLB container of a JSON chunk and a binary chunk.
std::string glb(const Json& document, const std::string& binary)
{
    std::string json = document.dump();
    // Chunks are padded to a multiple of four, 5 bytes to 8 for instance: JSON with spaces, which
    // a parser skips, and binary data with zeros.
    json.resize((json.size() + 3) / 4 * 4, ' ');
    std::string data = binary;
    data.resize((data.size() + 3) / 4 * 4, '\0');
    const auto u32 = [](size_t value) { return bytesOf<uint32_t>({static_cast<uint32_t>(value)}); };
    // The total counts a file header of 12 bytes and two chunk headers of 8, which makes the 28,
    // plus both padded chunks.
    return u32(0x46546C67) + u32(2) + u32(28 + json.size() + data.size()) + u32(json.size()) + u32(0x4E4F534A) + json +
           u32(data.size()) + u32(0x004E4942) + data;
}

// The arguments are numbers of accessors and of a material. What isn't given is left out of the
// JSON altogether, as a null there would be a value of the wrong type.
Json primitive(int position, std::optional<int> indices = {}, std::optional<int> material = {})
{
    Json json = {{"attributes", {{"POSITION", position}}}};
    if (indices) json["indices"] = *indices;
    if (material) json["material"] = *material;
    return json;
}

/// Meshes, each of its primitives.
Json meshes(std::initializer_list<std::vector<Json>> primitives)
{
    Json json = Json::array();
    for (const auto& list : primitives) json.push_back({{"primitives", list}});
    return json;
}

std::string pngOf(Color color)
{
    Image image = GenImageColor(1, 1, color);
    // Goes through a file in the current directory, so it is meant for tests whose fixture has set
    // up a scratch directory.
    ExportImage(image, "pixel.png");
    UnloadImage(image);
    return contentsOf("pixel.png");
}

class Gltf : public Test {
protected:
    ScratchDirectory scratch;
    LogCapture log;
    RecordingGl driver;

    Model read(const std::string& fileName)
    {
        // Starts from a zeroed model, so after a failed read the counts are 0 and release() has
        // nothing to walk through.
        Model model{};
        readGltfModel(fileName.c_str(), model);
        return model;
    }

    /// The first pixel of a texture as uploaded.
    Color pixelOf(Texture texture)
    {
        // at() makes a texture that was never uploaded fail the test, where [] could add an empty
        // one.
        const auto& bytes = driver.textures.at(texture.id).levels.at(0).bytes;
        return {bytes.at(0), bytes.at(1), bytes.at(2), bytes.at(3)};
    }

    void release(Model& model)
    {
        // Each material is taken out of the model before it is unloaded, leaving an empty one, so
        // discardModel() can't release the same textures again.
        for (int i = 0; i < model.materialCount; i++) UnloadMaterial(std::exchange(model.materials[i], {}));
        discardModel(model);
    }
};

} // namespace

TEST_F(Gltf, EachPrimitiveIsAMeshAndEachMaterialAMaterialWithADefaultOneLast)
{
    Json document = triangleDocument();
    // Two meshes of three and one primitives become four meshes in the model. The second and third
    // name no material and get number 3, the default one after the file's own three.
    document["meshes"] = meshes({{primitive(0, {}, 1), primitive(0), primitive(0)}, {primitive(0, {}, 2)}});
    document["materials"] = {
        {{"pbrMetallicRoughness", {{"baseColorFactor", {1, 0.5, 0.25, 1}}}}},
        {{"normalTexture", {{"index", 0}}}},
        {{"pbrMetallicRoughness", Json::object()}, {"emissiveFactor", {1, 1, 1}}},
    };
    document["textures"] = {{{"source", 0}}};
    document["images"] = {Json::object()};
    createFile("box.glb", glb(document, triangleBuffer()));

    Model model = read("box.glb");
    EXPECT_THAT(log.take(), IsSupersetOf({"INFO: MODEL: [box.glb] glTF meshes (glb) count: 2",
                                          "INFO: MODEL: [box.glb] glTF materials (glb) count: 3"}));
    ASSERT_EQ(model.meshCount, 4);
    ASSERT_EQ(model.materialCount, 4);
    EXPECT_THAT(std::vector(model.meshMaterial, model.meshMaterial + 4), ElementsAre(1, 3, 3, 2));
    // Factors are cut off, not rounded: 0.5 * 255 = 127.5 gives 127, and 0.25 * 255 = 63.75 gives
    // 63.
    EXPECT_EQ(model.materials[0].slots[MATSLOT_DIFFUSE].color, (Color{255, 127, 63, 255}));
    EXPECT_EQ(model.materials[1].slots[MATSLOT_NORMAL].texture.id, 0u); // No pbrMetallicRoughness: the default.
    EXPECT_EQ(model.materials[2].slots[MATSLOT_DIFFUSE].color, (Color{255, 255, 255, 255}));
    EXPECT_EQ(model.materials[2].slots[MATSLOT_EMISSION].color, (Color{0, 0, 0, 0})); // Only with a texture.
    EXPECT_EQ(model.materials[3].slots[MATSLOT_DIFFUSE].texture.id, GetTextureDefault().id);

    const Mesh& mesh = model.meshes[0];
    EXPECT_EQ(std::make_pair(mesh.vertexCount, mesh.triangleCount), std::make_pair(3, 1));
    EXPECT_THAT(std::vector(mesh.positions, mesh.positions + 9), ElementsAre(0, 0, 0, 1, 0, 0, 0, 1, 0));
    // Without indices, the three vertices in order are the one triangle.
    EXPECT_EQ(mesh.indices, nullptr);
    release(model);
}

TEST_F(Gltf, IndicesAreShortsThatNameVerticesOfTheirPrimitive)
{
    Json document = triangleDocument();
    document["buffers"][0]["uri"] = "data:application/octet-stream;base64," + base64(triangleBuffer());
    // Accessor 4 takes two of the three positions, so index 2 in accessor 3 points past them.
    document["accessors"].push_back({{"bufferView", 0}, {"componentType", 5126}, {"count", 2}, {"type", "VEC3"}});
    document["meshes"] = meshes({{primitive(0, 1), primitive(0, 2), primitive(4, 3)}});
    createFile("indexed.gltf", document.dump());
    Model model = read("indexed.gltf");
    EXPECT_THAT(log.takeWarnings(),
                ElementsAre("WARNING: MODEL: [indexed.gltf] glTF index data must be unsigned short",
                            "WARNING: MODEL: [indexed.gltf] glTF primitive has indices outside its vertices"));
    ASSERT_EQ(model.meshCount, 2);               // The last names a third vertex of two, so that primitive is left out.
    EXPECT_EQ(model.meshes[0].triangleCount, 2); // Of seven indices, the last is left over.
    EXPECT_THAT(std::vector(model.meshes[0].indices, model.meshes[0].indices + 6), ElementsAre(0, 1, 2, 2, 1, 0));
    // Byte indices are refused but the mesh stays, with its vertices and no triangles. Indices
    // outside the vertices cost the whole primitive, as drawing with them would read past the
    // arrays.
    EXPECT_EQ(model.meshes[1].triangleCount, 0);
    EXPECT_EQ(model.meshes[1].indices, nullptr);
    release(model);
}

TEST_F(Gltf, AccessorsOutsideTheirBufferReadNothing)
{
    Json document = triangleDocument();
    document["buffers"][0]["uri"] = "data:application/octet-stream;base64," + base64(triangleBuffer());
    // Four positions need 48 bytes, and the view has 36.
    document["accessors"][0]["count"] = 4; // Past its view.
    document["accessors"].push_back({{"bufferView", 0},
                                     {"byteOffset", 4},
                                     {"componentType", 5126},
                                     {"count", 3},
                                     {"type", "VEC3"}}); // Its last element ends past the view.
    // The view runs from 40 to 80 in a buffer of 53 bytes. Its accessor fits the view, so the view
    // has to be checked against the buffer as well.
    document["bufferViews"].push_back({{"buffer", 0}, {"byteOffset", 40}, {"byteLength", 40}}); // Past the buffer.
    document["accessors"].push_back({{"bufferView", 3}, {"componentType", 5126}, {"count", 1}, {"type", "VEC3"}});
    document["meshes"] = meshes({{primitive(0), primitive(4), primitive(5)}});
    createFile("outside.gltf", document.dump());
    Model model = read("outside.gltf");
    EXPECT_EQ(model.meshCount, 0);
    EXPECT_THAT(log.takeWarnings(), Each(EndsWith("glTF accessor data lies outside its buffer")));
    release(model);
}

TEST_F(Gltf, AMissingBufferIsReportedAndReadsAsZeros)
{
    Model model = read(kModels + "MissingBin/BoxTextured.gltf");
    EXPECT_THAT(log.take(), Contains(EndsWith("Failed to load mesh/material buffers")));
    // The mesh keeps the size that its accessors declare. Its indices are all 0, which still names
    // an existing vertex, so the primitive isn't left out.
    ASSERT_EQ(model.meshCount, 1);
    const Mesh& mesh = model.meshes[0];
    EXPECT_EQ(mesh.vertexCount, 24);
    EXPECT_THAT(std::vector(mesh.indices, mesh.indices + 3 * mesh.triangleCount), Each(0));
    EXPECT_THAT(std::vector(mesh.positions, mesh.positions + 72), Each(0.0f));
    release(model);
}

TEST_F(Gltf, ImagesComeFromDataUrisViewsAndFilesBesideTheModel)
{
    const std::string png = pngOf({10, 20, 30, 255});
    // The file lies beside the model, not in the current directory, and has a space in its name:
    // the address "tex/wood%20grain.png" must be decoded and then taken relative to "models/".
    createFile("models/tex/wood grain.png", png);
    Json document = triangleDocument();
    document["buffers"] = {{{"byteLength", png.size()}, {"uri", "data:;base64," + base64(png)}}};
    document["bufferViews"] = {{{"buffer", 0}, {"byteLength", png.size()}}};
    // The accessors name views that no longer exist, and a number out of range would refuse the
    // whole file.
    document.erase("accessors");
    // The first three are the same picture from a data URI, a file and a view. The fourth has no
    // source at all, and the fifth is a data URI with no comma and so no data.
    document["images"] = {{{"uri", "data:image/png;base64," + base64(png)}},
                          {{"uri", "tex/wood%20grain.png"}},
                          {{"bufferView", 0}},
                          Json::object(),
                          {{"uri", "data:image/png;base64"}}};
    document["textures"] = {{{"source", 0}}, {{"source", 1}}, {{"source", 2}}, {{"source", 3}}, {{"source", 4}}};
    const auto textured = [](int texture) {
        return Json{{"pbrMetallicRoughness",
                     {{"baseColorTexture", {{"index", texture}}}, {"baseColorFactor", {1, 1, 1, 0.5}}}}};
    };
    document["materials"] = {textured(0), textured(1), textured(2), textured(3), textured(4)};
    createFile("models/crate.gltf", document.dump());

    Model model = read("models/crate.gltf");
    EXPECT_THAT(log.takeWarnings(), ElementsAre("WARNING: IMAGE: glTF data URI is not a valid image",
                                                HasSubstr("not valid to load texture")));
    // Five materials from the file and the default one.
    ASSERT_EQ(model.materialCount, 6);
    // The base colour tints the pixels, and the slot colour tints them again when drawn.
    for (int i = 0; i < 3; i++) {
        const Texture texture = model.materials[i].slots[MATSLOT_DIFFUSE].texture;
        ASSERT_NE(texture.id, 0u) << i;
        // The picture's alpha of 255 times the factor 0.5 is 127; the factors of 1 leave the
        // colours alone.
        EXPECT_EQ(pixelOf(texture), (Color{10, 20, 30, 127})) << i;
        EXPECT_EQ(model.materials[i].slots[MATSLOT_DIFFUSE].color, (Color{255, 255, 255, 127}));
    }
    // An image without a source gives a single white pixel, tinted by the base colour, and no
    // warning. The broken URI of the next material warns and falls back to the default texture.
    const Texture tint = model.materials[3].slots[MATSLOT_DIFFUSE].texture;
    EXPECT_EQ(std::make_pair(tint.width, tint.height), std::make_pair(1, 1));
    EXPECT_EQ(pixelOf(tint), (Color{255, 255, 255, 127}));
    EXPECT_EQ(model.materials[4].slots[MATSLOT_DIFFUSE].texture.id, GetTextureDefault().id);
    release(model);
}

TEST_F(Gltf, AnImageThatDoesntLoadLeavesTheSlotAsItWas)
{
    const std::string notAPicture = "not a picture";
    Json document = triangleDocument();
    document["buffers"] = {{{"byteLength", notAPicture.size()}, {"uri", "data:;base64," + base64(notAPicture)}}};
    document["bufferViews"] = {{{"buffer", 0}, {"byteLength", notAPicture.size()}}};
    document.erase("accessors");
    // The same failure by three routes: a file that doesn't exist, a data URI and a view whose
    // bytes are no picture.
    document["images"] = {
        {{"uri", "missing.png"}}, {{"uri", "data:image/png;base64," + base64(notAPicture)}}, {{"bufferView", 0}}};
    document["textures"] = {{{"source", 0}}, {{"source", 1}}, {{"source", 2}}};
    for (int texture = 0; texture < 3; texture++)
        document["materials"].push_back({{"pbrMetallicRoughness",
                                          {{"baseColorTexture", {{"index", texture}}},
                                           {"metallicRoughnessTexture", {{"index", texture}}},
                                           {"baseColorFactor", {0, 1, 0, 1}}}},
                                         {"normalTexture", {{"index", texture}}}});
    createFile("broken.gltf", document.dump());

    Model model = read("broken.gltf");
    ASSERT_EQ(model.materialCount, 4);
    for (int i = 0; i < 3; i++) {
        const MaterialSlot* slots = model.materials[i].slots;
        EXPECT_EQ(slots[MATSLOT_DIFFUSE].texture.id, GetTextureDefault().id) << i;
        // The base colour applies even though its texture failed, so the material is still drawn
        // in green over the default texture.
        EXPECT_EQ(slots[MATSLOT_DIFFUSE].color, (Color{0, 255, 0, 255})) << i;
        EXPECT_EQ(slots[MATSLOT_ROUGHNESS].texture.id, 0u) << i;
        EXPECT_EQ(slots[MATSLOT_NORMAL].texture.id, 0u) << i;
    }
    release(model);
    // Counted after release(): a failed load must not leave a texture behind that no slot refers
    // to.
    EXPECT_EQ(driver.liveObjects(), 0);
}

TEST_F(Gltf, AnAccessorWithNoBytesBehindItDeclaresNoMoreElementsThanTheFileHasBytes)
{
    Json document = triangleDocument();
    document["buffers"][0]["uri"] = "data:application/octet-stream;base64," + base64(triangleBuffer());
    // This buffer can't be loaded, so its four billion bytes exist only as a claim.
    document["buffers"].push_back({{"uri", "missing.bin"}, {"byteLength", 4'000'000'000}});
    document["bufferViews"].push_back({{"buffer", 1}, {"byteLength", 4'000'000'000}});
    // Accessors 4 to 7 follow from here. The first three have no view, so there is no range to
    // check their counts against; only the one with 3 elements is believable for a file this
    // small.
    document["accessors"].push_back({{"componentType", 5126}, {"count", 100'000'000}, {"type", "VEC3"}});
    document["accessors"].push_back({{"componentType", 5126}, {"count", 3}, {"type", "VEC3"}});
    document["accessors"].push_back({{"componentType", 5123}, {"count", 300'000'000}, {"type", "SCALAR"}});
    document["accessors"].push_back(
        {{"bufferView", 3}, {"componentType", 5126}, {"count", 300'000'000}, {"type", "VEC3"}});
    // Accessor 6 is used for indices, with valid positions: too large a count there leaves out the
    // primitive just the same. Only the second of the four remains.
    document["meshes"] = meshes({{primitive(4), primitive(5), primitive(0, 6), primitive(7)}});
    createFile("empty.gltf", document.dump());

    Model model = read("empty.gltf");
    EXPECT_THAT(log.takeWarnings(), ElementsAre(EndsWith("glTF accessor data lies outside its buffer"),
                                                EndsWith("glTF accessor data lies outside its buffer"),
                                                EndsWith("glTF accessor data lies outside its buffer")));
    ASSERT_EQ(model.meshCount, 1); // Elements without a view read as zeros.
    EXPECT_EQ(model.meshes[0].vertexCount, 3);
    EXPECT_THAT(std::vector(model.meshes[0].positions, model.meshes[0].positions + 9), Each(0.0f));
    release(model);
}

TEST_F(Gltf, AFewBytesStandForNoMoreElementsThanTheyHold)
{
    Json document = triangleDocument();
    document["buffers"][0]["uri"] = "data:application/octet-stream;base64," + base64(triangleBuffer());
    // Bytes one apart, read as positions of twelve: at a step of 0 any number of them would fit in the view.
    document["accessors"].push_back({{"bufferView", 0}, {"componentType", 5121}, {"count", 1000}, {"type", "SCALAR"}});
    // One accessor without a view, shared by many primitives: together they may not declare more than the file holds.
    document["accessors"].push_back({{"componentType", 5126}, {"count", 400}, {"type", "VEC3"}});
    // Accessor 4 is refused at once. The twenty that share accessor 5 then use up one common
    // allowance of 400 elements each.
    std::vector<Json> primitives = {primitive(4)};
    for (int i = 0; i < 20; i++) primitives.push_back(primitive(5));
    document["meshes"] = meshes({primitives});
    const std::string text = document.dump();
    createFile("shared.gltf", text);

    Model model = read("shared.gltf");
    // The allowance is one element for each byte of the file: 1,700 bytes, say, would admit four
    // primitives, 1,600 elements, and refuse the fifth.
    const int fitting = static_cast<int>(text.size() / 400);
    // Should the document grow to 8,000 bytes, all twenty would fit and the limit would go
    // untested.
    ASSERT_LT(fitting, 20);
    EXPECT_EQ(model.meshCount, fitting);
    EXPECT_THAT(log.takeWarnings(),
                AllOf(SizeIs(21 - fitting), Each(EndsWith("glTF accessor data lies outside its buffer"))));
    release(model);
}

TEST_F(Gltf, AnIntegerMayBeWrittenWithAZeroFraction)
{
    // Every integer of the document written as "n.0" reads as n.
    const std::function<Json(const Json&)> floated = [&](const Json& json) -> Json {
        // A double is dumped with its fraction, so 3 is written as 3.0. Strings and other plain
        // values pass through unchanged.
        if (json.is_number_integer()) return json.get<double>();
        Json copy = json;
        if (json.is_structured())
            for (auto& element : copy) element = floated(element);
        return copy;
    };
    Json document = triangleDocument();
    document["buffers"][0]["uri"] = "data:application/octet-stream;base64," + base64(triangleBuffer());
    document["meshes"] = meshes({{primitive(0, 3, 0)}});
    document["materials"] = {Json::object()};
    document["scenes"] = {{{"nodes", {0}}}};
    document["nodes"] = {{{"mesh", 0}}};
    const Json whole = floated(document);
    // Makes sure that the fractions did get into the text; otherwise the test would pass on plain
    // integers.
    ASSERT_THAT(whole.dump(), HasSubstr("\"count\":3.0"));
    createFile("whole.gltf", whole.dump());
    Model model = read("whole.gltf");
    EXPECT_THAT(log.takeWarnings(), IsEmpty());
    ASSERT_EQ(model.meshCount, 1);
    EXPECT_EQ(model.meshes[0].triangleCount, 2);
    EXPECT_THAT(std::vector(model.meshes[0].indices, model.meshes[0].indices + 6), ElementsAre(0, 1, 2, 2, 1, 0));
    EXPECT_THAT(std::vector(model.meshes[0].positions, model.meshes[0].positions + 9),
                ElementsAre(0, 0, 0, 1, 0, 0, 0, 1, 0));
    release(model);

    // A real fraction, or a number past any count, is refused wherever an integer is expected.
    const std::vector<std::function<void(Json&)>> spoils = {
        [](Json& d) { d["accessors"][0]["count"] = 2.5; },
        [](Json& d) { d["accessors"][0]["bufferView"] = 0.5; },
        [](Json& d) { d["meshes"][0]["primitives"][0]["attributes"]["POSITION"] = 0.25; },
        [](Json& d) { d["meshes"][0]["primitives"][0]["indices"] = 3.5; },
        [](Json& d) { d["scenes"][0]["nodes"][0] = 0.5; },
        [](Json& d) { d["accessors"][0]["count"] = -3.0; },
        [](Json& d) { d["accessors"][0]["count"] = 1e30; },
    };
    // Each case changes one number in a copy of the document that was just read without a warning.
    // -3.0 and 1e30 have no fraction, but are no possible count. The whole file is refused, unlike
    // accessors that merely lie outside their data.
    for (size_t i = 0; i < spoils.size(); i++) {
        Json spoilt = whole;
        spoils[i](spoilt);
        createFile("fraction.gltf", spoilt.dump());
        Model refused = read("fraction.gltf");
        EXPECT_EQ(refused.meshCount, 0) << i;
        EXPECT_THAT(log.takeWarnings(), ElementsAre("WARNING: MODEL: [fraction.gltf] Failed to load glTF data")) << i;
    }
}

TEST_F(Gltf, AMalformedFileIsAFailedParse)
{
    const Json document = triangleDocument();
    const std::string valid = document.dump();
    Json badView = document, noCount = document;
    // There are three views, so 9 names none.
    badView["accessors"][0]["bufferView"] = 9;
    noCount["accessors"][0].erase("count");
    const std::vector<std::string> files = {
        kModels + "wrongTypes/badArray.gltf",           kModels + "wrongTypes/badExtension.gltf",
        kModels + "wrongTypes/badNumber.gltf",          kModels + "wrongTypes/badObject.gltf",
        kModels + "wrongTypes/badString.gltf",          kModels + "wrongTypes/badUint.gltf",
        kModels + "SchemaFailures/sceneWrongType.gltf",
    };
    // The text loses its closing brace, and the GLB is cut after 20 bytes: its header of 12 and
    // the first chunk's header of 8, with none of the JSON they announce.
    const std::vector<std::pair<std::string, std::string>> texts = {
        {"truncated.gltf", valid.substr(0, valid.size() - 1)},
        {"array.gltf", "[]"},
        {"view.gltf", badView.dump()},
        {"count.gltf", noCount.dump()},
        {"glb.glb", glb(document, "").substr(0, 20)},
    };
    std::vector<std::string> names = files;
    // These are written here and then read by bare name, while the samples keep their full path.
    // The warning quotes the name as it was passed in.
    for (const auto& [name, text] : texts) {
        createFile(name, text);
        names.push_back(name);
    }
    for (const std::string& name : names) {
        Model model = read(name);
        EXPECT_EQ(model.meshCount, 0) << name;
        EXPECT_THAT(log.takeWarnings(), ElementsAre("WARNING: MODEL: [" + name + "] Failed to load glTF data"));
    }
}

TEST_F(Gltf, TheTexturedBoxReadsAlikeInAllThreeForms)
{
    // The same model with its data in separate files, in a GLB chunk, and as base64 within the
    // JSON.
    for (const char* name : {"BoxTextured-glTF/BoxTextured.gltf", "BoxTextured-glTF-Binary/BoxTextured.glb",
                             "BoxTextured-glTF-Embedded/BoxTextured.gltf"}) {
        Model model = read(kModels + name);
        EXPECT_THAT(log.takeWarnings(), IsEmpty()) << name;
        ASSERT_EQ(model.meshCount, 1) << name;
        // The file's own material comes first and the default one after it.
        ASSERT_EQ(model.materialCount, 2) << name;
        const Mesh& mesh = model.meshes[0];
        EXPECT_EQ(std::make_pair(mesh.vertexCount, mesh.triangleCount), std::make_pair(24, 12)) << name;
        ASSERT_NE(mesh.texcoords, nullptr);
        // 24 vertices of three floats, in a box of side 1 about the origin; wrong offsets or
        // strides would soon give values outside it.
        EXPECT_THAT(std::vector(mesh.positions, mesh.positions + 72), Each(AllOf(Ge(-0.5f), Le(0.5f))));
        EXPECT_THAT(std::vector(mesh.normals, mesh.normals + 3), ElementsAre(0, 0, 1));
        const Texture texture = model.materials[0].slots[MATSLOT_DIFFUSE].texture;
        EXPECT_EQ(std::make_pair(texture.width, texture.height), std::make_pair(211, 211)) << name;
        release(model);
    }
}
