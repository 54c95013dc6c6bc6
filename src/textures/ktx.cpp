/*
 * Reads and writes images in the KTX container. Reading walks through identifier, header,
 * metadata, level size and pixels with one ByteReader, whose position alone links the steps, so
 * their order is that of the file. Writing gathers the same parts in a ByteSink and stores them in
 * one go. The reader returns the first level only, whereas the writer puts out the whole chain.
 */
#include "textures/byte_sink.h"
#include "textures/containers.h"
#include "utils/byte_reader.h"
#include "utils/files.h"

#include <zorvik/zkgl.h>

#include <array>

namespace zorvik {
namespace {

using Identifier = std::array<uint8_t, 12>;
constexpr Identifier kIdentifier = {0xAB, 'K', 'T', 'X', ' ', '1', '1', 0xBB, '\r', '\n', 0x1A, '\n'};
constexpr size_t kNameLength = 6; // "KTX 11", the only part of the identifier that a file must have right.
constexpr uint32_t kByteOrderMark = 0x04030201;
constexpr uint32_t kNoGlFormat = ~0U;
constexpr uint32_t kTypeSize = 1;
constexpr int32_t kFaceCount = 1;

enum GlInternalFormat : uint32_t { kEtc1Rgb = 0x8D64, kEtc2Rgb = 0x9274, kEtc2EacRgba = 0x9278 };

// Read and written as raw bytes, so the order and width of the fields are the file's layout. The
// 13 fields of four bytes make 52 bytes without padding, and 64 together with the identifier.
struct Header {
    uint32_t byteOrder;
    uint32_t glType, glTypeSize, glFormat, glInternalFormat, glBaseInternalFormat;
    int32_t width, height, depth;
    int32_t arrayLength, faceCount, levelCount;
    uint32_t keyValueSize;
};

// A view of the value itself, not a copy, so it must be used while the value exists.
template <typename T>
Bytes bytesOf(const T& value)
{
    return {reinterpret_cast<const uint8_t*>(&value), sizeof value};
}

// Internal formats outside these three give 0, which is passed on to imageFromStoredPixels.
int formatOf(const Header& header)
{
    switch (header.glInternalFormat) {
    case kEtc1Rgb: return PIXFMT_ETC1_RGB;
    case kEtc2Rgb: return PIXFMT_ETC2_RGB;
    case kEtc2EacRgba: return PIXFMT_ETC2_EAC_RGBA;
    default: return 0;
    }
}

} // namespace

Image readKtx(Bytes file, const char* fileName)
{
    ByteReader reader(file);
    const auto identifier = reader.read<Identifier>();
    // Compares bytes 1 to 6 and so passes over the first byte and the last five.
    if (std::memcmp(&identifier[1], &kIdentifier[1], kNameLength) != 0) {
        TraceLog(LOG_WARNING, "IMAGE: [%s] KTX file not a valid image", fileName);
        return {};
    }
    const auto header = reader.read<Header>();
    // The metadata is dropped, but it has to be taken so that the reader stands at the level's
    // size.
    reader.take(header.keyValueSize);
    const auto size = reader.read<uint32_t>();
    return imageFromStoredPixels(reader.take(size), header.width, header.height, formatOf(header));
}

bool writeKtx(const Image& image, const char* fileName)
{
    uint32_t internalFormat = 0, glFormat = 0, glType = 0;
    zkGetGlTextureFormats(image.format, &internalFormat, &glFormat, &glType);
    // Checked before anything is gathered, so a refused format leaves no file behind.
    if (glFormat == kNoGlFormat) {
        TraceLog(LOG_WARNING, "IMAGE: GL format not supported for KTX export (%i)", static_cast<int>(glFormat));
        return false;
    }

    // Fields that are not named are zero. A keyValueSize of 0 means that the first level's size
    // follows the header directly.
    const Header header = {
        .byteOrder = kByteOrderMark,
        .glType = glType,
        .glTypeSize = kTypeSize,
        .glFormat = glFormat,
        .glInternalFormat = internalFormat,
        .glBaseInternalFormat = glFormat,
        .width = image.width,
        .height = image.height,
        .faceCount = kFaceCount,
        .levelCount = image.mipmaps,
    };
    ByteSink file;
    file.append(kIdentifier);
    file.append(bytesOf(header));
    // Levels follow one another in the block, each halved and never below 1, as every image's chain is.
    const auto* level = static_cast<const uint8_t*>(image.data);
    for (int i = 0, width = image.width, height = image.height; i < image.mipmaps; i++) {
        const auto size = static_cast<uint32_t>(GetPixelDataSize(width, height, image.format));
        // Each level is preceded by its size in bytes. A 4x4 image of four-byte pixels with three
        // levels writes 64, 16 and 4.
        file.append(bytesOf(size));
        file.append({level, size});
        level += size;
        width = nextLevelSize(width);
        height = nextLevelSize(height);
    }
    const Block<uint8_t> bytes = file.finish();
    return bytes && writeFile(fileName, bytes);
}

} // namespace zorvik
