/*
 * Renders text into images. ImageTextEx does the work: it measures the text at the font's base
 * size, makes a transparent image that large, blends the glyph images onto it one codepoint at a
 * time and enlarges the result if a greater height is asked for. The other functions lead to it,
 * supplying the default font or blending the rendered image onto another. A returned image is the
 * caller's to unload.
 */
#include "text/font.h"
#include "text/utf8.h"

#include "utils/colors.h"
#include "utils/numbers.h"

#include <algorithm>
#include <climits>
#include <cstdint>

using namespace zorvik;

namespace {

constexpr Color kClear{0, 0, 0, 0};

/// A pen position moved by `step`, held within the int range: a glyph placed that far out lies off any image.
int64_t moved(int64_t pen, int64_t step) { return std::clamp(pen + step, int64_t{INT_MIN}, int64_t{INT_MAX}); }

void warnNoImage(float width, float height)
{
    TraceLog(LOG_WARNING, "IMAGE: Failed to make text image of %.0fx%.0f pixels", static_cast<double>(width),
             static_cast<double>(height));
}

} // namespace

// The glyphs are blended at the font's own size, and the whole image is scaled afterwards.
Image ImageTextEx(Font font, const char* text, float fontSize, float spacing, Color tint)
{
    // At the base size the scale is 1, so this is in the font's own pixels; fontSize counts only
    // once the glyphs are blended.
    const Vector2 size = MeasureTextEx(font, text, static_cast<float>(font.baseSize), spacing);
    Image result = GenImageColor(toInt(size.x), toInt(size.y), kClear);
    if (!result.data) {
        // A text that a spacing takes back past its start has no pixels; one too large has more than a block holds.
        if (toInt(size.x) > 0 && toInt(size.y) > 0) warnNoImage(size.x, size.y);
        return {};
    }
    const int length = static_cast<int>(TextLength(text));
    const int64_t lineStep = int64_t{font.baseSize} + font.baseSize / 2, gap = toInt(spacing);
    GlyphFinder finder(font);
    int64_t penX = 0, penY = 0;
    // Without glyphs, find still returns a fallback index, which font.glyphs has no entry for, so
    // the loop must not start.
    for (int i = 0; hasGlyphs(font) && i < length;) {
        const auto [codepoint, bytes] = decodeCodepoint(text + i);
        i += bytes;
        if (codepoint == '\n') {
            penY = moved(penY, lineStep);
            penX = 0;
            continue;
        }
        const int index = finder.find(codepoint);
        const Glyph& glyph = font.glyphs[index];
        const Rectangle& rec = font.recs[index];
        // A blank still moves the pen, but is not drawn: a font without a tab glyph would show its
        // fallback glyph here.
        if (codepoint != ' ' && codepoint != '\t')
            ImageDraw(&result, glyph.image,
                      {0, 0, static_cast<float>(glyph.image.width), static_cast<float>(glyph.image.height)},
                      {static_cast<float>(penX + glyph.offsetX), static_cast<float>(penY + glyph.offsetY), rec.width,
                       rec.height},
                      tint);
        // An advance of 0 means none is given, so the width of the glyph's rectangle stands in: a
        // width of 7 and a spacing of 1 move the pen by 8.
        penX = moved(penX, glyph.advance != 0 ? glyph.advance + gap : toInt(spacing + rec.width));
    }
    if (fontSize > size.y) {
        const float factor = fontSize / size.y;
        TraceLog(LOG_INFO, "IMAGE: Text scaled by factor: %f", static_cast<double>(factor));
        const float scaledX = size.x * factor, scaledY = size.y * factor;
        const int width = toInt(scaledX), height = toInt(scaledY);
        // The default font is known by its texture id alone, so a font that shares that id is
        // resized the same way.
        if (font.texture.id == GetFontDefault().texture.id)
            ImageResizeNN(&result, width, height);
        else
            ImageResize(&result, width, height);
        // A resize that missed the asked size has failed; the image is still owned here and must
        // be unloaded before an empty one is returned.
        if (result.width != width || result.height != height) {
            warnNoImage(scaledX, scaledY);
            UnloadImage(result);
            return {};
        }
    }
    return result;
}

Image ImageText(const char* text, int fontSize, Color color)
{
    const int size = std::max(fontSize, kSmallestDefaultSize);
    return ImageTextEx(GetFontDefault(), text, static_cast<float>(size), static_cast<float>(spacingFor(size)), color);
}

void ImageDrawTextEx(Image* dst, Font font, const char* text, Vector2 position, float fontSize, float spacing,
                     Color tint)
{
    const Image rendered = ImageTextEx(font, text, fontSize, spacing, tint);
    const float width = static_cast<float>(rendered.width), height = static_cast<float>(rendered.height);
    // The tint is already in the rendered pixels, so white keeps it from being applied twice.
    ImageDraw(dst, rendered, {0, 0, width, height}, {position.x, position.y, width, height}, kWhite);
    UnloadImage(rendered);
}

void ImageDrawText(Image* dst, const char* text, int x, int y, int fontSize, Color color)
{
    ImageDrawTextEx(dst, GetFontDefault(), text, {static_cast<float>(x), static_cast<float>(y)},
                    static_cast<float>(fontSize), static_cast<float>(fontSize) / kSpacingDivisor, color);
}
