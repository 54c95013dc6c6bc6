// The built-in surfaces, as functions of (u, v) in the unit square.
#pragma once

#include "external/qvx_shapes/vector.h"

namespace qvx_shapes {

Vec3 plane(Vec2 at);
Vec3 cylinder(Vec2 at);
Vec3 sphere(Vec2 at);
Vec3 hemisphere(Vec2 at);
Vec3 torus(Vec2 at, float radius);
Vec3 trefoil(Vec2 at, float radius);
Vec3 klein(Vec2 at);

} // namespace qvx_shapes
