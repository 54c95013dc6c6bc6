#include "external/zkobj_loader/dynamic_fgets.h"

#include "external/zkobj_loader/scan.h"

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

// The line read so far, in a buffer from malloc() that doubles as needed.
class LineText {
public:
    LineText(char*& buffer, unsigned int& size) : buffer_(buffer), size_(size)
    {
        if (!buffer) size = 0;
    }

    void append(int c)
    {
        if (length_ + 1 >= size_) grow(buffer_, size_);
        buffer_[length_++] = static_cast<char>(c);
    }

    /// Terminates the line; false if it is empty.
    bool end()
    {
        if (length_ == 0) return false;
        buffer_[length_] = '\0';
        return true;
    }

private:
    char*& buffer_;
    unsigned int& size_;
    unsigned int length_ = 0;
};

} // namespace

// Byte by byte, because fgets() does not say how much it read, and a line may hold a NUL.
bool readWholeLine(char*& buffer, unsigned int& size, FILE* file)
{
    const LockedFile locked(file);
    LineText line(buffer, size);
    for (int c = getc_unlocked(file); c != EOF; c = getc_unlocked(file)) {
        line.append(c);
        if (c == '\n') break;
    }
    return line.end();
}

bool readTextLine(char*& buffer, unsigned int& size, FILE* file)
{
    const LockedFile locked(file);
    LineText line(buffer, size);
    for (int c = getc_unlocked(file); c != EOF; c = getc_unlocked(file)) {
        line.append(c);
        if (c > '\r') continue; // Most bytes end nothing.
        if (c != '\r') {
            if (endsLine(static_cast<char>(c), EOF)) break;
            continue;
        }
        // Whether a carriage return ends its line is known at the next byte: a line feed belongs to this line, and
        // anything else to the next one.
        const int next = getc_unlocked(file);
        if (next == EOF) break;
        if (endsLine('\r', next))
            ungetc(next, file);
        else
            line.append(next);
        break;
    }
    return line.end();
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
