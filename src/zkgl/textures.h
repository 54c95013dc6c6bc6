#pragma once

#include "zkgl/entry_points.h"

namespace zorvik {

/// Gives the texture that is bound to `target` linear filters, and clamps it on every axis.
void sampleSmoothlyToEdge(GLenum target);

} // namespace zorvik
