#include "text/font.h"

#include <algorithm>
#include <array>
#include <cstdint>

using namespace zorvik;

namespace {

struct GlyphOrder {
    const Glyph* glyphs;
    int count;
    int first, last; ///< The end codepoints, so that an array refilled in place is seen to have changed.
    bool ascending;
};

// A program draws with a few fonts, so a few entries serve. Each thread that measures keeps its own.
constexpr size_t kRememberedFonts = 8;
thread_local std::array<GlyphOrder, kRememberedFonts> orders{};
thread_local size_t nextOrder = 0;

bool codepointsAscend(const Glyph* glyphs, int count)
{
    for (int i = 1; i < count; i++)
        if (glyphs[i].codepoint <= glyphs[i - 1].codepoint) return false;
    return true;
}

bool learnAscending(const Glyph* glyphs, int count)
{
    const int first = glyphs[0].codepoint, last = glyphs[count - 1].codepoint;
    for (const GlyphOrder& order : orders)
        if (order.glyphs == glyphs && order.count == count && order.first == first && order.last == last)
            return order.ascending;
    const bool ascending = codepointsAscend(glyphs, count);
    orders[nextOrder] = {glyphs, count, first, last, ascending};
    nextOrder = (nextOrder + 1) % kRememberedFonts;
    return ascending;
}

} // namespace

void zorvik::forgetGlyphOrder(const Glyph* glyphs)
{
    for (GlyphOrder& order : orders)
        if (order.glyphs == glyphs) order = {};
}

GlyphFinder::GlyphFinder(const Font& font)
    : glyphs_(font.glyphs), count_(font.glyphs ? font.glyphCount : 0),
      ascending_(count_ > 0 && learnAscending(glyphs_, count_))
{
}

int GlyphFinder::find(int codepoint) const
{
    if (count_ <= 0) return kFallbackGlyph;
    const int fallback = count_ > kFallbackGlyph ? kFallbackGlyph : 0;
    if (!ascending_) {
        for (int i = 0; i < count_; i++)
            if (glyphs_[i].codepoint == codepoint) return i;
        return fallback;
    }
    // Most fonts hold runs of consecutive codepoints, where the distance from the first one is the index.
    const int64_t guess = int64_t{codepoint} - glyphs_[0].codepoint;
    if (guess >= 0 && guess < count_ && glyphs_[guess].codepoint == codepoint) return static_cast<int>(guess);
    const Glyph* end = glyphs_ + count_;
    const Glyph* found = std::lower_bound(glyphs_, end, codepoint,
                                          [](const Glyph& glyph, int value) { return glyph.codepoint < value; });
    return found != end && found->codepoint == codepoint ? static_cast<int>(found - glyphs_) : fallback;
}

int GetGlyphIndex(Font font, int codepoint) { return GlyphFinder(font).find(codepoint); }
