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

/// The first line feed, carriage return or NUL from `cursor` on, or `end`.
inline const char* findLineBreak(const char* cursor, const char* end)
{
#ifdef __SSE2__
    for (; static_cast<size_t>(end - cursor) >= sizeof(__m128i); cursor += sizeof(__m128i)) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(cursor));
        const auto equal = [&](char c) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)); };
        const unsigned found = _mm_movemask_epi8(_mm_or_si128(_mm_or_si128(equal('\n'), equal('\r')), equal('\0')));
        if (found) return cursor + std::countr_zero(found);
    }
#endif
    return std::find_if(cursor, end, isLineBreak);
}

/// Whether text[i] ends a line, by the rule of endsLine().
inline bool is_line_ending(const char* text, size_t i, size_t length)
{
    return endsLine(text[i], i + 1 < length ? static_cast<unsigned char>(text[i + 1]) : EOF);
}

struct Line {
    std::string_view text; ///< In the caller's text, which outlasts every name taken from it.
    const char* scan;      ///< The same bytes, followed in memory by a line break. Lasts until the next line.
};

/// Gives the lines of a text, without their endings.
class Lines {
public:
    explicit Lines(std::string_view text) : next_(text.data()), end_(text.data() + text.size()) {}

    bool atEnd() const { return next_ == end_; }

    /// A line that is too long comes as an empty one.
    Line take()
    {
        const char *start = next_, *ending = findLineBreak(start, end_);
        const size_t length = ending - start;
        if (ending == end_) {
            next_ = end_;
            if (length > kMaxLineLength) return kSkipped;
            unterminated_.assign(start, length);
            return {{start, length}, unterminated_.c_str()};
        }

        // A carriage return that does not end its line is the line's last byte. It counts towards the limit, but the
        // line is given without it, so that names stop before it.
        const bool endsWithReturn = !is_line_ending(start, length, end_ - start);
        next_ = ending + 1;
        if (endsWithReturn && next_ != end_) next_++;
        return length + endsWithReturn <= kMaxLineLength ? Line{{start, length}, start} : kSkipped;
    }

private:
    static constexpr Line kSkipped{{}, ""};

    const char *next_, *end_;
    std::string unterminated_; // The last line, if the text ends without a line break.
};

} // namespace zkobj
