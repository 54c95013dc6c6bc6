/*
 * Reserves the room first, then maps inaccessible blocks, halving the size after each failure
 * until not even a page fits, and finally unmaps the room as one gap.
 */
#include "support/address_space.h"

#include <sys/mman.h>

#include <cstdint>

namespace zorvik::test {

void fillAddressSpace(size_t roomLeft)
{
    constexpr size_t kPage = 4096;
    const auto reserve = [](size_t size) {
        return mmap(nullptr, size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    };
    void* const room = reserve(roomLeft);
    for (size_t size = SIZE_MAX / 4 + 1; size >= kPage;)
        if (reserve(size) == MAP_FAILED) size /= 2;
    munmap(room, roomLeft);
}

} // namespace zorvik::test
