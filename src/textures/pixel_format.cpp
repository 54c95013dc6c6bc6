/*
 * Works out how many bytes pixel data takes, for one image or a chain of mipmap levels.
 * chainSize() adds up GetPixelDataSize() level by level, which multiplies the area by the format's
 * bits per pixel. A size of 0 stands for failure, such as a negative side, an unknown format or
 * too large a total.
 */
#include "textures/pixel_format.h"

#include "utils/memory.h"

namespace zorvik {
namespace {

constexpr int kBlockSide = 4;
constexpr int kDxt1BlockBytes = 8;
constexpr int kBlockBytes = 16;

int bitsPerPixel(int format)
{
    switch (format) {
    case PIXFMT_ASTC_8X8_RGBA: return 2;
    case PIXFMT_DXT1_RGB:
    case PIXFMT_DXT1_RGBA:
    case PIXFMT_ETC1_RGB:
    case PIXFMT_ETC2_RGB:
    case PIXFMT_PVRTC_RGB:
    case PIXFMT_PVRTC_RGBA: return 4;
    case PIXFMT_GRAY8:
    case PIXFMT_DXT3_RGBA:
    case PIXFMT_DXT5_RGBA:
    case PIXFMT_ETC2_EAC_RGBA:
    case PIXFMT_ASTC_4X4_RGBA: return 8;
    case PIXFMT_GRAY8_ALPHA8:
    case PIXFMT_R5G6B5:
    case PIXFMT_R5G5B5A1:
    case PIXFMT_R4G4B4A4: return 16;
    case PIXFMT_R8G8B8: return 24;
    case PIXFMT_R8G8B8A8:
    case PIXFMT_R32F: return 32;
    case PIXFMT_R32G32B32F: return 96;
    case PIXFMT_R32G32B32A32F: return 128;
    default: return 0;
    }
}

} // namespace

int chainSize(const Image& image, int levels)
{
    int64_t total = 0;
    for (int width = image.width, height = image.height; levels > 0; levels--) {
        total += GetPixelDataSize(width, height, image.format);
        // Testing the sum at each level keeps it within what the cast below can hold. Three levels
        // of 4x4 PIXFMT_R8G8B8A8 give 64 + 16 + 4 = 84.
        if (total == 0 || !checkedSize(total)) return 0;
        width = nextLevelSize(width);
        height = nextLevelSize(height);
    }
    return static_cast<int>(total);
}

} // namespace zorvik

using namespace zorvik;

int GetPixelDataSize(int width, int height, int format)
{
    if (width < 0 || height < 0) return 0;
    // In these formats a level under 4x4 still takes one whole block: 2x2 in PIXFMT_DXT1_RGB gives
    // 8 bytes, where the area alone would give 2.
    if (width < kBlockSide && height < kBlockSide) {
        if (format == PIXFMT_DXT1_RGB || format == PIXFMT_DXT1_RGBA) return kDxt1BlockBytes;
        if (format >= PIXFMT_DXT3_RGBA && format <= PIXFMT_ASTC_4X4_RGBA) return kBlockBytes;
    }
    uint64_t bits = 0;
    if (__builtin_mul_overflow(int64_t{width} * height, bitsPerPixel(format), &bits)) return 0;
    return static_cast<int>(checkedSize(bits / CHAR_BIT).value_or(0));
}
