/*
 * Searches, converts, builds and cuts C strings, working on views of them and counting in bytes,
 * not codepoints. Results come back in one of two ways. Most functions that return text write to
 * static buffers of 1024 bytes, which later calls of the same function overwrite and which threads
 * must not share without a lock. TextReplace and TextInsert instead allocate a block of the exact
 * size, which the caller must free, and return null if they can't.
 */
#include "utils/memory.h"
#include "utils/static_text.h"

#include <zorvik/zorvik.h>

#include <cctype>
#include <cstdio>

using namespace zorvik;

namespace {

using TextBuffer = std::array<char, 1024>;

// A result of TextFormat lasts until the fourth call after it.
constexpr size_t kFormatBuffers = 4;
constexpr size_t kMaxPieces = 128;

// The character functions of the C library are undefined for negative values, which a plain char
// above 0x7F may have, hence the step through unsigned char.
char toUpper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }

char toLower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

const char* storeConverted(TextBuffer& buffer, const char* text, char (*convert)(char))
{
    for (char* c = storeText(buffer, viewOf(text)); *c; c++) *c = convert(*c);
    return buffer.data();
}

// Returns the new end, so that calls can be nested; it writes no terminator and leaves the room
// needed to the caller.
char* append(char* out, std::string_view text) { return std::copy(text.begin(), text.end(), out); }

} // namespace

unsigned int TextLength(const char* text) { return static_cast<unsigned int>(viewOf(text).size()); }

bool TextIsEqual(const char* text1, const char* text2) { return viewOf(text1) == viewOf(text2); }

// An empty `find` is found at index 0.
int TextFindIndex(const char* text, const char* find)
{
    const size_t at = viewOf(text).find(viewOf(find));
    return at == kNowhere ? -1 : static_cast<int>(at);
}

// Reads one optional sign and the digits right after it: "-12ab" gives -12, while "abc" and " 5"
// give 0.
int TextToInteger(const char* text)
{
    std::string_view digits = viewOf(text);
    const bool negative = digits.starts_with('-');
    if (negative || digits.starts_with('+')) digits.remove_prefix(1);

    // One past INT_MAX, so that "-2147483648" comes out exact while "2147483648" is cut to
    // 2147483647. Capping at each digit also keeps the product far inside 64 bits, however long
    // the text.
    constexpr int64_t kSaturated = int64_t{INT_MAX} + 1;
    int64_t value = 0;
    for (const char digit : digits.substr(0, digits.find_first_not_of("0123456789")))
        value = std::min(value * 10 + (digit - '0'), kSaturated);
    return static_cast<int>(negative ? -value : std::min<int64_t>(value, INT_MAX));
}

const char* TextFormat(const char* text, ...)
{
    static std::array<TextBuffer, kFormatBuffers> buffers;
    static size_t next = 0;

    // Formatted apart from the buffers, since the result of four calls ago is still valid and may be an
    // argument; only the text's own bytes are then copied into its buffer.
    TextBuffer formatted;
    va_list args;
    va_start(args, text);
    const int written = std::vsnprintf(formatted.data(), formatted.size(), text, args);
    va_end(args);
    // vsnprintf returns the length the whole text would have had, which may exceed the buffer, or
    // a negative value on failure, which gives an empty text.
    const size_t length = written > 0 ? std::min(size_t(written), formatted.size() - 1) : 0;
    return storeText(buffers[std::exchange(next, (next + 1) % kFormatBuffers)], {formatted.data(), length});
}

const char* TextSubtext(const char* text, int position, int length)
{
    static TextBuffer buffer;
    const std::string_view whole = viewOf(text);
    // substr throws for a start past the end, so the start is held within the text; it shortens a
    // length that is too long by itself: "hello" from 3 for 10 gives "lo".
    const size_t start = std::min<size_t>(std::max(position, 0), whole.size());
    return storeText(buffer, whole.substr(start, std::max(length, 0)));
}

const char* TextJoin(const char** texts, int count, const char* delimiter)
{
    static TextBuffer buffer;
    // Joined apart from the static buffer, since an entry may be the result of an earlier call.
    TextBuffer joined;
    size_t length = 0;
    for (int i = 0; i < count; i++) {
        const std::string_view entry = viewOf(texts[i]);
        // An entry that would leave no byte for the terminator is skipped whole, with its
        // delimiter, and a shorter one after it may still fit: at length 1020, 3 bytes fit and 4
        // do not.
        if (length + entry.size() >= joined.size()) continue;
        length += entry.copy(&joined[length], entry.size());
        if (i < count - 1) length += viewOf(delimiter).copy(&joined[length], joined.size() - 1 - length);
    }
    return storeText(buffer, {joined.data(), length});
}

// The pieces point into one copy of the text, where each delimiter found becomes a terminator.
// Entries past the count may be left from earlier calls.
const char** TextSplit(const char* text, char delimiter, int* count)
{
    static TextBuffer buffer;
    static std::array<const char*, kMaxPieces> pieces;

    char* c = storeText(buffer, viewOf(text));
    size_t found = 0;
    // The first piece needs no delimiter, so an empty text has one empty piece, and "a,,b" has
    // three.
    pieces[found++] = c;
    for (; *c && found < kMaxPieces; c++) {
        if (*c != delimiter) continue;
        *c = '\0';
        pieces[found++] = c + 1;
    }
    *c = '\0'; // Drops the rest of a text with too many pieces.
    *count = text ? static_cast<int>(found) : 0;
    return pieces.data();
}

const char* TextToUpper(const char* text)
{
    static TextBuffer buffer;
    return storeConverted(buffer, text, toUpper);
}

const char* TextToLower(const char* text)
{
    static TextBuffer buffer;
    return storeConverted(buffer, text, toLower);
}

const char* TextToPascal(const char* text)
{
    static TextBuffer buffer;
    const std::string_view source = viewOf(text);
    size_t length = 0;
    for (size_t i = 0; i < source.size() && length < buffer.size() - 1; i++) {
        // An underscore at the very start is kept. Of two in a row the first is dropped and the
        // second stands as the raised character: "a__b" gives "A_b".
        const bool afterUnderscore = i > 0 && source[i] == '_';
        if (afterUnderscore && ++i == source.size()) break;
        buffer[length++] = i == 0 || afterUnderscore ? toUpper(source[i]) : source[i];
    }
    buffer[length] = '\0';
    return buffer.data();
}

int TextCopy(char* dst, const char* src)
{
    if (!dst) return 0;
    const std::string_view source = viewOf(src);
    // The ranges may overlap. The terminator is copied too, so dst needs one byte more than the
    // returned length.
    std::memmove(dst, source.data(), source.size() + 1);
    return static_cast<int>(source.size());
}

// The position must be where the text ends; it moves on by the bytes copied, ready for the next
// call.
void TextAppend(char* text, const char* append, int* position) { *position += TextCopy(text + *position, append); }

char* TextReplace(const char* text, const char* replace, const char* by)
{
    // An empty pattern would match without moving on, and the search would never end.
    if (!text || !replace || !by || !*replace) return nullptr;
    const std::string_view old = replace, fresh = by;
    std::string_view rest = text;

    // Counts the size first: "aXbX" with X replaced by "--" goes from 5 to 6 to 7 bytes,
    // terminator included. The copying below must find the same matches, or the block would not
    // fit.
    uint64_t size = rest.size() + 1;
    for (size_t at = rest.find(old); at != kNowhere; at = rest.find(old, at + old.size()))
        size = size - old.size() + fresh.size();
    Block<char> result = allocate<char>(size);
    if (!result) return nullptr;

    char* out = result.data();
    for (size_t at = rest.find(old); at != kNowhere; at = rest.find(old)) {
        out = append(append(out, rest.substr(0, at)), fresh);
        rest.remove_prefix(at + old.size());
    }
    *append(out, rest) = '\0';
    return result.release();
}

char* TextInsert(const char* text, const char* insert, int position)
{
    const std::string_view whole = viewOf(text), middle = viewOf(insert);
    Block<char> result = allocate<char>(uint64_t{1} + whole.size() + middle.size());
    if (!result) return nullptr;

    // A negative position inserts at the front and one past the end appends. The tail is cut by
    // the head's real length, so it never starts outside the text.
    const std::string_view head = whole.substr(0, std::max(position, 0));
    char* out = result.data();
    for (const std::string_view piece : {head, middle, whole.substr(head.size())}) out = append(out, piece);
    *out = '\0';
    return result.release();
}
