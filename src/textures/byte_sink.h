/*
 * Grows one block by doubling as bytes are appended, up to a limit, then trims it to the bytes
 * written and moves it to the caller.
 */
#pragma once

#include "utils/memory.h"

#include <cstring>

namespace zorvik {

/// Gathers bytes whose total isn't known beforehand. Once an append has failed, it gives nothing.
class ByteSink {
public:
    explicit ByteSink(size_t limit = kMaxBlockSize) : limit_(limit) {}

    bool append(Bytes bytes)
    {
        // Subtracting can't wrap, as size_ never exceeds limit_, whereas adding the sizes first
        // could.
        ok_ = ok_ && bytes.size() <= limit_ - size_ && reserve(size_ + bytes.size());
        if (!ok_ || bytes.empty()) return ok_;
        std::memcpy(&block_[size_], bytes.data(), bytes.size());
        size_ += bytes.size();
        return true;
    }

    Block<uint8_t> finish()
    {
        block_.truncate(size_);
        return ok_ ? std::move(block_) : Block<uint8_t>();
    }

private:
    bool reserve(size_t size)
    {
        if (size <= block_.size()) return true;
        const size_t capacity = std::clamp(2 * block_.size(), size, limit_);
        auto* grown = static_cast<uint8_t*>(std::realloc(block_.data(), capacity));
        if (!grown) return false;
        // realloc has already freed or reused the old block, so block_ must let go of it or it
        // would be freed twice.
        static_cast<void>(block_.release());
        block_ = {grown, capacity};
        return true;
    }

    Block<uint8_t> block_;
    size_t size_ = 0;
    size_t limit_;
    bool ok_ = true;
};

} // namespace zorvik
