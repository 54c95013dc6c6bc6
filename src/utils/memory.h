// The allocator for every size that comes from a file or a caller.
#pragma once

#include <algorithm>
#include <climits>
#include <concepts>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <type_traits>
#include <utility>

namespace zorvik {

using Bytes = std::span<const uint8_t>;

/// The interface counts bytes in an int, and both word sizes must refuse the same requests.
constexpr size_t kMaxBlockSize = INT_MAX;

/// The product of the factors; nothing if one is negative or the product passes kMaxBlockSize.
constexpr std::optional<size_t> checkedSize(std::integral auto... factors)
{
    uint64_t product = 1;
    const auto multiply = [&](auto factor) {
        if (std::cmp_less(factor, 0) || std::cmp_greater(factor, kMaxBlockSize)) return false;
        product *= static_cast<uint64_t>(factor);
        return product <= kMaxBlockSize;
    };
    if (!(multiply(factors) && ...)) return std::nullopt;
    return static_cast<size_t>(product);
}

/// Owns an array from malloc(), until release() hands it to a caller who will free() it. Converts to a span.
template <typename T>
class Block {
    static_assert(std::is_trivially_copyable_v<T>);

public:
    Block() = default;
    /// Takes over an array from malloc(), which may be null.
    Block(T* data, size_t size) : data_(data), size_(data ? size : 0) {}
    Block(Block&& other) noexcept { swap(other); }
    Block& operator=(Block&& other) noexcept
    {
        Block(std::move(other)).swap(*this);
        return *this;
    }
    ~Block() { std::free(data_); }

    explicit operator bool() const { return data_ != nullptr; }
    T& operator[](size_t index) const { return data_[index]; }
    T* data() const { return data_; }
    size_t size() const { return size_; }
    T* begin() const { return data_; }
    T* end() const { return data_ + size_; }

    /// Forgets the elements from `size` on; the memory stays where it is.
    void truncate(size_t size) { size_ = std::min(size, size_); }

    [[nodiscard]] T* release()
    {
        size_ = 0;
        return std::exchange(data_, nullptr);
    }

private:
    void swap(Block& other) noexcept
    {
        std::swap(data_, other.data_);
        std::swap(size_, other.size_);
    }

    T* data_ = nullptr;
    size_t size_ = 0;
};

/// An uninitialised array of as many elements as the counts multiply to.
/// The block is null if a count is negative or 0, or the array too large.
template <typename T>
Block<T> allocate(std::integral auto... counts)
{
    const size_t bytes = checkedSize(sizeof(T), counts...).value_or(0);
    return {bytes ? static_cast<T*>(std::malloc(bytes)) : nullptr, bytes / sizeof(T)};
}

/// As allocate(), filled with zeros.
template <typename T>
Block<T> allocateZeroed(std::integral auto... counts)
{
    const size_t bytes = checkedSize(sizeof(T), counts...).value_or(0);
    return {bytes ? static_cast<T*>(std::calloc(bytes, 1)) : nullptr, bytes / sizeof(T)};
}

/// As allocate(), filled from `source`.
template <typename T>
Block<T> allocateCopy(std::span<const T> source)
{
    Block<T> block = allocate<T>(source.size());
    std::copy_n(source.begin(), block.size(), block.begin());
    return block;
}

} // namespace zorvik
