// Integers that outlast the program, kept as a flat array in one file.
#include "utils/byte_reader.h"
#include "utils/files.h"

#include <zorvik/zorvik.h>

#include <fcntl.h>
#include <unistd.h>

using namespace zorvik;

namespace {

constexpr const char* kFileName = "storage.data";
constexpr mode_t kFileMode = 0666;

uint64_t offsetOf(unsigned int position) { return uint64_t{position} * sizeof(int32_t); }

// Touches only the one slot, so that no failure can cost the other values. The system fills a gap with zeros.
void writeSlot(off_t offset, int32_t value)
{
    const int descriptor = open(kFileName, O_RDWR | O_CREAT | O_CLOEXEC, kFileMode);
    if (descriptor < 0) {
        TraceLog(LOG_WARNING, "FILEIO: [%s] Failed to open file", kFileName);
        return;
    }
    const ssize_t written = pwrite(descriptor, &value, sizeof value, offset);
    if (close(descriptor) == 0 && std::cmp_equal(written, sizeof value))
        TraceLog(LOG_INFO, "FILEIO: [%s] File saved successfully", kFileName);
    else
        TraceLog(LOG_WARNING, "FILEIO: [%s] Failed to write file", kFileName);
}

} // namespace

void SaveStorageValue(unsigned int position, int value)
{
    const size_t size = readFile(kFileName).size();
    const uint64_t offset = offsetOf(position);
    if (!checkedSize(offset + sizeof value)) {
        TraceLog(LOG_WARNING,
                 "FILEIO: [%s] Failed to realloc data (%u), position in bytes (%u) bigger than actual file size",
                 kFileName, static_cast<unsigned>(size), static_cast<unsigned>(offset));
        return;
    }
    if (size == 0) TraceLog(LOG_INFO, "FILEIO: [%s] File not found, creating it", kFileName);
    writeSlot(static_cast<off_t>(offset), value);
}

int LoadStorageValue(unsigned int position)
{
    const Block<uint8_t> file = readFile(kFileName);
    if (!file) return 0;
    ByteReader reader(file);
    const auto value = reader.seek(offsetOf(position)).read<int32_t>();
    if (!reader.ok()) TraceLog(LOG_WARNING, "SYSTEM: Failed to find storage position");
    return value;
}
