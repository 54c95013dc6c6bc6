// Where things are, in the file and in the context's block.
#pragma once

#include "external/qtr_xm/module.h"

#include <algorithm>
#include <cstring>

namespace qtr_xm {

/// The file from some offset on. Whatever lies past its end reads as zeros.
class FileView {
public:
    FileView(const char* data, size_t length) : data_(data), length_(data ? length : 0) {}

    FileView from(uint64_t offset) const
    {
        return offset < length_ ? FileView(data_ + offset, length_ - offset) : FileView(nullptr, 0);
    }

    uint8_t u8(size_t offset) const { return offset < length_ ? data_[offset] : 0; }
    uint16_t u16(size_t offset) const { return u8(offset) | u8(offset + 1) << 8; }
    uint32_t u32(size_t offset) const { return u16(offset) | uint32_t{u16(offset + 2)} << 16; }

    void copyTo(void* destination, size_t size) const
    {
        std::memset(destination, 0, size);
        if (length_ > 0) std::memcpy(destination, data_, std::min(size, length_));
    }

private:
    const char* data_;
    size_t length_;
};

struct FileHeader : FileView {
    uint16_t songLength() const { return std::min<uint16_t>(u16(64), kMaxOrders); }
    uint16_t channelCount() const { return u16(68); }
    uint16_t patternCount() const { return u16(70); }
    uint16_t instrumentCount() const { return u16(72); }
    FileView firstPattern() const { return from(60).from(u32(60)); }
};

struct PatternHeader : FileView {
    uint16_t rowCount() const { return u16(5); }
    uint16_t packedSize() const { return u16(7); }
    FileView packedData() const { return from(u32(0)); }
    FileView next() const { return packedData().from(packedSize()); }
};

struct SampleHeader : FileView {
    uint32_t byteCount() const { return u32(0); }
    uint8_t type() const { return u8(14); }
    uint32_t bytesPerValue() const { return type() & 0x10 ? 2 : 1; }
    uint32_t length() const { return byteCount() / bytesPerValue(); }
};

struct InstrumentHeader : FileView {
    uint16_t sampleCount() const { return u16(27); }
    SampleHeader sample(uint64_t index) const { return {from(u32(0)).from(index * u32(29))}; }
    FileView sampleData() const { return sample(sampleCount()); }
};

constexpr size_t kAreaAlignment = 16;

/// Takes the next area of a block for `count` records, and moves `free` past it.
template <typename T>
std::span<T> takeArea(char*& free, size_t count)
{
    free += -reinterpret_cast<uintptr_t>(free) % kAreaAlignment;
    const std::span area(reinterpret_cast<T*>(free), count);
    free += area.size_bytes();
    return area;
}

/// The most that takeArea() can use.
template <typename T>
constexpr uint64_t areaSize(uint64_t count)
{
    return kAreaAlignment - 1 + count * sizeof(T);
}

} // namespace qtr_xm
