// stb_image, with only the formats that the library reads.
#pragma once

#define STBI_ONLY_PNG
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#define STBI_ONLY_GIF
#define STBI_ONLY_HDR
#define STBI_NO_STDIO
#include <stb/stb_image.h>

#include "utils/memory.h"

#include <functional>

namespace zorvik {

/// Shows `visit` each frame of a GIF as RGBA pixels, until it answers false or no whole frame is left.
/// This stands in for stbi_load_gif_from_memory(), which reads outside its block when a frame asks for
/// the picture before it to be restored, and whose size overflows in a long animation.
void forEachGifFrame(Bytes file, const std::function<bool(Bytes)>& visit);

/// Inflates the zlib stream at the start of `input`, and sets `end` to where its compressed data ends, which is
/// where its checksum starts; the checksum is not read. The block is null if the data doesn't decode or fewer
/// than the checksum's four bytes follow it.
Block<uint8_t> inflateZlibData(Bytes input, size_t& end);

} // namespace zorvik
