// Integers that outlast the program, kept as a flat array in one file.
#include "utils/byte_reader.h"
#include "utils/files.h"

#include <zorvik/zorvik.h>

using namespace zorvik;

namespace {

constexpr const char* kFileName = "storage.data";

uint64_t offsetOf(unsigned int position) { return uint64_t{position} * sizeof(int32_t); }

} // namespace

void SaveStorageValue(unsigned int position, int value)
{
    // Only the one slot is written, so that no failure can cost the other values.
    const uint64_t size = readFilePart(kFileName, 0, 0).fileSize;
    const uint64_t offset = offsetOf(position);
    if (!checkedSize(offset + sizeof value)) {
        TraceLog(LOG_WARNING,
                 "FILEIO: [%s] Failed to realloc data (%u), position in bytes (%u) bigger than actual file size",
                 kFileName, static_cast<unsigned>(size), static_cast<unsigned>(offset));
        return;
    }
    if (size == 0) TraceLog(LOG_INFO, "FILEIO: [%s] File not found, creating it", kFileName);
    const int32_t slot = value;
    writeFileAt(kFileName, {reinterpret_cast<const uint8_t*>(&slot), sizeof slot}, offset);
}

int LoadStorageValue(unsigned int position)
{
    const FilePart slot = readFilePart(kFileName, offsetOf(position), sizeof(int32_t));
    if (slot.fileSize == 0) return 0;
    ByteReader reader(slot.bytes);
    const auto value = reader.read<int32_t>();
    if (!reader.ok()) TraceLog(LOG_WARNING, "SYSTEM: Failed to find storage position");
    return value;
}
