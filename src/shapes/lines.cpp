// Pixels, lines, line strips and curves.
#include "shapes/shapes.h"

using namespace zorvik;

namespace {

constexpr int kBezierSteps = 24;

} // namespace

void DrawPixel(int posX, int posY, Color color)
{
    DrawPixelV({static_cast<float>(posX), static_cast<float>(posY)}, color);
}

// A pixel is a line across its square, which every rasterizer fills the same.
void DrawPixelV(Vector2 position, Color color)
{
    Lines2D(0).add({{position, {position.x + 1, position.y + 1}}}, color);
}

void DrawLine(int startPosX, int startPosY, int endPosX, int endPosY, Color color)
{
    DrawLineV({static_cast<float>(startPosX), static_cast<float>(startPosY)},
              {static_cast<float>(endPosX), static_cast<float>(endPosY)}, color);
}

void DrawLineV(Vector2 startPos, Vector2 endPos, Color color) { Lines2D(0).add({{startPos, endPos}}, color); }

void DrawLineStrip(Vector2* points, int pointsCount, Color color)
{
    if (points == nullptr || pointsCount < 2) return;
    Lines2D lines(2 * (static_cast<int64_t>(pointsCount) - 1));
    for (int i = 0; i + 1 < pointsCount; i++) lines.add({{points[i], points[i + 1]}}, color);
}

// A thick line is a box along it, from its left end. Up to a thickness of 1 it hangs on the left of the segment,
// as seen going right, instead of lying across it.
void DrawLineEx(Vector2 startPos, Vector2 endPos, float thick, Color color)
{
    if (startPos.x > endPos.x) std::swap(startPos, endPos);
    const float dx = endPos.x - startPos.x, dy = endPos.y - startPos.y;
    const float length = std::sqrt(dx * dx + dy * dy);
    // A line of no length has no direction, and so no box.
    if (!(length > 0)) return;
    const float cosine = dx / length, sine = dy / length;
    const float offset = thick > 1 ? -thick * 0.5f : -1.0f;
    const auto place = [&](float x, float y) {
        y += offset;
        return Vector2{startPos.x + x * cosine - y * sine, startPos.y + x * sine + y * cosine};
    };
    FilledQuads(0).add({{place(0, 0), place(0, thick), place(length, thick), place(length, 0)}}, color);
}

// The curve leaves and arrives level: y eases in and out as a cubic while x goes on evenly.
void DrawLineBezier(Vector2 startPos, Vector2 endPos, float thick, Color color)
{
    const float rise = endPos.y - startPos.y, stepX = (endPos.x - startPos.x) / kBezierSteps;
    Vector2 previous = startPos;
    for (int i = 1; i <= kBezierSteps; i++) {
        const float t = static_cast<float>(i) / (kBezierSteps / 2.0f);
        const float eased = t < 1 ? t * t * t : (t - 2) * (t - 2) * (t - 2) + 2;
        const Vector2 current{previous.x + stepX, rise / 2 * eased + startPos.y};
        DrawLineEx(previous, current, thick, color);
        previous = current;
    }
}
