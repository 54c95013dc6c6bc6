/*
 * Edits a mesh's triangles in place and derives normals from them. The order of a triangle's
 * corners decides which way its normal points, so inverting leaves existing normals behind and
 * belongs before computing them.
 */
#include "external/qvx_shapes/triangles.h"

#include <algorithm>

namespace qvx_shapes {
namespace {

// Twice as long as the triangle's area.
Vec3 faceNormal(Vec3 a, Vec3 b, Vec3 c) { return cross3(b - a, c - a); }

void unweld(Mesh& mesh, bool createIndices)
{
    const std::span<Triangle> triangles = trianglesOf(mesh);
    // The new mesh has three points a triangle; if that is too many, the old one stays as it is.
    if (triangles.size() > kMaxPoints / 3) return;
    const std::span<uint16_t> corners = cornersOf(mesh);
    // Without createIndices the triangles keep their old numbers, while the points now follow one
    // another three a triangle.
    const std::vector<Triangle> indices =
        createIndices ? separateTriangles(triangles.size()) : std::vector(triangles.begin(), triangles.end());
    const OwnedMesh unwelded = makeMesh(gather(pointsOf(mesh), corners), indices, gather(normalsOf(mesh), corners),
                                        gather(tcoordsOf(mesh), corners));
    // Whatever can throw is done by now, so a failure leaves the mesh as it was.
    std::swap(mesh, *unwelded);
}

} // namespace

std::vector<Vec3> smoothNormals(const Mesh& mesh)
{
    const std::span<Vec3> points = pointsOf(mesh);
    std::vector<Vec3> normals(points.size());
    for (const auto [a, b, c] : trianglesOf(mesh)) {
        // The three results differ only by rounding. They are summed unnormalized, so that larger
        // triangles weigh more.
        normals[a] += faceNormal(points[a], points[b], points[c]);
        normals[b] += faceNormal(points[b], points[c], points[a]);
        normals[c] += faceNormal(points[c], points[a], points[b]);
    }
    for (Vec3& normal : normals) normal = normalize3(normal);
    return normals;
}

std::vector<Triangle> separateTriangles(size_t count)
{
    std::vector<Triangle> triangles(count);
    for (size_t i = 0; i < count; i++) triangles[i] = triangle(3 * i, 3 * i + 1, 3 * i + 2);
    return triangles;
}

} // namespace qvx_shapes

using namespace qvx_shapes;

void qvx_shapes_invert(qvx_shapes_mesh* mesh, int face, int nfaces)
{
    if (!mesh) return;
    const std::span<Triangle> triangles = trianglesOf(*mesh);
    const int64_t count = std::ssize(triangles);
    // An nfaces of 0 means all from `face` on. The sum is 64 bits wide, like count, so it cannot
    // overflow. A negative start is clipped but still counts: -2 with 5 faces inverts 0 to 2.
    const int64_t end = std::min(face + (nfaces != 0 ? nfaces : count), count);
    for (int i = std::max(face, 0); i < end; i++) std::swap(triangles[i].a, triangles[i].c);
}

void qvx_shapes_unweld(qvx_shapes_mesh* mesh, bool createIndices)
{
    if (mesh) guarded([&] { unweld(*mesh, createIndices); });
}

void qvx_shapes_compute_normals(qvx_shapes_mesh* mesh)
{
    if (mesh) guarded([&] { setNormals(*mesh, smoothNormals(*mesh)); });
}

void qvx_shapes_remove_degenerate(qvx_shapes_mesh* mesh, float minarea)
{
    if (!mesh) return;
    const std::span<Vec3> points = pointsOf(*mesh);
    const std::span<Triangle> triangles = trianglesOf(*mesh);
    // Comparing squares saves the root: for a minarea of 0.5 the threshold is 1, which a right
    // triangle with legs of 1 just meets, so it stays.
    const float threshold = (2 * minarea) * (2 * minarea);
    const auto end = std::remove_if(triangles.begin(), triangles.end(), [&](Triangle t) {
        const Vec3 normal = faceNormal(points[t.a], points[t.b], points[t.c]);
        return !(dot3(normal, normal) >= threshold); // NaN is degenerate too.
    });
    mesh->ntriangles = static_cast<int>(end - triangles.begin());
}
