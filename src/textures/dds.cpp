/*
 * Reads a DDS file into an image by one of two paths, which the header's pixel flags choose. Plain
 * pixels are taken at their base level only and rearranged where their channel order differs;
 * compressed ones are kept as they are, with the smaller levels that lie whole in the file. One
 * reader moves through mark, header and pixels, so both paths rely on being called right after the
 * header. A header that fits neither path gives an all-zero image.
 */
#include "textures/containers.h"
#include "utils/byte_reader.h"

namespace zorvik {
namespace {

constexpr uint32_t fourCharacters(const char* text) { return text[0] | text[1] << 8 | text[2] << 16 | text[3] << 24; }

enum PixelFlags : uint32_t { kHasAlpha = 0x1, kHasCode = 0x4, kRgb = 0x40 };

constexpr uint32_t kFirstByteMask = 0xFF;
constexpr uint32_t kThirdByteMask = 0xFF0000;
constexpr uint32_t kTopBitMask = 0x8000;
constexpr uint32_t kTopNibbleMask = 0xF000;

// 31 values of four bytes, so 124 bytes without padding, in the order in which they follow the
// mark.
struct Header {
    uint32_t size, flags;
    int32_t height, width;
    uint32_t linearSize, depth, levelCount;
    uint32_t reserved[11];
    uint32_t pixelFormatSize, pixelFlags, code, bitCount;
    uint32_t redMask, greenMask, blueMask, alphaMask;
    uint32_t capabilities[5];
};

// Gives 0 when nothing matches, which lets readDds() try the compressed path.
int plainFormatOf(const Header& header)
{
    if (header.pixelFlags == kRgb) {
        if (header.bitCount == 16) return PIXFMT_R5G6B5;
        if (header.bitCount == 24) return PIXFMT_R8G8B8;
    } else if (header.pixelFlags == (kRgb | kHasAlpha)) {
        if (header.bitCount == 16 && header.alphaMask == kTopBitMask) return PIXFMT_R5G5B5A1;
        if (header.bitCount == 16 && header.alphaMask == kTopNibbleMask) return PIXFMT_R4G4B4A4;
        if (header.bitCount == 32) return PIXFMT_R8G8B8A8;
    }
    return 0;
}

int compressedFormatOf(const Header& header)
{
    switch (header.code) {
    case fourCharacters("DXT1"): return header.pixelFlags & kHasAlpha ? PIXFMT_DXT1_RGBA : PIXFMT_DXT1_RGB;
    case fourCharacters("DXT3"): return PIXFMT_DXT3_RGBA;
    case fourCharacters("DXT5"): return PIXFMT_DXT5_RGBA;
    default: return 0;
    }
}

// The file keeps alpha on top, the image format at the bottom. One rotation moves everything: by 1
// bit, 0x8000 becomes 0x0001 and red's 0x7C00 becomes 0xF800.
void moveAlphaToLowBits(const Image& image, int alphaBits)
{
    for (uint16_t& word : std::span(static_cast<uint16_t*>(image.data), pixelCount(image)))
        word = std::rotl(word, alphaBits);
}

// Needs a format of three or four byte channels, as it reaches for the third byte of each pixel.
void swapRedAndBlue(const Image& image)
{
    const size_t channels = byteChannels(image.format);
    const std::span bytes(static_cast<uint8_t*>(image.data), pixelCount(image) * channels);
    for (size_t i = 0; i < bytes.size(); i += channels) std::swap(bytes[i], bytes[i + 2]);
}

Image readPlain(ByteReader& reader, const Header& header, int format)
{
    const Bytes pixels = reader.take(GetPixelDataSize(header.width, header.height, format));
    const Image image = imageFromStoredPixels(pixels, header.width, header.height, format);
    // These tests look at image.format, not format: a failed read leaves it 0, so no step touches
    // the null block.
    if (image.format == PIXFMT_R5G5B5A1) moveAlphaToLowBits(image, 1);
    if (image.format == PIXFMT_R4G4B4A4) moveAlphaToLowBits(image, 4);
    if (image.format == PIXFMT_R8G8B8 && header.redMask == kThirdByteMask) swapRedAndBlue(image);
    if (image.format == PIXFMT_R8G8B8A8 && header.redMask != kFirstByteMask) swapRedAndBlue(image);
    return image;
}

// How many of the levels that the header announces lie whole in `size` bytes; at least 1.
int countLevels(const Image& shape, uint32_t announced, size_t size)
{
    // Taking the minimum while unsigned keeps a huge announced count from turning negative.
    const int most = static_cast<int>(std::min<uint32_t>(announced, fullLevelCount(shape.width, shape.height)));
    int levels = 1;
    for (; levels < most; levels++) {
        const size_t longer = chainSize(shape, levels + 1);
        // A format of no known size has no chain size either, and stays at one level.
        if (longer == 0 || longer > size) break;
    }
    return levels;
}

Image readCompressed(ByteReader& reader, const Header& header)
{
    if (header.linearSize > reader.remaining()) return {};
    const Image shape = {nullptr, header.width, header.height, 1, compressedFormatOf(header)};
    const int levels = countLevels(shape, header.levelCount, reader.remaining());

    // The header's size is all there is to go by for an unknown code, but many writers leave it 0.
    const uint64_t announced = uint64_t{header.linearSize} * (header.levelCount > 1 ? 2 : 1);
    // Doubling covers a whole chain, whose levels add up to about 4/3 of the first. With 1000
    // announced, several levels and 1400 bytes left, 1400 are taken. The chain size is the floor,
    // so a header size of 0 still takes the counted levels.
    const uint64_t size =
        std::max<uint64_t>(std::min<uint64_t>(announced, reader.remaining()), chainSize(shape, levels));
    Image image = imageFromStoredPixels(reader.take(size), shape.width, shape.height, shape.format);
    if (image.data) image.mipmaps = levels;
    return image;
}

} // namespace

Image readDds(Bytes file, const char* fileName)
{
    ByteReader reader(file);
    if (reader.read<uint32_t>() != fourCharacters("DDS ")) {
        TraceLog(LOG_WARNING, "IMAGE: [%s] DDS file not a valid image", fileName);
        return {};
    }
    const auto header = reader.read<Header>();
    if (const int format = plainFormatOf(header)) return readPlain(reader, header, format);
    if ((header.pixelFlags & ~kHasAlpha) == kHasCode && header.code != 0) return readCompressed(reader, header);
    return {};
}

} // namespace zorvik
