/*
 * Hands on the blocks of an ASTC file still compressed, with one reader passing in file order over
 * magic number, header and pixels.
 */
#include "textures/containers.h"
#include "utils/byte_reader.h"

#include <array>

namespace zorvik {
namespace {

constexpr uint32_t kMagic = 0x5CA1AB13;
constexpr int kBlockBits = 128;

using Uint24 = std::array<uint8_t, 3>;

// Byte arrays keep the struct free of padding, so it matches the twelve bytes after the magic
// number.
struct Header {
    uint8_t blockWidth, blockHeight, blockDepth;
    Uint24 width, height, depth;
};

// Lowest byte first: 0, 1, 0 is 256.
int valueOf(Uint24 bytes) { return bytes[0] | bytes[1] << 8 | bytes[2] << 16; }

// A 4x4 block gives 128 / 16 = 8 bits and an 8x8 one 128 / 64 = 2; a zero side gives 0 instead of
// a division by zero.
int formatOf(const Header& header)
{
    const int area = header.blockWidth * header.blockHeight;
    const int bitsPerPixel = area > 0 ? kBlockBits / area : 0;
    return bitsPerPixel == 8 ? PIXFMT_ASTC_4X4_RGBA : bitsPerPixel == 2 ? PIXFMT_ASTC_8X8_RGBA : 0;
}

} // namespace

Image readAstc(Bytes file, const char* fileName)
{
    ByteReader reader(file);
    if (reader.read<uint32_t>() != kMagic) {
        TraceLog(LOG_WARNING, "IMAGE: [%s] ASTC file not a valid image", fileName);
        return {};
    }
    const auto header = reader.read<Header>();
    if (!reader.ok()) return {};
    const int format = formatOf(header);
    if (format == 0) {
        TraceLog(LOG_WARNING, "IMAGE: [%s] ASTC block size configuration not supported", fileName);
        return {};
    }
    const int width = valueOf(header.width), height = valueOf(header.height);
    return imageFromStoredPixels(reader.take(GetPixelDataSize(width, height, format)), width, height, format);
}

} // namespace zorvik
