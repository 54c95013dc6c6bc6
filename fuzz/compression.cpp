#include "input.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Deflates the bytes and inflates them again, which must give them back.
void roundTrip(const unsigned char* data, int size)
{
    int length = 0;
    unsigned char* stream = CompressData(data, size, &length);
    int inflatedLength = 0;
    unsigned char* inflated = DecompressData(stream, length, &inflatedLength);
    if (!inflated || inflatedLength != size || std::memcmp(inflated, data, size) != 0) {
        std::fprintf(stderr, "%d bytes did not come back from their stream\n", size);
        std::abort();
    }
    std::free(stream);
    std::free(inflated);
}

} // namespace

// The input as a stream, and as the bytes of one.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    int length = 0;
    unsigned char* inflated = DecompressData(data, static_cast<int>(size), &length);
    if (inflated) roundTrip(inflated, length);
    std::free(inflated);
    roundTrip(data, static_cast<int>(size));
    return 0;
}
