#include "external/qvx_shapes/weld.h"

#include "external/qvx_shapes/triangles.h"

#include <algorithm>
#include <numeric>

namespace qvx_shapes {
namespace {

constexpr int kGridSize = 20;
constexpr int kCellCount = kGridSize * kGridSize * kGridSize;
constexpr float kLastCell = kGridSize - 1;
constexpr int kMaxCellsSearched = 8;

// Stretches a mesh's bounding box over the grid, each axis on its own.
struct GridSpace {
    Vec3 origin, scale;

    Vec3 into(Vec3 p) const { return (p - origin) * scale; }
    Vec3 outOf(Vec3 p) const { return p * Vec3{1 / scale.x, 1 / scale.y, 1 / scale.z} + origin; }
};

// A mesh's points in grid space, sorted by cell. Those of one cell keep their order.
struct Grid {
    std::vector<Vec3> points;
    std::vector<uint16_t> sources;    // Where each point is in the mesh.
    std::vector<uint32_t> cellStarts; // One more than there are cells.
};

float axisScale(float extent)
{
    const float scale = kLastCell / extent;
    return std::isnormal(scale) ? scale : 1;
}

GridSpace gridSpaceOf(const Mesh& mesh)
{
    float box[6];
    qvx_shapes_compute_aabb(&mesh, box);
    const Vec3 low = vectorAt(box), extent = vectorAt(box + 3) - low;
    return {low, {axisScale(extent.x), axisScale(extent.y), axisScale(extent.z)}};
}

// NaN goes to the first cell.
int cellAlong(float coordinate) { return coordinate > 0 ? static_cast<int>(std::min(coordinate, kLastCell)) : 0; }

int cellIndex(int x, int y, int z) { return x + kGridSize * (y + kGridSize * z); }

int cellOf(Vec3 p) { return cellIndex(cellAlong(p.x), cellAlong(p.y), cellAlong(p.z)); }

// A counting sort. Filling each cell from its end leaves the running totals at the cells' starts.
Grid sortIntoGrid(std::span<const Vec3> points, const GridSpace& space)
{
    Grid grid{std::vector<Vec3>(points.size()), std::vector<uint16_t>(points.size()),
              std::vector<uint32_t>(kCellCount + 1)};
    for (const Vec3& point : points) grid.cellStarts[cellOf(space.into(point))]++;
    std::partial_sum(grid.cellStarts.begin(), grid.cellStarts.end(), grid.cellStarts.begin());
    for (size_t source = points.size(); source-- > 0;) {
        const Vec3 point = space.into(points[source]);
        const uint32_t place = --grid.cellStarts[cellOf(point)];
        grid.points[place] = point;
        grid.sources[place] = static_cast<uint16_t>(source);
    }
    return grid;
}

// Visits the points of the first few occupied cells that lie within `reach` of p along every axis.
void forEachNeighbor(const Grid& grid, Vec3 p, float reach, auto visit)
{
    int cellsLeft = kMaxCellsSearched;
    for (int x = cellAlong(p.x - reach); x <= cellAlong(p.x + reach); x++)
        for (int y = cellAlong(p.y - reach); y <= cellAlong(p.y + reach); y++)
            for (int z = cellAlong(p.z - reach); z <= cellAlong(p.z + reach); z++) {
                const int cell = cellIndex(x, y, z);
                const uint32_t begin = grid.cellStarts[cell], end = grid.cellStarts[cell + 1];
                for (uint32_t i = begin; i < end; i++) visit(i);
                if (begin != end && --cellsLeft == 0) return;
            }
}

// For each point of the grid, the point that absorbed it, or itself. That one may have been absorbed in its turn:
// the search reaches less far than the tolerance does, so a point can be found by one that it did not find.
std::vector<uint32_t> absorbNeighbors(const Grid& grid, float epsilon)
{
    std::vector<uint32_t> owners(grid.points.size());
    std::iota(owners.begin(), owners.end(), 0);
    for (uint32_t i = 0; i < owners.size(); i++) {
        if (owners[i] != i) continue;
        const Vec3 point = grid.points[i];
        forEachNeighbor(grid, point, epsilon, [&](uint32_t j) {
            const Vec3 offset = grid.points[j] - point;
            if (dot3(offset, offset) < epsilon && owners[j] == j) owners[j] = i;
        });
    }
    return owners;
}

std::vector<Triangle> remapTriangles(std::span<const Triangle> triangles, std::span<const uint16_t> mapping)
{
    std::vector<Triangle> kept;
    kept.reserve(triangles.size());
    for (const Triangle& old : triangles) {
        const Triangle t{mapping[old.a], mapping[old.b], mapping[old.c]};
        if (t.a != t.b && t.b != t.c && t.a != t.c) kept.push_back(t);
    }
    return kept;
}

} // namespace

Welded weld_points(const Mesh& mesh, float epsilon)
{
    const GridSpace space = gridSpaceOf(mesh);
    const Grid grid = sortIntoGrid(pointsOf(mesh), space);
    const std::vector<uint32_t> owners = absorbNeighbors(grid, epsilon);

    std::vector<Vec3> points;
    std::vector<uint16_t> survivors, mapping(owners.size());
    for (size_t i = 0; i < owners.size(); i++) {
        if (owners[i] != i) continue;
        mapping[grid.sources[i]] = static_cast<uint16_t>(points.size());
        points.push_back(space.outOf(grid.points[i]));
        survivors.push_back(grid.sources[i]);
    }
    // A point follows its owners to the survivor, which may come later in the grid, so this takes a second pass.
    for (size_t i = 0; i < owners.size(); i++) {
        if (owners[i] == i) continue;
        size_t survivor = owners[i];
        while (owners[survivor] != survivor) survivor = owners[survivor];
        mapping[grid.sources[i]] = mapping[grid.sources[survivor]];
    }
    return {makeMesh(points, remapTriangles(trianglesOf(mesh), mapping), gather(normalsOf(mesh), survivors),
                     gather(tcoordsOf(mesh), survivors)),
            std::move(mapping)};
}

void compute_welded_normals(Mesh& mesh)
{
    const Welded welded = weld_points(mesh, kSeamEpsilon);
    std::vector<Vec3> normals = smoothNormals(*welded.mesh);
    setNormals(mesh, gather<Vec3>(normals, welded.mapping));
}

} // namespace qvx_shapes

using namespace qvx_shapes;

qvx_shapes_mesh* qvx_shapes_weld(const qvx_shapes_mesh* mesh, float epsilon, uint16_t* mapping)
{
    if (!mesh || pointsOf(*mesh).size() > kMaxPoints) return nullptr;
    return guarded([&] {
        Welded welded = weld_points(*mesh, epsilon);
        if (mapping) std::copy(welded.mapping.begin(), welded.mapping.end(), mapping);
        return welded.mesh.release();
    });
}
