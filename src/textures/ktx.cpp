#include "textures/byte_sink.h"
#include "textures/containers.h"
#include "utils/byte_reader.h"

#include <array>

namespace zorvik {
namespace {

using Identifier = std::array<uint8_t, 12>;
constexpr Identifier kIdentifier = {0xAB, 'K', 'T', 'X', ' ', '1', '1', 0xBB, '\r', '\n', 0x1A, '\n'};
constexpr size_t kNameLength = 6; // "KTX 11", the only part of the identifier that a file must have right.

enum GlInternalFormat : uint32_t { kEtc1Rgb = 0x8D64, kEtc2Rgb = 0x9274, kEtc2EacRgba = 0x9278 };

struct Header {
    uint32_t byteOrder;
    uint32_t glType, glTypeSize, glFormat, glInternalFormat, glBaseInternalFormat;
    int32_t width, height, depth;
    int32_t arrayLength, faceCount, levelCount;
    uint32_t keyValueSize;
};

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
    if (std::memcmp(&identifier[1], &kIdentifier[1], kNameLength) != 0) {
        TraceLog(LOG_WARNING, "IMAGE: [%s] KTX file not a valid image", fileName);
        return {};
    }
    const auto header = reader.read<Header>();
    reader.take(header.keyValueSize);
    const auto size = reader.read<uint32_t>();
    return imageFromStoredPixels(reader.take(size), header.width, header.height, formatOf(header));
}

} // namespace zorvik
