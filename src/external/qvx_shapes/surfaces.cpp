/*
 * Computes points of the built-in surfaces from (u, v), without any state. The sampler steps u by
 * stacks and v by slices. Angles are rounded to float, so the two ends of a closed direction may
 * meet only nearly, and the normals are smoothed across them by welding with a tolerance.
 */
#include "external/qvx_shapes/surfaces.h"

namespace qvx_shapes {
namespace {

float timesPi(float halfTurns) { return static_cast<float>(halfTurns * kPi); }

Vec3 onUnitSphere(float polar, float azimuth)
{
    return {std::sin(polar) * std::cos(azimuth), std::sin(polar) * std::sin(azimuth), std::cos(polar)};
}

Vec3 rounded(double x, double y, double z)
{
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(z)};
}

struct CurvePoint {
    Vec3 position, tangent;
};

// The knot goes twice round the z axis while it winds three times in and out, and up and down.
CurvePoint trefoilCurve(float t)
{
    const double winding = 1.5f * t;
    const double c3 = roundedCos(winding), s3 = roundedSin(winding), c = roundedCos(t), s = roundedSin(t);
    // rSlope is the derivative of r by t, 0.3 * 1.5 = 0.45, just as 0.75 below is 0.5 * 1.5 for z.
    // Change them together with the shape.
    const double r = 0.5 + 0.3f * c3, rSlope = -0.45f * s3;
    const float roundedR = static_cast<float>(r);
    return {rounded(roundedR * c, roundedR * s, 0.5 * s3),
            normalize3(rounded(rSlope * c - r * s, rSlope * s + r * c, 0.75 * c3))};
}

} // namespace

Vec3 plane(Vec2 at) { return {at.u, at.v, 0}; }

Vec3 cylinder(Vec2 at)
{
    const float angle = timesPi(2 * at.v);
    return {std::sin(angle), std::cos(angle), at.u};
}

Vec3 sphere(Vec2 at) { return onUnitSphere(timesPi(at.u), timesPi(2 * at.v)); }

// Half a turn of azimuth leaves the half with y >= 0, open at its flat side.
Vec3 hemisphere(Vec2 at) { return onUnitSphere(timesPi(at.u), timesPi(at.v)); }

Vec3 torus(Vec2 at, float radius)
{
    const float ring = timesPi(2 * at.u), tube = timesPi(2 * at.v);
    const float distance = 1 + radius * std::cos(tube);
    return {distance * std::cos(ring), distance * std::sin(ring), radius * std::sin(tube)};
}

Vec3 trefoil(Vec2 at, float radius)
{
    // t runs from 4 pi down to 0, since this direction makes the tube's triangles face outward.
    const auto [center, tangent] = trefoilCurve(timesPi((1 - at.u) * 4));
    // The normal has no z, which is why z below takes only the binormal. It cannot vanish, as r
    // stays at 0.2 or more.
    const Vec3 normal = normalize3({tangent.y, -tangent.x, 0}), binormal = cross3(tangent, normal);
    const float angle = timesPi(2 * at.v), c = roundedCos(angle), s = roundedSin(angle);
    const float tube = 0.1f * radius;
    return center +
           Vec3{tube * (normal.x * c + binormal.x * s), tube * (normal.y * c + binormal.y * s), tube * binormal.z * s};
}

Vec3 klein(Vec2 at)
{
    const float along = 2 * timesPi(at.u), around = timesPi(2 * at.v);
    const float c = std::cos(along), s = std::sin(along);
    const float width = 2 * (1 - c / 2);
    const float x = 3 * c * (1 + s), y = -width * std::sin(around), z = -8 * s;
    // The two halves meet at pi, where both give -width * cos(around). The ends meet mirrored, v
    // against 0.5 - v, which makes the surface one-sided.
    if (along < kPi) return {width * c * std::cos(around) + x, y, z - width * s * std::cos(around)};
    return {width * std::cos(static_cast<float>(around + kPi)) + x, y, z};
}

} // namespace qvx_shapes
