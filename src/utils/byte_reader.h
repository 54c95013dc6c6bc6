// The cursor through which every binary format is read.
#pragma once

#include "utils/memory.h"

#include <bit>
#include <cstring>

namespace zorvik {

static_assert(std::endian::native == std::endian::little, "records are read straight from little-endian files");

/// A request that passes the end yields zeros or no bytes and leaves the reader failed for good,
/// so a run of reads needs only one ok() after it.
class ByteReader {
public:
    explicit ByteReader(Bytes bytes) : bytes_(bytes) {}

    bool ok() const { return ok_; }
    size_t position() const { return position_; }
    size_t remaining() const { return bytes_.size() - position_; }

    /// Moves to an offset from the start.
    ByteReader& seek(uint64_t offset)
    {
        if (ok_ && offset <= bytes_.size())
            position_ = static_cast<size_t>(offset);
        else
            fail();
        return *this;
    }

    /// The next bytes, as many as the counts multiply to.
    Bytes take(std::integral auto... counts)
    {
        const std::optional<size_t> size = checkedSize(counts...);
        if (!size || *size > remaining()) {
            fail();
            return {};
        }
        const Bytes taken = bytes_.subspan(position_, *size);
        position_ += *size;
        return taken;
    }

    /// The next little-endian number, or record of such numbers.
    template <typename T>
    T read()
    {
        static_assert(std::is_trivially_copyable_v<T>);
        T value{};
        const Bytes source = take(sizeof value);
        if (!source.empty()) std::memcpy(&value, source.data(), sizeof value);
        return value;
    }

    template <std::unsigned_integral T>
    T readBigEndian()
    {
        T value = 0;
        for (const uint8_t byte : take(sizeof value)) value = static_cast<T>(value << 8 | byte);
        return value;
    }

    /// An aligned copy of the next `count` records; null, with nothing allocated, if they aren't all there.
    template <typename T>
    Block<T> readArray(std::integral auto count)
    {
        const Bytes source = take(sizeof(T), count);
        Block<T> records = allocate<T>(source.size() / sizeof(T));
        if (records)
            std::memcpy(records.data(), source.data(), source.size());
        else if (!source.empty())
            fail();
        return records;
    }

private:
    void fail()
    {
        ok_ = false;
        position_ = bytes_.size();
    }

    Bytes bytes_;
    size_t position_ = 0;
    bool ok_ = true;
};

} // namespace zorvik
