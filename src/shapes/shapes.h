// What the shapes share: the texture that fills them, the arcs of their curves and their segment counts.
#pragma once

#include "zkgl/batch.h"

#include <zorvik/zkmath.h>

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>

namespace zorvik {

/// The texture of filled shapes, and the coordinates that each of their quads maps onto its area.
struct ShapesFill {
    unsigned int texture;
    std::array<Vector2, 4> texcoords;
};

/// The fill of the shapes texture now set. Its coordinates are worked out again only when that changes.
inline ShapesFill shapesFill()
{
    struct Source {
        Texture texture;
        Rectangle area;
        // Field by field: the fields were just stored one by one, and a wider load of them would stall.
        bool operator==(const Source& o) const
        {
            const auto same = [](float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); };
            return texture.id == o.texture.id && texture.width == o.texture.width &&
                   texture.height == o.texture.height && same(area.x, o.area.x) && same(area.y, o.area.y) &&
                   same(area.width, o.area.width) && same(area.height, o.area.height);
        }
    };
    static constinit Source last{};
    static constinit ShapesFill fill{};
    const Source now{GetShapesTexture(), GetShapesTextureRec()};
    if (now == last && fill.texture != 0) return fill;
    last = now;
    const float width = static_cast<float>(now.texture.width), height = static_cast<float>(now.texture.height);
    fill = {now.texture.id, quadCorners(now.area.x / width, now.area.y / height, (now.area.x + now.area.width) / width,
                                        (now.area.y + now.area.height) / height)};
    return fill;
}

/// Textured quads of the shapes texture, `reserve` vertices in all.
class FilledQuads {
public:
    explicit FilledQuads(int64_t reserve) : fill_(shapesFill()), quads_(fill_.texture, reserve) {}

    void add(const Quads2D::Corners& corners, Color color) { quads_.add(corners, fill_.texcoords, color); }
    void add(const Quads2D::Corners& corners, const Quads2D::Colors& colors)
    {
        quads_.add(corners, fill_.texcoords, colors);
    }

private:
    ShapesFill fill_;
    Quads2D quads_;
};

/// Walks a circle in steps of some degrees. Angles start on +y and grow towards +x; each is a running sum, and
/// each direction is worked out once.
class Arc {
public:
    Arc(float startDegrees, float stepDegrees) : angle_(startDegrees), step_(stepDegrees), here_(at(startDegrees)) {}

    /// The unit vector of the present angle.
    Vector2 here() const { return here_; }
    /// Goes a step on, and gives its unit vector.
    Vector2 next()
    {
        angle_ += step_;
        here_ = at(angle_);
        return here_;
    }
    float angle() const { return angle_; }

    static Vector2 at(float degrees)
    {
        const float radians = degrees * ZKMATH_DEG_TO_RAD;
        return {std::sin(radians), std::cos(radians)};
    }

private:
    float angle_, step_;
    Vector2 here_;
};

/// A point of an ellipse, or of a circle when both radii are one.
inline Vector2 onArc(Vector2 center, Vector2 direction, float radiusX, float radiusY)
{
    return {center.x + direction.x * radiusX, center.y + direction.y * radiusY};
}
inline Vector2 onArc(Vector2 center, Vector2 direction, float radius)
{
    return onArc(center, direction, radius, radius);
}

/// A filled sector of `segments` steps from `startAngle`, fanned out from its centre.
void fillSector(FilledQuads& quads, Vector2 center, float radius, float startAngle, float step, int segments,
                Color color);

/// Steps of a full circle whose chords stay within half a pixel of it; not finite for a radius of 0.25 or less.
inline float stepsPerTurn(float radius)
{
    const float shrink = 1 - 0.5f / radius;
    return std::ceil(6.28318548f / std::acos(2 * shrink * shrink - 1));
}

/// A count of arc steps from a share of stepsPerTurn(); 4 where that gives none or no number.
inline int segmentsFrom(float steps)
{
    if (!std::isfinite(steps) || steps < 1) return 4;
    return steps >= static_cast<float>(INT32_MAX) ? INT32_MAX : static_cast<int>(steps);
}

} // namespace zorvik
