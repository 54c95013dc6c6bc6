/*
 * Transforms a mesh's points in place, and measures the box around them.
 */
#include "external/qvx_shapes/mesh.h"

#include <algorithm>

using namespace qvx_shapes;

void qvx_shapes_translate(qvx_shapes_mesh* mesh, float x, float y, float z)
{
    if (!mesh) return;
    for (Vec3& point : pointsOf(*mesh)) point += {x, y, z};
}

// The normals turn too but are not normalized again, so they keep their length only if the axis
// has length 1.
void qvx_shapes_rotate(qvx_shapes_mesh* mesh, float radians, const float* axis)
{
    if (!mesh || !axis) return;
    const Matrix3 matrix = rotation(radians, vectorAt(axis));
    for (Vec3& point : pointsOf(*mesh)) point = matrix * point;
    for (Vec3& normal : normalsOf(*mesh)) normal = matrix * normal;
}

// The normals stay as they are, so an uneven scale calls for qvx_shapes_compute_normals
// afterwards.
void qvx_shapes_scale(qvx_shapes_mesh* mesh, float x, float y, float z)
{
    if (!mesh) return;
    for (Vec3& point : pointsOf(*mesh)) point *= {x, y, z};
}

void qvx_shapes_compute_aabb(const qvx_shapes_mesh* mesh, float* aabb)
{
    if (!aabb) return;
    // A null or empty mesh yields six zeros. Otherwise the box starts from the first point, since
    // starting from zero would always take in the origin.
    const std::span<Vec3> points = mesh ? pointsOf(*mesh) : std::span<Vec3>();
    Vec3 low = points.empty() ? Vec3{} : points.front(), high = low;
    for (const Vec3& p : points) {
        low = {std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = {std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    const std::array box{low.x, low.y, low.z, high.x, high.y, high.z};
    std::copy(box.begin(), box.end(), aabb);
}
