#include "deps/stb_image.h"
#include "deps/stb_image_write.h"

#include <zorvik/zorvik.h>

using namespace zorvik;

namespace {

constexpr int kQuality = 8;
// Given no bytes, the deflater leaves out the final block that every stream must have.
constexpr uint8_t kEmptyStream[] = {0x78, 0x5E, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01};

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
    char* inflated = stbi_zlib_decode_malloc(reinterpret_cast<const char*>(data), length, resultLength);
    return reinterpret_cast<unsigned char*>(inflated);
}
