// Builds small IQM files, so that each test shows the data it reads.
#pragma once

#include "models/iqm.h"

#include <zorvik/zorvik.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace zorvik::test {

// The parts of an IQM file as plain vectors, which a test fills and may spoil before bytes() lays
// them out. Counts and offsets are worked out from the vectors, so setting them in header has no
// effect, while a version set there is kept. frameCount and frameChannelCount are written as
// given, with no check against frameValues.
struct IqmFile {
    iqm::Header header{};
    std::vector<iqm::MeshRecord> meshes;
    std::vector<iqm::Triangle> triangles;
    std::vector<std::array<float, 3>> positions, normals;
    std::vector<std::array<float, 2>> texcoords;
    std::vector<std::array<uint8_t, 4>> blendIndexes, blendWeights;
    std::vector<iqm::Joint> joints;
    std::vector<iqm::Pose> poses;
    std::vector<iqm::Animation> animations;
    std::vector<uint16_t> frameValues;
    uint32_t frameCount = 0, frameChannelCount = 0;

    /// The file, laid out with every array after the header and a text block of "mesh", "mat" and "joint".
    std::string bytes() const
    {
        // Room for the header is reserved first and filled last, once each append() has returned
        // the offset to store in it.
        std::string out(sizeof(iqm::Header), '\0');
        iqm::Header h = header;
        std::memcpy(h.magic, iqm::kMagic, sizeof h.magic);
        if (h.version == 0) h.version = iqm::kVersion;

        const auto append = [&](const auto& items) {
            const auto offset = static_cast<uint32_t>(out.size());
            // An empty array adds no bytes, and its offset is the end of the file so far.
            if (!items.empty()) out.append(reinterpret_cast<const char*>(items.data()), items.size() * sizeof items[0]);
            return offset;
        };
        // The length is given because the text has zero bytes inside. Records name things by
        // offset: 1 is "mesh", 6 is "mat" and 10 is "joint".
        const std::string text("\0mesh\0mat\0joint\0", 16);
        h.textOffset = append(text);
        h.textSize = static_cast<uint32_t>(text.size());
        h.meshCount = static_cast<uint32_t>(meshes.size());
        h.meshOffset = append(meshes);
        h.triangleCount = static_cast<uint32_t>(triangles.size());
        h.triangleOffset = append(triangles);
        // positions alone sets the vertex count, so the other vertex vectors need as many items.
        h.vertexCount = static_cast<uint32_t>(positions.size());

        std::vector<iqm::VertexArray> arrays;
        const auto addArray = [&](uint32_t type, const auto& items) {
            // An empty vector gets no entry, which makes a file without that kind of data.
            if (!items.empty()) arrays.push_back({type, 0, 0, 0, append(items)});
        };
        addArray(iqm::kPositions, positions);
        addArray(iqm::kNormals, normals);
        addArray(iqm::kTexcoords, texcoords);
        addArray(iqm::kBlendIndexes, blendIndexes);
        addArray(iqm::kBlendWeights, blendWeights);
        h.vertexArrayCount = static_cast<uint32_t>(arrays.size());
        h.vertexArrayOffset = append(arrays);

        h.jointCount = static_cast<uint32_t>(joints.size());
        h.jointOffset = append(joints);
        h.poseCount = static_cast<uint32_t>(poses.size());
        h.poseOffset = append(poses);
        h.animationCount = static_cast<uint32_t>(animations.size());
        h.animationOffset = append(animations);
        h.frameCount = frameCount;
        h.frameChannelCount = frameChannelCount;
        h.frameOffset = append(frameValues);
        if (header.version != 0) h.version = header.version;
        std::memcpy(out.data(), &h, sizeof h);
        return out;
    }
};

/// A joint with no rotation and a scale of 1.
inline iqm::Joint joint(int parent, std::array<float, 3> translation, std::array<float, 4> rotation = {0, 0, 0, 1})
{
    // 10 is the offset of "joint" in the text that bytes() writes, so the two must change
    // together.
    return {10,
            parent,
            {translation[0], translation[1], translation[2]},
            {rotation[0], rotation[1], rotation[2], rotation[3]},
            {1, 1, 1}};
}

} // namespace zorvik::test
