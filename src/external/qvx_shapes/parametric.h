#pragma once

#include "external/qvx_shapes/mesh.h"

namespace qvx_shapes {

/// The fewest steps that go round something.
constexpr int kMinRound = 3;

/// Whether both counts are positive and a mesh can hold the points of such a grid.
bool gridFits(int slices, int stacks);

/// Appends the band of triangles between two rows of slices + 1 points, which follow each other from `first` on.
void joinRows(std::vector<Triangle>& triangles, size_t first, int slices);

/// Where step `index` of `count` lies in 0..1.
inline float fraction(int index, int count) { return static_cast<float>(index) / static_cast<float>(count); }

} // namespace qvx_shapes
