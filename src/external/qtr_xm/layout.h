// Where things are, in the file and in the context's block.
#pragma once

#include "external/qtr_xm/context.h"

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

/// Hands out a block's areas one after another, each on a kAreaAlignment boundary. Without a block it hands out
/// empty areas and only adds up the most that they can take, so that the walk that fills a block also sizes it.
class Areas {
public:
    explicit Areas(char* block) : free_(block) {}
    /// Measures from `start` bytes on.
    Areas(uint64_t start, uint64_t limit) : size_(start), limit_(limit) {}

    template <typename T>
    std::span<T> take(uint64_t count)
    {
        if (!free_) {
            size_ += kAreaAlignment - 1 + count * sizeof(T);
            return {};
        }
        free_ += -reinterpret_cast<uintptr_t>(free_) % kAreaAlignment;
        const std::span area(reinterpret_cast<T*>(free_), count);
        free_ += area.size_bytes();
        return area;
    }

    /// Whether the measure has passed its limit: it need not go on.
    bool overLimit() const { return size_ > limit_; }
    uint64_t size() const { return size_; }
    /// Where the next area would start.
    char* free() const { return free_; }

private:
    char* free_ = nullptr;
    uint64_t size_ = 0, limit_ = UINT64_MAX;
};

/// Reads the module into `areas`, and sets the playback to the song's start. Measuring, it stops once over the
/// limit.
void loadModule(XmContext& ctx, FileHeader header, Areas& areas);

} // namespace qtr_xm
