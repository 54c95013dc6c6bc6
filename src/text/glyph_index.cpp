#include "text/font.h"

#include <algorithm>
#include <cstdint>

using namespace zorvik;

namespace {

/// A codepoint bound above every codepoint, for learning the order without stopping at one.
constexpr int64_t kAboveAll = INT64_MAX;

} // namespace

GlyphFinder::GlyphFinder(const Font& font) : glyphs_(font.glyphs), count_(font.glyphs ? font.glyphCount : 0) {}

void GlyphFinder::learn(int index, int64_t codepoint)
{
    // Nothing is remembered past this text: the array may change between calls, and only what is read now counts.
    while (!broken_ && ascending_ <= index && glyphs_[ascending_ - 1].codepoint < codepoint) {
        if (glyphs_[ascending_].codepoint <= glyphs_[ascending_ - 1].codepoint)
            broken_ = true;
        else
            ascending_++;
    }
}

int GlyphFinder::find(int codepoint)
{
    if (count_ <= 0) return kFallbackGlyph;
    const int fallback = count_ > kFallbackGlyph ? kFallbackGlyph : 0;
    // Most fonts hold runs of consecutive codepoints, where the distance from the first one is the index. It is
    // the first glyph of its codepoint when the ones before it ascend.
    const int64_t guess = int64_t{codepoint} - glyphs_[0].codepoint;
    if (guess >= 0 && guess < count_ && glyphs_[guess].codepoint == codepoint) {
        learn(static_cast<int>(guess), kAboveAll);
        if (ascendsThrough(static_cast<int>(guess))) return static_cast<int>(guess);
    }
    // In the glyphs known to ascend, a codepoint stands at most once, so one found there is the first.
    learn(count_ - 1, codepoint);
    const Glyph* const known = glyphs_ + ascending_;
    const Glyph* found = std::lower_bound(glyphs_, known, codepoint,
                                          [](const Glyph& glyph, int value) { return glyph.codepoint < value; });
    if (found != known && found->codepoint == codepoint) return static_cast<int>(found - glyphs_);
    // Not there: it is nowhere if all the glyphs ascend, else it may stand anywhere after them.
    learn(count_ - 1, kAboveAll);
    if (ascendsThrough(count_ - 1)) return fallback;
    const Glyph* const end = glyphs_ + count_;
    found = std::find_if(known, end, [codepoint](const Glyph& glyph) { return glyph.codepoint == codepoint; });
    return found != end ? static_cast<int>(found - glyphs_) : fallback;
}

int GetGlyphIndex(Font font, int codepoint) { return GlyphFinder(font).find(codepoint); }
