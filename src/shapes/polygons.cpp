// Triangles, fans, strips and regular polygons.
#include "shapes/shapes.h"

using namespace zorvik;

namespace {

constexpr int kFewestSides = 3;

/// The corners of a regular polygon about (0, 0), first along +y, placed on `center` and turned there.
template <typename Side>
void walkPolygon(Vector2 center, int sides, float radius, float rotation, Side side)
{
    const Placement place(center, {0, 0}, rotation);
    Arc arc(0, 360 / static_cast<float>(sides));
    Vector2 from = place(arc.here().x * radius, arc.here().y * radius);
    for (int i = 0; i < sides; i++) {
        const Vector2 next = arc.next();
        const Vector2 to = place(next.x * radius, next.y * radius);
        side(from, to);
        from = to;
    }
}

} // namespace

// A triangle is a quad with a corner repeated, so that it shares a draw call with sprites and text.
void DrawTriangle(Vector2 p1, Vector2 p2, Vector2 p3, Color color) { FilledQuads(4).add({{p1, p2, p2, p3}}, color); }

void DrawTriangleLines(Vector2 p1, Vector2 p2, Vector2 p3, Color color)
{
    Lines2D lines(6);
    lines.add({{p1, p2}}, color);
    lines.add({{p2, p3}}, color);
    lines.add({{p3, p1}}, color);
}

void DrawTriangleFan(Vector2* points, int pointsCount, Color color)
{
    if (points == nullptr || pointsCount < 3) return;
    FilledQuads quads(4 * (static_cast<int64_t>(pointsCount) - 2));
    for (int i = 1; i + 1 < pointsCount; i++) quads.add({{points[0], points[i], points[i + 1], points[i + 1]}}, color);
}

// Every other triangle is sent turned round, so that all of them face the way that the first one does.
void DrawTriangleStrip(Vector2* points, int pointsCount, Color color)
{
    if (points == nullptr || pointsCount < 3) return;
    Triangles2D triangles(3 * (static_cast<int64_t>(pointsCount) - 2));
    for (int i = 2; i < pointsCount; i++) {
        if (i % 2 == 0)
            triangles.add({{points[i], points[i - 2], points[i - 1]}}, color);
        else
            triangles.add({{points[i], points[i - 1], points[i - 2]}}, color);
    }
}

void DrawPoly(Vector2 center, int sides, float radius, float rotation, Color color)
{
    sides = std::max(sides, kFewestSides);
    FilledQuads quads(4 * static_cast<int64_t>(sides));
    walkPolygon(center, sides, radius, rotation, [&](Vector2 from, Vector2 to) {
        quads.add({{center, from, from, to}}, color);
    });
}

void DrawPolyLines(Vector2 center, int sides, float radius, float rotation, Color color)
{
    sides = std::max(sides, kFewestSides);
    Lines2D lines(2 * static_cast<int64_t>(sides));
    walkPolygon(center, sides, radius, rotation, [&](Vector2 from, Vector2 to) { lines.add({{from, to}}, color); });
}
