// Reads the meshes and the skeleton of an IQM file.
#include "models/iqm.h"
#include "models/models.h"

#include "utils/files.h"

#include <array>
#include <cstring>

namespace zorvik {
namespace iqm {

std::optional<Header> readHeader(Bytes file, const char* fileName)
{
    ByteReader reader(file);
    const auto header = reader.read<Header>();
    // The read is tested before the magic, so a file too short for a header is turned away on the
    // first test. The compare covers all 16 bytes: the 15 letters and the zero that ends them.
    if (!reader.ok() || std::memcmp(header.magic, kMagic, sizeof kMagic) != 0) {
        TraceLog(LOG_WARNING, "MODEL: [%s] IQM file is not a valid model", fileName);
        return std::nullopt;
    }
    if (header.version != kVersion) {
        TraceLog(LOG_WARNING, "MODEL: [%s] IQM file version not supported (%i)", fileName, header.version);
        return std::nullopt;
    }
    return header;
}

// The array is one longer than the longest copy and starts zeroed, so the result ends in a zero
// even when all 32 characters are filled. A name that starts 10 bytes before the end of the file
// copies just those 10.
std::array<char, kNameLength + 1> nameAt(Bytes file, const Header& header, uint32_t offset)
{
    std::array<char, kNameLength + 1> name{};
    // Added in 64 bits: two large 32-bit offsets could otherwise wrap round to a small position
    // inside the file.
    const uint64_t start = uint64_t{header.textOffset} + offset;
    if (start < file.size())
        std::memcpy(name.data(), &file[start], std::min<uint64_t>(kNameLength, file.size() - start));
    return name;
}

void warnOutOfRange(const char* fileName)
{
    TraceLog(LOG_WARNING, "MODEL: [%s] IQM file has counts or offsets outside its data", fileName);
}

} // namespace iqm

namespace {

using namespace iqm;

// Where each kind of vertex data lies in the file, and the bytes of one vertex of it.
struct VertexSources {
    // Null for a kind the file doesn't have. The others point into the file's own bytes, so the
    // file must outlive this.
    const uint8_t* data[kBlendWeights + 1] = {};
};
constexpr size_t kVertexBytes[kBlendWeights + 1] = {12, 8, 12, 16, 4, 4};

// Leaves a pointer for each kind of array found. Each must hold the header's whole vertexCount, so
// a mesh whose range passes meshFits can be copied with no further check. If a kind appears twice,
// the later one is used.
bool findVertexArrays(Bytes file, const Header& header, VertexSources& sources)
{
    const Block<VertexArray> arrays = readRecords<VertexArray>(file, header.vertexArrayOffset, header.vertexArrayCount);
    if (header.vertexArrayCount > 0 && !arrays) return false;
    for (const VertexArray& array : arrays) {
        // Unknown types are skipped, which also keeps the type a valid index into the two tables.
        if (array.type > kBlendWeights) continue;
        if (!fits(file, array.offset, header.vertexCount, kVertexBytes[array.type])) return false;
        sources.data[array.type] = file.data() + array.offset;
    }
    return true;
}

// A mesh's vertices and triangles must lie in the file's arrays, and its indices name its own vertices.
bool meshFits(const MeshRecord& record, const Header& header, const Block<Triangle>& triangles)
{
    // The sums are 64-bit, as a first vertex of 4294967295 and a count of 2 would wrap to 1 and
    // pass. Once they hold, the 32-bit loop bound below can't wrap either.
    if (uint64_t{record.firstVertex} + record.vertexCount > header.vertexCount ||
        uint64_t{record.firstTriangle} + record.triangleCount > header.triangleCount)
        return false;
    // Indices count from the start of the file's vertices, not the mesh's. With firstVertex 100
    // and vertexCount 50, 100 to 149 pass, and 150 fails as 150 - 100 is not below 50. The first
    // test keeps the subtraction from going below zero.
    for (uint32_t t = record.firstTriangle; t < record.firstTriangle + record.triangleCount; t++)
        for (const uint32_t vertex : triangles[t].vertices)
            if (vertex < record.firstVertex || vertex - record.firstVertex >= record.vertexCount) return false;
    return true;
}

// Relies on readMeshes having checked the record's ranges and its vertex limit. On false the mesh
// is left partly filled for the caller to discard.
bool buildMesh(const MeshRecord& record, const Block<Triangle>& triangles, const VertexSources& sources, Mesh& mesh)
{
    const uint32_t vertices = record.vertexCount, first = record.firstVertex;
    mesh.vertexCount = static_cast<int>(vertices);
    mesh.triangleCount = static_cast<int>(record.triangleCount);
    mesh.positions = zeroed<float>(vertices, 3);
    mesh.normals = zeroed<float>(vertices, 3);
    mesh.texcoords = zeroed<float>(vertices, 2);
    mesh.animatedPositions = zeroed<float>(vertices, 3);
    mesh.animatedNormals = zeroed<float>(vertices, 3);
    mesh.boneIds = zeroed<int>(vertices, 4);
    mesh.boneWeights = zeroed<float>(vertices, 4);
    mesh.indices = zeroed<unsigned short>(record.triangleCount, 3);
    // Null counts as a failure only where elements were asked for; a mesh may have no vertices or
    // no triangles.
    if (vertices > 0 && (!mesh.positions || !mesh.normals || !mesh.texcoords || !mesh.animatedPositions ||
                         !mesh.animatedNormals || !mesh.boneIds || !mesh.boneWeights))
        return false;
    if (record.triangleCount > 0 && !mesh.indices) return false;

    // The file winds its triangles the other way round.
    for (uint32_t t = 0; t < record.triangleCount; t++) {
        const uint32_t* corners = triangles[record.firstTriangle + t].vertices;
        // Reverses the corners and makes them relative to the mesh: with first 5, the triangle 7,
        // 8, 9 becomes 4, 3, 2.
        for (int k = 0; k < 3; k++) mesh.indices[3 * t + k] = static_cast<unsigned short>(corners[2 - k] - first);
    }

    // A kind the file lacks leaves its target at zeros. The second target gets the same values, so
    // the animated arrays start out equal to the unanimated ones.
    const auto copy = [&](int type, float* target, float* second = nullptr) {
        if (!sources.data[type] || vertices == 0) return; // A mesh of no vertices has no arrays to copy into.
        const size_t bytes = size_t{vertices} * kVertexBytes[type];
        std::memcpy(target, sources.data[type] + size_t{first} * kVertexBytes[type], bytes);
        if (second) std::memcpy(second, target, bytes);
    };
    copy(kPositions, mesh.positions, mesh.animatedPositions);
    copy(kNormals, mesh.normals, mesh.animatedNormals);
    copy(kTexcoords, mesh.texcoords);
    // Four bytes a vertex, widened one at a time because the mesh holds them as ints.
    if (const uint8_t* indexes = sources.data[kBlendIndexes])
        for (size_t i = 0; i < size_t{vertices} * 4; i++) mesh.boneIds[i] = indexes[size_t{first} * 4 + i];
    // Maps a byte to the range 0 to 1: 255 gives 1 and 51 gives 0.2.
    if (const uint8_t* weights = sources.data[kBlendWeights])
        for (size_t i = 0; i < size_t{vertices} * 4; i++) mesh.boneWeights[i] = weights[size_t{first} * 4 + i] / 255.0f;
    return true;
}

// Checks every record before it allocates anything in the model, so a bad last mesh is found
// before the first is built.
bool readMeshes(Bytes file, const Header& header, const char* fileName, Model& model)
{
    const Block<MeshRecord> records = readRecords<MeshRecord>(file, header.meshOffset, header.meshCount);
    const Block<Triangle> triangles = readRecords<Triangle>(file, header.triangleOffset, header.triangleCount);
    VertexSources sources;
    if ((header.meshCount > 0 && !records) || (header.triangleCount > 0 && !triangles) ||
        !findVertexArrays(file, header, sources)) {
        warnOutOfRange(fileName);
        return false;
    }
    // Meshes may share vertices and triangles, or have vertices with no arrays behind them, but theirs together are
    // no more than the file's bytes, so that a small file can't ask for gigabytes of meshes.
    uint64_t vertices = 0, faces = 0;
    // Shared vertices count once for each mesh that uses them, since each gets its own copy: two
    // meshes over the same 600 vertices make 1200, too many for a file of 1000 bytes.
    for (const MeshRecord& record : records) {
        vertices += record.vertexCount;
        faces += record.triangleCount;
        if (!meshFits(record, header, triangles) || vertices > file.size() || faces > file.size()) {
            warnOutOfRange(fileName);
            return false;
        }
        if (record.vertexCount > kMaxIndexedVertices) {
            TraceLog(LOG_WARNING, "MODEL: [%s] IQM mesh has more than %i vertices", fileName, kMaxIndexedVertices);
            return false;
        }
    }

    const uint32_t count = header.meshCount;
    model.meshes = zeroed<Mesh>(count);
    model.materials = zeroed<Material>(count);
    model.meshMaterial = zeroed<int>(count);
    if (count > 0 && (!model.meshes || !model.materials || !model.meshMaterial)) return false;
    for (uint32_t i = 0; i < count; i++) {
        const auto name = nameAt(file, header, records[i].name), material = nameAt(file, header, records[i].material);
        TraceLog(LOG_DEBUG, "MODEL: [%s] mesh name (%s), material (%s)", fileName, name.data(), material.data());
        model.materials[model.materialCount++] = LoadMaterialDefault();
        // The mesh is counted before it is built, so if buildMesh fails the model's count already
        // takes in the unfinished one when readIqmModel discards it.
        model.meshes[model.meshCount] = newMesh();
        Mesh& mesh = model.meshes[model.meshCount++];
        if (!mesh.bufferIds || !buildMesh(records[i], triangles, sources, mesh)) return false;
    }
    return true;
}

// A file with no joints succeeds and leaves the model without bones.
bool readSkeleton(Bytes file, const Header& header, const char* fileName, Model& model)
{
    const uint32_t count = header.jointCount;
    if (count == 0) return true;
    const Block<Joint> joints = readRecords<Joint>(file, header.jointOffset, count);
    bool parentsFit = static_cast<bool>(joints);
    // Compared as signed 64-bit, so a negative parent passes; against the unsigned count, -1 would
    // turn into 4294967295 and be refused.
    for (const Joint& joint : joints) parentsFit = parentsFit && joint.parent < static_cast<int64_t>(count);
    if (!parentsFit) {
        warnOutOfRange(fileName);
        return false;
    }

    model.bones = zeroed<Bone>(count);
    model.bindPose = zeroed<BonePose>(count);
    if (!model.bones || !model.bindPose) return false;
    model.boneCount = static_cast<int>(count);
    for (uint32_t i = 0; i < count; i++) {
        const Joint& joint = joints[i];
        std::memcpy(model.bones[i].name, nameAt(file, header, joint.name).data(), kNameLength);
        model.bones[i].parent = joint.parent;
        model.bindPose[i] = {{joint.translation[0], joint.translation[1], joint.translation[2]},
                             {joint.rotation[0], joint.rotation[1], joint.rotation[2], joint.rotation[3]},
                             {joint.scale[0], joint.scale[1], joint.scale[2]}};
    }
    // Runs after the loop, when every bone's parent and pose has been filled in.
    makePosesAbsolute(model.bindPose, model.boneCount, [&](int i) { return model.bones[i].parent; });
    return true;
}

} // namespace

// An unreadable file or a bad header returns with the model untouched. A later failure discards
// the whole model, even when its meshes were read and only the skeleton was bad.
void readIqmModel(const char* fileName, Model& model)
{
    const Block<uint8_t> file = readFile(fileName);
    if (!file) return;
    const std::optional<Header> header = readHeader(file, fileName);
    if (!header) return;
    if (!readMeshes(file, *header, fileName, model) || !readSkeleton(file, *header, fileName, model))
        discardModel(model);
}

} // namespace zorvik
