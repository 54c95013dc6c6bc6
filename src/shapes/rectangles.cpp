// Rectangles: plain, turned, shaded, outlined and rounded.
#include "shapes/shapes.h"
#include "utils/numbers.h"

using namespace zorvik;

namespace {

constexpr float kCornerSweep = 90;

// A quarter circle of a rounded rectangle. The angle is in degrees, and the arc runs kCornerSweep
// on from it.
struct Corner {
    Vector2 center;
    float startAngle;
};

/// The centres of the four quarter circles, each with the angle that its arc starts from, clockwise from the top left.
std::array<Corner, 4> cornersOf(Rectangle rec, float radius)
{
    const float left = rec.x + radius, right = rec.x + rec.width - radius;
    const float top = rec.y + radius, bottom = rec.y + rec.height - radius;
    // Angle 0 points along +y, which is down here, and 90 along +x. The bottom right corner
    // therefore sweeps 0 to 90 and the top right one 90 to 180.
    return {{{{left, top}, 180}, {{right, top}, 90}, {{right, bottom}, 0}, {{left, bottom}, 270}}};
}

/// The corner radius for a roundness, already limited to 1: a share of the shorter side's half.
float cornerRadius(Rectangle rec, float roundness)
{
    // A 100 by 40 rectangle with roundness 0.5 gets 40 * 0.5 * 0.5 = 10. Roundness 1 gives 20,
    // half the shorter side, where two arcs just meet; a larger value would make them overlap,
    // hence the limit.
    return (rec.width > rec.height ? rec.height : rec.width) * roundness * 0.5f;
}

// The filled shape passes a quarter as the share and the outline a half, so an outline's corners
// are cut about twice as finely: with 36 steps a turn, 9 against 18.
int cornerSegments(int segments, float radius, float shareOfTurn)
{
    return segments >= 4 ? segments : segmentsFrom(stepsPerTurn(radius) * shareOfTurn);
}

} // namespace

void DrawRectanglePro(Rectangle rec, Vector2 origin, float rotation, Color color)
{
    FilledQuads(4).add(Placement({rec.x, rec.y}, origin, rotation).box(rec.width, rec.height), color);
}

void DrawRectangleRec(Rectangle rec, Color color) { DrawRectanglePro(rec, {0, 0}, 0, color); }

void DrawRectangleV(Vector2 position, Vector2 size, Color color)
{
    DrawRectanglePro({position.x, position.y, size.x, size.y}, {0, 0}, 0, color);
}

void DrawRectangle(int posX, int posY, int width, int height, Color color)
{
    DrawRectangleV({static_cast<float>(posX), static_cast<float>(posY)},
                   {static_cast<float>(width), static_cast<float>(height)}, color);
}

void DrawRectangleGradientEx(Rectangle rec, Color col1, Color col2, Color col3, Color col4)
{
    FilledQuads(0).add(quadCorners(rec.x, rec.y, rec.x + rec.width, rec.y + rec.height), {{col1, col2, col3, col4}});
}

void DrawRectangleGradientV(int posX, int posY, int width, int height, Color color1, Color color2)
{
    // The first and last corners share color1 and the middle two color2. DrawRectangleGradientH
    // pairs the first two against the last two instead, which turns the shading to the other axis.
    DrawRectangleGradientEx(
        {static_cast<float>(posX), static_cast<float>(posY), static_cast<float>(width), static_cast<float>(height)},
        color1, color2, color2, color1);
}

void DrawRectangleGradientH(int posX, int posY, int width, int height, Color color1, Color color2)
{
    DrawRectangleGradientEx(
        {static_cast<float>(posX), static_cast<float>(posY), static_cast<float>(width), static_cast<float>(height)},
        color1, color1, color2, color2);
}

void DrawRectangleLines(int posX, int posY, int width, int height, Color color)
{
    // The sides' places are worked out wide, since a rectangle near the ends of the int range passes them.
    const auto f = [](int64_t value) { return static_cast<float>(value); };
    const int64_t x = posX, y = posY, w = width, h = height;
    DrawRectangleV({f(x), f(y)}, {f(w), 1}, color);
    // The sides leave out the rows of the top and bottom lines, so a translucent colour is not
    // blended twice at the corners. With a height of 5 the lines take rows 0 and 4, and the sides
    // rows 1 to 3.
    DrawRectangleV({f(x + w - 1), f(y + 1)}, {1, f(h - 2)}, color);
    DrawRectangleV({f(x), f(y + h - 1)}, {f(w), 1}, color);
    DrawRectangleV({f(x), f(y + 1)}, {1, f(h - 2)}, color);
}

void DrawRectangleLinesEx(Rectangle rec, int lineThick, Color color)
{
    int thick = lineThick;
    // A thickness beyond either side is cut to half of the shorter one, in whole pixels: 6 on a 10
    // by 4 rectangle becomes 2, and the top and bottom bars then fill it.
    if (static_cast<float>(thick) > rec.width || static_cast<float>(thick) > rec.height)
        thick = (rec.width > rec.height ? toInt(rec.height) : toInt(rec.width)) / 2;
    const float t = static_cast<float>(thick);
    const int x = toInt(rec.x), y = toInt(rec.y), width = toInt(rec.width);
    // The side bars fit between the top and bottom bars: a height of 20 and a thickness of 3 leave
    // 14, starting 3 down.
    const int sideY = toInt(rec.y + t), sideHeight = toInt(rec.height - 2 * t);
    DrawRectangle(x, y, width, thick, color);
    DrawRectangle(toInt(rec.x - t + rec.width), sideY, thick, sideHeight, color);
    DrawRectangle(x, toInt(rec.y + rec.height - t), width, thick, color);
    DrawRectangle(x, sideY, thick, sideHeight, color);
}

void DrawRectangleRounded(Rectangle rec, float roundness, int segments, Color color)
{
    if (roundness <= 0 || rec.width < 1 || rec.height < 1) return DrawRectangleRec(rec, color);
    const float radius = cornerRadius(rec, std::min(roundness, 1.0f));
    // Written as a negation so that a NaN radius also returns, which `radius <= 0` would let
    // through.
    if (!(radius > 0)) return;
    segments = cornerSegments(segments, radius, 0.25f);
    const float step = kCornerSweep / static_cast<float>(segments);

    // Four corners of 2 * segments, five quads of 4, and 2 more a corner when an odd step closes
    // on the centre. For 5 segments that is 40 + 20 + 8 = 68, or 17 quads.
    FilledQuads quads(8 * static_cast<int64_t>(segments) + 20 + (segments % 2 != 0 ? 8 : 0));
    for (const Corner& corner : cornersOf(rec, radius)) {
        fillSector(quads, corner.center, radius, corner.startAngle, step, segments, color);
    }

    const float left = rec.x, right = rec.x + rec.width, top = rec.y, bottom = rec.y + rec.height;
    const float innerLeft = left + radius, innerRight = right - radius;
    const float innerTop = top + radius, innerBottom = bottom - radius;
    // Four bands between the corners, then the middle. They share edges with each other and with
    // the sectors but do not overlap, which keeps a translucent fill even.
    quads.add({{{innerLeft, top}, {innerLeft, innerTop}, {innerRight, innerTop}, {innerRight, top}}}, color);
    quads.add({{{right, innerTop}, {innerRight, innerTop}, {innerRight, innerBottom}, {right, innerBottom}}}, color);
    quads.add({{{innerLeft, innerBottom}, {innerLeft, bottom}, {innerRight, bottom}, {innerRight, innerBottom}}},
              color);
    quads.add({{{left, innerTop}, {left, innerBottom}, {innerLeft, innerBottom}, {innerLeft, innerTop}}}, color);
    quads.add(quadCorners(innerLeft, innerTop, innerRight, innerBottom), color);
}

// The outline lies outside the rectangle, from the corner radius out to the radius plus the thickness.
void DrawRectangleRoundedLines(Rectangle rec, float roundness, int segments, int lineThick, Color color)
{
    const int thick = std::max(lineThick, 0);
    const float t = static_cast<float>(thick);
    // DrawRectangleLinesEx draws inwards from its edge, so the rectangle is first grown by the
    // thickness: 100 wide at x 10 with a thickness of 2 becomes 104 wide at 8.
    if (roundness <= 0)
        return DrawRectangleLinesEx({rec.x - t, rec.y - t, rec.width + 2 * t, rec.height + 2 * t}, thick, color);
    const float inner = cornerRadius(rec, std::min(roundness, 1.0f));
    if (!(inner > 0)) return;
    segments = cornerSegments(segments, inner, 0.5f);
    const float step = kCornerSweep / static_cast<float>(segments), outer = inner + t;

    const float left = rec.x, right = rec.x + rec.width, top = rec.y, bottom = rec.y + rec.height;
    const float innerLeft = left + inner, innerRight = right - inner;
    const float innerTop = top + inner, innerBottom = bottom - inner;
    // Only a thickness above 1 is built from quads. For 0 and 1 the code below draws single lines
    // along the outer edge.
    if (thick > 1) {
        // Four corners with a quad of 4 for each segment, and four straight bands of 4.
        FilledQuads quads(16 * static_cast<int64_t>(segments) + 16);
        for (const Corner& corner : cornersOf(rec, inner)) {
            Arc arc(corner.startAngle, step);
            for (int i = 0; i < segments; i++) {
                const Vector2 from = arc.here(), to = arc.next();
                quads.add({{onArc(corner.center, from, inner), onArc(corner.center, from, outer),
                            onArc(corner.center, to, outer), onArc(corner.center, to, inner)}},
                          color);
            }
        }
        // The bands reach from the rectangle's edge out by `t`, the same depth as the corner
        // pieces, so their ends meet flush.
        quads.add({{{innerLeft, top - t}, {innerLeft, top}, {innerRight, top}, {innerRight, top - t}}}, color);
        quads.add({{{right + t, innerTop}, {right, innerTop}, {right, innerBottom}, {right + t, innerBottom}}}, color);
        quads.add({{{innerLeft, bottom}, {innerLeft, bottom + t}, {innerRight, bottom + t}, {innerRight, bottom}}},
                  color);
        quads.add({{{left, innerTop}, {left - t, innerTop}, {left - t, innerBottom}, {left, innerBottom}}}, color);
        return;
    }

    Lines2D lines(8 * static_cast<int64_t>(segments) + 8);
    for (const Corner& corner : cornersOf(rec, inner)) {
        Arc arc(corner.startAngle, step);
        for (int i = 0; i < segments; i++) {
            const Vector2 from = arc.here(), to = arc.next();
            lines.add({{onArc(corner.center, from, outer), onArc(corner.center, to, outer)}}, color);
        }
    }
    // These join the ends of the corner arcs, which have the radius `outer`. The offset `t` must
    // match the one in `outer`, or the outline breaks at the corners.
    lines.add({{{innerLeft, top - t}, {innerRight, top - t}}}, color);
    lines.add({{{right + t, innerTop}, {right + t, innerBottom}}}, color);
    lines.add({{{innerRight, bottom + t}, {innerLeft, bottom + t}}}, color);
    lines.add({{{left - t, innerBottom}, {left - t, innerTop}}}, color);
}
