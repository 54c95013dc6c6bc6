#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

namespace zorvik {

/// What a search of a string_view gives when it finds nothing.
constexpr size_t kNowhere = std::string_view::npos;

/// Stores `text`, cut to fit, as a terminated string in one of the interface's static result buffers.
/// The text may lie in that buffer, as it does when a function is given its own last result.
template <size_t N>
char* storeText(std::array<char, N>& buffer, std::string_view text)
{
    const size_t length = std::min(text.size(), N - 1);
    if (length > 0) std::memmove(buffer.data(), text.data(), length);
    buffer[length] = '\0';
    return buffer.data();
}

/// As storeText(), with `prefix` before `text`. Only `text` may lie in the buffer.
template <size_t N>
char* storeText(std::array<char, N>& buffer, std::string_view prefix, std::string_view text)
{
    const size_t start = std::min(prefix.size(), N - 1), length = std::min(text.size(), N - 1 - start);
    if (length > 0) std::memmove(buffer.data() + start, text.data(), length);
    std::copy_n(prefix.begin(), start, buffer.begin());
    buffer[start + length] = '\0';
    return buffer.data();
}

/// Views a caller's string, taking null as empty.
inline std::string_view viewOf(const char* text) { return text ? text : ""; }

} // namespace zorvik
