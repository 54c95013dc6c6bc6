// What the text folder's files share: the built-in font, glyph lookup and the one way a glyph is drawn.
#pragma once

#include "zkgl/batch.h"

#include <zorvik/zorvik.h>

#include <cstdint>
#include <span>

namespace zorvik {

/// The built-in font; all zero while no window is open.
const Font& defaultFontRecord();

/// The index of a codepoint that a font lacks, and of every codepoint of a font without glyphs.
constexpr int kFallbackGlyph = 63;

/// The lines of a text lie base size and a half apart, the half rounded down.
inline int lineSpacing(int baseSize) { return baseSize + baseSize / 2; }

/// Finds glyphs by codepoint, in the time of a binary search or better for a font whose codepoints ascend.
/// Whether they do is learnt once per glyph array, so make one of these per text rather than per glyph.
class GlyphFinder {
public:
    explicit GlyphFinder(const Font& font);

    /// The first glyph of that codepoint; for one that the font lacks, glyph 63, or 0 in a font of 63 glyphs
    /// or fewer, so that the result is always an index into the font's arrays when it has any.
    int find(int codepoint) const;

private:
    const Glyph* glyphs_;
    int count_;
    bool ascending_;
};

/// Forgets what was learnt about a glyph array that is about to be freed.
void forgetGlyphOrder(const Glyph* glyphs);

/// Whether a font has what drawing and measuring read: a glyph and rectangle array.
inline bool hasGlyphs(const Font& font) { return font.glyphCount > 0 && font.glyphs && font.recs; }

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

} // namespace zorvik

namespace zorvik {

/// Whether a font file's table directory lies inside it and points only inside it, with the fixed-size tables
/// that the rasterizer reads from long enough to hold what it reads. Checked before the rasterizer sees a byte.
bool hasSoundTableDirectory(std::span<const uint8_t> file);

/// Places glyph images in rows from the top left of a square of side `side`, `padding` pixels around each.
/// A row is as tall as the font size or its tallest glyph. Gives the number of glyphs placed before the first
/// that found no place; the rectangles of the rest are left alone.
size_t packRows(std::span<const Glyph> glyphs, int fontSize, int padding, int side, std::span<Rectangle> recs);

} // namespace zorvik
