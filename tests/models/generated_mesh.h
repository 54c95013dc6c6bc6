// A mesh that the test owns and releases, and the views of its arrays that tests compare.
#pragma once

#include <zorvik/zkgl.h>
#include <zorvik/zorvik.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace zorvik::test {

struct OwnedMesh {
    explicit OwnedMesh(Mesh generated) : mesh(generated) {}
    // A copy would release the same arrays twice. Declaring this also leaves the type without a
    // move.
    OwnedMesh(const OwnedMesh&) = delete;
    ~OwnedMesh()
    {
        zkUnloadMesh(mesh);
        // The array of ids is freed separately, and last, while zkUnloadMesh() can still read the
        // ids.
        std::free(mesh.bufferIds);
    }
    const Mesh* operator->() const { return &mesh; }

    std::vector<Vector3> positions() const { return vectors<Vector3>(mesh.positions); }
    std::vector<Vector3> normals() const { return vectors<Vector3>(mesh.normals); }
    std::vector<Vector2> texcoords() const { return vectors<Vector2>(mesh.texcoords); }
    std::vector<int> indices() const
    {
        // Three indices to a triangle; a mesh drawn without indices gives an empty list.
        return mesh.indices ? std::vector<int>(mesh.indices, mesh.indices + 3 * mesh.triangleCount)
                            : std::vector<int>();
    }

    template <typename V>
    std::vector<V> vectors(const float* array) const
    {
        // Reads the flat floats as vectors, so V must be nothing but its floats, as many as each
        // vertex has in the array. A missing array gives an empty list, which differs from one of
        // zeros.
        const V* first = reinterpret_cast<const V*>(array);
        return array ? std::vector<V>(first, first + mesh.vertexCount) : std::vector<V>();
    }

    Mesh mesh;
};

inline float dot3(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
inline Vector3 minus3(Vector3 a, Vector3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vector3 cross3(Vector3 a, Vector3 b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

} // namespace zorvik::test
