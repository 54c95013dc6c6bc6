// Operations on a built mesh: its bounds, tangents, smooth normals and export as OBJ text.
#include "models/models.h"

#include <zorvik/zkgl.h>
#include <zorvik/zkmath.h>
#include <zorvik/zorvik.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

using namespace zorvik;

namespace {

constexpr int kTangentLocation = 4;

Vector3 at(const float* array, int i) { return {array[3 * i], array[3 * i + 1], array[3 * i + 2]}; }
Vector2 at2(const float* array, int i) { return {array[2 * i], array[2 * i + 1]}; }

struct Directions {
    Vector3 s, t;
};

// The directions in which a triangle's texture coordinates grow.
Directions textureDirections(const Mesh& mesh, std::array<int, 3> corners)
{
    const auto [a, b, c] = corners;
    const Vector3 p = at(mesh.positions, a);
    const Vector3 e1 = Vector3Subtract(at(mesh.positions, b), p), e2 = Vector3Subtract(at(mesh.positions, c), p);
    const Vector2 uv = at2(mesh.texcoords, a), q = at2(mesh.texcoords, b), r = at2(mesh.texcoords, c);
    const float s1 = q.x - uv.x, t1 = q.y - uv.y, s2 = r.x - uv.x, t2 = r.y - uv.y;
    const float d = s1 * t2 - s2 * t1, k = d == 0 ? 0 : 1 / d;
    return {Vector3Scale(Vector3Subtract(Vector3Scale(e1, t2), Vector3Scale(e2, t1)), k),
            Vector3Scale(Vector3Subtract(Vector3Scale(e2, s1), Vector3Scale(e1, s2)), k)};
}

// Each vertex takes the directions of its triangles. Those of a plain list are every three vertices; those of an
// indexed mesh are named by its indices, which may give a vertex several triangles and none to an index out of range.
std::vector<Directions> vertexDirections(const Mesh& mesh)
{
    std::vector<Directions> directions(mesh.vertexCount, Directions{});
    const auto add = [&](std::array<int, 3> corners) {
        const Directions d = textureDirections(mesh, corners);
        for (const int corner : corners)
            directions[corner] = {Vector3Add(directions[corner].s, d.s), Vector3Add(directions[corner].t, d.t)};
    };
    if (!mesh.indices) {
        for (int i = 0; i + 2 < mesh.vertexCount; i += 3) add({i, i + 1, i + 2});
        return directions;
    }
    for (int t = 0; t < mesh.triangleCount; t++) {
        const std::array<int, 3> corners{mesh.indices[3 * t], mesh.indices[3 * t + 1], mesh.indices[3 * t + 2]};
        if (std::ranges::all_of(corners, [&](int i) { return i < mesh.vertexCount; })) add(corners);
    }
    return directions;
}

// Positions closer than this on every axis are one.
constexpr double kSamePlace = 1e-6;
// Cells far wider than that, so that a position's reach seldom leaves its own cell.
constexpr double kCellsPerUnit = 1e4;

struct Cell {
    double x, y, z;
    bool operator==(const Cell&) const = default;
};

struct CellHash {
    size_t operator()(const Cell& c) const
    {
        const auto bits = [](double v) { return std::hash<double>()(v == 0 ? 0 : v); };
        return bits(c.x) * 0x9E3779B97F4A7C15u ^ bits(c.y) * 0xC2B2AE3D27D4EB4Fu ^ bits(c.z);
    }
};

// The cells where a coordinate's matches can lie: those of its reach, and its own, which the rounding of a large
// coordinate can put between them.
struct NearCells {
    std::array<double, 3> cells;
    size_t count;

    const double* begin() const { return cells.data(); }
    const double* end() const { return cells.data() + count; }
};

NearCells cellsNear(float v)
{
    NearCells near{{std::floor((v - kSamePlace) * kCellsPerUnit), std::floor(v * kCellsPerUnit),
                    std::floor((v + kSamePlace) * kCellsPerUnit)},
                   3};
    near.count = std::unique(near.cells.begin(), near.cells.end()) - near.cells.begin();
    return near;
}

// The places found so far, in their order. A new position takes the first one within kSamePlace on every axis.
class Places {
public:
    explicit Places(int expected) { cells_.reserve(expected); }

    /// The index of p's place, which is new if no earlier one matches. A coordinate that isn't finite matches nothing.
    int find(Vector3 p)
    {
        const bool finite = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
        int found = -1;
        if (finite)
            for (const double x : cellsNear(p.x))
                for (const double y : cellsNear(p.y))
                    for (const double z : cellsNear(p.z)) {
                        const auto cell = cells_.find({x, y, z});
                        if (cell == cells_.end()) continue;
                        for (int place = cell->second; place >= 0; place = nextInCell_[place])
                            if ((found < 0 || place < found) && near(positions_[place], p)) found = place;
                    }
        if (found >= 0) return found;
        const int place = static_cast<int>(positions_.size());
        positions_.push_back(p);
        nextInCell_.push_back(-1);
        if (finite) {
            // The newest place of a cell comes first, and links to the older ones.
            const auto [cell, added] = cells_.try_emplace(cellOf(p), place);
            if (!added) nextInCell_[place] = std::exchange(cell->second, place);
        }
        return place;
    }

    int size() const { return static_cast<int>(positions_.size()); }

private:
    static bool near(Vector3 a, Vector3 b)
    {
        return std::abs(double{a.x} - b.x) < kSamePlace && std::abs(double{a.y} - b.y) < kSamePlace &&
               std::abs(double{a.z} - b.z) < kSamePlace;
    }
    static Cell cellOf(Vector3 p)
    {
        return {std::floor(p.x * kCellsPerUnit), std::floor(p.y * kCellsPerUnit), std::floor(p.z * kCellsPerUnit)};
    }

    std::vector<Vector3> positions_;
    std::vector<int> nextInCell_;
    std::unordered_map<Cell, int, CellHash> cells_;
};

// Fixed decimals with a point, whatever the locale.
void appendNumbers(std::string& text, const char* keyword, std::initializer_list<float> numbers, int decimals)
{
    text += keyword;
    for (const float number : numbers) {
        char digits[64];
        text += ' ';
        text.append(digits, std::to_chars(digits, std::end(digits), number, std::chars_format::fixed, decimals).ptr);
    }
    text += '\n';
}

void appendCorner(std::string& text, int index, bool texcoords, bool normals)
{
    char digits[16];
    const std::string_view number(digits, std::to_chars(digits, std::end(digits), index).ptr);
    text += ' ';
    text += number;
    if (texcoords) (text += '/') += number;
    if (normals) (text += texcoords ? "/" : "//") += number;
}

std::string framed(const std::string& line)
{
    constexpr size_t kWidth = 77;
    return "# // " + line + std::string(kWidth - line.size(), ' ') + "//\n";
}

std::string objHeader()
{
    const std::string rule = "# " + std::string(82, '/') + "\n", blank = framed("");
    return rule + blank + "# // qMeshOBJ exporter v1.0 - Mesh exported as triangle faces and not optimized   //\n" +
           blank + framed("Written by libzorvik, a library for games and visual tools") +
           framed("Positions, texture coordinates and normals share each vertex's number") + blank +
           framed("Lines that a mesh has no data for are left out") + blank + rule + "\n";
}

} // namespace

BoundingBox MeshBoundingBox(Mesh mesh)
{
    if (!mesh.positions || mesh.vertexCount <= 0) return {};
    BoundingBox box{at(mesh.positions, 0), at(mesh.positions, 0)};
    for (int i = 1; i < mesh.vertexCount; i++) {
        const Vector3 p = at(mesh.positions, i);
        box.min = {std::min(box.min.x, p.x), std::min(box.min.y, p.y), std::min(box.min.z, p.z)};
        box.max = {std::max(box.max.x, p.x), std::max(box.max.y, p.y), std::max(box.max.z, p.z)};
    }
    return box;
}

void MeshTangents(Mesh* mesh)
{
    if (!mesh || mesh->vertexCount <= 0) return;
    if (!mesh->positions || !mesh->texcoords || !mesh->normals)
        return TraceLog(LOG_WARNING, "MESH: Tangents need positions, texture coordinates and normals");
    const std::vector<Directions> directions = vertexDirections(*mesh);

    float* const tangents = zeroed<float>(mesh->vertexCount, 4);
    if (!tangents) return;
    for (int i = 0; i < mesh->vertexCount; i++) {
        const Vector3 n = Vector3Normalize(at(mesh->normals, i)), t = directions[i].s;
        const Vector3 tangent = Vector3CrossProduct(Vector3Normalize(Vector3CrossProduct(n, t)), n);
        const float handedness = Vector3DotProduct(Vector3CrossProduct(n, tangent), directions[i].t) < 0 ? -1.0f : 1.0f;
        std::copy_n(std::array{tangent.x, tangent.y, tangent.z, handedness}.begin(), 4, &tangents[4 * i]);
    }

    if (mesh->tangents) TraceLog(LOG_WARNING, "MESH: Tangents data already available, re-writting");
    std::free(mesh->tangents);
    mesh->tangents = tangents;
    if (mesh->bufferIds) {
        // A second call replaces the buffer of the first, which would otherwise be lost.
        zkDeleteBuffers(mesh->bufferIds[MESHBUF_TANGENT]);
        mesh->bufferIds[MESHBUF_TANGENT] = zkLoadAttribBuffer(mesh->vertexArrayId, kTangentLocation, mesh->tangents,
                                                              mesh->vertexCount * 4 * sizeof(float), false);
    }
    TraceLog(LOG_INFO, "MESH: Tangents data computed for provided mesh");
}

void MeshBinormals(Mesh*) {}

void MeshNormalsSmooth(Mesh* mesh)
{
    if (!mesh || !mesh->positions || !mesh->normals || mesh->vertexCount <= 0) return;
    Places places(mesh->vertexCount);
    std::vector<int> placeOf(mesh->vertexCount);
    std::vector<Vector3> sums;
    for (int i = 0; i < mesh->vertexCount; i++) {
        placeOf[i] = places.find(at(mesh->positions, i));
        if (placeOf[i] == static_cast<int>(sums.size()))
            sums.push_back(at(mesh->normals, i));
        else
            sums[placeOf[i]] = Vector3Add(sums[placeOf[i]], at(mesh->normals, i));
    }
    for (int i = 0; i < mesh->vertexCount; i++) {
        const Vector3 n = Vector3Normalize(sums[placeOf[i]]);
        std::copy_n(std::array{n.x, n.y, n.z}.begin(), 3, mesh->normals + 3 * i);
    }
    zkUpdateMesh(*mesh, MESHBUF_NORMAL, mesh->vertexCount);
    TraceLog(LOG_INFO, "MESH: Normals smoothed (%d vertices, %d unique)", mesh->vertexCount, places.size());
}

void ExportMesh(Mesh mesh, const char* fileName)
{
    if (!fileName || !IsFileExtension(fileName, ".obj")) return;
    const int vertices = mesh.positions ? std::max(mesh.vertexCount, 0) : 0;
    const bool texcoords = mesh.texcoords != nullptr, normals = mesh.normals != nullptr;
    // Without indices, every three vertices make a triangle, and no face may name a vertex that isn't there.
    const int triangles = std::max(mesh.indices ? mesh.triangleCount : std::min(mesh.triangleCount, vertices / 3), 0);

    std::string text = objHeader();
    text += "# Vertex Count:     " + std::to_string(mesh.vertexCount) + "\n";
    text += "# Triangle Count:   " + std::to_string(mesh.triangleCount) + "\n\ng mesh\n";
    for (int i = 0; i < vertices; i++) {
        const Vector3 p = at(mesh.positions, i);
        appendNumbers(text, "v", {p.x, p.y, p.z}, 2);
    }
    for (int i = 0; texcoords && i < vertices; i++) {
        const Vector2 t = at2(mesh.texcoords, i);
        appendNumbers(text, "vt", {t.x, t.y}, 3);
    }
    for (int i = 0; normals && i < vertices; i++) {
        const Vector3 n = at(mesh.normals, i);
        appendNumbers(text, "vn", {n.x, n.y, n.z}, 3);
    }
    for (int k = 0; k < triangles; k++) {
        text += 'f';
        for (int corner = 3 * k; corner < 3 * k + 3; corner++)
            appendCorner(text, (mesh.indices ? mesh.indices[corner] : corner) + 1, texcoords, normals);
        text += '\n';
    }
    text += '\n';
    SaveFileText(fileName, text.c_str());
}
