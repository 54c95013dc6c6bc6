/*
 * Renders text into images in memory and draws such renderings onto other images. All routes end
 * in ImageTextEx, which places the glyphs one by one with a pen and enlarges the result if a
 * greater size is asked for. The shorter calls fill in the default font and a spacing derived from
 * the size. A rendering that is returned belongs to the caller, while one made for drawing is
 * unloaded after use.
 */
#include <zorvik/zorvik.h>

#include <algorithm>

namespace {

constexpr int kSmallestDefaultSize = 10;
constexpr int kSpacingDivisor = 10;
constexpr Color kClear{0, 0, 0, 0}, kWhite{255, 255, 255, 255};

/// The built-in font's spacing: a tenth of the size, in whole pixels.
int spacingFor(int size) { return size / kSpacingDivisor; }

} // namespace

// The glyphs are blended at the font's own size, and the whole image is scaled afterwards.
Image ImageTextEx(Font font, const char* text, float fontSize, float spacing, Color tint)
{
    // Measured at the base size, because the pen below moves in the font's own pixels.
    const Vector2 size = MeasureTextEx(font, text, static_cast<float>(font.baseSize), spacing);
    Image result = GenImageColor(static_cast<int>(size.x), static_cast<int>(size.y), kClear);
    const int length = static_cast<int>(TextLength(text));
    // Without glyphs the loop is skipped and the image stays clear.
    const bool hasGlyphs = font.glyphCount > 0 && font.glyphs && font.recs;
    int penX = 0, penY = 0;
    for (int i = 0; hasGlyphs && i < length;) {
        int bytes = 1;
        const int codepoint = GetNextCodepoint(text + i, &bytes);
        // A bad sequence yields one '?' for each of its bytes.
        i += codepoint == '?' ? 1 : std::max(bytes, 1);
        if (codepoint == '\n') {
            // A line is one and a half base sizes high in whole pixels: 15 for a base size of 10,
            // and 22 for 15.
            penY += font.baseSize + font.baseSize / 2;
            penX = 0;
            continue;
        }
        const int index = GetGlyphIndex(font, codepoint);
        const Glyph& glyph = font.glyphs[index];
        const Rectangle& rec = font.recs[index];
        // Blanks draw nothing but still move the pen below.
        if (codepoint != ' ' && codepoint != '\t')
            ImageDraw(&result, glyph.image,
                      {0, 0, static_cast<float>(glyph.image.width), static_cast<float>(glyph.image.height)},
                      {static_cast<float>(penX + glyph.offsetX), static_cast<float>(penY + glyph.offsetY), rec.width,
                       rec.height},
                      tint);
        // A glyph with an advance of 0 moves the pen by the width of its rectangle instead. There
        // the fractions are added before they are dropped, so a width of 6.5 and a spacing of 1.5
        // make 8.
        penX += glyph.advance != 0 ? glyph.advance + static_cast<int>(spacing) : static_cast<int>(spacing + rec.width);
    }
    // Text is only ever enlarged; a smaller size leaves it as rendered. The second test also keeps
    // the division from meeting a height of 0.
    if (fontSize > size.y && size.y > 0) {
        const float factor = fontSize / size.y;
        TraceLog(LOG_INFO, "IMAGE: Text scaled by factor: %f", static_cast<double>(factor));
        const int width = static_cast<int>(size.x * factor), height = static_cast<int>(size.y * factor);
        // The default font keeps hard pixel edges through nearest sampling, and other fonts are
        // smoothed. The texture's id tells them apart.
        if (font.texture.id == GetFontDefault().texture.id)
            ImageResizeNN(&result, width, height);
        else
            ImageResize(&result, width, height);
    }
    return result;
}

Image ImageText(const char* text, int fontSize, Color color)
{
    // The size is raised before the spacing is derived from it, so a size of 4 gets the spacing of
    // 10, which is 1.
    const int size = std::max(fontSize, kSmallestDefaultSize);
    return ImageTextEx(GetFontDefault(), text, static_cast<float>(size), static_cast<float>(spacingFor(size)), color);
}

void ImageDrawTextEx(Image* dst, Font font, const char* text, Vector2 position, float fontSize, float spacing,
                     Color tint)
{
    const Image rendered = ImageTextEx(font, text, fontSize, spacing, tint);
    const float width = static_cast<float>(rendered.width), height = static_cast<float>(rendered.height);
    // Drawn in white because the tint is already in the glyphs and would otherwise be applied
    // twice.
    ImageDraw(dst, rendered, {0, 0, width, height}, {position.x, position.y, width, height}, kWhite);
    UnloadImage(rendered);
}

void ImageDrawText(Image* dst, const char* text, int x, int y, int fontSize, Color color)
{
    // Divided as a float, so a size of 25 gives a spacing of 2.5, where spacingFor gives 2.
    ImageDrawTextEx(dst, GetFontDefault(), text, {static_cast<float>(x), static_cast<float>(y)},
                    static_cast<float>(fontSize), static_cast<float>(fontSize) / kSpacingDivisor, color);
}
