// The whole-file helpers as the library itself uses them. They log as their public forms do.
#pragma once

#include "utils/memory.h"

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string_view>

namespace zorvik {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

/// Null on failure, with no message. Does not block, so a named pipe with no writer can't hang the program.
File openForReading(const char* fileName);

/// Null on failure.
Block<uint8_t> readFile(const char* fileName);

struct FilePart {
    Block<uint8_t> bytes;
    uint64_t fileSize; ///< 0 if the file could not be read.
};

/// Up to `length` bytes from `offset` on, as many as the file holds there. It logs as readFile() does, and counts
/// as loaded once all of that range that lies in the file has been read.
FilePart readFilePart(const char* fileName, uint64_t offset, size_t length);

/// Null on failure. A terminator follows the block's last element.
Block<char> readTextFile(const char* fileName);

/// True only once every byte has been written and the file has closed without an error.
bool writeFile(const char* fileName, Bytes bytes);
bool writeTextFile(const char* fileName, std::string_view text);

/// As writeFile(), but the bytes go at `offset` and the rest of the file stays; a gap reads as zeros.
bool writeFileAt(const char* fileName, Bytes bytes, uint64_t offset);

/// As writeFile(), but logs nothing, for a caller that reports the outcome in its own words.
bool writeFileSilently(const char* fileName, Bytes bytes);

} // namespace zorvik
