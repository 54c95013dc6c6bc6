/*
 * Creates the five Platonic solids from constant tables of points and faces. The faces hold
 * indices into the point table above them, so the two must change together. Pentagons and squares
 * are split into triangles before createSolid builds the mesh, which is given neither normals nor
 * texture coordinates.
 */
#include "external/qvx_shapes/mesh.h"

using namespace qvx_shapes;

namespace {

constexpr Vec3 kIcosahedronPoints[] = {
    {0, 0, 1},
    {0.894f, 0, 0.447f},
    {0.276f, 0.851f, 0.447f},
    {-0.724f, 0.526f, 0.447f},
    {-0.724f, -0.526f, 0.447f},
    {0.276f, -0.851f, 0.447f},
    {0.724f, 0.526f, -0.447f},
    {-0.276f, 0.851f, -0.447f},
    {-0.894f, 0, -0.447f},
    {-0.276f, -0.851f, -0.447f},
    {0.724f, -0.526f, -0.447f},
    {0, 0, -1},
};
// The corners run counterclockwise as seen from outside, here and in the face tables below, so
// normals computed from them point outward.
constexpr Triangle kIcosahedronFaces[] = {
    {0, 1, 2},  {0, 2, 3},   {0, 3, 4},   {0, 4, 5}, {0, 5, 1},  {7, 6, 11}, {8, 7, 11},
    {9, 8, 11}, {10, 9, 11}, {6, 10, 11}, {6, 2, 1}, {7, 3, 2},  {8, 4, 3},  {9, 5, 4},
    {10, 1, 5}, {6, 7, 2},   {7, 8, 3},   {8, 9, 4}, {9, 10, 5}, {10, 6, 1},
};

constexpr Vec3 kDodecahedronPoints[] = {
    {0.607f, 0, 0.795f},        {0.188f, 0.577f, 0.795f},    {-0.491f, 0.357f, 0.795f},   {-0.491f, -0.357f, 0.795f},
    {0.188f, -0.577f, 0.795f},  {0.982f, 0, 0.188f},         {0.304f, 0.934f, 0.188f},    {-0.795f, 0.577f, 0.188f},
    {-0.795f, -0.577f, 0.188f}, {0.304f, -0.934f, 0.188f},   {0.795f, 0.577f, -0.188f},   {-0.304f, 0.934f, -0.188f},
    {-0.982f, 0, -0.188f},      {-0.304f, -0.934f, -0.188f}, {0.795f, -0.577f, -0.188f},  {0.491f, 0.357f, -0.795f},
    {-0.188f, 0.577f, -0.795f}, {-0.607f, 0, -0.795f},       {-0.188f, -0.577f, -0.795f}, {0.491f, -0.357f, -0.795f},
};
constexpr uint16_t kDodecahedronFaces[][5] = {
    {0, 1, 2, 3, 4},     {5, 10, 6, 1, 0},    {6, 11, 7, 2, 1},    {7, 12, 8, 3, 2},
    {8, 13, 9, 4, 3},    {9, 14, 5, 0, 4},    {15, 16, 11, 6, 10}, {16, 17, 12, 7, 11},
    {17, 18, 13, 8, 12}, {18, 19, 14, 9, 13}, {19, 15, 10, 5, 14}, {19, 18, 17, 16, 15},
};

constexpr Vec3 kOctahedronPoints[] = {
    {0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {-1, 0, 0}, {0, -1, 0}, {0, 0, -1},
};
constexpr Triangle kOctahedronFaces[] = {
    {0, 1, 2}, {0, 2, 3}, {0, 3, 4}, {0, 4, 1}, {2, 1, 5}, {3, 2, 5}, {4, 3, 5}, {1, 4, 5},
};

// This one stands on the plane y = 0, with its centre at y = 0.333. The apex is 1.333 - 0.333 = 1
// away from that, and so is each base point, as 0.889 + 0.111 = 1.
constexpr Vec3 kTetrahedronPoints[] = {
    {0, 1.333f, 0},
    {0.943f, 0, 0},
    {-0.471f, 0, 0.816f},
    {-0.471f, 0, -0.816f},
};
constexpr Triangle kTetrahedronFaces[] = {
    {2, 1, 0},
    {3, 2, 0},
    {1, 3, 0},
    {1, 2, 3},
};

// The cube fills 0..1 on each axis, so a corner lies at the origin, not the centre.
constexpr Vec3 kCubePoints[] = {
    {0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {0, 0, 1}, {0, 1, 1}, {1, 1, 1}, {1, 0, 1},
};
constexpr uint16_t kCubeFaces[][4] = {
    {7, 6, 5, 4}, {0, 1, 2, 3}, {6, 7, 3, 2}, {5, 6, 2, 1}, {4, 5, 1, 0}, {7, 4, 0, 3},
};

// The faces share their points, so qvx_shapes_compute_normals smooths across the edges. For flat
// faces, call qvx_shapes_unweld with createIndices first.
Mesh* createSolid(std::span<const Vec3> points, std::span<const Triangle> triangles)
{
    return guarded([&] { return makeMesh(points, triangles).release(); });
}

} // namespace

qvx_shapes_mesh* qvx_shapes_create_icosahedron() { return createSolid(kIcosahedronPoints, kIcosahedronFaces); }

qvx_shapes_mesh* qvx_shapes_create_dodecahedron()
{
    // A fan from the first corner keeps the winding: (0, 1, 2, 3, 4) gives (0, 1, 2), (0, 2, 3)
    // and (0, 3, 4). Twelve faces fill the 36 places exactly.
    Triangle triangles[3 * std::size(kDodecahedronFaces)], *next = triangles;
    for (const auto& [a, b, c, d, e] : kDodecahedronFaces) {
        *next++ = {a, b, c};
        *next++ = {a, c, d};
        *next++ = {a, d, e};
    }
    return createSolid(kDodecahedronPoints, triangles);
}

qvx_shapes_mesh* qvx_shapes_create_octahedron() { return createSolid(kOctahedronPoints, kOctahedronFaces); }

qvx_shapes_mesh* qvx_shapes_create_tetrahedron() { return createSolid(kTetrahedronPoints, kTetrahedronFaces); }

qvx_shapes_mesh* qvx_shapes_create_cube()
{
    Triangle triangles[2 * std::size(kCubeFaces)], *next = triangles;
    for (const auto& [a, b, c, d] : kCubeFaces) {
        *next++ = {a, b, c};
        *next++ = {c, d, a};
    }
    return createSolid(kCubePoints, triangles);
}
