#pragma once

#include <zorvik/zorvik.h>

namespace zorvik {

/// What a bad UTF-8 sequence decodes as.
constexpr int kBadCodepoint = '?';

struct DecodedCodepoint {
    int codepoint;
    int length; ///< In bytes.
};

/// Decodes as everything that walks a text does: a bad sequence costs only its first byte,
/// so the walk can't step over a good character or the terminator.
inline DecodedCodepoint decodeCodepoint(const char* text)
{
    if (static_cast<unsigned char>(*text) < 0x80) return {*text, 1};
    int length = 0;
    const int codepoint = GetNextCodepoint(text, &length);
    return {codepoint, codepoint == kBadCodepoint ? 1 : length};
}

} // namespace zorvik
