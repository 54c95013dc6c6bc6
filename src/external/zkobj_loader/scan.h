// Words and numbers within a line. A line is always followed by a NUL, a line feed or a carriage return, at which
// everything here stops, so nothing needs to know where the text ends.
#pragma once

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace zkobj {

inline bool isSpace(char c) { return c == ' ' || c == '\t'; }
inline bool isDigit(char c) { return c >= '0' && c <= '9'; }
/// A byte that may follow a line in memory, where scanning stops. Which carriage returns end a line is for endsLine().
inline bool isLineBreak(char c) { return c == '\n' || c == '\r' || c == '\0'; }
inline bool endsToken(char c) { return isSpace(c) || isLineBreak(c); }

/// Whether a byte ends its line, given the next byte as getc() gives it, or EOF. A line feed or a NUL does, and so
/// does a carriage return, unless a line feed follows it or nothing does. Such a carriage return is the last byte of
/// its line. OBJ and MTL text alike end their lines so.
inline bool endsLine(char c, int next) { return c == '\r' ? next != '\n' && next != EOF : c == '\n' || c == '\0'; }

/// The rest of a line, which holds no line break.
inline std::string_view restOfLine(const char* cursor) { return {cursor, std::strcspn(cursor, "\r\n")}; }

/// A name that takes the rest of its line, as newmtl and usemtl give a material's and mtllib a library's: without
/// its trailing blanks, which an editor leaves unseen.
inline std::string_view nameOnLine(std::string_view rest)
{
    const size_t last = rest.find_last_not_of(" \t\v\f");
    return rest.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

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
