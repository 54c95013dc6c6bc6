// What a PixelFormat says about the size of a block of pixels.
#pragma once

#include <zorvik/zorvik.h>

#include <algorithm>

namespace zorvik {

/// Every code above the plain formats counts, known or not: its pixels can't be addressed.
constexpr bool isCompressed(int format) { return format >= PIXFMT_DXT1_RGB; }

/// The width or height of the mipmap level that follows one of `size`.
constexpr int nextLevelSize(int size) { return std::max(size / 2, 1); }

} // namespace zorvik
