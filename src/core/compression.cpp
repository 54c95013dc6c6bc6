#include "deps/stb_image.h"
#include "deps/stb_image_write.h"

#include <zorvik/zorvik.h>

#include <algorithm>
#include <cstring>

using namespace zorvik;

namespace {

constexpr int kQuality = 8;
// Given no bytes, the deflater leaves out the final block that every stream must have.
constexpr uint8_t kEmptyStream[] = {0x78, 0x5E, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01};

constexpr size_t kChecksumSize = 4;
// The inflater reads zeros past the end of its input, so a stream's last few bytes may inflate the same without
// being there: its data may seem to end up to this many bytes early.
constexpr int kEndSlack = 16;

uint32_t adler32(Bytes bytes)
{
    constexpr uint32_t kModulus = 65521;
    constexpr size_t kRun = 5552; // The most bytes whose sums can't pass 32 bits before they are reduced.
    uint32_t a = 1, b = 0;
    for (size_t start = 0; start < bytes.size(); start += kRun) {
        for (const uint8_t byte : bytes.subspan(start, std::min(kRun, bytes.size() - start))) {
            a += byte;
            b += a;
        }
        a %= kModulus;
        b %= kModulus;
    }
    return b << 16 | a;
}

uint32_t bigEndian32(const uint8_t* bytes)
{
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

// Whether the first `length` bytes of a stream inflate to exactly `inflated`.
bool inflatesTo(Bytes stream, int length, Bytes inflated, std::span<char> scratch)
{
    const int size = stbi_zlib_decode_buffer(scratch.data(), static_cast<int>(scratch.size()),
                                             reinterpret_cast<const char*>(stream.data()), length);
    return std::cmp_equal(size, inflated.size()) && std::memcmp(inflated.data(), scratch.data(), inflated.size()) == 0;
}

// The inflater stops at the final block without reading on, so the checksum after it is checked here; and
// where there is none, the stream was cut.
bool endsWithItsChecksum(Bytes stream, Bytes inflated)
{
    const uint32_t checksum = adler32(inflated);
    if (stream.size() < kChecksumSize) return false;
    if (bigEndian32(stream.data() + stream.size() - kChecksumSize) == checksum) return true;

    // Bytes may follow the stream, so its end is found as the shortest start of the input that inflates whole.
    Block<char> scratch = allocate<char>(std::max<size_t>(inflated.size(), 1));
    if (!scratch) return false;
    int shortest = static_cast<int>(stream.size());
    for (int low = 1; low < shortest;) {
        const int middle = low + (shortest - low) / 2;
        if (inflatesTo(stream, middle, inflated, {scratch.data(), inflated.size()}))
            shortest = middle;
        else
            low = middle + 1;
    }
    const int last = static_cast<int>(stream.size() - kChecksumSize);
    for (int end = shortest; end <= std::min(shortest + kEndSlack, last); end++)
        if (bigEndian32(stream.data() + end) == checksum) return true;
    return false;
}

} // namespace

unsigned char* CompressData(const unsigned char* data, int length, int* resultLength)
{
    *resultLength = 0;
    if (length == 0) {
        Block<uint8_t> stream = allocateCopy(Bytes(kEmptyStream));
        *resultLength = static_cast<int>(stream.size());
        return stream.release();
    }
    if (!data || length < 0 || length > kMaxDeflateInput) return nullptr;
    return stbi_zlib_compress(const_cast<unsigned char*>(data), length, resultLength, kQuality);
}

unsigned char* DecompressData(const unsigned char* data, int length, int* resultLength)
{
    *resultLength = 0;
    if (!data || length <= 0) return nullptr;
    int size = 0;
    char* decoded = stbi_zlib_decode_malloc(reinterpret_cast<const char*>(data), length, &size);
    Block<uint8_t> inflated(reinterpret_cast<uint8_t*>(decoded), std::max(size, 0));
    if (!inflated || !endsWithItsChecksum({data, static_cast<size_t>(length)}, inflated)) {
        TraceLog(LOG_WARNING, "SYSTEM: Failed to decompress data");
        return nullptr;
    }
    *resultLength = size;
    return inflated.release();
}
