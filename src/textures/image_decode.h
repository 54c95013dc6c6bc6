// Decodes the compressed file formats from memory. A failure is an all-zero image; only a GIF refused by one of its
// limits is logged, with the limit.
#pragma once

#include "utils/memory.h"

#include <zorvik/zorvik.h>

namespace zorvik {

/// A PNG, BMP, TGA, GIF or HDR file, known by its contents, with 8 bits for each channel that it has.
Image decodeImage(Bytes file);

/// As decodeImage(), but always in PIXFMT_R8G8B8A8.
Image decodeImageAsRgba(Bytes file);

/// As decodeImage(), with a float for each channel. No format has two of them: such an image has format 0.
Image decodeFloatImage(Bytes file);

/// All frames of a GIF in one block of PIXFMT_R8G8B8A8. `frames` is set only on success.
Image decodeAnimation(Bytes file, int& frames);

} // namespace zorvik
