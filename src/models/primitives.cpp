// Immediate-mode 3D shapes. Each goes into the batch as one run, so however many primitives it has,
// a full batch is flushed between two of them and never overflows.
#include "zkgl/batch.h"

#include <zorvik/zkmath.h>

#include <algorithm>
#include <array>
#include <cstdint>

using namespace zorvik;

namespace {

constexpr int kMaxSlices = 360; // Steps are whole degrees, so more slices would make a step of 0.
constexpr float kRayLength = 10000;

// Every loop here steps through whole degrees, and none goes beyond 720, so the sines of a shape are read
// from one table and not taken again for each vertex.
struct SineTable {
    static constexpr int kDegrees = 721;
    std::array<float, kDegrees> sines, cosines;
};

const SineTable& sineTable()
{
    static const SineTable table = [] {
        SineTable t{};
        for (int d = 0; d < SineTable::kDegrees; d++) {
            t.sines[d] = sinf(static_cast<float>(d) * ZKMATH_DEG_TO_RAD);
            t.cosines[d] = cosf(static_cast<float>(d) * ZKMATH_DEG_TO_RAD);
        }
        return t;
    }();
    return table;
}

// Pushes a placement for the shape's vertices, which then count from the given point.
class Placed {
public:
    explicit Placed(Vector3 at)
    {
        zkPushMatrix();
        zkTranslatef(at.x, at.y, at.z);
    }
    Placed(const Placed&) = delete;
    ~Placed() { zkPopMatrix(); }
};

// What zkColor3f() stores for a grey, so that the grid matches a program's own float colours.
Color grey(float level)
{
    const auto byte = static_cast<unsigned char>(level * 255);
    return {byte, byte, byte, 255};
}

// A corner of a box centred on the origin, its signs given as -1 or +1 per axis.
struct BoxCorners {
    float x, y, z;
    Vector3 operator()(int sx, int sy, int sz) const
    {
        return {static_cast<float>(sx) * x, static_cast<float>(sy) * y, static_cast<float>(sz) * z};
    }
};

// The sphere's bands and slices, in whole degrees, shared by the solid and the wire sphere.
class SphereGrid {
public:
    SphereGrid(int rings, int slices)
        : bands_(int64_t{rings} + 2), slices_(slices), step_(rings >= 0 ? 180 / (int64_t{rings} + 1) : 0)
    {
    }

    /// A sphere without rings or slices has nothing to draw.
    bool empty() const { return bands_ < 2 || slices_ <= 0; }
    int64_t vertices() const { return bands_ * slices_ * 6; }

    /// Visits each cell, band by band from the bottom, with its corners: (low, high) at its first longitude and
    /// (nextLow, nextHigh) at the next one.
    void forEachCell(auto visit) const
    {
        for (int64_t i = 0; i < bands_; i++) {
            Vector3 low = point(i, 0), high = point(i + 1, 0);
            for (int j = 0; j < slices_; j++) {
                const Vector3 nextLow = point(i, j + 1), nextHigh = point(i + 1, j + 1);
                visit(low, high, nextLow, nextHigh);
                low = nextLow;
                high = nextHigh;
            }
        }
    }

private:
    /// The band's latitude is at most 270 + 180 + step, and the slice's longitude at most 360.
    Vector3 point(int64_t band, int slice) const
    {
        const SineTable& t = sineTable();
        const auto lat = static_cast<size_t>(270 + band * step_);
        const auto lon = static_cast<size_t>(int64_t{360} * slice / slices_);
        return {t.cosines[lat] * t.sines[lon], t.sines[lat], t.cosines[lat] * t.cosines[lon]};
    }

    int64_t bands_;
    int slices_;
    int64_t step_;
};

// The rims of a cylinder, stepped in whole degrees. Fewer than 3 slices count as 3 and more than 360 as 360.
class CylinderRims {
public:
    CylinderRims(float radiusTop, float radiusBottom, float height, int slices)
        : top_(radiusTop), bottom_(radiusBottom), height_(height), step_(360 / std::clamp(slices, 3, kMaxSlices))
    {
    }

    int step() const { return step_; }
    /// The steps go on while they start below 360, so the last may pass it.
    int steps() const { return (360 + step_ - 1) / step_; }
    Vector3 bottom(int a) const { return rim(a, bottom_, 0); }
    Vector3 top(int a) const { return rim(a, top_, height_); }

private:
    Vector3 rim(int a, float radius, float y) const
    {
        const SineTable& t = sineTable();
        return {t.sines[a] * radius, y, t.cosines[a] * radius};
    }

    float top_, bottom_, height_;
    int step_;
};

} // namespace

void DrawLine3D(Vector3 startPos, Vector3 endPos, Color color) { Lines3D().add({startPos, endPos}, color); }

void DrawPoint3D(Vector3 position, Color color)
{
    const Placed placed(position);
    Lines3D(8).add({{{0, 0, 0}, {0, 0, 0.1f}}}, color);
}

void DrawCircle3D(Vector3 center, float radius, Vector3 rotationAxis, float rotationAngle, Color color)
{
    const SineTable& t = sineTable();
    const Placed placed(center);
    zkRotatef(rotationAngle, rotationAxis.x, rotationAxis.y, rotationAxis.z);
    Lines3D lines(72);
    for (int a = 0; a < 360; a += 10) {
        lines.add({{{t.sines[a] * radius, t.cosines[a] * radius, 0},
                    {t.sines[a + 10] * radius, t.cosines[a + 10] * radius, 0}}},
                  color);
    }
}

void DrawTriangle3D(Vector3 v1, Vector3 v2, Vector3 v3, Color color) { Triangles3D(3).add({v1, v2, v3}, color); }

void DrawTriangleStrip3D(Vector3* points, int pointsCount, Color color)
{
    if (points == nullptr || pointsCount < 3) return;
    Triangles3D triangles(int64_t{3} * pointsCount - 6);
    for (int i = 2; i < pointsCount; i++) {
        // Swapping the older two on odd triangles keeps one winding along the strip.
        if (i % 2 == 0)
            triangles.add({points[i], points[i - 2], points[i - 1]}, color);
        else
            triangles.add({points[i], points[i - 1], points[i - 2]}, color);
    }
}

void DrawCube(Vector3 position, float width, float height, float length, Color color)
{
    // Each face as two triangles, by the signs of their corners.
    static constexpr std::array<std::array<int, 9>, 12> kTriangles{{
        {-1, -1, 1, 1, -1, 1, -1, 1, 1},
        {1, 1, 1, -1, 1, 1, 1, -1, 1}, // front
        {-1, -1, -1, -1, 1, -1, 1, -1, -1},
        {1, 1, -1, 1, -1, -1, -1, 1, -1}, // back
        {-1, 1, -1, -1, 1, 1, 1, 1, 1},
        {1, 1, -1, -1, 1, -1, 1, 1, 1}, // top
        {-1, -1, -1, 1, -1, 1, -1, -1, 1},
        {1, -1, -1, 1, -1, 1, -1, -1, -1}, // bottom
        {1, -1, -1, 1, 1, -1, 1, 1, 1},
        {1, -1, 1, 1, -1, -1, 1, 1, 1}, // right
        {-1, -1, -1, -1, 1, 1, -1, 1, -1},
        {-1, -1, 1, -1, 1, 1, -1, -1, -1}, // left
    }};
    const BoxCorners corner{width / 2, height / 2, length / 2};
    const Placed placed(position);
    Triangles3D triangles(36);
    for (const auto& s : kTriangles)
        triangles.add({corner(s[0], s[1], s[2]), corner(s[3], s[4], s[5]), corner(s[6], s[7], s[8])}, color);
}

void DrawCubeV(Vector3 position, Vector3 size, Color color) { DrawCube(position, size.x, size.y, size.z, color); }

void DrawCubeWires(Vector3 position, float width, float height, float length, Color color)
{
    // The front and back rectangles, then the four edges from front to back.
    static constexpr std::array<std::array<int, 6>, 12> kEdges{{
        {-1, -1, 1, 1, -1, 1},
        {1, -1, 1, 1, 1, 1},
        {1, 1, 1, -1, 1, 1},
        {-1, 1, 1, -1, -1, 1},
        {-1, -1, -1, 1, -1, -1},
        {1, -1, -1, 1, 1, -1},
        {1, 1, -1, -1, 1, -1},
        {-1, 1, -1, -1, -1, -1},
        {-1, 1, 1, -1, 1, -1},
        {1, 1, 1, 1, 1, -1},
        {-1, -1, 1, -1, -1, -1},
        {1, -1, 1, 1, -1, -1},
    }};
    const BoxCorners corner{width / 2, height / 2, length / 2};
    const Placed placed(position);
    Lines3D lines(36);
    for (const auto& s : kEdges) lines.add({corner(s[0], s[1], s[2]), corner(s[3], s[4], s[5])}, color);
}

void DrawCubeWiresV(Vector3 position, Vector3 size, Color color)
{
    DrawCubeWires(position, size.x, size.y, size.z, color);
}

void DrawCubeTexture(Texture texture, Vector3 position, float width, float height, float length, Color color)
{
    // Per face: four corners by their signs, each with its texture coordinate.
    struct Face {
        std::array<std::array<int, 3>, 4> corners;
        std::array<Vector2, 4> texcoords;
    };
    static constexpr std::array<Face, 6> kFaces{{
        {{{{-1, -1, 1}, {1, -1, 1}, {1, 1, 1}, {-1, 1, 1}}}, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}},     // front
        {{{{-1, -1, -1}, {-1, 1, -1}, {1, 1, -1}, {1, -1, -1}}}, {{{1, 0}, {1, 1}, {0, 1}, {0, 0}}}}, // back
        {{{{-1, 1, -1}, {-1, 1, 1}, {1, 1, 1}, {1, 1, -1}}}, {{{0, 1}, {0, 0}, {1, 0}, {1, 1}}}},     // top
        {{{{-1, -1, -1}, {1, -1, -1}, {1, -1, 1}, {-1, -1, 1}}}, {{{1, 1}, {0, 1}, {0, 0}, {1, 0}}}}, // bottom
        {{{{1, -1, -1}, {1, 1, -1}, {1, 1, 1}, {1, -1, 1}}}, {{{1, 0}, {1, 1}, {0, 1}, {0, 0}}}},     // right
        {{{{-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1}, {-1, 1, -1}}}, {{{0, 0}, {1, 0}, {1, 1}, {0, 1}}}}, // left
    }};
    // Not placed: the corners are given where they lie.
    const BoxCorners corner{width / 2, height / 2, length / 2};
    Quads3D quads(texture.id, 36);
    for (const Face& face : kFaces) {
        Quads3D::Corners corners;
        for (size_t i = 0; i < corners.size(); i++) {
            const auto& [sx, sy, sz] = face.corners[i];
            corners[i] = Vector3Add(position, corner(sx, sy, sz));
        }
        quads.add(corners, face.texcoords, color);
    }
}

void DrawSphereEx(Vector3 centerPos, float radius, int rings, int slices, Color color)
{
    const SphereGrid grid(rings, slices);
    if (grid.empty()) return;
    const Placed placed(centerPos);
    zkScalef(radius, radius, radius);
    Triangles3D triangles(grid.vertices());
    grid.forEachCell([&](Vector3 low, Vector3 high, Vector3 nextLow, Vector3 nextHigh) {
        triangles.add({low, nextHigh, high}, color);
        triangles.add({low, nextLow, nextHigh}, color);
    });
}

void DrawSphere(Vector3 centerPos, float radius, Color color) { DrawSphereEx(centerPos, radius, 16, 16, color); }

void DrawSphereWires(Vector3 centerPos, float radius, int rings, int slices, Color color)
{
    const SphereGrid grid(rings, slices);
    if (grid.empty()) return;
    const Placed placed(centerPos);
    zkScalef(radius, radius, radius);
    Lines3D lines(grid.vertices());
    grid.forEachCell([&](Vector3 low, Vector3 high, Vector3, Vector3 nextHigh) {
        lines.add({low, nextHigh}, color);
        lines.add({nextHigh, high}, color);
        lines.add({high, low}, color);
    });
}

void DrawCylinder(Vector3 position, float radiusTop, float radiusBottom, float height, int slices, Color color)
{
    const CylinderRims rims(radiusTop, radiusBottom, height, slices);
    const int s = rims.step();
    const Vector3 apex{0, height, 0}, base{0, 0, 0};
    const Placed placed(position);
    Triangles3D triangles(int64_t{rims.steps()} * (radiusTop > 0 ? 12 : 6));
    if (radiusTop > 0) {
        for (int a = 0; a < 360; a += s) {
            triangles.add({rims.bottom(a), rims.bottom(a + s), rims.top(a + s)}, color);
            triangles.add({rims.top(a), rims.bottom(a), rims.top(a + s)}, color);
        }
        for (int a = 0; a < 360; a += s) triangles.add({apex, rims.top(a), rims.top(a + s)}, color);
    } else {
        for (int a = 0; a < 360; a += s) triangles.add({apex, rims.bottom(a), rims.bottom(a + s)}, color);
    }
    for (int a = 0; a < 360; a += s) triangles.add({base, rims.bottom(a + s), rims.bottom(a)}, color);
}

void DrawCylinderWires(Vector3 position, float radiusTop, float radiusBottom, float height, int slices, Color color)
{
    const CylinderRims rims(radiusTop, radiusBottom, height, slices);
    const int s = rims.step();
    const Placed placed(position);
    Lines3D lines(int64_t{rims.steps()} * 8);
    for (int a = 0; a < 360; a += s) {
        lines.add({rims.bottom(a), rims.bottom(a + s)}, color);
        lines.add({rims.bottom(a + s), rims.top(a + s)}, color);
        lines.add({rims.top(a + s), rims.top(a)}, color);
        lines.add({rims.top(a), rims.bottom(a)}, color);
    }
}

void DrawPlane(Vector3 centerPos, Vector2 size, Color color)
{
    const Placed placed(centerPos);
    zkScalef(size.x, 1, size.y);
    // Always untextured, whatever texture the previous quads had.
    Quads3D(GetTextureDefault().id, 4)
        .add({{{-0.5f, 0, -0.5f}, {-0.5f, 0, 0.5f}, {0.5f, 0, 0.5f}, {0.5f, 0, -0.5f}}}, color);
}

void DrawRay(Ray ray, Color color)
{
    Lines3D().add({ray.position, Vector3Add(ray.position, Vector3Scale(ray.direction, kRayLength))}, color);
}

void DrawGrid(int slices, float spacing)
{
    const int half = slices / 2;
    if (half < 0) return;
    const float extent = static_cast<float>(half) * spacing;
    Lines3D lines((int64_t{half} * 2 + 1) * 4);
    for (int i = -half; i <= half; i++) {
        const Color color = grey(i == 0 ? 0.5f : 0.75f);
        const float at = static_cast<float>(i) * spacing;
        lines.add({{{at, 0, -extent}, {at, 0, extent}}}, color);
        lines.add({{{-extent, 0, at}, {extent, 0, at}}}, color);
        if (i == half) break; // half may be INT_MAX
    }
}

void DrawGizmo(Vector3 position)
{
    const Placed placed(position);
    zkScalef(1, 1, 1);
    Lines3D lines(6);
    lines.add({{{0, 0, 0}, {1, 0, 0}}}, Color{255, 0, 0, 255});
    lines.add({{{0, 0, 0}, {0, 1, 0}}}, Color{0, 255, 0, 255});
    lines.add({{{0, 0, 0}, {0, 0, 1}}}, Color{0, 0, 255, 255});
}
