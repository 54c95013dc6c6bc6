// Typed views of the public record, and the ways to make one. Whatever allocates throws std::bad_alloc on failure.
#pragma once

#include "external/qvx_shapes/vector.h"

#include <zorvik/qvx_shapes.h>

#include <memory>
#include <span>
#include <vector>

namespace qvx_shapes {

using Mesh = qvx_shapes_mesh;

constexpr size_t kMaxPoints = QVX_SHAPES_MAX_POINTS;

struct Triangle {
    uint16_t a, b, c;
};

inline Triangle triangle(size_t a, size_t b, size_t c)
{
    return {static_cast<uint16_t>(a), static_cast<uint16_t>(b), static_cast<uint16_t>(c)};
}

template <typename Element, typename Scalar>
std::span<Element> viewOf(Scalar* array, int count)
{
    return {reinterpret_cast<Element*>(array), array && count > 0 ? static_cast<size_t>(count) : 0};
}

inline std::span<Vec3> pointsOf(const Mesh& mesh) { return viewOf<Vec3>(mesh.points, mesh.npoints); }
inline std::span<Vec3> normalsOf(const Mesh& mesh) { return viewOf<Vec3>(mesh.normals, mesh.npoints); }
inline std::span<Vec2> tcoordsOf(const Mesh& mesh) { return viewOf<Vec2>(mesh.tcoords, mesh.npoints); }
inline std::span<Triangle> trianglesOf(const Mesh& mesh) { return viewOf<Triangle>(mesh.triangles, mesh.ntriangles); }

/// The point index of each corner, triangle after triangle.
inline std::span<uint16_t> cornersOf(const Mesh& mesh) { return {mesh.triangles, 3 * trianglesOf(mesh).size()}; }

struct MeshDeleter {
    void operator()(Mesh* mesh) const { qvx_shapes_free_mesh(mesh); }
};
using OwnedMesh = std::unique_ptr<Mesh, MeshDeleter>;

/// A mesh that holds copies of the arrays. Normals and texture coordinates are one for each point, or none.
OwnedMesh makeMesh(std::span<const Vec3> points, std::span<const Triangle> triangles,
                   std::span<const Vec3> normals = {}, std::span<const Vec2> tcoords = {});

/// Replaces a mesh's normals with a copy of these, one for each point.
void setNormals(Mesh& mesh, std::span<const Vec3> normals);

/// The elements at the given indices; nothing if there are no elements.
template <typename Element>
std::vector<Element> gather(std::span<Element> elements, std::span<const uint16_t> indices)
{
    std::vector<Element> gathered(elements.empty() ? 0 : indices.size());
    for (size_t i = 0; i < gathered.size(); i++) gathered[i] = elements[indices[i]];
    return gathered;
}

/// Runs the body of a public function. If memory runs out, the result is null or nothing.
template <typename Body>
auto guarded(Body body)
{
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return decltype(body())();
    }
}

} // namespace qvx_shapes
