// What a PixelFormat says about the size of a block of pixels.
#pragma once

#include <zorvik/zorvik.h>

#include <algorithm>
#include <bit>

namespace zorvik {

/// Every code above the plain formats counts, known or not: its pixels can't be addressed.
constexpr bool isCompressed(int format) { return format >= PIXFMT_DXT1_RGB; }

constexpr bool isFloat(int format) { return format >= PIXFMT_R32F && format <= PIXFMT_R32G32B32A32F; }

/// The number of channels of a format that has one byte for each; 0 for any other.
constexpr int byteChannels(int format)
{
    switch (format) {
    case PIXFMT_GRAY8: return 1;
    case PIXFMT_GRAY8_ALPHA8: return 2;
    case PIXFMT_R8G8B8: return 3;
    case PIXFMT_R8G8B8A8: return 4;
    default: return 0;
    }
}

/// The width or height of the mipmap level that follows one of `size`.
constexpr int nextLevelSize(int size) { return std::max(size / 2, 1); }

/// The number of mipmap levels from a base level down to 1x1.
constexpr int fullLevelCount(int width, int height)
{
    return static_cast<int>(std::bit_width(static_cast<unsigned>(std::max(width, height))));
}

/// The bytes of an image's first `levels` levels; 0 if they come to 2 GiB or more.
int chainSize(const Image& image, int levels);

} // namespace zorvik
