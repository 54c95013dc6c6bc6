#include "text/font.h"

#include <algorithm>
#include <cstdint>

using namespace zorvik;

GlyphFinder::GlyphFinder(const Font& font) : glyphs_(font.glyphs), count_(font.glyphs ? font.glyphCount : 0) {}

bool GlyphFinder::ascendsThrough(int index)
{
    // Nothing is remembered past this text: the array may change between calls, and only what is read now counts.
    while (!broken_ && ascending_ <= index) {
        if (glyphs_[ascending_].codepoint <= glyphs_[ascending_ - 1].codepoint)
            broken_ = true;
        else
            ascending_++;
    }
    return ascending_ > index;
}

int GlyphFinder::find(int codepoint)
{
    if (count_ <= 0) return kFallbackGlyph;
    const int fallback = count_ > kFallbackGlyph ? kFallbackGlyph : 0;
    // Most fonts hold runs of consecutive codepoints, where the distance from the first one is the index. It is
    // the first glyph of its codepoint when the ones before it ascend.
    const int64_t guess = int64_t{codepoint} - glyphs_[0].codepoint;
    if (guess >= 0 && guess < count_ && glyphs_[guess].codepoint == codepoint &&
        ascendsThrough(static_cast<int>(guess)))
        return static_cast<int>(guess);
    const Glyph* end = glyphs_ + count_;
    if (!ascendsThrough(count_ - 1)) {
        const Glyph* found =
            std::find_if(glyphs_, end, [codepoint](const Glyph& glyph) { return glyph.codepoint == codepoint; });
        return found != end ? static_cast<int>(found - glyphs_) : fallback;
    }
    const Glyph* found = std::lower_bound(glyphs_, end, codepoint,
                                          [](const Glyph& glyph, int value) { return glyph.codepoint < value; });
    return found != end && found->codepoint == codepoint ? static_cast<int>(found - glyphs_) : fallback;
}

int GetGlyphIndex(Font font, int codepoint) { return GlyphFinder(font).find(codepoint); }
