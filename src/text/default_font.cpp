/*
 * Builds the built-in font from glyph pictures held as text. The compiler does the layout: it
 * gives each glyph a place, cuts its lines out of the pictures and packs the ink into one bit per
 * pixel, with static assertions over the result. At run time LoadFontDefault() widens the bits
 * into an atlas texture and fills the one record that the getters hand out, and
 * UnloadFontDefault() empties it again.
 */
#include "text/default_font_pictures.h"
#include "text/font.h"

#include "utils/memory.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <utility>

using namespace zorvik;
using namespace zorvik::default_font;

namespace {

constexpr int kAtlasSide = 128;
constexpr int kWordBits = 32;
constexpr int kWordsPerRow = kAtlasSide / kWordBits;
constexpr int kMargin = 1; ///< The clear line or column before each glyph.
constexpr int kRowPitch = kGlyphHeight + kMargin;
// Clear pixels are white too, 0x00FF against 0xFFFF, so the two differ in alpha alone.
constexpr uint16_t kInk = whiteWithAlpha(255), kClear = whiteWithAlpha(0);
constexpr int kSolidGlyph = 127 - kFirstCodepoint;

struct Place {
    int x, y;
};

// Glyphs run left to right, and a glyph that would leave less than two columns free goes to the next row.
constexpr std::array<Place, kGlyphCount> placeGlyphs()
{
    std::array<Place, kGlyphCount> places{};
    int x = kMargin, row = 0;
    for (int i = 0; i < kGlyphCount; i++) {
        const int width = kWidths[i];
        places[i] = {x, kMargin + kRowPitch * row};
        x += width + kMargin;
        // A glyph of width 5 at x = 122 would put the next at 128, so it moves to x = 1 of the row
        // below and the next goes to 7; at x = 121 it stays.
        if (x >= kAtlasSide) {
            row++;
            places[i] = {kMargin, kMargin + kRowPitch * row};
            x = width + 2 * kMargin;
        }
    }
    return places;
}

constexpr std::array<Place, kGlyphCount> kPlaces = placeGlyphs();

using Picture = std::array<std::string_view, kGlyphHeight>;

/// Each glyph's lines, cut from the blocks at the spaces.
constexpr std::array<Picture, kGlyphCount> cutPictures()
{
    std::array<Picture, kGlyphCount> pictures{};
    for (size_t line = 0; line < kPictures.size(); line++) {
        std::string_view text = kPictures[line];
        for (int i = 0; i < kGlyphsPerBlock; i++) {
            const size_t end = std::min(text.find(' '), text.size());
            pictures[line / kGlyphHeight * kGlyphsPerBlock + size_t(i)][line % kGlyphHeight] = text.substr(0, end);
            // The last field has no space after it; the minimum keeps the cut from passing the
            // end.
            text.remove_prefix(std::min(end + 1, text.size()));
        }
    }
    return pictures;
}

constexpr std::array<Picture, kGlyphCount> kGlyphPictures = cutPictures();

// buildBits() reads each line up to the glyph's width, so the line must be exactly that long. The
// count of spaces catches a missing or doubled separator.
constexpr bool picturesAreWellFormed()
{
    for (const std::string_view line : kPictures) {
        int spaces = 0;
        for (const char c : line) {
            if (c != '#' && c != '.' && c != ' ') return false;
            spaces += c == ' ';
        }
        if (spaces != kGlyphsPerBlock - 1) return false;
    }
    for (int glyph = 0; glyph < kGlyphCount; glyph++)
        for (const std::string_view line : kGlyphPictures[size_t(glyph)])
            if (std::cmp_not_equal(line.size(), kWidths[size_t(glyph)])) return false;
    return true;
}
static_assert(picturesAreWellFormed(), "each picture has eight glyphs a line, each as wide as its width");

/// One bit per atlas pixel, row by row: pixel (x, y) is bit x % 32 of word 4y + x / 32.
constexpr std::array<uint32_t, kAtlasSide * kWordsPerRow> buildBits()
{
    std::array<uint32_t, kAtlasSide * kWordsPerRow> bits{};
    for (int glyph = 0; glyph < kGlyphCount; glyph++)
        for (int line = 0; line < kGlyphHeight; line++) {
            const std::string_view picture = kGlyphPictures[size_t(glyph)][size_t(line)];
            for (int column = 0; column < kWidths[glyph]; column++) {
                if (picture[column] != '#') continue;
                const int x = kPlaces[glyph].x + column, y = kPlaces[glyph].y + line;
                // Pixel (40, 45) is bit 8 of word 4 * 45 + 1 = 181.
                bits[y * kWordsPerRow + x / kWordBits] |= uint32_t{1} << (x % kWordBits);
            }
        }
    return bits;
}

constexpr std::array<uint32_t, kAtlasSide* kWordsPerRow> kBits = buildBits();

constexpr bool isSet(int x, int y) { return kBits[y * kWordsPerRow + x / kWordBits] >> (x % kWordBits) & 1; }

constexpr bool glyphIs(int glyph, bool set)
{
    for (int y = 0; y < kGlyphHeight; y++)
        for (int x = 0; x < kWidths[glyph]; x++)
            if (isSet(kPlaces[glyph].x + x, kPlaces[glyph].y + y) != set) return false;
    return true;
}

constexpr bool blanksAreBlank()
{
    for (int codepoint = 128; codepoint <= 160; codepoint++)
        if (!glyphIs(codepoint - kFirstCodepoint, false)) return false;
    return glyphIs(' ' - kFirstCodepoint, false) && glyphIs(173 - kFirstCodepoint, false);
}

// Shapes sample the inside of the solid glyph, so filled shapes and text share one texture.
static_assert(kPlaces[kSolidGlyph].x == 40 && kPlaces[kSolidGlyph].y == 45 && glyphIs(kSolidGlyph, true));
// The last glyph's place depends on the widths before it, so a changed width that shifts it stops
// the build here.
static_assert(kPlaces[kGlyphCount - 1].x == 41 && kPlaces[kGlyphCount - 1].y == 100);
static_assert(blanksAreBlank());

Font defaultFont{};

} // namespace

const Font& zorvik::defaultFontRecord() { return defaultFont; }

void LoadFontDefault()
{
    // Set before anything can fail, so the count may stand beside null arrays; hasGlyphs() and
    // UnloadFontDefault() test the arrays as well.
    defaultFont.glyphCount = kGlyphCount;

    Block<uint16_t> pixels = allocateZeroed<uint16_t>(kAtlasSide, kAtlasSide);
    if (!pixels) return;
    for (int y = 0; y < kAtlasSide; y++)
        for (int x = 0; x < kAtlasSide; x++) pixels[y * kAtlasSide + x] = isSet(x, y) ? kInk : kClear;
    const Image atlas{pixels.data(), kAtlasSide, kAtlasSide, 1, PIXFMT_GRAY8_ALPHA8};
    defaultFont.texture = LoadTextureFromImage(atlas);

    Block<Glyph> glyphs = allocateZeroed<Glyph>(kGlyphCount);
    Block<Rectangle> recs = allocateZeroed<Rectangle>(kGlyphCount);
    // Neither array is handed over unless both exist, so the record has both or none.
    if (!glyphs || !recs) return;
    defaultFont.glyphs = glyphs.release();
    defaultFont.recs = recs.release();
    for (int i = 0; i < kGlyphCount; i++) {
        const Rectangle rec{float(kPlaces[i].x), float(kPlaces[i].y), float(kWidths[i]), float(kGlyphHeight)};
        defaultFont.recs[i] = rec;
        // The advance of 0 makes advanceOf() use the rectangle's width.
        defaultFont.glyphs[i] = {kFirstCodepoint + i, 0, 0, 0, ImageFromImage(atlas, rec)};
    }
    // Set last: while the load is under way the base size is 0 and canDraw() is false.
    defaultFont.baseSize = static_cast<int>(defaultFont.recs[0].height);
    TraceLog(LOG_INFO, "FONT: Default font loaded successfully");
}

void UnloadFontDefault()
{
    for (int i = 0; i < defaultFont.glyphCount && defaultFont.glyphs; i++) UnloadImage(defaultFont.glyphs[i].image);
    UnloadTexture(defaultFont.texture);
    std::free(defaultFont.glyphs);
    std::free(defaultFont.recs);
    // Cleared, so that text drawn after the window has closed finds no font rather than freed arrays.
    defaultFont = {};
}

// The copy shares the record's texture and arrays, so it is of use only until UnloadFontDefault()
// frees them.
Font GetFontDefault() { return defaultFont; }
