/*
 * Makes fonts from three kinds of file. LoadFont() chooses by extension: outline fonts go to
 * LoadFontEx(), text descriptors are read line by line and their glyphs cut from a page image, and
 * anything else is loaded as an image whose glyphs are boxes set apart by a key colour. The font
 * pairs a texture with matching arrays of rectangles and glyph images; one without a texture
 * signals failure to LoadFont(), which then gives the built-in font.
 */
#include "text/font.h"

#include "utils/files.h"
#include "utils/memory.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

using namespace zorvik;

namespace {

constexpr int kFileFontSize = 32;
constexpr Color kImageFontKey{255, 0, 255, 255};
constexpr int kImageFontFirstCodepoint = 32;
constexpr int kMaxImageGlyphs = 256;
constexpr int kLineLimit = 256;

struct Line {
    std::array<char, kLineLimit + 1> text{}; ///< One more than a line may hold, so it always ends in a terminator.

    /// The line from its first `key` on, or null if it has none.
    const char* from(const char* key) const { return std::strstr(text.data(), key); }
};

/// Copies the line that starts at `origin`, at most `limit` bytes of it, and gives its length.
int GetLine(const char* origin, char* buffer, int limit)
{
    int count = 0;
    while (count < limit && origin[count] != '\0' && origin[count] != '\n') count++;
    std::memcpy(buffer, origin, size_t(count));
    return count;
}

/// Steps through a text line by line.
class LineReader {
public:
    explicit LineReader(const char* text) : next_(text) {}

    /// False at the end of the text.
    bool read(Line& line)
    {
        if (*next_ == '\0') return false;
        const int length = GetLine(next_, line.text.data(), kLineLimit);
        // Terminated at its own end, so what a longer line before it left behind can't join its last field.
        line.text[size_t(length)] = '\0';
        // A line of more than 256 bytes is not skipped to its end: the rest comes out as the next
        // line, so 300 bytes give reads of 256 and 44.
        next_ += length;
        if (*next_ == '\n') next_++;
        return true;
    }

    /// How many lines are left to read.
    int remaining() const
    {
        if (*next_ == '\0') return 0;
        const std::string_view rest(next_);
        // Text after the last newline counts as a line of its own, so two lines count as 2 with or
        // without a final newline. The test above keeps back() off an empty view.
        return static_cast<int>(std::ranges::count(rest, '\n')) + (rest.back() != '\n');
    }

private:
    const char* next_;
};

/// The page image, with an 8-bit gray one turned into white of that alpha.
Image loadPageImage(const std::string& path)
{
    Image page = LoadImage(path.c_str());
    if (!page.data || page.format != PIXFMT_GRAY8) return page;
    Block<uint16_t> pixels = allocate<uint16_t>(page.width, page.height);
    if (pixels) {
        const auto* gray = static_cast<const uint8_t*>(page.data);
        for (size_t i = 0; i < pixels.size(); i++) pixels[i] = whiteWithAlpha(gray[i]);
    }
    UnloadImage(page);
    // Unloading frees the pixels, while `page` still holds the width and height. If there was no
    // memory for the new pixels, the data is null.
    return {pixels.release(), page.width, page.height, 1, PIXFMT_GRAY8_ALPHA8};
}

/// A descriptor's page image lies beside it.
std::string pagePath(std::string_view descriptor, const char* page)
{
    size_t separator = descriptor.rfind('/');
    if (separator == std::string_view::npos) separator = descriptor.rfind('\\');
    const std::string_view folder = separator == std::string_view::npos ? "" : descriptor.substr(0, separator + 1);
    return std::string(folder) + page;
}

/// A font from a BMFont text descriptor; a font without texture if the file can't be opened, and the built-in
/// font, with a word on the descriptor, if it can't be read.
Font loadBMFont(const char* fileName)
{
    const Block<char> text = readTextFile(fileName);
    if (!text) return {};
    const auto unreadable = [fileName] {
        TraceLog(LOG_WARNING, "FONT: [%s] Failed to read font descriptor -> Using default font", fileName);
        return GetFontDefault();
    };
    LineReader lines(text.data());
    Line line;
    int lineHeight = 0, base = 0, scaleW = 0, scaleH = 0, count = 0;
    char page[129] = {};
    const char* at = nullptr;
    // The first line is read and passed over. The second must hold the four fields in this order,
    // as sscanf() stops at the first that doesn't match.
    if (!lines.read(line) || !lines.read(line) || !(at = line.from("lineHeight")) ||
        std::sscanf(at, "lineHeight=%i base=%i scaleW=%i scaleH=%i", &lineHeight, &base, &scaleW, &scaleH) != 4)
        return unreadable();
    // At most 128 characters and the terminator fill `page`. A name without characters matches
    // nothing and counts as unreadable.
    if (!lines.read(line) || !(at = line.from("file")) || std::sscanf(at, "file=\"%128[^\"]\"", page) != 1)
        return unreadable();
    if (!lines.read(line) || !(at = line.from("count")) || std::sscanf(at, "count=%i", &count) != 1)
        return unreadable();
    // Each glyph needs a line, so a count beyond the lines left is refused before it sizes an
    // allocation: 5000 with 90 lines left goes no further.
    if (count <= 0 || count > lines.remaining()) return unreadable();

    const Image pageImage = loadPageImage(pagePath(fileName, page));
    Font font{};
    font.texture = LoadTextureFromImage(pageImage);
    font.baseSize = lineHeight;
    font.glyphCount = count;
    Block<Glyph> glyphs = allocateZeroed<Glyph>(count);
    Block<Rectangle> recs = allocateZeroed<Rectangle>(count);
    // The font holds the arrays before any glyph is read, so UnloadFont() below can release a
    // half-filled one; entries not reached are still zero.
    font.glyphs = glyphs.release();
    font.recs = recs.release();
    bool wellFormed = font.glyphs && font.recs;
    for (int i = 0; wellFormed && i < count; i++) {
        int id, x, y, width, height, offsetX, offsetY, advance;
        // A space in the format matches any run of blanks, so padded columns are read as well, and
        // fields after xadvance are ignored.
        wellFormed =
            lines.read(line) &&
            std::sscanf(line.text.data(), "char id=%i x=%i y=%i width=%i height=%i xoffset=%i yoffset=%i xadvance=%i",
                        &id, &x, &y, &width, &height, &offsetX, &offsetY, &advance) == 8;
        if (!wellFormed) break;
        const Rectangle rec{float(x), float(y), float(width), float(height)};
        font.recs[i] = rec;
        font.glyphs[i] = {id, offsetX, offsetY, advance, ImageFromImage(pageImage, rec)};
    }
    UnloadImage(pageImage);
    if (!wellFormed) {
        UnloadFont(font);
        return unreadable();
    }
    if (font.texture.id != 0) {
        TraceLog(LOG_INFO, "FONT: [%s] Font loaded successfully", fileName);
        return font;
    }
    UnloadFont(font);
    TraceLog(LOG_WARNING, "FONT: [%s] Failed to load texture, reverted to default font", fileName);
    return GetFontDefault();
}

} // namespace

Font LoadFont(const char* fileName)
{
    Font font{};
    if (IsFileExtension(fileName, ".ttf;.otf")) {
        font = LoadFontEx(fileName, kFileFontSize, nullptr, kDefaultGlyphCount);
    } else if (IsFileExtension(fileName, ".fnt")) {
        font = loadBMFont(fileName);
    } else {
        const Image image = LoadImage(fileName);
        if (image.data) font = LoadFontFromImage(image, kImageFontKey, kImageFontFirstCodepoint);
        UnloadImage(image);
    }
    if (font.texture.id == 0) {
        UnloadFont(font);
        TraceLog(LOG_WARNING, "FONT: [%s] Failed to load font texture -> Using default font", fileName);
        return GetFontDefault();
    }
    // Also reached with the built-in font when a loader fell back to it.
    SetTextureFilter(font.texture, TEXFILTER_POINT);
    return font;
}

Font LoadFontFromImage(Image image, Color key, int firstCodepoint)
{
    const auto malformed = [] {
        TraceLog(LOG_WARNING, "FONT: Image font is malformed -> Using default font");
        return GetFontDefault();
    };
    // The colours are an array apart from `image`, so the changes below leave the caller's pixels
    // alone.
    Color* const colors = GetImageData(image);
    const Block<Color> pixels(colors, size_t(std::max(image.width, 0)) * size_t(std::max(image.height, 0)));
    if (!pixels) return malformed();
    const int width = image.width, height = image.height;
    const auto isKeyColor = [&](const Color& c) {
        return c.r == key.r && c.g == key.g && c.b == key.b && c.a == key.a;
    };
    const auto isKey = [&](int x, int y) { return isKeyColor(pixels[size_t(y) * size_t(width) + size_t(x)]); };

    // The margins have the sizes of the gaps, so the first glyph pixel gives both.
    const Color* first = std::find_if_not(pixels.begin(), pixels.end(), isKeyColor);
    if (first == pixels.end()) return malformed();
    // In an image 100 wide, a first pixel at index 205 gives a spacing of 5 and a line spacing of
    // 2. A pixel was found, so the width is not 0.
    const int spacing = static_cast<int>((first - pixels.begin()) % width);
    const int lineSpacing = static_cast<int>((first - pixels.begin()) / width);
    int glyphHeight = 0;
    while (lineSpacing + glyphHeight < height && !isKey(spacing, lineSpacing + glyphHeight)) glyphHeight++;
    // The first glyph needs a key pixel below it. The height is at least 1, so the row loop moves
    // on each time.
    if (lineSpacing + glyphHeight == height) return malformed();

    std::array<Rectangle, kMaxImageGlyphs> found;
    int count = 0;
    for (int y = lineSpacing; y + glyphHeight <= height; y += glyphHeight + lineSpacing) {
        // A row ends at the first key pixel where a glyph should start, so a gap wider than
        // `spacing` closes it. With a spacing of 1, a glyph at x = 1 that is 6 wide puts the next
        // at 8. Widths are read from the row's top line alone.
        for (int x = spacing; x < width && !isKey(x, y);) {
            int glyphWidth = 0;
            while (x + glyphWidth < width && !isKey(x + glyphWidth, y)) glyphWidth++;
            // A glyph must have a key pixel on its right, and a 257th would not fit in `found`.
            if (x + glyphWidth == width || count == kMaxImageGlyphs) return malformed();
            found[size_t(count++)] = {float(x), float(y), float(glyphWidth), float(glyphHeight)};
            x += glyphWidth + spacing;
        }
    }

    // Done after the search, which needs the key colour to find the edges.
    for (Color& pixel : pixels)
        if (isKeyColor(pixel)) pixel = {0, 0, 0, 0};
    const Image copy{pixels.data(), width, height, 1, PIXFMT_R8G8B8A8};

    Font font{};
    font.texture = LoadTextureFromImage(copy);
    Block<Glyph> glyphs = allocateZeroed<Glyph>(count);
    Block<Rectangle> recs = allocateZeroed<Rectangle>(count);
    if (!glyphs || !recs) {
        UnloadTexture(font.texture);
        return malformed();
    }
    for (int i = 0; i < count; i++) {
        recs[i] = found[size_t(i)];
        glyphs[i] = {firstCodepoint + i, 0, 0, 0, ImageFromImage(copy, found[size_t(i)])};
    }
    font.glyphs = glyphs.release();
    font.recs = recs.release();
    font.glyphCount = count;
    // There is at least one entry here: the scan starts on the pixel that gave the margins, which
    // is not of the key colour.
    font.baseSize = static_cast<int>(found[0].height);
    return font;
}
