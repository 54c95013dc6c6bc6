/*
 * Makes, copies, joins and frees meshes, whose arrays belong to the C heap. Every array is
 * allocated or grown by extend(), through assign() for a fresh copy or append() for a merge, and
 * released by qvx_shapes_free_mesh(). A null array means that the mesh lacks that attribute. The
 * counts are set only after the arrays are in place, so a failed allocation never leaves a count
 * larger than its array.
 */
#include "external/qvx_shapes/mesh.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

namespace qvx_shapes {
namespace {

// Keeps the first `kept` elements of one of a mesh's arrays and gives the room for `added` more, which is not 0.
// An absent array counts as zeros.
template <typename Element, typename Scalar>
Element* extend(Scalar*& array, size_t kept, size_t added)
{
    if (kept + added > INT_MAX / sizeof(Element)) throw std::bad_alloc();
    auto* elements = static_cast<Element*>(std::realloc(array, (kept + added) * sizeof(Element)));
    // A failed realloc() leaves the old array as it was, and the mesh still owns it.
    if (!elements) throw std::bad_alloc();
    if (!array) std::fill_n(elements, kept, Element{});
    array = reinterpret_cast<Scalar*>(elements);
    return elements + kept;
}

template <typename Element, typename Scalar>
void assign(Scalar*& array, std::span<const Element> elements)
{
    // With no elements the old array stays, as extend() must not be asked for 0. The elements must
    // not lie in the array itself, which may move.
    if (!elements.empty()) std::copy(elements.begin(), elements.end(), extend<Element>(array, 0, elements.size()));
}

// `source` is a reference because it moves with `array` when a mesh is merged with itself.
template <typename Element, typename Scalar>
void append(Scalar*& array, size_t kept, Scalar* const& source, size_t added)
{
    // An attribute that neither mesh has stays absent. If only the source has normals, 4 old
    // points and 3 new ones give 7 normals, the first 4 of them zero.
    if (added == 0 || (!array && !source)) return;
    Element* room = extend<Element>(array, kept, added);
    if (source)
        std::copy_n(reinterpret_cast<const Element*>(source), added, room);
    else
        std::fill_n(room, added, Element{});
}

void merge(Mesh& dst, const Mesh& src)
{
    // All the counts are read before anything changes, since both meshes may be the same one.
    const size_t oldPoints = pointsOf(dst).size(), newPoints = pointsOf(src).size();
    const size_t oldTriangles = trianglesOf(dst).size(), newTriangles = trianglesOf(src).size();
    // Triangles hold 16-bit indices, so a result with too many points is refused and the
    // destination stays as it was.
    if (oldPoints + newPoints > kMaxPoints) return;

    append<Vec3>(dst.points, oldPoints, src.points, newPoints);
    append<Triangle>(dst.triangles, oldTriangles, src.triangles, newTriangles);
    append<Vec3>(dst.normals, oldPoints, src.normals, newPoints);
    append<Vec2>(dst.tcoords, oldPoints, src.tcoords, newPoints);
    dst.npoints = static_cast<int>(oldPoints + newPoints);
    dst.ntriangles = static_cast<int>(oldTriangles + newTriangles);
    // The added triangles still count from their own first point. After 10 old points, 0, 1, 2
    // becomes 10, 11, 12.
    for (Triangle& t : trianglesOf(dst).subspan(oldTriangles))
        t = triangle(oldPoints + t.a, oldPoints + t.b, oldPoints + t.c);
}

} // namespace

OwnedMesh makeMesh(std::span<const Vec3> points, std::span<const Triangle> triangles, std::span<const Vec3> normals,
                   std::span<const Vec2> tcoords)
{
    // Owned from the start, so an exception from a later allocation frees what has been built.
    OwnedMesh mesh(qvx_shapes_create_empty());
    if (!mesh) throw std::bad_alloc();
    assign(mesh->points, points);
    assign(mesh->triangles, triangles);
    assign(mesh->normals, normals);
    assign(mesh->tcoords, tcoords);
    mesh->npoints = static_cast<int>(points.size());
    mesh->ntriangles = static_cast<int>(triangles.size());
    return mesh;
}

void setNormals(Mesh& mesh, std::span<const Vec3> normals) { assign(mesh.normals, normals); }

} // namespace qvx_shapes

using namespace qvx_shapes;

// Zeroed memory means no points, no triangles and no arrays, which makes it valid to merge into or
// free at once.
qvx_shapes_mesh* qvx_shapes_create_empty() { return static_cast<Mesh*>(std::calloc(1, sizeof(Mesh))); }

void qvx_shapes_free_mesh(qvx_shapes_mesh* mesh)
{
    if (!mesh) return;
    std::free(mesh->points);
    std::free(mesh->triangles);
    std::free(mesh->normals);
    std::free(mesh->tcoords);
    std::free(mesh);
}

qvx_shapes_mesh* qvx_shapes_clone(const qvx_shapes_mesh* mesh, qvx_shapes_mesh* target)
{
    if (!mesh) return nullptr;
    return guarded([&] {
        OwnedMesh copy = makeMesh(pointsOf(*mesh), trianglesOf(*mesh), normalsOf(*mesh), tcoordsOf(*mesh));
        if (!target) return copy.release();
        // The target takes the new arrays, and its old ones are freed with the copy. As the copy
        // is complete by then, the target may be the mesh itself, and a failure leaves it
        // unchanged.
        std::swap(*target, *copy);
        return target;
    });
}

void qvx_shapes_merge(qvx_shapes_mesh* dst, const qvx_shapes_mesh* src)
{
    if (dst && src) guarded([&] { merge(*dst, *src); });
}

// The source is freed even when the merge is refused or runs out of memory, so it must not be the
// destination.
void qvx_shapes_merge_and_free(qvx_shapes_mesh* dst, qvx_shapes_mesh* src)
{
    qvx_shapes_merge(dst, src);
    qvx_shapes_free_mesh(src);
}
