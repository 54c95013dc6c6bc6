/*
 * Builds meshes by sampling a surface function on a grid of (u, v) and joining neighbouring rows
 * with triangles. The public functions refuse arguments out of range with null; createSurface then
 * samples, inverts where asked and computes normals, in that order. Closed surfaces keep separate
 * points on the two sides of a seam, so that each side has its own texture coordinates.
 */
#include "external/qvx_shapes/parametric.h"

#include "external/qvx_shapes/surfaces.h"
#include "external/qvx_shapes/weld.h"

#include <algorithm>

namespace qvx_shapes {
namespace {

// u runs with the stacks and v with the slices. The counts must have passed gridFits, as 2 *
// slices * stacks is computed in int.
OwnedMesh sampleGrid(auto surface, int slices, int stacks)
{
    const size_t rowSize = slices + 1;
    std::vector<Vec3> points;
    std::vector<Vec2> tcoords;
    points.reserve(rowSize * (stacks + 1));
    tcoords.reserve(points.capacity());
    for (int stack = 0; stack <= stacks; stack++)
        for (int slice = 0; slice <= slices; slice++) {
            tcoords.push_back({fraction(stack, stacks), fraction(slice, slices)});
            points.push_back(surface(tcoords.back()));
        }

    std::vector<Triangle> triangles;
    triangles.reserve(2 * slices * stacks);
    for (int stack = 0; stack < stacks; stack++) joinRows(triangles, stack * rowSize, slices);
    return makeMesh(points, triangles, {}, tcoords);
}

// The first `invertedStacks` are wound the other way.
Mesh* createSurface(auto surface, int slices, int stacks, int invertedStacks = 0)
{
    if (!gridFits(slices, stacks)) return nullptr;
    return guarded([&] {
        OwnedMesh mesh = sampleGrid(surface, slices, stacks);
        // This relies on joinRows adding two triangles a slice, row by row, and must precede the
        // normals, which follow the winding. The test matters because a count of 0 would invert
        // the whole mesh.
        if (invertedStacks > 0) qvx_shapes_invert(mesh.get(), 0, 2 * slices * invertedStacks);
        compute_welded_normals(*mesh);
        return mesh.release();
    });
}

bool goesRound(int slices, int stacks)
{
    return slices >= kMinRound && stacks >= kMinRound && gridFits(slices, stacks);
}

// The first and the last row each lie at a pole, so a triangle with two corners in one of them has no area. They are
// found by their corners, since the sound triangles of a fine mesh are smaller than any fixed area.
void dropPoleTriangles(Mesh& mesh, int slices)
{
    // With 3 slices and 3 stacks, rowSize is 4 and lastRow 12. Triangle (4, 1, 0) has two corners
    // below 4 and goes, while (4, 5, 1) has one and stays; 12 of 18 remain.
    const size_t rowSize = slices + 1, lastRow = pointsOf(mesh).size() - rowSize;
    const auto collapsed = [&](const Triangle& t) {
        const int top = (t.a < rowSize) + (t.b < rowSize) + (t.c < rowSize);
        const int bottom = (t.a >= lastRow) + (t.b >= lastRow) + (t.c >= lastRow);
        return top >= 2 || bottom >= 2;
    };
    const std::span<Triangle> triangles = trianglesOf(mesh);
    mesh.ntriangles =
        static_cast<int>(std::remove_if(triangles.begin(), triangles.end(), collapsed) - triangles.begin());
}

Mesh* createWithPoles(Vec3 (*surface)(Vec2), int slices, int stacks)
{
    Mesh* mesh = goesRound(slices, stacks) ? createSurface(surface, slices, stacks) : nullptr;
    if (mesh) dropPoleTriangles(*mesh, slices);
    return mesh;
}

} // namespace

bool gridFits(int slices, int stacks)
{
    // The signs are tested first, since -1 plus an unsigned 1 would wrap to 0 and pass the limit.
    // In 64 bits the product of two int counts cannot overflow.
    return slices >= 1 && stacks >= 1 && (slices + uint64_t{1}) * (stacks + uint64_t{1}) <= kMaxPoints;
}

void joinRows(std::vector<Triangle>& triangles, size_t first, int slices)
{
    // With 3 slices and first = 4, the first pair is (8, 5, 4) and (8, 9, 5). This order makes a
    // triangle face along the cross product of the surface's u and v directions.
    for (int slice = 0; slice < slices; slice++) {
        const size_t near = first + slice, far = near + slices + 1;
        triangles.push_back(triangle(far, near + 1, near));
        triangles.push_back(triangle(far, far + 1, near + 1));
    }
}

} // namespace qvx_shapes

using namespace qvx_shapes;

qvx_shapes_mesh* qvx_shapes_create_parametric(qvx_shapes_surface_fn fn, int slices, int stacks, void* userdata)
{
    const auto surface = [&](Vec2 at) {
        const float uv[] = {at.u, at.v};
        float xyz[3] = {};
        fn(uv, xyz, userdata);
        return vectorAt(xyz);
    };
    return fn ? createSurface(surface, slices, stacks) : nullptr;
}

qvx_shapes_mesh* qvx_shapes_create_cylinder(int slices, int stacks)
{
    // Only v goes round here, so a single stack will do.
    return slices >= kMinRound ? createSurface(cylinder, slices, stacks) : nullptr;
}

qvx_shapes_mesh* qvx_shapes_create_parametric_sphere(int slices, int stacks)
{
    return createWithPoles(sphere, slices, stacks);
}

qvx_shapes_mesh* qvx_shapes_create_hemisphere(int slices, int stacks)
{
    return createWithPoles(hemisphere, slices, stacks);
}

qvx_shapes_mesh* qvx_shapes_create_torus(int slices, int stacks, float radius)
{
    // A NaN radius fails both comparisons and is refused.
    const bool valid = goesRound(slices, stacks) && radius >= 0.1f && radius <= 1;
    return valid ? createSurface([&](Vec2 at) { return torus(at, radius); }, slices, stacks) : nullptr;
}

qvx_shapes_mesh* qvx_shapes_create_trefoil_knot(int slices, int stacks, float radius)
{
    const bool valid = goesRound(slices, stacks) && radius >= 0.5f && radius <= 3;
    return valid ? createSurface([&](Vec2 at) { return trefoil(at, radius); }, slices, stacks) : nullptr;
}

// The division rounds down: of 32 stacks 27 are inverted, and of 10 stacks 8.
qvx_shapes_mesh* qvx_shapes_create_klein_bottle(int slices, int stacks)
{
    // The bottle has only one side, so its winding must flip somewhere: where the neck passes through the wall.
    return goesRound(slices, stacks) ? createSurface(klein, slices, stacks, 27 * stacks / 32) : nullptr;
}

qvx_shapes_mesh* qvx_shapes_create_plane(int slices, int stacks) { return createSurface(plane, slices, stacks); }
