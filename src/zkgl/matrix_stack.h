// The layer's matrices. The batch reads the pushed transform for every vertex, so it lives here rather than
// in the layer's state record, which only src/zkgl's own files may see.
#pragma once

#include <zorvik/zkmath.h>

#include <array>

namespace zorvik {

constexpr int kMatrixStackSize = 32;

enum class MatrixTarget { Modelview, Projection, Transform };

struct MatrixStack {
    int mode; ///< The last value given to zkMatrixMode().
    MatrixTarget current;
    Matrix modelview, projection; ///< Applied by the shader at a flush.
    Matrix transform;             ///< Applied to each vertex as it is added, while a modelview push is active.
    bool transformActive;
    std::array<Matrix, kMatrixStackSize> saved;
    int count;
};

inline constinit MatrixStack matrices{};

} // namespace zorvik
