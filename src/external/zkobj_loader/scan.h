// Words and numbers within a line. A line is always followed by a NUL, a line feed or a carriage return, at which
// everything here stops, so nothing needs to know where the text ends.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string_view>

namespace zkobj {

inline bool isSpace(char c) { return c == ' ' || c == '\t'; }
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
/// A byte that may follow a line in memory, where scanning stops. Which carriage returns end a line is for Lines.
inline bool isLineBreak(char c) { return c == '\n' || c == '\r' || c == '\0'; }
inline bool endsToken(char c) { return isSpace(c) || isLineBreak(c); }

inline void skip_space(const char*& cursor)
{
    while (isSpace(*cursor)) cursor++;
}

/// Steps over a keyword and the one space or tab that must follow it, if they are there.
inline bool takeKeyword(const char*& cursor, std::string_view keyword)
{
    for (size_t i = 0; i < keyword.size(); i++)
        if (cursor[i] != keyword[i]) return false;
    if (!isSpace(cursor[keyword.size()])) return false;
    cursor += keyword.size() + 1;
    return true;
}

/// Steps over a sign, if there is one; true for a minus.
inline bool takeSign(const char*& cursor)
{
    const bool negative = *cursor == '-';
    cursor += negative || *cursor == '+';
    return negative;
}

/// Steps over a sign and digits. Gives 0 if there are no digits, and saturates.
inline int my_atoi(const char*& cursor)
{
    constexpr int64_t kLargest = -int64_t{INT_MIN};
    const bool negative = takeSign(cursor);
    int64_t value = 0;
    for (; isDigit(*cursor); cursor++) value = std::min(value * 10 + (*cursor - '0'), kLargest);
    return static_cast<int>(negative ? -value : std::min<int64_t>(value, INT_MAX));
}

/// Steps over spaces and one token, and gives the number that the token starts with, or 0.
float parseFloat(const char*& cursor);

} // namespace zkobj
