#include <zorvik/zkobj_loader.h>

#include <climits>
#include <cstdlib>

namespace {

constexpr unsigned int kFirstSize = 128;

bool grow(char*& buffer, unsigned int& size)
{
    if (size > INT_MAX / 2) return false;
    const unsigned int newSize = size > 0 ? 2 * size : kFirstSize;
    char* moved = static_cast<char*>(std::realloc(buffer, newSize));
    if (!moved) return false;
    buffer = moved;
    size = newSize;
    return true;
}

// Byte by byte, because fgets() does not say how much it read, and a line may hold a NUL.
char* readLine(char*& buffer, unsigned int& size, FILE* file)
{
    unsigned int length = 0;
    for (int c = 0; c != '\n' && (c = getc_unlocked(file)) != EOF;) {
        if (length + 1 >= size && !grow(buffer, size)) return nullptr;
        buffer[length++] = static_cast<char>(c);
    }
    if (length == 0) return nullptr;
    buffer[length] = '\0';
    return buffer;
}

} // namespace

char* dynamic_fgets(char** buffer, unsigned int* size, FILE* file)
{
    if (!buffer || !size || !file) return nullptr;
    if (!*buffer) *size = 0;
    flockfile(file);
    char* line = readLine(*buffer, *size, file);
    funlockfile(file);
    return line;
}
