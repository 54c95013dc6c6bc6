// Circles, sectors, rings and ellipses. Their curves all come from Arc.
#include "shapes/shapes.h"

using namespace zorvik;

namespace {

// Whole circles and ellipses always take 36 steps of 10 degrees.
constexpr int kCircleSteps = 36;
// walkCircle closes its curve by adding this step kCircleSteps times, 36 * 10 = 360, while
// DrawCircleV gets its step from 360 / kCircleSteps. Changing one constant without the other
// leaves outlines, gradients and ellipses open or overlapping, though the plain filled circle
// still closes.
constexpr float kCircleStep = 10;
// Stands in for a radius of zero or less in sectors, and for the outer radius of a ring whose two
// radii had to be swapped. The shapes drawn through walkCircle do not use it and take their radii
// as given.
constexpr float kSmallestRadius = 0.1f;

/// The arc steps of a sector or ring whose angles are in order; a count below 4 asks for one from the radius.
int sectorSegments(int segments, float radius, int startAngle, int endAngle)
{
    if (segments >= 4) return segments;
    // The difference is taken in 64 bits because two int angles can lie further apart than an int
    // holds: -2000000000 to 2000000000 is 4000000000 degrees.
    const float degrees = static_cast<float>(static_cast<int64_t>(endAngle) - startAngle);
    // The sector gets its share of the steps of a whole turn. Where the radius asks for 36 a turn,
    // 90 degrees come to 90 * 36 / 360 = 9.
    return segmentsFrom(degrees * stepsPerTurn(radius) / 360);
}

// The radii at the two ends of a sector are left out of a full turn.
bool hasCaps(int startAngle, int endAngle) { return (static_cast<int64_t>(endAngle) - startAngle) % 360 != 0; }

// Degrees covered by one segment: 0 to 90 in 4 segments gives 22.5. With the angles in order the
// step is not negative, so the arc runs from the smaller angle to the larger.
float stepOf(int startAngle, int endAngle, int segments)
{
    return static_cast<float>(static_cast<int64_t>(endAngle) - startAngle) / static_cast<float>(segments);
}

// Callers do this before they count segments or work out the step. A sector from 90 to 0 is thus
// the same as one from 0 to 90, not the other 270 degrees.
void orderAngles(int& startAngle, int& endAngle)
{
    if (endAngle < startAngle) std::swap(startAngle, endAngle);
}

// The two radii of a ring in order, with the rules that a ring has for a missing radius.
void orderRadii(float& innerRadius, float& outerRadius)
{
    // Radii in order pass unchanged, even when both are zero or less. The ring functions then find
    // no inner radius and hand over to the sector functions, which apply the minimum themselves.
    if (innerRadius <= outerRadius) return;
    std::swap(innerRadius, outerRadius);
    // Reached only after a swap. Radii of -1 and -2 become -2 and -1, and the outer one is then
    // raised to 0.1; the inner one stays negative, so the caller draws a sector.
    if (outerRadius <= 0) outerRadius = kSmallestRadius;
}

/// A closed curve of 36 pieces, each handed to `piece` as its two ends.
template <typename Piece>
void walkCircle(Vector2 center, float radiusX, float radiusY, Piece piece)
{
    Arc arc(0, kCircleStep);
    for (int i = 0; i < kCircleSteps; i++) {
        // The two initializers run from left to right, so `from` is read before next() moves the
        // arc on. As two arguments of one call they would have no such fixed order.
        const Vector2 from = arc.here(), to = arc.next();
        piece(onArc(center, from, radiusX, radiusY), onArc(center, to, radiusX, radiusY));
    }
}

Vector2 centerOf(int x, int y) { return {static_cast<float>(x), static_cast<float>(y)}; }

} // namespace

// Two steps make a quad; an odd last step closes on the centre.
void zorvik::fillSector(FilledQuads& quads, Vector2 center, float radius, float startAngle, float step, int segments,
                        Color color)
{
    Arc arc(startAngle, step);
    // Five segments make two quads from four steps and a closing one from the fifth. The caller
    // sizes `quads` for this, since rounded rectangles put four such sectors and more into one
    // batch.
    for (int i = 0; i < segments / 2; i++) {
        // The next round's here() is this round's `third`, so neighbouring quads share that radius
        // and leave no gap.
        const Vector2 first = arc.here(), second = arc.next(), third = arc.next();
        quads.add({{center, onArc(center, first, radius), onArc(center, second, radius), onArc(center, third, radius)}},
                  color);
    }
    if (segments % 2 != 0) {
        const Vector2 first = arc.here(), second = arc.next();
        quads.add({{center, onArc(center, first, radius), onArc(center, second, radius), center}}, color);
    }
}

void DrawCircleSector(Vector2 center, float radius, int startAngle, int endAngle, int segments, Color color)
{
    // The radius has to be settled before the segments are counted, as the count may come from it.
    if (radius <= 0) radius = kSmallestRadius;
    orderAngles(startAngle, endAngle);
    segments = sectorSegments(segments, radius, startAngle, endAngle);
    // Four corners for every two steps, plus two more when an odd step needs a quad of its own: 5
    // segments give 10 + 2 = 12, which is three quads.
    FilledQuads quads(2 * static_cast<int64_t>(segments) + (segments % 2 != 0 ? 2 : 0));
    fillSector(quads, center, radius, static_cast<float>(startAngle), stepOf(startAngle, endAngle, segments), segments,
               color);
}

void DrawCircleSectorLines(Vector2 center, float radius, int startAngle, int endAngle, int segments, Color color)
{
    if (radius <= 0) radius = kSmallestRadius;
    orderAngles(startAngle, endAngle);
    segments = sectorSegments(segments, radius, startAngle, endAngle);
    const bool caps = hasCaps(startAngle, endAngle);
    Lines2D lines(2 * static_cast<int64_t>(segments) + (caps ? 4 : 0));
    Arc arc(static_cast<float>(startAngle), stepOf(startAngle, endAngle, segments));
    // The arc still stands at the start angle here. The same expression after the loop gives the
    // end angle, so the two caps cannot be moved across the loop.
    if (caps) lines.add({{center, onArc(center, arc.here(), radius)}}, color);
    for (int i = 0; i < segments; i++) {
        const Vector2 from = arc.here(), to = arc.next();
        lines.add({{onArc(center, from, radius), onArc(center, to, radius)}}, color);
    }
    if (caps) lines.add({{center, onArc(center, arc.here(), radius)}}, color);
}

void DrawCircleV(Vector2 center, float radius, Color color)
{
    DrawCircleSector(center, radius, 0, 360, kCircleSteps, color);
}

void DrawCircle(int centerX, int centerY, float radius, Color color)
{
    DrawCircleV(centerOf(centerX, centerY), radius, color);
}

void DrawCircleGradient(int centerX, int centerY, float radius, Color color1, Color color2)
{
    const Vector2 center = centerOf(centerX, centerY);
    Triangles2D triangles(3 * kCircleSteps);
    walkCircle(center, radius, radius, [&](Vector2 from, Vector2 to) {
        // The centre has color1 and both rim corners color2, so the colour blends outwards along
        // the radius.
        triangles.add({{center, from, to}}, {{color1, color2, color2}});
    });
}

void DrawCircleLines(int centerX, int centerY, float radius, Color color)
{
    Lines2D lines(2 * kCircleSteps);
    walkCircle(centerOf(centerX, centerY), radius, radius, [&](Vector2 from, Vector2 to) {
        lines.add({{from, to}}, color);
    });
}

void DrawEllipse(int centerX, int centerY, float radiusH, float radiusV, Color color)
{
    const Vector2 center = centerOf(centerX, centerY);
    Triangles2D triangles(3 * kCircleSteps);
    walkCircle(center, radiusH, radiusV, [&](Vector2 from, Vector2 to) { triangles.add({{center, from, to}}, color); });
}

void DrawEllipseLines(int centerX, int centerY, float radiusH, float radiusV, Color color)
{
    Lines2D lines(2 * kCircleSteps);
    walkCircle(centerOf(centerX, centerY), radiusH, radiusV, [&](Vector2 from, Vector2 to) {
        lines.add({{from, to}}, color);
    });
}

void DrawRing(Vector2 center, float innerRadius, float outerRadius, int startAngle, int endAngle, int segments,
              Color color)
{
    // Only equal angles count as empty. 0 and 360 differ, and give a whole ring.
    if (startAngle == endAngle) return;
    orderRadii(innerRadius, outerRadius);
    orderAngles(startAngle, endAngle);
    segments = sectorSegments(segments, outerRadius, startAngle, endAngle);
    // With no hole left the ring is a plain sector. The angles go on already in order, so ordering
    // them again there changes nothing.
    if (innerRadius <= 0) return DrawCircleSector(center, outerRadius, startAngle, endAngle, segments, color);

    FilledQuads quads(4 * static_cast<int64_t>(segments));
    Arc arc(static_cast<float>(startAngle), stepOf(startAngle, endAngle, segments));
    for (int i = 0; i < segments; i++) {
        const Vector2 from = arc.here(), to = arc.next();
        // The corners go round the piece, out along `from` and back along `to`. Swapping the last
        // two would make the quad cross itself.
        quads.add({{onArc(center, from, innerRadius), onArc(center, from, outerRadius), onArc(center, to, outerRadius),
                    onArc(center, to, innerRadius)}},
                  color);
    }
}

void DrawRingLines(Vector2 center, float innerRadius, float outerRadius, int startAngle, int endAngle, int segments,
                   Color color)
{
    if (startAngle == endAngle) return;
    orderRadii(innerRadius, outerRadius);
    orderAngles(startAngle, endAngle);
    segments = sectorSegments(segments, outerRadius, startAngle, endAngle);
    if (innerRadius <= 0) return DrawCircleSectorLines(center, outerRadius, startAngle, endAngle, segments, color);

    const bool caps = hasCaps(startAngle, endAngle);
    Lines2D lines(4 * static_cast<int64_t>(segments) + (caps ? 4 : 0));
    Arc arc(static_cast<float>(startAngle), stepOf(startAngle, endAngle, segments));
    // Captures the arc by reference, so that the call before the loop draws the start edge and the
    // call after it the end edge.
    const auto cap = [&] {
        lines.add({{onArc(center, arc.here(), outerRadius), onArc(center, arc.here(), innerRadius)}}, color);
    };
    if (caps) cap();
    for (int i = 0; i < segments; i++) {
        const Vector2 from = arc.here(), to = arc.next();
        lines.add({{onArc(center, from, outerRadius), onArc(center, to, outerRadius)}}, color);
        lines.add({{onArc(center, from, innerRadius), onArc(center, to, innerRadius)}}, color);
    }
    if (caps) cap();
}
