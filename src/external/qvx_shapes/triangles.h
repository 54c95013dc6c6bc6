#pragma once

#include "external/qvx_shapes/mesh.h"

namespace qvx_shapes {

/// The area-weighted normal of each point.
std::vector<Vec3> smoothNormals(const Mesh& mesh);

/// The triangles of a mesh in which every three points make one.
std::vector<Triangle> separateTriangles(size_t count);

} // namespace qvx_shapes
