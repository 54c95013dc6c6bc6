// Memory that is handed to the caller, and so comes from malloc(). Running out throws std::bad_alloc.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <memory>
#include <new>
#include <string_view>
#include <utility>

namespace zkobj {

struct Free {
    void operator()(void* block) const { std::free(block); }
};
using OwnedText = std::unique_ptr<char, Free>;

/// A C string with a copy of the text, for the caller to free().
inline OwnedText copyText(std::string_view text)
{
    OwnedText copy(static_cast<char*>(std::calloc(text.size() + 1, 1)));
    if (!copy) throw std::bad_alloc();
    text.copy(copy.get(), text.size());
    return copy;
}

/// For the elements of an Array that own nothing.
void disposeOf(const auto&) {}

/// A growing array. Unless it is released, it ends by calling `dispose` on each element.
template <typename T, void (*dispose)(const T&) = disposeOf<T>>
class Array {
public:
    /// The array doubles, but by no more than `maxSpareBytes` at a time.
    explicit Array(size_t maxSpareBytes = INT_MAX) : maxStep_(maxSpareBytes / sizeof(T)) {}
    Array(const Array&) = delete;
    ~Array() { clear(); }

    T* begin() const { return data_; }
    T* end() const { return data_ + size_; }
    T& back() const { return data_[size_ - 1]; }
    bool empty() const { return size_ == 0; }
    unsigned int size() const { return static_cast<unsigned int>(size_); }

    void push(const T& element)
    {
        if (size_ == capacity_) reserve(size_ + std::max(std::min(size_, maxStep_), kMinStep));
        data_[size_++] = element;
    }

    void reserve(size_t capacity)
    {
        if (capacity <= capacity_) return;
        // The same limit at both word sizes.
        if (capacity > INT_MAX / sizeof(T) || !reallocate(capacity)) throw std::bad_alloc();
    }

    void clear()
    {
        std::for_each(begin(), end(), dispose);
        size_ = 0;
        std::free(release());
    }

    /// Hands over the elements, without the spare room. Null if the array never had any room.
    [[nodiscard]] T* release()
    {
        if (size_ > 0) reallocate(size_);
        size_ = capacity_ = 0;
        return std::exchange(data_, nullptr);
    }

private:
    static constexpr size_t kMinStep = 16;

    bool reallocate(size_t capacity)
    {
        T* moved = static_cast<T*>(std::realloc(data_, capacity * sizeof(T)));
        if (!moved) return false;
        data_ = moved;
        capacity_ = capacity;
        return true;
    }

    T* data_ = nullptr;
    size_t size_ = 0, capacity_ = 0, maxStep_;
};

} // namespace zkobj
