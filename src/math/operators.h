// Arithmetic operators over zkmath.h's vector functions, so that a formula reads as one.
#pragma once

#include <zorvik/zkmath.h>

static inline Vector2 operator+(Vector2 a, Vector2 b) { return Vector2Add(a, b); }

static inline Vector2 operator-(Vector2 a, Vector2 b) { return Vector2Subtract(a, b); }

static inline Vector2 operator*(Vector2 v, float scale) { return Vector2Scale(v, scale); }

static inline Vector3 operator+(Vector3 a, Vector3 b) { return Vector3Add(a, b); }

static inline Vector3 operator-(Vector3 a, Vector3 b) { return Vector3Subtract(a, b); }

static inline Vector3 operator*(Vector3 v, float scale) { return Vector3Scale(v, scale); }
