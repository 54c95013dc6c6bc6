/*
 * Draws text to the screen and measures it. DrawTextEx and MeasureTextEx both walk the text
 * codepoint by codepoint, look each glyph up through a GlyphFinder and add up advances, the one
 * drawing at the pen and the other keeping the widest line. DrawText and MeasureText wrap them for
 * the default font with the same least size and spacing, which must stay alike for a measured
 * width to match what is drawn.
 */
#include "text/font.h"
#include "text/utf8.h"

#include <algorithm>
#include <cstdint>

using namespace zorvik;

namespace {

constexpr int kFpsSize = 20;
constexpr Color kFpsColor{0, 158, 47, 255};

} // namespace

// Here scale is a factor on the glyph, not a font size as in DrawTextEx.
void DrawTextCodepoint(Font font, int codepoint, Vector2 position, float scale, Color tint)
{
    if (!hasGlyphs(font) || font.texture.id == 0) return;
    drawGlyph(font, GlyphFinder(font).find(codepoint), position.x, position.y, scale, tint);
}

void DrawTextEx(Font font, const char* text, Vector2 position, float fontSize, float spacing, Color tint)
{
    const int length = static_cast<int>(TextLength(text));
    if (length == 0 || !canDraw(font)) return;
    const float scale = fontSize / static_cast<float>(font.baseSize);
    const int lineStep = lineAdvance(font.baseSize, scale);
    // One finder serves the whole text, because it remembers how far the glyphs are known to
    // ascend.
    GlyphFinder finder(font);
    float offsetX = 0;
    int64_t offsetY = 0; // wide enough for any number of lines at the largest step
    for (int i = 0; i < length;) {
        const auto [codepoint, bytes] = decodeCodepoint(text + i);
        i += bytes;
        if (codepoint == '\n') {
            offsetY += lineStep;
            offsetX = 0;
            continue;
        }
        const int index = finder.find(codepoint);
        if (codepoint != ' ' && codepoint != '\t')
            drawGlyphAtPen(font, index, position.x + offsetX, position.y + static_cast<float>(offsetY), scale, tint);
        // The spacing is in final pixels and is not scaled with the glyph.
        offsetX += advanceOf(font, index, scale) + spacing;
    }
}

void DrawText(const char* text, int x, int y, int fontSize, Color color)
{
    const Font& font = defaultFontRecord();
    if (font.texture.id == 0) return;
    const int size = std::max(fontSize, kSmallestDefaultSize);
    DrawTextEx(font, text, {static_cast<float>(x), static_cast<float>(y)}, static_cast<float>(size),
               static_cast<float>(spacingFor(size)), color);
}

// The number is padded to two places, and each call uses up one of TextFormat's rotating buffers.
void DrawFPS(int x, int y) { DrawText(TextFormat("%2i FPS", GetFPS()), x, y, kFpsSize, kFpsColor); }

// Widths and heights add up in base-size pixels and are scaled once at the end.
Vector2 MeasureTextEx(Font font, const char* text, float fontSize, float spacing)
{
    if (!hasGlyphs(font) || font.baseSize <= 0) return {0, 0};
    const int length = static_cast<int>(TextLength(text));
    const float scale = fontSize / static_cast<float>(font.baseSize);
    GlyphFinder finder(font);
    float width = 0, widest = 0, height = static_cast<float>(font.baseSize);
    int count = 0, mostCount = 0;
    for (int i = 0; i < length;) {
        // Counted before the codepoint is known; a newline sets the count back to 0, so it takes
        // no part in the spacing.
        count++;
        const auto [codepoint, bytes] = decodeCodepoint(text + i);
        if (codepoint != '\n') {
            const int index = finder.find(codepoint);
            const Glyph& glyph = font.glyphs[index];
            width += glyph.advance != 0 ? static_cast<float>(glyph.advance)
                                        : static_cast<float>(glyph.offsetX) + font.recs[index].width;
        } else {
            widest = std::max(widest, width);
            width = 0;
            count = 0;
            // Each further line adds one and a half base sizes: two lines at base size 10 are 25
            // high before scaling.
            height += static_cast<float>(font.baseSize) * 1.5f;
        }
        mostCount = std::max(mostCount, count);
        i += bytes;
    }
    // The last line has no newline to close it, so it is compared here.
    widest = std::max(widest, width);
    // A line of n glyphs has n - 1 gaps: a width of 30 at scale 2, with 4 glyphs and a spacing of
    // 1, gives 63. The widest line and the one with the most glyphs may be different lines.
    return {widest * scale + static_cast<float>(mostCount - 1) * spacing, height * scale};
}

int MeasureText(const char* text, int fontSize)
{
    const Font& font = defaultFontRecord();
    if (font.texture.id == 0) return 0;
    const int size = std::max(fontSize, kSmallestDefaultSize);
    return toInt(MeasureTextEx(font, text, static_cast<float>(size), static_cast<float>(spacingFor(size))).x);
}
