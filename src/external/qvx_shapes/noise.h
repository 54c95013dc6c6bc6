// Seeded simplex noise in two dimensions.
#pragma once

#include <array>
#include <cstdint>

namespace qvx_shapes {

using Permutation = std::array<uint8_t, 256>;

/// Shuffles the table that picks each lattice vertex's gradient.
Permutation simplex_noise(int64_t seed);

/// Smooth, and roughly in -1..1. The coordinates must be well within the range of an int.
double simplex_noise2(const Permutation& permutation, double x, double y);

} // namespace qvx_shapes
