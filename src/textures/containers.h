// The file formats that hold pixels as the GPU takes them. A reader gives an all-zero image on failure,
// and takes `fileName` only for its warnings.
#pragma once

#include "textures/image.h"

namespace zorvik {

Image readAstc(Bytes file, const char* fileName);
Image readDds(Bytes file, const char* fileName);
Image readKtx(Bytes file, const char* fileName);

/// Writes every level of an image in a format that OpenGL names, and warns of any other. True once it is all written.
bool writeKtx(const Image& image, const char* fileName);

/// A copy of a file's pixels as an image of one level; all zero if they are too few for that size.
/// Pixels of format 0 have no known size, and are kept as they are.
inline Image imageFromStoredPixels(Bytes pixels, int width, int height, int format)
{
    const size_t needed = format == 0 ? 1 : GetPixelDataSize(width, height, format);
    if (width <= 0 || height <= 0 || needed == 0 || pixels.size() < needed) return {};
    return toImage(allocateCopy(pixels), width, height, format);
}

} // namespace zorvik
