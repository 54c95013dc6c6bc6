#pragma once

#include "external/qvx_shapes/mesh.h"

namespace qvx_shapes {

/// The tolerance with which the generators close their seams.
constexpr float kSeamEpsilon = 0.01f;

struct Welded {
    OwnedMesh mesh;                ///< Each point has the normal and texture coordinates of the one that survived.
    std::vector<uint16_t> mapping; ///< The new index of each old point.
};

/// The mesh has at most kMaxPoints points.
Welded weld_points(const Mesh& mesh, float epsilon);

/// Gives a mesh normals that are smooth across its seams and poles, whose points stay apart.
void compute_welded_normals(Mesh& mesh);

} // namespace qvx_shapes
