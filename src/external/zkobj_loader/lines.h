// Splits OBJ text into lines where it lies.
#pragma once

#include "external/zkobj_loader/scan.h"

#include <bit>
#include <string>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

namespace zkobj {

constexpr size_t kMaxLineLength = 4094;

/// The first line ending from `cursor` on, or `end`.
inline const char* findLineEnding(const char* cursor, const char* end)
{
#ifdef __SSE2__
    for (; static_cast<size_t>(end - cursor) >= sizeof(__m128i); cursor += sizeof(__m128i)) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cursor));
        const auto equal = [&](char c) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)); };
        const unsigned found = _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(equal('\n'), equal('\r')), equal('\0')));
        if (found) return cursor + std::countr_zero(found);
    }
#endif
    return std::find_if(cursor, end, is_line_ending);
}

/// Gives the lines of a text, each followed in memory by a line ending. They last as long as this does.
class Lines {
public:
    explicit Lines(std::string_view text) : next_(text.data()), end_(text.data() + text.size()) {}

    bool atEnd() const { return next_ == end_; }

    /// A line that is too long comes as an empty one.
    std::string_view take()
    {
        const char *start = next_, *ending = findLineEnding(start, end_);
        const size_t length = ending - start;
        if (ending == end_) {
            next_ = end_;
            if (length <= kMaxLineLength) unterminated_.assign(start, length);
            return unterminated_;
        }

        // A carriage return before a line feed, or at the end of the text, counts towards the limit.
        const bool trailingReturn = *ending == '\r' && (ending + 1 == end_ || ending[1] == '\n');
        next_ = ending + 1;
        if (trailingReturn && next_ != end_) next_++;
        return length + trailingReturn <= kMaxLineLength ? std::string_view(start, length) : "";
    }

private:
    const char *next_, *end_;
    std::string unterminated_;
};

} // namespace zkobj
