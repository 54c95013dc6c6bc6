// One call of the OBJ reader, with its results released at the end.
#pragma once

#include <zorvik/zkobj_loader.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zorvik::test {

inline const std::filesystem::path kModels = "/usr/share/assimp/models/OBJ";

struct Parsed {
    // The length is passed along, so the text needs no NUL at its end. A failed parse does not
    // throw, and tests read its outcome from result.
    Parsed(std::string_view text, unsigned int flags = ZKOBJ_FLAG_TRIANGULATE)
        : result(zkobj_parse_obj(&attrib, &shapes, &shapeCount, &materials, &materialCount, text.data(), text.size(),
                                 flags))
    {
    }
    // A copy would free the same arrays a second time.
    Parsed(const Parsed&) = delete;
    ~Parsed()
    {
        // After a failure the results are not taken to hold anything that could be freed.
        if (result != ZKOBJ_SUCCESS) return;
        zkobj_attrib_free(&attrib);
        zkobj_shapes_free(shapes, shapeCount);
        zkobj_materials_free(materials, materialCount);
    }

    // Each position takes three floats, so two positions give six entries.
    std::vector<float> positions() const { return {attrib.positions, attrib.positions + 3 * attrib.positionCount}; }
    std::vector<int> faceSizes() const { return {attrib.faceSizes, attrib.faceSizes + attrib.faceCount}; }
    std::vector<int> faceMaterials() const { return {attrib.faceMaterials, attrib.faceMaterials + attrib.faceCount}; }
    /// The position indices of the corners.
    std::vector<int> positionIndices() const
    {
        std::vector<int> indices;
        for (unsigned int i = 0; i < attrib.cornerCount; i++) indices.push_back(attrib.corners[i].position);
        return indices;
    }

    zkobj_attrib attrib{};
    zkobj_shape* shapes = nullptr;
    zkobj_material* materials = nullptr;
    unsigned int shapeCount = 0, materialCount = 0;
    // Declared last so that the members above are initialized before the parse fills them.
    // Otherwise their initializers would erase its results.
    int result;
};

/// Runs in another working directory while it lives.
class InDirectory {
public:
    // The old directory is stored before the body changes it. The working directory belongs to the
    // whole process, so nested objects must end in reverse order.
    explicit InDirectory(const std::filesystem::path& directory) : previous_(std::filesystem::current_path())
    {
        std::filesystem::current_path(directory);
    }
    InDirectory(const InDirectory&) = delete;
    ~InDirectory() { std::filesystem::current_path(previous_); }

private:
    std::filesystem::path previous_;
};

} // namespace zorvik::test
