#include "text/utf8.h"

#include "utils/memory.h"
#include "utils/static_text.h"

using namespace zorvik;

namespace {

constexpr int kLastCodepoint = 0x10FFFF;
constexpr int kMaxSequenceLength = 4;
constexpr size_t kMaxCodepoints = 512;

// A continuation byte is 10xxxxxx.
constexpr int kContinuationMark = 0x80;
constexpr int kContinuationBits = 6;
constexpr int kContinuationMask = 0x3F;

// Indexed by the length of the sequence.
constexpr std::array kLeadMarks{0, 0x00, 0xC0, 0xE0, 0xF0};

// 0 for a byte that can't start a sequence.
int sequenceLength(int lead)
{
    if (lead < 0x80) return 1;
    if (lead < 0xC0) return 0;
    if (lead < 0xE0) return 2;
    if (lead < 0xF0) return 3;
    return lead < 0xF5 ? 4 : 0;
}

// 0 for a codepoint beyond Unicode.
int encodedLength(int codepoint)
{
    if (codepoint < 0x80) return 1;
    if (codepoint < 0x800) return 2;
    if (codepoint < 0x10000) return 3;
    return codepoint <= kLastCodepoint ? 4 : 0;
}

bool isSurrogate(int codepoint) { return codepoint >= 0xD800 && codepoint <= 0xDFFF; }

int encode(int codepoint, char* out)
{
    const int length = encodedLength(codepoint);
    for (int i = length - 1; i > 0; i--, codepoint >>= kContinuationBits)
        out[i] = static_cast<char>(kContinuationMark | (codepoint & kContinuationMask));
    if (length > 0) out[0] = static_cast<char>(kLeadMarks[length] | codepoint);
    return length;
}

// A bad sequence's length runs up to and including the byte that shows it to be bad, unless that byte is the
// terminator: a caller that steps on by the length must not pass the end of the text.
DecodedCodepoint decodeStrictly(const unsigned char* bytes)
{
    const int length = sequenceLength(bytes[0]);
    if (length == 0) return {kBadCodepoint, 1};

    int codepoint = bytes[0] - kLeadMarks[length];
    for (int i = 1; i < length; i++) {
        if (bytes[i] == '\0') return {kBadCodepoint, i};
        if ((bytes[i] & ~kContinuationMask) != kContinuationMark) return {kBadCodepoint, i + 1};
        codepoint = codepoint << kContinuationBits | (bytes[i] & kContinuationMask);
    }
    // A form too long, a surrogate or a value past U+10FFFF: a two-byte form is wrong in its lead byte (C0, C1),
    // so that byte alone is passed over; a longer one shows it in its second byte, so both are.
    if (encodedLength(codepoint) != length || isSurrogate(codepoint)) return {kBadCodepoint, length == 2 ? 1 : 2};
    return {codepoint, length};
}

} // namespace

int GetNextCodepoint(const char* text, int* bytesProcessed)
{
    const DecodedCodepoint decoded = decodeStrictly(reinterpret_cast<const unsigned char*>(text));
    *bytesProcessed = decoded.length;
    return decoded.codepoint;
}

int* GetCodepoints(const char* text, int* count)
{
    static std::array<int, kMaxCodepoints> codepoints;
    codepoints.fill(0);

    const size_t size = viewOf(text).size();
    size_t stored = 0;
    for (size_t at = 0; at < size && stored < codepoints.size();) {
        int length = 0;
        codepoints[stored++] = GetNextCodepoint(text + at, &length);
        at += length;
    }
    *count = static_cast<int>(stored);
    return codepoints.data();
}

int GetCodepointsCount(const char* text)
{
    int count = 0;
    for (; text && *text; text += decodeCodepoint(text).length) count++;
    return count;
}

const char* CodepointToUtf8(int codepoint, int* byteLength)
{
    static std::array<char, kMaxSequenceLength + 2> bytes;
    *byteLength = encode(codepoint, bytes.data());
    return bytes.data();
}

char* TextToUtf8(const int* codepoints, int length)
{
    const std::span source(codepoints, codepoints ? std::max(length, 0) : 0);
    uint64_t size = 1;
    for (const int codepoint : source) size += encodedLength(codepoint);
    Block<char> text = allocate<char>(size);
    if (!text) return nullptr;

    char* out = text.data();
    for (const int codepoint : source) out += encode(codepoint, out);
    *out = '\0';
    return text.release();
}
