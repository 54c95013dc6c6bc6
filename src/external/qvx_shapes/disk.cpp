/*
 * Builds a fan of triangles around the origin in the plane z = 0, then turns it from the z axis to
 * the wanted normal and moves it to the centre.
 */
#include "external/qvx_shapes/mesh.h"

#include <algorithm>

using namespace qvx_shapes;

namespace {

OwnedMesh flatFan(float radius, int slices, Vec3 normal)
{
    std::vector<Vec3> points{{0, 0, 0}};
    std::vector<Triangle> triangles;
    for (int i = 0; i < slices; i++) {
        const double angle = static_cast<float>(i * kPi * 2 / slices);
        points.push_back({radius * roundedCos(angle), radius * roundedSin(angle), 0});
        // The remainder closes the fan: with 4 slices, the last triangle is 0, 4, 1.
        triangles.push_back(triangle(0, i + 1, (i + 1) % slices + 1));
    }
    return makeMesh(points, triangles, std::vector(points.size(), normal));
}

} // namespace

qvx_shapes_mesh* qvx_shapes_create_disk(float radius, int slices, const float* center, const float* normal)
{
    // The centre takes one point besides those of the rim, so the slices must stay below the
    // limit.
    if (slices < 1 || slices >= QVX_SHAPES_MAX_POINTS || !center || !normal) return nullptr;
    const Vec3 facing = normalize3(vectorAt(normal));
    Mesh* disk = guarded([&] { return flatFan(radius, slices, facing).release(); });

    const Vec3 axis = normalize3(cross3(facing, {0, 0, -1}));
    qvx_shapes_rotate(disk, std::acos(std::clamp(facing.z, -1.0f, 1.0f)), std::array{axis.x, axis.y, axis.z}.data());
    qvx_shapes_translate(disk, center[0], center[1], center[2]);
    return disk;
}
