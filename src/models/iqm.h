// The layout of Inter-Quake Model files, version 2, which hold meshes, skeletons and animations.
#pragma once

#include "utils/byte_reader.h"

#include <cstdint>
#include <optional>

namespace zorvik::iqm {

constexpr char kMagic[16] = "INTERQUAKEMODEL";
constexpr uint32_t kVersion = 2;
constexpr size_t kNameLength = 32;

struct Header {
    char magic[16];
    uint32_t version, fileSize, flags;
    uint32_t textSize, textOffset;
    uint32_t meshCount, meshOffset;
    uint32_t vertexArrayCount, vertexCount, vertexArrayOffset;
    uint32_t triangleCount, triangleOffset, adjacencyOffset;
    uint32_t jointCount, jointOffset;
    uint32_t poseCount, poseOffset;
    uint32_t animationCount, animationOffset;
    uint32_t frameCount, frameChannelCount, frameOffset, boundsOffset;
    uint32_t commentSize, commentOffset;
    uint32_t extensionCount, extensionOffset;
};
static_assert(sizeof(Header) == 124);

struct MeshRecord {
    uint32_t name, material;
    uint32_t firstVertex, vertexCount;
    uint32_t firstTriangle, triangleCount;
};

struct Triangle {
    uint32_t vertices[3];
};

enum VertexArrayType : uint32_t { kPositions, kTexcoords, kNormals, kTangents, kBlendIndexes, kBlendWeights };

struct VertexArray {
    uint32_t type, flags, format, components, offset;
};

struct Joint {
    uint32_t name;
    int32_t parent;
    float translation[3], rotation[4], scale[3];
};

constexpr int kChannels = 10;

struct Pose {
    int32_t parent;
    uint32_t mask;
    float offsets[kChannels], scales[kChannels];
};

struct Animation {
    uint32_t name, firstFrame, frameCount;
    float frameRate;
    uint32_t flags;
};

static_assert(sizeof(MeshRecord) == 24 && sizeof(Triangle) == 12 && sizeof(VertexArray) == 20);
static_assert(sizeof(Joint) == 48 && sizeof(Pose) == 88 && sizeof(Animation) == 20);

/// The header of a file whose magic and version fit, or nothing after the file's warning.
std::optional<Header> readHeader(Bytes file, const char* fileName);

/// The records at an offset; null if they don't all lie in the file, or there are none.
template <typename T>
Block<T> readRecords(Bytes file, uint32_t offset, uint32_t count)
{
    if (count == 0) return {};
    ByteReader reader(file);
    reader.seek(offset);
    return reader.readArray<T>(count);
}

/// Whether `count` records of `size` bytes at an offset lie in the file.
inline bool fits(Bytes file, uint64_t offset, uint64_t count, uint64_t size)
{
    return offset <= file.size() && count * size <= file.size() - offset;
}

/// A name from the text block, cut to 32 characters; empty if it lies outside the file.
std::array<char, kNameLength + 1> nameAt(Bytes file, const Header& header, uint32_t offset);

/// Warns that a file's counts or offsets lead outside its data.
void warnOutOfRange(const char* fileName);

} // namespace zorvik::iqm
