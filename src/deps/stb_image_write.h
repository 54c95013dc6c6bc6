// stb_image_write, writing to memory only.
#pragma once

#define STBI_WRITE_NO_STDIO
#include <stb/stb_image_write.h>

// Defined with external linkage, but left out of the header's declarations.
// NOLINTNEXTLINE(readability-redundant-declaration)
extern "C" unsigned char* stbi_zlib_compress(unsigned char* data, int length, int* resultLength, int quality);

namespace zorvik {

/// Beyond this many bytes of input, the capacity of the deflater's output can overflow.
constexpr int kMaxDeflateInput = 1280 << 20;

} // namespace zorvik
