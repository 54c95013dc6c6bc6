// Properties of whole meshes, checked without the library's own helpers.
#pragma once

#include <zorvik/qvx_shapes.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <vector>

namespace zorvik::test {

// unique_ptr does not call its deleter for null, so the result of a constructor that made no mesh
// can be wrapped and compared with nullptr.
struct FreeMesh {
    void operator()(qvx_shapes_mesh* mesh) const { qvx_shapes_free_mesh(mesh); }
};
using MeshPtr = std::unique_ptr<qvx_shapes_mesh, FreeMesh>;

using Point = std::array<float, 3>;

inline Point pointOf(const qvx_shapes_mesh& mesh, int i)
{
    return {mesh.points[3 * i], mesh.points[3 * i + 1], mesh.points[3 * i + 2]};
}

// The mesh must have normals; neither the array nor the index is checked.
inline Point normalOf(const qvx_shapes_mesh& mesh, int i)
{
    return {mesh.normals[3 * i], mesh.normals[3 * i + 1], mesh.normals[3 * i + 2]};
}

// The 16-bit indices widen to int, so they compare directly with npoints and with arrays of plain
// literals.
inline std::array<int, 3> triangleOf(const qvx_shapes_mesh& mesh, int t)
{
    return {mesh.triangles[3 * t], mesh.triangles[3 * t + 1], mesh.triangles[3 * t + 2]};
}

// The products are summed in double, which keeps the checks for unit length from adding float
// rounding of their own.
inline double dot(Point a, Point b) { return double{a[0]} * b[0] + double{a[1]} * b[1] + double{a[2]} * b[2]; }
inline Point minus(Point a, Point b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }
inline Point cross(Point a, Point b)
{
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

/// Every index names a point.
inline ::testing::AssertionResult indicesInRange(const qvx_shapes_mesh& mesh)
{
    // Indices are unsigned, so only the upper bound needs a test.
    for (int t = 0; t < mesh.ntriangles; t++)
        for (const int i : triangleOf(mesh, t))
            if (i >= mesh.npoints) return ::testing::AssertionFailure() << "triangle " << t << " names point " << i;
    return ::testing::AssertionSuccess();
}

/// Points that lie within `tolerance` on every axis count as one; each edge between such places must then be crossed
/// once in each direction, so the surface has no hole and one side throughout. Collapsed triangles are not allowed.
inline ::testing::AssertionResult closedSurface(const qvx_shapes_mesh& mesh, float tolerance = 1e-4f)
{
    // This has to come first, because the indices are used below to read placeOf, which has
    // npoints entries.
    if (auto inRange = indicesInRange(mesh); !inRange) return inRange;
    std::map<std::array<long, 3>, int> places;
    std::vector<int> placeOf(mesh.npoints);
    for (int i = 0; i < mesh.npoints; i++) {
        const Point p = pointOf(mesh, i);
        // Points share a place when each coordinate rounds to the same multiple of the tolerance.
        // At 1e-4, 0.50001 and 0.49998 both give 5000.
        const std::array<long, 3> key{std::lround(p[0] / tolerance), std::lround(p[1] / tolerance),
                                      std::lround(p[2] / tolerance)};
        // A new place gets the next free number, while try_emplace leaves a known one as it is, so
        // seam points with different indices end up with the same number.
        placeOf[i] = places.try_emplace(key, static_cast<int>(places.size())).first->second;
    }
    std::map<std::pair<int, int>, int> edges;
    for (int t = 0; t < mesh.ntriangles; t++) {
        const auto [a, b, c] = triangleOf(mesh, t);
        const int pa = placeOf[a], pb = placeOf[b], pc = placeOf[c];
        // A triangle with two corners in one place would count an edge from that place to itself
        // and hide the real reason for the failure.
        if (pa == pb || pb == pc || pa == pc) return ::testing::AssertionFailure() << "triangle " << t << " collapses";
        // Edges are directed: places 0, 1, 2 count 0-1, 1-2 and 2-0. A neighbour wound the same
        // way crosses the shared edge as 1-0.
        edges[{pa, pb}]++, edges[{pb, pc}]++, edges[{pc, pa}]++;
    }
    for (const auto& [edge, count] : edges) {
        const auto opposite = edges.find({edge.second, edge.first});
        // A count of 2 means that neighbours disagree in winding or that more than two triangles
        // meet; a missing opposite means a hole. A mesh without triangles passes.
        if (count != 1 || opposite == edges.end() || opposite->second != 1)
            return ::testing::AssertionFailure()
                   << "edge " << edge.first << "-" << edge.second << " is crossed " << count << " times";
    }
    return ::testing::AssertionSuccess();
}

/// Each triangle is wound counter-clockwise seen from outside a shape that is star-shaped about `center`.
inline ::testing::AssertionResult facesOutward(const qvx_shapes_mesh& mesh, Point center = {0, 0, 0})
{
    for (int t = 0; t < mesh.ntriangles; t++) {
        const auto [a, b, c] = triangleOf(mesh, t);
        const Point pa = pointOf(mesh, a), pb = pointOf(mesh, b), pc = pointOf(mesh, c);
        const Point centroid{(pa[0] + pb[0] + pc[0]) / 3, (pa[1] + pb[1] + pc[1]) / 3, (pa[2] + pb[2] + pc[2]) / 3};
        // The cross product follows the winding, so its dot product with the direction from centre
        // to centroid is positive for an outward face. For (0, 0, 1), (1, 0, 1), (0, 1, 1) it is
        // 1. Zero fails too, which catches triangles without area.
        if (dot(cross(minus(pb, pa), minus(pc, pa)), minus(centroid, center)) <= 0)
            return ::testing::AssertionFailure() << "triangle " << t << " faces inward";
    }
    return ::testing::AssertionSuccess();
}

} // namespace zorvik::test
