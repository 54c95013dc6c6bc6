#include "text/default_font_pictures.h"
#include "text/font.h"

#include "utils/memory.h"

#include <algorithm>
#include <cstdint>

using namespace zorvik;
using namespace zorvik::default_font;

namespace {

constexpr int kAtlasSide = 128;
constexpr int kWordBits = 32;
constexpr int kWordsPerRow = kAtlasSide / kWordBits;
constexpr int kMargin = 1; ///< The clear line or column before each glyph.
constexpr int kRowPitch = kGlyphHeight + kMargin;
constexpr uint16_t kInk = 0xFFFF, kClear = 0x00FF; ///< White, opaque or transparent, as gray-alpha words.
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
        if (x >= kAtlasSide) {
            row++;
            places[i] = {kMargin, kMargin + kRowPitch * row};
            x = width + 2 * kMargin;
        }
    }
    return places;
}

constexpr std::array<Place, kGlyphCount> kPlaces = placeGlyphs();

/// Line `line` of glyph `glyph`'s picture: the glyph's place among the space-separated runs of its block's line.
constexpr std::string_view pictureLine(int glyph, int line)
{
    std::string_view text = kPictures[glyph / kGlyphsPerBlock * kGlyphHeight + line];
    for (int skip = glyph % kGlyphsPerBlock; skip > 0; skip--) {
        const size_t space = text.find(' ');
        if (space == std::string_view::npos) return {};
        text.remove_prefix(space + 1);
    }
    return text.substr(0, text.find(' '));
}

constexpr bool picturesAreWellFormed()
{
    for (size_t line = 0; line < kPictures.size(); line++) {
        if (std::ranges::count(kPictures[line], ' ') != kGlyphsPerBlock - 1) return false;
        if (!std::ranges::all_of(kPictures[line], [](char c) { return c == '#' || c == '.' || c == ' '; }))
            return false;
    }
    for (int glyph = 0; glyph < kGlyphCount; glyph++)
        for (int line = 0; line < kGlyphHeight; line++)
            if (std::cmp_not_equal(pictureLine(glyph, line).size(), kWidths[glyph])) return false;
    return true;
}
static_assert(picturesAreWellFormed(), "each picture has eight glyphs a line, each as wide as its width");

/// One bit per atlas pixel, row by row: pixel (x, y) is bit x % 32 of word 4y + x / 32.
constexpr std::array<uint32_t, kAtlasSide * kWordsPerRow> buildBits()
{
    std::array<uint32_t, kAtlasSide * kWordsPerRow> bits{};
    for (int glyph = 0; glyph < kGlyphCount; glyph++)
        for (int line = 0; line < kGlyphHeight; line++) {
            const std::string_view picture = pictureLine(glyph, line);
            for (int column = 0; column < kWidths[glyph]; column++) {
                if (picture[column] != '#') continue;
                const int x = kPlaces[glyph].x + column, y = kPlaces[glyph].y + line;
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
static_assert(kPlaces[kGlyphCount - 1].x == 41 && kPlaces[kGlyphCount - 1].y == 100);
static_assert(blanksAreBlank());

Font defaultFont{};

} // namespace

const Font& zorvik::defaultFontRecord() { return defaultFont; }

void LoadFontDefault()
{
    defaultFont.glyphCount = kGlyphCount;

    Block<uint16_t> pixels = allocateZeroed<uint16_t>(kAtlasSide, kAtlasSide);
    if (!pixels) return;
    for (int y = 0; y < kAtlasSide; y++)
        for (int x = 0; x < kAtlasSide; x++) pixels[y * kAtlasSide + x] = isSet(x, y) ? kInk : kClear;
    const Image atlas{pixels.data(), kAtlasSide, kAtlasSide, 1, PIXFMT_GRAY8_ALPHA8};
    defaultFont.texture = LoadTextureFromImage(atlas);

    Block<Glyph> glyphs = allocateZeroed<Glyph>(kGlyphCount);
    Block<Rectangle> recs = allocateZeroed<Rectangle>(kGlyphCount);
    if (!glyphs || !recs) return;
    defaultFont.glyphs = glyphs.release();
    defaultFont.recs = recs.release();
    for (int i = 0; i < kGlyphCount; i++) {
        const Rectangle rec{float(kPlaces[i].x), float(kPlaces[i].y), float(kWidths[i]), float(kGlyphHeight)};
        defaultFont.recs[i] = rec;
        defaultFont.glyphs[i] = {kFirstCodepoint + i, 0, 0, 0, ImageFromImage(atlas, rec)};
    }
    defaultFont.baseSize = static_cast<int>(defaultFont.recs[0].height);
    TraceLog(LOG_INFO, "FONT: Default font loaded successfully");
}

void UnloadFontDefault()
{
    forgetGlyphOrder(defaultFont.glyphs);
    for (int i = 0; i < defaultFont.glyphCount && defaultFont.glyphs; i++) UnloadImage(defaultFont.glyphs[i].image);
    UnloadTexture(defaultFont.texture);
    std::free(defaultFont.glyphs);
    std::free(defaultFont.recs);
    // Cleared, so that text drawn after the window has closed finds no font rather than freed arrays.
    defaultFont = {};
}

Font GetFontDefault() { return defaultFont; }
