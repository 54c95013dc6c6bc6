#include "zkaudio/ogg_comments.h"

#include "utils/byte_reader.h"

#include <array>
#include <exception>
#include <vector>

namespace zorvik {
namespace {

constexpr long kFirstPageSize = 58;    // It holds the identification header, and nothing else.
constexpr size_t kPageHeaderSize = 27; // Its last byte counts the page's segments.
constexpr size_t kFullSegment = 255;   // Any shorter segment ends its packet.
constexpr size_t kSignatureSize = 7;
constexpr size_t kMaxPacketSize = 64 << 20; // Room for cover art.

bool readExactly(std::FILE* file, uint8_t* bytes, size_t size) { return std::fread(bytes, 1, size, file) == size; }

// The packet that starts on the page at the file's position; empty if it is cut off.
std::vector<uint8_t> readPacket(std::FILE* file)
{
    std::vector<uint8_t> packet;
    std::array<uint8_t, kPageHeaderSize> header;
    std::array<uint8_t, UINT8_MAX> segmentSizes;
    std::array<uint8_t, kFullSegment> segment;
    while (packet.size() < kMaxPacketSize && readExactly(file, header.data(), header.size()) && header.back() > 0 &&
           readExactly(file, segmentSizes.data(), header.back())) {
        for (const uint8_t size : std::span(segmentSizes).first(header.back())) {
            if (!readExactly(file, segment.data(), size)) return {};
            packet.insert(packet.end(), segment.begin(), segment.begin() + size);
            if (size < kFullSegment) return packet;
        }
    }
    return {};
}

} // namespace

bool hasIntactOggComments(std::FILE* file)
try {
    if (std::fseek(file, kFirstPageSize, SEEK_SET) != 0) return false;
    const std::vector<uint8_t> packet = readPacket(file);

    ByteReader reader(packet);
    const auto skipText = [&] { reader.take(reader.read<uint32_t>()); };
    reader.seek(kSignatureSize);
    skipText(); // The vendor's name.
    for (auto comments = reader.read<uint32_t>(); comments > 0 && reader.ok(); comments--) skipText();
    return reader.ok();
} catch (const std::exception&) {
    return false;
}

} // namespace zorvik
