/// @file
/// Scalars, vectors, matrices and quaternions. Every function is pure and inline; the library exports them too.
///
/// Angles are radians unless a function says degrees. A division is guarded only where its function says so;
/// elsewhere a degenerate input gives infinities or NaN.
#ifndef ZKMATH_H
#define ZKMATH_H

#include "zorvik.h"

#include <math.h>

#ifndef ZKMATH_API
#define ZKMATH_API static inline
#endif

#define ZKMATH_DEG_TO_RAD 0.0174532924f
#define ZKMATH_RAD_TO_DEG 57.2957764f

#ifdef __cplusplus
#define ZKMATH_MAKE(type, ...) (type{__VA_ARGS__})
extern "C" {
#else
#define ZKMATH_MAKE(type, ...) ((type){__VA_ARGS__})
#endif

typedef struct FloatArray3 {
    float v[3];
} FloatArray3;

typedef struct FloatArray16 {
    float v[16];
} FloatArray16;

/// @name Scalars
/// @{

/// Limits a value to a range; `max` wins when the bounds cross.
ZKMATH_API float Clamp(float value, float min, float max)
{
    const float raised = min > value ? min : value;
    return max < raised ? max : raised;
}

/// Interpolates; `amount` may lie outside 0..1.
ZKMATH_API float Lerp(float start, float end, float amount) { return start + amount * (end - start); }

/// Where a value lies in a range, as 0 at its start and 1 at its end.
ZKMATH_API float Normalize(float value, float start, float end) { return (value - start) / (end - start); }

/// Carries a value from one range to another.
ZKMATH_API float Remap(float value, float inputStart, float inputEnd, float outputStart, float outputEnd)
{
    return Lerp(outputStart, outputEnd, Normalize(value, inputStart, inputEnd));
}

/// @}
/// @name Vector2
/// Arithmetic works component by component.
/// @{

ZKMATH_API Vector2 Vector2Zero(void) { return ZKMATH_MAKE(Vector2, 0, 0); }

ZKMATH_API Vector2 Vector2One(void) { return ZKMATH_MAKE(Vector2, 1, 1); }

ZKMATH_API Vector2 Vector2Add(Vector2 a, Vector2 b) { return ZKMATH_MAKE(Vector2, a.x + b.x, a.y + b.y); }

ZKMATH_API Vector2 Vector2AddValue(Vector2 v, float add) { return ZKMATH_MAKE(Vector2, v.x + add, v.y + add); }

ZKMATH_API Vector2 Vector2Subtract(Vector2 a, Vector2 b) { return ZKMATH_MAKE(Vector2, a.x - b.x, a.y - b.y); }

ZKMATH_API Vector2 Vector2SubtractValue(Vector2 v, float sub) { return ZKMATH_MAKE(Vector2, v.x - sub, v.y - sub); }

ZKMATH_API Vector2 Vector2Scale(Vector2 v, float scale) { return ZKMATH_MAKE(Vector2, v.x * scale, v.y * scale); }

ZKMATH_API Vector2 Vector2Multiply(Vector2 a, Vector2 b) { return ZKMATH_MAKE(Vector2, a.x * b.x, a.y * b.y); }

ZKMATH_API Vector2 Vector2Divide(Vector2 a, Vector2 b) { return ZKMATH_MAKE(Vector2, a.x / b.x, a.y / b.y); }

ZKMATH_API Vector2 Vector2Negate(Vector2 v) { return ZKMATH_MAKE(Vector2, -v.x, -v.y); }

ZKMATH_API float Vector2DotProduct(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }

ZKMATH_API float Vector2LengthSqr(Vector2 v) { return Vector2DotProduct(v, v); }

ZKMATH_API float Vector2Length(Vector2 v) { return sqrtf(Vector2LengthSqr(v)); }

ZKMATH_API float Vector2Distance(Vector2 a, Vector2 b) { return Vector2Length(Vector2Subtract(a, b)); }

/// The direction from `a` to `b`, in degrees from 0 to 360.
ZKMATH_API float Vector2Angle(Vector2 a, Vector2 b)
{
    const float degrees = atan2f(b.y - a.y, b.x - a.x) * ZKMATH_RAD_TO_DEG;
    return degrees < 0 ? degrees + 360 : degrees;
}

/// Scales to length 1; the zero vector gives NaN.
ZKMATH_API Vector2 Vector2Normalize(Vector2 v) { return Vector2Scale(v, 1 / Vector2Length(v)); }

ZKMATH_API Vector2 Vector2Lerp(Vector2 a, Vector2 b, float amount)
{
    return ZKMATH_MAKE(Vector2, Lerp(a.x, b.x, amount), Lerp(a.y, b.y, amount));
}

/// Turns by degrees, from +x towards +y.
ZKMATH_API Vector2 Vector2Rotate(Vector2 v, float degrees)
{
    const float c = cosf(degrees * ZKMATH_DEG_TO_RAD), s = sinf(degrees * ZKMATH_DEG_TO_RAD);
    return ZKMATH_MAKE(Vector2, v.x * c - v.y * s, v.x * s + v.y * c);
}

/// Steps exactly `maxDistance` towards the target, and so may pass it. A point on the target stays there.
ZKMATH_API Vector2 Vector2MoveTowards(Vector2 v, Vector2 target, float maxDistance)
{
    const Vector2 way = Vector2Subtract(target, v);
    const float distance = Vector2Length(way);
    if (distance == 0) return target;
    return ZKMATH_MAKE(Vector2, v.x + way.x / distance * maxDistance, v.y + way.y / distance * maxDistance);
}

/// @}
/// @name Vector3
/// Arithmetic works component by component.
/// @{

ZKMATH_API Vector3 Vector3Zero(void) { return ZKMATH_MAKE(Vector3, 0, 0, 0); }

ZKMATH_API Vector3 Vector3One(void) { return ZKMATH_MAKE(Vector3, 1, 1, 1); }

ZKMATH_API Vector3 Vector3Add(Vector3 a, Vector3 b) { return ZKMATH_MAKE(Vector3, a.x + b.x, a.y + b.y, a.z + b.z); }

ZKMATH_API Vector3 Vector3AddValue(Vector3 v, float add)
{
    return ZKMATH_MAKE(Vector3, v.x + add, v.y + add, v.z + add);
}

ZKMATH_API Vector3 Vector3Subtract(Vector3 a, Vector3 b)
{
    return ZKMATH_MAKE(Vector3, a.x - b.x, a.y - b.y, a.z - b.z);
}

ZKMATH_API Vector3 Vector3SubtractValue(Vector3 v, float sub)
{
    return ZKMATH_MAKE(Vector3, v.x - sub, v.y - sub, v.z - sub);
}

ZKMATH_API Vector3 Vector3Scale(Vector3 v, float scale)
{
    return ZKMATH_MAKE(Vector3, v.x * scale, v.y * scale, v.z * scale);
}

ZKMATH_API Vector3 Vector3Multiply(Vector3 a, Vector3 b)
{
    return ZKMATH_MAKE(Vector3, a.x * b.x, a.y * b.y, a.z * b.z);
}

ZKMATH_API Vector3 Vector3Divide(Vector3 a, Vector3 b) { return ZKMATH_MAKE(Vector3, a.x / b.x, a.y / b.y, a.z / b.z); }

ZKMATH_API Vector3 Vector3Negate(Vector3 v) { return ZKMATH_MAKE(Vector3, -v.x, -v.y, -v.z); }

// fminf() and fmaxf() leave the sign of two equal zeros to the C library, and the libraries of the two word
// sizes choose differently; here -0 counts as below +0. A NaN gives way to the other operand.
#define ZKMATH_MIN(a, b) ((a) != (a) ? (b) : ((b) != (b) || (a) < (b)) ? (a) : ((a) == (b) && signbit(a)) ? (a) : (b))
#define ZKMATH_MAX(a, b) ((a) != (a) ? (b) : ((b) != (b) || (a) > (b)) ? (a) : ((a) == (b) && signbit(b)) ? (a) : (b))

/// Per component the smaller; a NaN gives way to the other operand, and -0 counts as below +0.
ZKMATH_API Vector3 Vector3Min(Vector3 a, Vector3 b)
{
    return ZKMATH_MAKE(Vector3, ZKMATH_MIN(a.x, b.x), ZKMATH_MIN(a.y, b.y), ZKMATH_MIN(a.z, b.z));
}

/// Per component the larger; a NaN gives way to the other operand, and +0 counts as above -0.
ZKMATH_API Vector3 Vector3Max(Vector3 a, Vector3 b)
{
    return ZKMATH_MAKE(Vector3, ZKMATH_MAX(a.x, b.x), ZKMATH_MAX(a.y, b.y), ZKMATH_MAX(a.z, b.z));
}

ZKMATH_API float Vector3DotProduct(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

ZKMATH_API Vector3 Vector3CrossProduct(Vector3 a, Vector3 b)
{
    return ZKMATH_MAKE(Vector3, a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

ZKMATH_API float Vector3LengthSqr(Vector3 v) { return Vector3DotProduct(v, v); }

ZKMATH_API float Vector3Length(Vector3 v) { return sqrtf(Vector3LengthSqr(v)); }

ZKMATH_API float Vector3Distance(Vector3 a, Vector3 b) { return Vector3Length(Vector3Subtract(a, b)); }

/// Scales to length 1; the zero vector stays as it is.
ZKMATH_API Vector3 Vector3Normalize(Vector3 v)
{
    const float length = Vector3Length(v);
    return length == 0 ? v : Vector3Scale(v, 1 / length);
}

/// The cross product of `v` with the axis along which it is shortest.
ZKMATH_API Vector3 Vector3Perpendicular(Vector3 v)
{
    // The smaller of x and y, x winning a tie, then z only if it is smaller still. A comparison with NaN is false,
    // so this order also decides the axis of a vector with a NaN in it.
    const float x = fabsf(v.x), y = fabsf(v.y), z = fabsf(v.z);
    const float least = x <= y ? x : y;
    if (z < least) return Vector3CrossProduct(v, ZKMATH_MAKE(Vector3, 0, 0, 1));
    return Vector3CrossProduct(v, x <= y ? ZKMATH_MAKE(Vector3, 1, 0, 0) : ZKMATH_MAKE(Vector3, 0, 1, 0));
}

/// Normalises `a`, and makes `b` a unit vector at right angles to it; zero if the two are parallel.
ZKMATH_API void Vector3OrthoNormalize(Vector3* a, Vector3* b)
{
    *a = Vector3Normalize(*a);
    *b = Vector3CrossProduct(Vector3Normalize(Vector3CrossProduct(*a, *b)), *a);
}

ZKMATH_API Vector3 Vector3Lerp(Vector3 a, Vector3 b, float amount)
{
    return ZKMATH_MAKE(Vector3, Lerp(a.x, b.x, amount), Lerp(a.y, b.y, amount), Lerp(a.z, b.z, amount));
}

/// Mirrors in the plane of a unit normal.
ZKMATH_API Vector3 Vector3Reflect(Vector3 v, Vector3 normal)
{
    return Vector3Subtract(v, Vector3Scale(normal, 2 * Vector3DotProduct(v, normal)));
}

/// Transforms a point. The bottom row is not used, so there is no perspective division.
ZKMATH_API Vector3 Vector3Transform(Vector3 v, Matrix mat)
{
    Vector3 result;
    result.x = mat.m0 * v.x + mat.m4 * v.y + mat.m8 * v.z + mat.m12;
    result.y = mat.m1 * v.x + mat.m5 * v.y + mat.m9 * v.z + mat.m13;
    result.z = mat.m2 * v.x + mat.m6 * v.y + mat.m10 * v.z + mat.m14;
    return result;
}

/// Rotates by a unit quaternion; any other also scales by its length squared.
ZKMATH_API Vector3 Vector3RotateByQuaternion(Vector3 v, Quaternion q)
{
    const float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z, ww = q.w * q.w;
    const float xy = 2 * q.x * q.y, xz = 2 * q.x * q.z, yz = 2 * q.y * q.z;
    const float wx = 2 * q.w * q.x, wy = 2 * q.w * q.y, wz = 2 * q.w * q.z;
    Vector3 result;
    result.x = v.x * (xx + ww - yy - zz) + v.y * (xy - wz) + v.z * (xz + wy);
    result.y = v.x * (wz + xy) + v.y * (ww - xx + yy - zz) + v.z * (yz - wx);
    result.z = v.x * (xz - wy) + v.y * (wx + yz) + v.z * (ww - xx - yy + zz);
    return result;
}

/// The weights of the corners `a`, `b` and `c` that give the point `p`.
ZKMATH_API Vector3 Vector3Barycenter(Vector3 p, Vector3 a, Vector3 b, Vector3 c)
{
    const Vector3 ab = Vector3Subtract(b, a), ac = Vector3Subtract(c, a), ap = Vector3Subtract(p, a);
    const float d00 = Vector3DotProduct(ab, ab), d01 = Vector3DotProduct(ab, ac), d11 = Vector3DotProduct(ac, ac);
    const float d20 = Vector3DotProduct(ap, ab), d21 = Vector3DotProduct(ap, ac);
    const float denominator = d00 * d11 - d01 * d01;
    const float v = (d11 * d20 - d01 * d21) / denominator, w = (d00 * d21 - d01 * d20) / denominator;
    return ZKMATH_MAKE(Vector3, 1 - (v + w), v, w);
}

ZKMATH_API FloatArray3 Vector3ToFloatV(Vector3 v) { return ZKMATH_MAKE(FloatArray3, {v.x, v.y, v.z}); }

/// @}
/// @name Matrix
/// @{

ZKMATH_API Matrix MatrixScale(float x, float y, float z)
{
    return ZKMATH_MAKE(Matrix, x, 0, 0, 0, 0, y, 0, 0, 0, 0, z, 0, 0, 0, 0, 1);
}

ZKMATH_API Matrix MatrixIdentity(void) { return MatrixScale(1, 1, 1); }

ZKMATH_API Matrix MatrixTranslate(float x, float y, float z)
{
    return ZKMATH_MAKE(Matrix, 1, 0, 0, x, 0, 1, 0, y, 0, 0, 1, z, 0, 0, 0, 1);
}

ZKMATH_API float MatrixTrace(Matrix mat) { return mat.m0 + mat.m5 + mat.m10 + mat.m15; }

/// The elements m0 to m15, the order that OpenGL takes.
ZKMATH_API FloatArray16 MatrixToFloatV(Matrix mat)
{
    return ZKMATH_MAKE(FloatArray16, {mat.m0, mat.m1, mat.m2, mat.m3, mat.m4, mat.m5, mat.m6, mat.m7, mat.m8, mat.m9,
                                      mat.m10, mat.m11, mat.m12, mat.m13, mat.m14, mat.m15});
}

// clang-format off

ZKMATH_API Matrix MatrixTranspose(Matrix mat)
{
    return ZKMATH_MAKE(Matrix, mat.m0,  mat.m1,  mat.m2,  mat.m3,
                               mat.m4,  mat.m5,  mat.m6,  mat.m7,
                               mat.m8,  mat.m9,  mat.m10, mat.m11,
                               mat.m12, mat.m13, mat.m14, mat.m15);
}

ZKMATH_API Matrix MatrixAdd(Matrix a, Matrix b)
{
    return ZKMATH_MAKE(Matrix, a.m0 + b.m0, a.m4 + b.m4, a.m8  + b.m8,  a.m12 + b.m12,
                               a.m1 + b.m1, a.m5 + b.m5, a.m9  + b.m9,  a.m13 + b.m13,
                               a.m2 + b.m2, a.m6 + b.m6, a.m10 + b.m10, a.m14 + b.m14,
                               a.m3 + b.m3, a.m7 + b.m7, a.m11 + b.m11, a.m15 + b.m15);
}

ZKMATH_API Matrix MatrixSubtract(Matrix a, Matrix b)
{
    return ZKMATH_MAKE(Matrix, a.m0 - b.m0, a.m4 - b.m4, a.m8  - b.m8,  a.m12 - b.m12,
                               a.m1 - b.m1, a.m5 - b.m5, a.m9  - b.m9,  a.m13 - b.m13,
                               a.m2 - b.m2, a.m6 - b.m6, a.m10 - b.m10, a.m14 - b.m14,
                               a.m3 - b.m3, a.m7 - b.m7, a.m11 - b.m11, a.m15 - b.m15);
}

/// The transform that applies `a` first and `b` after it: the product b·a.
ZKMATH_API Matrix MatrixMultiply(Matrix a, Matrix b)
{
    return ZKMATH_MAKE(Matrix, a.m0  * b.m0 + a.m1  * b.m4 + a.m2  * b.m8  + a.m3  * b.m12,
                               a.m4  * b.m0 + a.m5  * b.m4 + a.m6  * b.m8  + a.m7  * b.m12,
                               a.m8  * b.m0 + a.m9  * b.m4 + a.m10 * b.m8  + a.m11 * b.m12,
                               a.m12 * b.m0 + a.m13 * b.m4 + a.m14 * b.m8  + a.m15 * b.m12,

                               a.m0  * b.m1 + a.m1  * b.m5 + a.m2  * b.m9  + a.m3  * b.m13,
                               a.m4  * b.m1 + a.m5  * b.m5 + a.m6  * b.m9  + a.m7  * b.m13,
                               a.m8  * b.m1 + a.m9  * b.m5 + a.m10 * b.m9  + a.m11 * b.m13,
                               a.m12 * b.m1 + a.m13 * b.m5 + a.m14 * b.m9  + a.m15 * b.m13,

                               a.m0  * b.m2 + a.m1  * b.m6 + a.m2  * b.m10 + a.m3  * b.m14,
                               a.m4  * b.m2 + a.m5  * b.m6 + a.m6  * b.m10 + a.m7  * b.m14,
                               a.m8  * b.m2 + a.m9  * b.m6 + a.m10 * b.m10 + a.m11 * b.m14,
                               a.m12 * b.m2 + a.m13 * b.m6 + a.m14 * b.m10 + a.m15 * b.m14,

                               a.m0  * b.m3 + a.m1  * b.m7 + a.m2  * b.m11 + a.m3  * b.m15,
                               a.m4  * b.m3 + a.m5  * b.m7 + a.m6  * b.m11 + a.m7  * b.m15,
                               a.m8  * b.m3 + a.m9  * b.m7 + a.m10 * b.m11 + a.m11 * b.m15,
                               a.m12 * b.m3 + a.m13 * b.m7 + a.m14 * b.m11 + a.m15 * b.m15);
}

// Declares the 2x2 minors of the first two columns (l) and of the last two (r) of m, named for the rows they take.
// The determinant and the inverse are both made of them.
#define ZKMATH_MINORS(m)                                                                                 \
    const float l01 = m.m0 * m.m5 - m.m1 * m.m4, l02 = m.m0 * m.m6 - m.m2 * m.m4,                       \
                l03 = m.m0 * m.m7 - m.m3 * m.m4, l12 = m.m1 * m.m6 - m.m2 * m.m5,                       \
                l13 = m.m1 * m.m7 - m.m3 * m.m5, l23 = m.m2 * m.m7 - m.m3 * m.m6;                       \
    const float r01 = m.m8 * m.m13 - m.m9 * m.m12, r02 = m.m8 * m.m14 - m.m10 * m.m12,                  \
                r03 = m.m8 * m.m15 - m.m11 * m.m12, r12 = m.m9 * m.m14 - m.m10 * m.m13,                 \
                r13 = m.m9 * m.m15 - m.m11 * m.m13, r23 = m.m10 * m.m15 - m.m11 * m.m14
#define ZKMATH_DETERMINANT (l01 * r23 - l02 * r13 + l03 * r12 + l12 * r03 - l13 * r02 + l23 * r01)

ZKMATH_API float MatrixDeterminant(Matrix mat)
{
    ZKMATH_MINORS(mat);
    return ZKMATH_DETERMINANT;
}

/// The inverse; a singular matrix gives infinities or NaN.
ZKMATH_API Matrix MatrixInvert(Matrix mat)
{
    ZKMATH_MINORS(mat);
    const float scale = 1 / ZKMATH_DETERMINANT;
    return ZKMATH_MAKE(Matrix, ( mat.m5  * r23 - mat.m6  * r13 + mat.m7  * r12) * scale,
                               (-mat.m4  * r23 + mat.m6  * r03 - mat.m7  * r02) * scale,
                               ( mat.m4  * r13 - mat.m5  * r03 + mat.m7  * r01) * scale,
                               (-mat.m4  * r12 + mat.m5  * r02 - mat.m6  * r01) * scale,

                               (-mat.m1  * r23 + mat.m2  * r13 - mat.m3  * r12) * scale,
                               ( mat.m0  * r23 - mat.m2  * r03 + mat.m3  * r02) * scale,
                               (-mat.m0  * r13 + mat.m1  * r03 - mat.m3  * r01) * scale,
                               ( mat.m0  * r12 - mat.m1  * r02 + mat.m2  * r01) * scale,

                               ( mat.m13 * l23 - mat.m14 * l13 + mat.m15 * l12) * scale,
                               (-mat.m12 * l23 + mat.m14 * l03 - mat.m15 * l02) * scale,
                               ( mat.m12 * l13 - mat.m13 * l03 + mat.m15 * l01) * scale,
                               (-mat.m12 * l12 + mat.m13 * l02 - mat.m14 * l01) * scale,

                               (-mat.m9  * l23 + mat.m10 * l13 - mat.m11 * l12) * scale,
                               ( mat.m8  * l23 - mat.m10 * l03 + mat.m11 * l02) * scale,
                               (-mat.m8  * l13 + mat.m9  * l03 - mat.m11 * l01) * scale,
                               ( mat.m8  * l12 - mat.m9  * l02 + mat.m10 * l01) * scale);
}

/// Divides every element by the determinant.
ZKMATH_API Matrix MatrixNormalize(Matrix mat)
{
    const float d = MatrixDeterminant(mat);
    return ZKMATH_MAKE(Matrix, mat.m0 / d, mat.m4 / d, mat.m8  / d, mat.m12 / d,
                               mat.m1 / d, mat.m5 / d, mat.m9  / d, mat.m13 / d,
                               mat.m2 / d, mat.m6 / d, mat.m10 / d, mat.m14 / d,
                               mat.m3 / d, mat.m7 / d, mat.m11 / d, mat.m15 / d);
}

/// Turns counter-clockwise, as seen down the axis towards the origin.
ZKMATH_API Matrix MatrixRotate(Vector3 axis, float angle)
{
    const Vector3 unit = Vector3Normalize(axis);
    const float x = unit.x, y = unit.y, z = unit.z, s = sinf(angle), c = cosf(angle), t = 1 - c;
    return ZKMATH_MAKE(Matrix, x * x * t + c,     x * y * t - z * s, x * z * t + y * s, 0,
                               x * y * t + z * s, y * y * t + c,     y * z * t - x * s, 0,
                               x * z * t - y * s, y * z * t + x * s, z * z * t + c,     0,
                               0,                 0,                 0,                 1);
}

/// Turns clockwise about x: the opposite way from MatrixRotate().
ZKMATH_API Matrix MatrixRotateX(float angle)
{
    const float s = sinf(angle), c = cosf(angle);
    return ZKMATH_MAKE(Matrix, 1,  0, 0, 0,
                               0,  c, s, 0,
                               0, -s, c, 0,
                               0,  0, 0, 1);
}

/// Turns clockwise about y: the opposite way from MatrixRotate().
ZKMATH_API Matrix MatrixRotateY(float angle)
{
    const float s = sinf(angle), c = cosf(angle);
    return ZKMATH_MAKE(Matrix, c, 0, -s, 0,
                               0, 1,  0, 0,
                               s, 0,  c, 0,
                               0, 0,  0, 1);
}

/// Turns clockwise about z: the opposite way from MatrixRotate().
ZKMATH_API Matrix MatrixRotateZ(float angle)
{
    const float s = sinf(angle), c = cosf(angle);
    return ZKMATH_MAKE(Matrix,  c, s, 0, 0,
                               -s, c, 0, 0,
                                0, 0, 1, 0,
                                0, 0, 0, 1);
}

/// Applies MatrixRotateX(), then MatrixRotateY(), then MatrixRotateZ().
ZKMATH_API Matrix MatrixRotateXYZ(Vector3 angles)
{
    const float cx = cosf(-angles.x), cy = cosf(-angles.y), cz = cosf(-angles.z);
    const float sx = sinf(-angles.x), sy = sinf(-angles.y), sz = sinf(-angles.z);
    return ZKMATH_MAKE(Matrix, cz * cy, cz * sy * sx - sz * cx, cz * sy * cx + sz * sx, 0,
                               sz * cy, sz * sy * sx + cz * cx, sz * sy * cx - cz * sx, 0,
                               -sy,     cy * sx,                cy * cx,                0,
                               0,       0,                      0,                      1);
}

/// A perspective projection; the four sides are given on the near plane.
ZKMATH_API Matrix MatrixFrustum(double left, double right, double bottom, double top, double zNear, double zFar)
{
    const float width = (float)(right - left), height = (float)(top - bottom), depth = (float)(zFar - zNear);
    const float l = (float)left, r = (float)right, b = (float)bottom, t = (float)top, n = (float)zNear, f = (float)zFar;
    return ZKMATH_MAKE(Matrix, 2 * n / width, 0,              (r + l) / width,  0,
                               0,             2 * n / height, (t + b) / height, 0,
                               0,             0,              -(n + f) / depth, -(n * f * 2) / depth,
                               0,             0,              -1,               0);
}

/// An orthographic projection of a box.
ZKMATH_API Matrix MatrixOrtho(double left, double right, double bottom, double top, double zNear, double zFar)
{
    const float width = (float)(right - left), height = (float)(top - bottom), depth = (float)(zFar - zNear);
    return ZKMATH_MAKE(Matrix, 2 / width, 0,          0,          -((float)left + (float)right) / width,
                               0,         2 / height, 0,          -((float)top + (float)bottom) / height,
                               0,         0,          -2 / depth, -((float)zFar + (float)zNear) / depth,
                               0,         0,          0,          1);
}

/// A perspective projection with a vertical field of view.
ZKMATH_API Matrix MatrixPerspective(double fovy, double aspect, double zNear, double zFar)
{
    const double top = zNear * tan(fovy * 0.5), right = top * aspect;
    return MatrixFrustum(-right, right, -top, top, zNear, zFar);
}

/// The view matrix of an eye that looks at a target.
ZKMATH_API Matrix MatrixLookAt(Vector3 eye, Vector3 target, Vector3 up)
{
    const Vector3 z = Vector3Normalize(Vector3Subtract(eye, target));
    const Vector3 x = Vector3Normalize(Vector3CrossProduct(up, z));
    const Vector3 y = Vector3Normalize(Vector3CrossProduct(z, x));
    return MatrixInvert(ZKMATH_MAKE(Matrix, x.x, y.x, z.x, eye.x,
                                            x.y, y.y, z.y, eye.y,
                                            x.z, y.z, z.z, eye.z,
                                            0,   0,   0,   1));
}

// clang-format on

/// @}
/// @name Quaternion
/// Arithmetic works component by component, except QuaternionMultiply().
/// @{

ZKMATH_API Quaternion QuaternionIdentity(void) { return ZKMATH_MAKE(Quaternion, 0, 0, 0, 1); }

ZKMATH_API Quaternion QuaternionAdd(Quaternion a, Quaternion b)
{
    return ZKMATH_MAKE(Quaternion, a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w);
}

ZKMATH_API Quaternion QuaternionAddValue(Quaternion q, float add)
{
    return ZKMATH_MAKE(Quaternion, q.x + add, q.y + add, q.z + add, q.w + add);
}

ZKMATH_API Quaternion QuaternionSubtract(Quaternion a, Quaternion b)
{
    return ZKMATH_MAKE(Quaternion, a.x - b.x, a.y - b.y, a.z - b.z, a.w - b.w);
}

ZKMATH_API Quaternion QuaternionSubtractValue(Quaternion q, float sub)
{
    return ZKMATH_MAKE(Quaternion, q.x - sub, q.y - sub, q.z - sub, q.w - sub);
}

ZKMATH_API Quaternion QuaternionScale(Quaternion q, float scale)
{
    return ZKMATH_MAKE(Quaternion, q.x * scale, q.y * scale, q.z * scale, q.w * scale);
}

ZKMATH_API Quaternion QuaternionDivide(Quaternion a, Quaternion b)
{
    return ZKMATH_MAKE(Quaternion, a.x / b.x, a.y / b.y, a.z / b.z, a.w / b.w);
}

ZKMATH_API float QuaternionLength(Quaternion q) { return sqrtf(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w); }

/// Scales to length 1; the zero quaternion stays as it is.
ZKMATH_API Quaternion QuaternionNormalize(Quaternion q)
{
    const float length = QuaternionLength(q);
    return length == 0 ? q : QuaternionScale(q, 1 / length);
}

/// The inverse; the zero quaternion stays as it is.
ZKMATH_API Quaternion QuaternionInvert(Quaternion q)
{
    const float length = QuaternionLength(q), norm = length * length;
    return norm == 0 ? q : QuaternionScale(ZKMATH_MAKE(Quaternion, -q.x, -q.y, -q.z, q.w), 1 / norm);
}

/// The Hamilton product a·b: the rotation by `b`, then by `a`.
ZKMATH_API Quaternion QuaternionMultiply(Quaternion a, Quaternion b)
{
    Quaternion result;
    result.x = a.x * b.w + a.w * b.x + a.y * b.z - a.z * b.y;
    result.y = a.y * b.w + a.w * b.y + a.z * b.x - a.x * b.z;
    result.z = a.z * b.w + a.w * b.z + a.x * b.y - a.y * b.x;
    result.w = a.w * b.w - a.x * b.x - a.y * b.y - a.z * b.z;
    return result;
}

ZKMATH_API Quaternion QuaternionLerp(Quaternion a, Quaternion b, float amount)
{
    return QuaternionAdd(a, QuaternionScale(QuaternionSubtract(b, a), amount));
}

/// Interpolates and normalises.
ZKMATH_API Quaternion QuaternionNlerp(Quaternion a, Quaternion b, float amount)
{
    return QuaternionNormalize(QuaternionLerp(a, b, amount));
}

/// Interpolates at an even speed. With a negative dot product it takes the longer arc; negate `b` for the shorter.
ZKMATH_API Quaternion QuaternionSlerp(Quaternion a, Quaternion b, float amount)
{
    const float cosine = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
    if (fabsf(cosine) >= 1) return a;
    if (cosine > 0.95f) return QuaternionNlerp(a, b, amount);

    const float angle = acosf(cosine), sine = sqrtf(1 - cosine * cosine);
    if (sine < 0.001f) return QuaternionScale(QuaternionAdd(a, b), 0.5f);
    return QuaternionAdd(QuaternionScale(a, sinf((1 - amount) * angle) / sine),
                         QuaternionScale(b, sinf(amount * angle) / sine));
}

/// The rotation that takes one unit vector to another; zero if they are opposite.
ZKMATH_API Quaternion QuaternionFromVector3ToVector3(Vector3 from, Vector3 to)
{
    const Vector3 axis = Vector3CrossProduct(from, to);
    return QuaternionNormalize(ZKMATH_MAKE(Quaternion, axis.x, axis.y, axis.z, 1 + Vector3DotProduct(from, to)));
}

/// The rotation of a rotation matrix, in the sense of MatrixRotate().
ZKMATH_API Quaternion QuaternionFromMatrix(Matrix mat)
{
    // The largest component comes from a square root and the others from dividing by it, which keeps precision.
    const float trace = mat.m0 + mat.m5 + mat.m10;
    if (trace > 0) {
        const float s = 2 * sqrtf(trace + 1), r = 1 / s;
        return ZKMATH_MAKE(Quaternion, (mat.m6 - mat.m9) * r, (mat.m8 - mat.m2) * r, (mat.m1 - mat.m4) * r, s / 4);
    }
    if (mat.m0 > mat.m5 && mat.m0 > mat.m10) {
        const float s = 2 * sqrtf(1 + mat.m0 - mat.m5 - mat.m10), r = 1 / s;
        return ZKMATH_MAKE(Quaternion, s / 4, (mat.m4 + mat.m1) * r, (mat.m2 + mat.m8) * r, (mat.m6 - mat.m9) * r);
    }
    if (mat.m5 > mat.m10) {
        const float s = 2 * sqrtf(1 + mat.m5 - mat.m0 - mat.m10), r = 1 / s;
        return ZKMATH_MAKE(Quaternion, (mat.m4 + mat.m1) * r, s / 4, (mat.m9 + mat.m6) * r, (mat.m8 - mat.m2) * r);
    }
    const float s = 2 * sqrtf(1 + mat.m10 - mat.m0 - mat.m5), r = 1 / s;
    return ZKMATH_MAKE(Quaternion, (mat.m2 + mat.m8) * r, (mat.m9 + mat.m6) * r, s / 4, (mat.m1 - mat.m4) * r);
}

/// The matrix that turns the opposite way from Vector3RotateByQuaternion(); transpose it for the same way.
ZKMATH_API Matrix QuaternionToMatrix(Quaternion q)
{
    const float length = QuaternionLength(q), n = length * length, x = q.x, y = q.y, z = q.z, w = q.w;
    // clang-format off
    return ZKMATH_MAKE(Matrix, 1 - 2 * (y * y + z * z) / n, 2 * (x * y + z * w) / n,     2 * (x * z - y * w) / n,     0,
                               2 * (x * y - z * w) / n,     1 - 2 * (x * x + z * z) / n, 2 * (y * z + x * w) / n,     0,
                               2 * (x * z + y * w) / n,     2 * (y * z - x * w) / n,     1 - 2 * (x * x + y * y) / n, 0,
                               0,                           0,                           0,                           1);
    // clang-format on
}

/// The rotation about an axis of any length; a zero axis gives no rotation.
ZKMATH_API Quaternion QuaternionFromAxisAngle(Vector3 axis, float angle)
{
    const float half = Vector3Length(axis) == 0 ? angle : angle * 0.5f;
    const Vector3 v = Vector3Scale(Vector3Normalize(axis), sinf(half));
    return QuaternionNormalize(ZKMATH_MAKE(Quaternion, v.x, v.y, v.z, cosf(half)));
}

/// The axis and angle of a unit quaternion; no rotation gives the x axis.
ZKMATH_API void QuaternionToAxisAngle(Quaternion q, Vector3* outAxis, float* outAngle)
{
    if (fabsf(q.w) > 1) q = QuaternionNormalize(q);
    const float sine = sqrtf(1 - q.w * q.w);
    *outAxis =
        sine > 0.0001f ? ZKMATH_MAKE(Vector3, q.x / sine, q.y / sine, q.z / sine) : ZKMATH_MAKE(Vector3, 1, 0, 0);
    *outAngle = 2 * acosf(q.w);
}

/// The rotation about x by `pitch`, then about y by `yaw`, then about z by `roll`.
ZKMATH_API Quaternion QuaternionFromEuler(float pitch, float yaw, float roll)
{
    const float cx = cosf(pitch * 0.5f), cy = cosf(yaw * 0.5f), cz = cosf(roll * 0.5f);
    const float sx = sinf(pitch * 0.5f), sy = sinf(yaw * 0.5f), sz = sinf(roll * 0.5f);
    Quaternion result;
    result.x = sx * cy * cz - cx * sy * sz;
    result.y = cx * sy * cz + sx * cy * sz;
    result.z = cx * cy * sz - sx * sy * cz;
    result.w = cx * cy * cz + sx * sy * sz;
    return result;
}

/// The pitch, yaw and roll of a unit quaternion, in degrees.
ZKMATH_API Vector3 QuaternionToEuler(Quaternion q)
{
    Vector3 radians;
    radians.x = atan2f(2 * (q.x * q.w + q.y * q.z), 1 - 2 * (q.x * q.x + q.y * q.y));
    radians.y = asinf(Clamp(2 * (q.y * q.w - q.x * q.z), -1, 1));
    radians.z = atan2f(2 * (q.z * q.w + q.x * q.y), 1 - 2 * (q.z * q.z + q.y * q.y));
    return Vector3Scale(radians, ZKMATH_RAD_TO_DEG);
}

/// Transforms a vector of four components.
ZKMATH_API Quaternion QuaternionTransform(Quaternion q, Matrix mat)
{
    Quaternion result;
    result.x = mat.m0 * q.x + mat.m4 * q.y + mat.m8 * q.z + mat.m12 * q.w;
    result.y = mat.m1 * q.x + mat.m5 * q.y + mat.m9 * q.z + mat.m13 * q.w;
    result.z = mat.m2 * q.x + mat.m6 * q.y + mat.m10 * q.z + mat.m14 * q.w;
    result.w = mat.m3 * q.x + mat.m7 * q.y + mat.m11 * q.z + mat.m15 * q.w;
    return result;
}

/// @}

#ifdef __cplusplus
}
#endif

// The header's own helpers are no part of the interface.
#undef ZKMATH_MAKE
#undef ZKMATH_MIN
#undef ZKMATH_MAX
#undef ZKMATH_MINORS
#undef ZKMATH_DETERMINANT

#endif
