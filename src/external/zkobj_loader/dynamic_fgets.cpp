#include "external/zkobj_loader/dynamic_fgets.h"

#include <zorvik/zkobj_loader.h>

#include <climits>
#include <cstdlib>
#include <new>

namespace zkobj {
namespace {

constexpr unsigned int kFirstSize = 128;

void grow(char*& buffer, unsigned int& size)
{
    if (size > INT_MAX / 2) throw std::bad_alloc();
    const unsigned int newSize = size > 0 ? 2 * size : kFirstSize;
    char* moved = static_cast<char*>(std::realloc(buffer, newSize));
    if (!moved) throw std::bad_alloc();
    buffer = moved;
    size = newSize;
}

struct LockedFile {
    explicit LockedFile(FILE* opened) : file(opened) { flockfile(file); }
    ~LockedFile() { funlockfile(file); }
    LockedFile(const LockedFile&) = delete;

    FILE* file;
};

} // namespace

// Byte by byte, because fgets() does not say how much it read, and a line may hold a NUL.
bool readWholeLine(char*& buffer, unsigned int& size, FILE* file)
{
    if (!buffer) size = 0;
    const LockedFile locked(file);
    unsigned int length = 0;
    for (int c = 0; c != '\n' && (c = getc_unlocked(file)) != EOF;) {
        if (length + 1 >= size) grow(buffer, size);
        buffer[length++] = static_cast<char>(c);
    }
    if (length == 0) return false;
    buffer[length] = '\0';
    return true;
}

} // namespace zkobj

char* dynamic_fgets(char** buffer, unsigned int* size, FILE* file)
{
    if (!buffer || !size || !file) return nullptr;
    try {
        return zkobj::readWholeLine(*buffer, *size, file) ? *buffer : nullptr;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
