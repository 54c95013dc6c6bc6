// Meshes for the tests: one that a test owns and releases, with views of its arrays, and a small uploaded triangle.
#pragma once

#include <zorvik/zkgl.h>
#include <zorvik/zkmath.h>
#include <zorvik/zorvik.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace zorvik::test {

struct OwnedMesh {
    explicit OwnedMesh(Mesh generated) : mesh(generated) {}
    OwnedMesh(const OwnedMesh&) = delete;
    ~OwnedMesh() { UnloadMesh(mesh); }
    const Mesh* operator->() const { return &mesh; }

    std::vector<Vector3> positions() const { return vectors<Vector3>(mesh.positions); }
    std::vector<Vector3> normals() const { return vectors<Vector3>(mesh.normals); }
    std::vector<Vector2> texcoords() const { return vectors<Vector2>(mesh.texcoords); }
    std::vector<int> indices() const
    {
        return mesh.indices ? std::vector<int>(mesh.indices, mesh.indices + 3 * mesh.triangleCount)
                            : std::vector<int>();
    }

    template <typename V>
    std::vector<V> vectors(const float* array) const
    {
        const V* first = reinterpret_cast<const V*>(array);
        return array ? std::vector<V>(first, first + mesh.vertexCount) : std::vector<V>();
    }

    Mesh mesh;
};

/// A triangle at (0, 0, 0), (1, 0, 0) and (0, 1, 0), uploaded; the caller releases it.
inline Mesh uploadedTriangle()
{
    Mesh mesh{3, 1};
    mesh.positions = static_cast<float*>(std::calloc(9, sizeof(float)));
    mesh.positions[3] = mesh.positions[7] = 1;
    mesh.bufferIds = static_cast<unsigned int*>(std::calloc(7, sizeof(unsigned int)));
    zkLoadMesh(&mesh, false);
    return mesh;
}

} // namespace zorvik::test
