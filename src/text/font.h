// What the text folder's files share: the built-in font, glyph lookup and the one way a glyph is drawn.
#pragma once

#include "utils/numbers.h"
#include "zkgl/batch.h"

#include <zorvik/zorvik.h>

#include <cstdint>
#include <span>

namespace zorvik {

/// The built-in font; all zero while no window is open.
const Font& defaultFontRecord();

/// The index of a codepoint that a font lacks, and of every codepoint of a font without glyphs.
constexpr int kFallbackGlyph = 63;

/// The glyphs that a count of 0 or less asks for: codepoints 32 to 126.
constexpr int kDefaultGlyphCount = 95;

/// Text in the built-in font is at least this size.
constexpr int kSmallestDefaultSize = 10;
/// The built-in font's spacing is a tenth of its size.
constexpr int kSpacingDivisor = 10;

/// The built-in font's spacing at a size, in whole pixels.
constexpr int spacingFor(int size) { return size / kSpacingDivisor; }

/// How far apart the lines of a text lie at `scale`: base size and a half, the half rounded down, then scaled
/// and truncated to whole pixels (saturating for a scale too large to count in pixels).
inline int lineAdvance(int baseSize, float scale)
{
    const int64_t unscaled = int64_t{baseSize} + baseSize / 2;
    return toInt(static_cast<float>(unscaled) * scale);
}

/// Gray-alpha white with this alpha, as the 16-bit word of a PIXFMT_GRAY8_ALPHA8 pixel: gray low, alpha high.
constexpr uint16_t whiteWithAlpha(uint8_t alpha) { return static_cast<uint16_t>(0xFF | alpha << 8); }

/// Finds glyphs by codepoint in a glyph array as it stands, which a program may refill or edit between texts.
/// How far the codepoints ascend from the start is learnt as far as the lookups need it, and only for the life
/// of the finder, so make one of these per text rather than per glyph. In a font whose codepoints ascend, a
/// lookup costs a glance or a binary search once the glyphs up to it have been seen; a codepoint that the font
/// lacks needs them all seen.
class GlyphFinder {
public:
    explicit GlyphFinder(const Font& font);

    /// The first glyph of that codepoint; for one that the font lacks, glyph 63, or 0 in a font of 63 glyphs
    /// or fewer, so that the result is always an index into the font's arrays when it has any.
    int find(int codepoint);

private:
    /// Learns how far the codepoints ascend, on from what is known: through glyph `index` at most, and no
    /// further than the first glyph of `codepoint` or above, or than where the ascent breaks.
    void learn(int index, int64_t codepoint);
    /// Whether the codepoints of glyphs 0 to `index` are known to strictly ascend.
    bool ascendsThrough(int index) const { return ascending_ > index; }

    const Glyph* glyphs_;
    int count_;
    int ascending_ = 1;   ///< How many leading glyphs are known to ascend.
    bool broken_ = false; ///< Whether glyph `ascending_` is known not to follow on.
};

/// Whether a font has what drawing and measuring read: a glyph and rectangle array.
inline bool hasGlyphs(const Font& font) { return font.glyphCount > 0 && font.glyphs && font.recs; }

/// Whether a font can lay out text: glyphs, a texture and a base size to scale from.
inline bool canDraw(const Font& font) { return hasGlyphs(font) && font.texture.id != 0 && font.baseSize > 0; }

/// How far the pen moves past a glyph at `scale`: its advance, or for a glyph without one, its rectangle's width.
inline float advanceOf(const Font& font, int index, float scale)
{
    const int advance = font.glyphs[index].advance;
    return advance != 0 ? static_cast<float>(advance) * scale : font.recs[index].width * scale;
}

/// Draws glyph `index`'s rectangle with its top left at (x, y), `scale` times its size: the quad that
/// DrawTexturePro() makes of it, unrotated, with no matrix product.
inline void drawGlyph(const Font& font, int index, float x, float y, float scale, Color tint)
{
    const Rectangle& rec = font.recs[index];
    const float width = static_cast<float>(font.texture.width), height = static_cast<float>(font.texture.height);
    Quads2D quad(font.texture.id);
    quad.add(quadCorners(x, y, x + rec.width * scale, y + rec.height * scale),
             quadCorners(rec.x / width, rec.y / height, (rec.x + rec.width) / width, (rec.y + rec.height) / height),
             tint);
}

/// Draws glyph `index` where its offsets put it from the pen at (penX, penY): the glyph placement of every
/// text that is laid out, as opposed to a single codepoint, which is drawn at its rectangle's top left.
inline void drawGlyphAtPen(const Font& font, int index, float penX, float penY, float scale, Color tint)
{
    const Glyph& glyph = font.glyphs[index];
    drawGlyph(font, index, penX + static_cast<float>(glyph.offsetX) * scale,
              penY + static_cast<float>(glyph.offsetY) * scale, scale, tint);
}

/// Whether a font file's table directory lies inside it and points only inside it, with the fixed-size tables
/// that the rasterizer reads from long enough to hold what it reads. Checked before the rasterizer sees a byte.
bool hasValidTableDirectory(std::span<const uint8_t> file);

/// Places glyph images in rows from the top left of a square of side `side`, `padding` pixels around each.
/// A row is as tall as the font size or its tallest glyph. Gives the number of glyphs placed before the first
/// that found no place; the rectangles of the rest are left alone.
size_t packRows(std::span<const Glyph> glyphs, int fontSize, int padding, int side, std::span<Rectangle> recs);

} // namespace zorvik
