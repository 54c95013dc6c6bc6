#pragma once

#include <array>
#include <cmath>

namespace qvx_shapes {

constexpr double kPi = 3.14159265359;

struct Vec2 {
    float u, v;
};

struct Vec3 {
    float x, y, z;
};

/// By rows.
using Matrix3 = std::array<Vec3, 3>;

/// The knot and the disk take their cosines and sines in double precision, and round each of them.
inline float roundedCos(double angle) { return static_cast<float>(std::cos(angle)); }
inline float roundedSin(double angle) { return static_cast<float>(std::sin(angle)); }

inline Vec3 vectorAt(const float* xyz) { return {xyz[0], xyz[1], xyz[2]}; }

inline Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
inline Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
inline Vec3 operator*(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
inline Vec3 operator*(Vec3 a, float factor) { return a * Vec3{factor, factor, factor}; }
inline void operator+=(Vec3& a, Vec3 b) { a = a + b; }
inline void operator*=(Vec3& a, Vec3 b) { a = a * b; }

inline float dot3(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

inline Vec3 cross3(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

inline Vec3 mix3(Vec3 a, Vec3 b, float t) { return a * (1 - t) + b * t; }

/// A zero vector stays zero.
inline Vec3 normalize3(Vec3 v)
{
    const float length = std::sqrt(dot3(v, v));
    return length > 0 ? v * (1 / length) : v;
}

inline Vec3 operator*(const Matrix3& rows, Vec3 v) { return {dot3(rows[0], v), dot3(rows[1], v), dot3(rows[2], v)}; }

/// The axis is taken as it is, so a zero axis gives the identity times the angle's cosine.
inline Matrix3 rotation(float radians, Vec3 axis)
{
    const float c = std::cos(radians), s = std::sin(radians), t = 1 - c;
    const auto [x, y, z] = axis;
    return {{{x * x * t + c, x * y * t - s * z, x * z * t + s * y},
             {x * y * t + s * z, y * y * t + c, y * z * t - s * x},
             {x * z * t - s * y, y * z * t + s * x, z * z * t + c}}};
}

} // namespace qvx_shapes
