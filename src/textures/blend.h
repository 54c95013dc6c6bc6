#pragma once

#include <zorvik/zorvik.h>

#include <cstddef>

namespace zorvik {

/// ColorAlphaBlend() of each source colour over its destination. The two runs must not overlap.
void blendColors(Color* destination, const Color* source, size_t count, Color tint);

} // namespace zorvik
