#include "utils/files.h"

#include "utils/static_text.h"

#include <zorvik/zorvik.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zorvik {
namespace {

bool checkFileName(const char* fileName)
{
    if (!fileName) TraceLog(LOG_WARNING, "FILEIO: File name provided is not valid");
    return fileName != nullptr;
}

// Only a regular file has a size to trust; anything else counts as empty.
off_t sizeOf(const File& file)
{
    struct stat status {};
    return fstat(fileno(file.get()), &status) == 0 && S_ISREG(status.st_mode) ? status.st_size : 0;
}

// Gives the number of bytes that reached the file: none, if it then fails to close.
size_t writeAndClose(File file, const void* data, size_t size)
{
    std::setbuf(file.get(), nullptr); // A buffer would count bytes that the device has yet to refuse.
    const size_t written = data ? std::fwrite(data, 1, size, file.get()) : 0;
    return std::fclose(file.release()) == 0 ? written : 0;
}

} // namespace

File openForReading(const char* fileName)
{
    const int descriptor = open(fileName, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (descriptor < 0) return nullptr;
    File file(fdopen(descriptor, "rb"));
    if (!file) close(descriptor);
    return file;
}

Block<uint8_t> readFile(const char* fileName)
{
    if (!checkFileName(fileName)) return {};
    const File file = openForReading(fileName);
    if (!file) {
        TraceLog(LOG_WARNING, "FILEIO: [%s] Failed to open file", fileName);
        return {};
    }
    Block<uint8_t> bytes = allocate<uint8_t>(sizeOf(file));
    if (!bytes) {
        TraceLog(LOG_WARNING, "FILEIO: [%s] Failed to read file", fileName);
        return {};
    }

    const size_t count = std::fread(bytes.data(), 1, bytes.size(), file.get());
    if (count == bytes.size())
        TraceLog(LOG_INFO, "FILEIO: [%s] File loaded successfully", fileName);
    else
        TraceLog(LOG_WARNING, "FILEIO: [%s] File partially loaded", fileName);
    bytes.truncate(count);
    return bytes;
}

Block<char> readTextFile(const char* fileName)
{
    if (!checkFileName(fileName)) return {};
    const File file = openForReading(fileName);
    if (!file) {
        TraceLog(LOG_WARNING, "FILEIO: [%s] Failed to open text file", fileName);
        return {};
    }
    const off_t size = sizeOf(file);
    Block<char> text = size > 0 ? allocate<char>(static_cast<uint64_t>(size) + 1) : Block<char>();
    if (!text) {
        TraceLog(LOG_WARNING, "FILEIO: [%s] Failed to read text file", fileName);
        return {};
    }

    const size_t count = std::fread(text.data(), 1, text.size() - 1, file.get());
    text[count] = '\0';
    text.truncate(count);
    TraceLog(LOG_INFO, "FILEIO: [%s] Text file loaded successfully", fileName);
    return text;
}

bool writeFile(const char* fileName, Bytes bytes)
{
    if (!checkFileName(fileName)) return false;
    File file(std::fopen(fileName, "wb"));
    if (!file) {
        TraceLog(LOG_WARNING, "FILEIO: [%s] Failed to open file", fileName);
        return false;
    }

    const size_t written = writeAndClose(std::move(file), bytes.data(), bytes.size());
    if (written == 0) {
        TraceLog(LOG_WARNING, "FILEIO: [%s] Failed to write file", fileName);
        return false;
    }
    if (written < bytes.size()) {
        TraceLog(LOG_WARNING, "FILEIO: [%s] File partially written", fileName);
        return false;
    }
    TraceLog(LOG_INFO, "FILEIO: [%s] File saved successfully", fileName);
    return true;
}

bool writeFileSilently(const char* fileName, Bytes bytes)
{
    File file(fileName ? std::fopen(fileName, "wb") : nullptr);
    return file && writeAndClose(std::move(file), bytes.data(), bytes.size()) == bytes.size();
}

bool writeTextFile(const char* fileName, std::string_view text)
{
    if (!checkFileName(fileName)) return false;
    File file(std::fopen(fileName, "w"));
    if (!file) {
        TraceLog(LOG_WARNING, "FILEIO: [%s] Failed to open text file", fileName);
        return false;
    }

    const size_t written = writeAndClose(std::move(file), text.data(), text.size());
    if (written == 0 || written < text.size()) {
        TraceLog(LOG_WARNING, "FILEIO: [%s] Failed to write text file", fileName);
        return false;
    }
    TraceLog(LOG_INFO, "FILEIO: [%s] Text file saved successfully", fileName);
    return true;
}

} // namespace zorvik

using namespace zorvik;

unsigned char* LoadFileData(const char* fileName, unsigned int* bytesRead)
{
    Block<uint8_t> bytes = readFile(fileName);
    *bytesRead = static_cast<unsigned int>(bytes.size());
    return bytes.release();
}

void SaveFileData(const char* fileName, const void* data, unsigned int bytesToWrite)
{
    writeFile(fileName, {static_cast<const uint8_t*>(data), data ? bytesToWrite : 0});
}

char* LoadFileText(const char* fileName) { return readTextFile(fileName).release(); }

void SaveFileText(const char* fileName, const char* text) { writeTextFile(fileName, viewOf(text)); }
