#include "deps/stb_image.h"
#include "deps/stb_image_write.h"

#include <zorvik/zorvik.h>

#include <algorithm>

using namespace zorvik;

namespace {

constexpr int kQuality = 8;
// Given no bytes, the deflater leaves out the final block that every stream must have.
constexpr uint8_t kEmptyStream[] = {0x78, 0x5E, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01};

constexpr size_t kChecksumSize = 4;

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

// The inflater stops at the final block without reading on, so the checksum after it is checked here. Bytes
// may follow it, as the format allows.
bool checksumMatches(Bytes afterData, Bytes inflated)
{
    return afterData.size() >= kChecksumSize && bigEndian32(afterData.data()) == adler32(inflated);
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
    const Bytes stream(data, static_cast<size_t>(length));
    size_t end = 0;
    Block<uint8_t> inflated = inflateZlibData(stream, end);
    if (!inflated || !checksumMatches(stream.subspan(end), inflated)) {
        TraceLog(LOG_WARNING, "SYSTEM: Failed to decompress data");
        return nullptr;
    }
    *resultLength = static_cast<int>(inflated.size());
    return inflated.release();
}
