/*
 * Reads and writes files, whole or in part, and logs the outcome. Readers open through
 * openForReading(), size their block with sizeOf() and return an empty block on failure. Writers
 * all pass through save(), which opens the file and leaves the writing and closing to
 * writeAndClose(). The log texts come from kBytes or kText. The C functions at the end wrap these
 * helpers, and the loading ones hand the memory over to their caller.
 */
#include "utils/files.h"

#include "utils/static_text.h"

#include <zorvik/zorvik.h>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvik {
namespace {

constexpr mode_t kFileMode = 0666; // Less what the umask takes, as for any new file.

// What the whole-file helpers say, of a file of bytes or of text. Text that is read or written only in part
// counts as loaded and as not written.
struct Texts {
    const char *openFailed, *readFailed, *loaded, *partlyLoaded, *writeFailed, *partlyWritten, *saved;
};
constexpr Texts kBytes{
    .openFailed = "Failed to open file",
    .readFailed = "Failed to read file",
    .loaded = "File loaded successfully",
    .partlyLoaded = "File partially loaded",
    .writeFailed = "Failed to write file",
    .partlyWritten = "File partially written",
    .saved = "File saved successfully",
};
// The texts for partial results stay null here, so code that may report with this set has to test
// them first.
constexpr Texts kText{
    .openFailed = "Failed to open text file",
    .readFailed = "Failed to read text file",
    .loaded = "Text file loaded successfully",
    .writeFailed = "Failed to write text file",
    .saved = "Text file saved successfully",
};

bool checkFileName(const char* fileName)
{
    if (!fileName) TraceLog(LOG_WARNING, "FILEIO: File name provided is not valid");
    return fileName != nullptr;
}

void report(int level, const char* fileName, const char* text) { TraceLog(level, "FILEIO: [%s] %s", fileName, text); }

// Only a regular file has a size to trust; anything else counts as empty.
uint64_t sizeOf(const File& file)
{
    struct stat status {};
    return fstat(fileno(file.get()), &status) == 0 && S_ISREG(status.st_mode) ? status.st_size : 0;
}

// Gives the number of bytes that reached the file: none, if it then fails to close.
size_t writeAndClose(int descriptor, Bytes bytes, std::optional<off_t> offset)
{
    size_t written = 0;
    // One call may write only some of the bytes, so each round continues after those already
    // written: if 60 of 100 bytes go through at offset 1000, the next round starts at 1060. An
    // interruption by a signal is retried, not counted as failure.
    while (written < bytes.size()) {
        const uint8_t* rest = bytes.data() + written;
        const size_t left = bytes.size() - written;
        const ssize_t count = offset ? pwrite(descriptor, rest, left, *offset + static_cast<off_t>(written))
                                     : write(descriptor, rest, left);
        if (count < 0 && errno == EINTR) continue;
        if (count <= 0) break;
        written += static_cast<size_t>(count);
    }
    // An error from an earlier write may surface only in close(), so its result decides whether
    // the bytes count.
    return close(descriptor) == 0 ? written : 0;
}

// The one writer. At an offset, the bytes go there and the rest of the file stays; otherwise they replace it.
// Without texts it says nothing, for a caller that reports the outcome in its own words.
bool save(const char* fileName, Bytes bytes, const Texts* texts, std::optional<off_t> offset = {})
{
    if (texts ? !checkFileName(fileName) : !fileName) return false;
    // What matters is whether an offset is given, not its value: offset 0 also leaves out O_TRUNC,
    // and so keeps whatever lies beyond the new bytes.
    const int descriptor = open(fileName, O_WRONLY | O_CREAT | O_CLOEXEC | (offset ? 0 : O_TRUNC), kFileMode);
    if (descriptor < 0) {
        if (texts) report(LOG_WARNING, fileName, texts->openFailed);
        return false;
    }
    const size_t written = writeAndClose(descriptor, bytes, offset);
    if (texts && written == 0) report(LOG_WARNING, fileName, texts->writeFailed);
    if (texts && written > 0 && written < bytes.size())
        report(LOG_WARNING, fileName, texts->partlyWritten ? texts->partlyWritten : texts->writeFailed);
    // A request to save no bytes ends here as a failure too, after the file has been opened and,
    // without an offset, emptied.
    if (written == 0 || written < bytes.size()) return false;
    if (texts) report(LOG_INFO, fileName, texts->saved);
    return true;
}

} // namespace

File openForReading(const char* fileName)
{
    // O_NONBLOCK keeps open() from waiting on a named pipe that has no writer.
    const int descriptor = open(fileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    File file(fdopen(descriptor, "rb"));
    // If fdopen() fails, no stream has taken over the descriptor, so it would leak without this.
    if (!file) close(descriptor);
    return file;
}

FilePart readFilePart(const char* fileName, uint64_t offset, size_t length)
{
    if (!checkFileName(fileName)) return {};
    const File file = openForReading(fileName);
    if (!file) {
        report(LOG_WARNING, fileName, kBytes.openFailed);
        return {};
    }
    const uint64_t size = sizeOf(file);
    // The offset is compared first because size - offset would wrap round past the end. In a file
    // of 100 bytes, offset 90 and length 20 give 10.
    const uint64_t wanted = offset < size ? std::min<uint64_t>(length, size - offset) : 0;
    Block<uint8_t> bytes = allocate<uint8_t>(wanted);
    // An empty file is a failure. An offset at or past the end of a file with content isn't: it
    // gives no bytes, along with the file's size.
    if (size == 0 || (wanted > 0 && !bytes)) {
        report(LOG_WARNING, fileName, kBytes.readFailed);
        return {};
    }

    const bool placed = offset == 0 || fseeko(file.get(), static_cast<off_t>(offset), SEEK_SET) == 0;
    const size_t count = placed && bytes ? std::fread(bytes.data(), 1, bytes.size(), file.get()) : 0;
    report(count == wanted ? LOG_INFO : LOG_WARNING, fileName, count == wanted ? kBytes.loaded : kBytes.partlyLoaded);
    // The read can come up short, for instance if the file shrank after it was measured, so the
    // block keeps only what arrived.
    bytes.truncate(count);
    return {std::move(bytes), size};
}

Block<uint8_t> readFile(const char* fileName) { return readFilePart(fileName, 0, SIZE_MAX).bytes; }

Block<char> readTextFile(const char* fileName)
{
    if (!checkFileName(fileName)) return {};
    const File file = openForReading(fileName);
    if (!file) {
        report(LOG_WARNING, fileName, kText.openFailed);
        return {};
    }
    const uint64_t size = sizeOf(file);
    Block<char> text = size > 0 ? allocate<char>(size + 1) : Block<char>();
    if (!text) {
        report(LOG_WARNING, fileName, kText.readFailed);
        return {};
    }

    // The block's last byte is held back, so the terminator fits even after a full read. The size
    // set by truncate() leaves the terminator out.
    const size_t count = std::fread(text.data(), 1, text.size() - 1, file.get());
    text[count] = '\0';
    text.truncate(count);
    report(LOG_INFO, fileName, kText.loaded);
    return text;
}

bool writeFile(const char* fileName, Bytes bytes) { return save(fileName, bytes, &kBytes); }

bool writeFileAt(const char* fileName, Bytes bytes, uint64_t offset)
{
    return save(fileName, bytes, &kBytes, static_cast<off_t>(offset));
}

bool writeFileSilently(const char* fileName, Bytes bytes) { return save(fileName, bytes, nullptr); }

bool writeTextFile(const char* fileName, std::string_view text)
{
    return save(fileName, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, &kText);
}

} // namespace zorvik

using namespace zorvik;

unsigned char* LoadFileData(const char* fileName, unsigned int* bytesRead)
{
    Block<uint8_t> bytes = readFile(fileName);
    *bytesRead = static_cast<unsigned int>(bytes.size());
    // The memory belongs to the caller from here on.
    return bytes.release();
}

void SaveFileData(const char* fileName, const void* data, unsigned int bytesToWrite)
{
    // Null data counts as no bytes, whatever bytesToWrite says.
    writeFile(fileName, {static_cast<const uint8_t*>(data), data ? bytesToWrite : 0});
}

char* LoadFileText(const char* fileName) { return readTextFile(fileName).release(); }

void SaveFileText(const char* fileName, const char* text) { writeTextFile(fileName, viewOf(text)); }
