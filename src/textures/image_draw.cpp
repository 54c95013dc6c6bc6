// Blends images and rectangles into an image.
#include "textures/blend.h"
#include "textures/channels.h"
#include "textures/image_region.h"
#include "utils/numbers.h"

#include <array>

using namespace zorvik;

namespace {

using Run = std::array<Color, kRunLength>;

// Drawing neither reads nor writes float pixels.
bool isDrawable(int format) { return codecOf(format) && !isFloat(format); }

// Pixels of these formats are opaque, so paste() can store them without reading what lies below.
// Float formats are absent because isDrawable() has refused them already.
bool lacksAlpha(int format) { return format == PIXFMT_GRAY8 || format == PIXFMT_R5G6B5 || format == PIXFMT_R8G8B8; }

// Extra mipmap levels bring only a warning, and drawing goes on in the base level. The format
// decides the answer.
bool beginDrawing(const Image* dst)
{
    if (!dst || isEmpty(*dst)) return false;
    if (dst->mipmaps > 1) TraceLog(LOG_WARNING, "Image drawing only applied to base mipmap level");
    if (isCompressed(dst->format)) TraceLog(LOG_WARNING, "Image drawing not supported for compressed formats");
    return isDrawable(dst->format);
}

/// An image whose pixels are read and written as runs of colours. Those that are colours already stay in place.
class Surface {
public:
    // The codec pointer is followed without a test, so callers must have passed the format through
    // isDrawable(). The image is held by reference and must outlive the surface.
    explicit Surface(const Image& image) : image_(image), codec_(*codecOf(image.format)) {}

    // The result points either into the image or into the run buffer, where the next read
    // overwrites it. A count may not exceed kRunLength.
    Color* read(size_t x, size_t y, size_t count)
    {
        uint8_t* pixels = pixelAt(image_, codec_, x, y);
        if (image_.format == PIXFMT_R8G8B8A8) return reinterpret_cast<Color*>(pixels);
        codec_.decodeStretched(pixels, count, run_.data());
        return run_.data();
    }

    void write(size_t x, size_t y, const Color* colors, size_t count)
    {
        codec_.encode(colors, count, pixelAt(image_, codec_, x, y));
    }

    void blend(size_t x, size_t y, const Color* colors, size_t count, Color tint)
    {
        Color* under = read(x, y, count);
        blendColors(under, colors, count, tint);
        // Colours that were blended in place are already stored. Only those decoded into the run
        // buffer have to be encoded back.
        if (under == run_.data()) write(x, y, under, count);
    }

private:
    const Image& image_;
    const PixelCodec& codec_;
    Run run_;
};

// Both formats must be drawable, and the two images must not share pixels, since the source is
// read while the target is written.
void paste(const Image& dst, const Image& src, Rectangle part, Vector2 position, Color tint)
{
    const Overlap columns = overlapOf(part.x, part.width, src.width, position.x, dst.width);
    const Overlap rows = overlapOf(part.y, part.height, src.height, position.y, dst.height);
    const bool blends = tint.a != kFull || !lacksAlpha(src.format);
    // With equal formats and no blending, the stored pixels are copied without a trip through
    // colours, so nothing is rounded.
    if (!blends && src.format == dst.format) return copyRegion(src, dst, columns, rows);

    // Each surface has its own run buffer, so the colours read from the source survive when the
    // target decodes what lies below them.
    Surface source(src), target(dst);
    for (int row = 0; row < rows.length; row++) {
        forEachRun(columns.length, [&](size_t first, size_t count) {
            const Color* colors = source.read(columns.from + first, rows.from + row, count);
            if (blends)
                target.blend(columns.to + first, rows.to + row, colors, count, tint);
            else
                target.write(columns.to + first, rows.to + row, colors, count);
        });
    }
}

// Truncation goes towards zero, so -1.5 becomes -1 and not -2.
Rectangle wholePixels(float x, float y, float width, float height)
{
    return {std::trunc(x), std::trunc(y), std::trunc(width), std::trunc(height)};
}

} // namespace

void ImageDraw(Image* dst, Image src, Rectangle srcRec, Rectangle dstRec, Color tint)
{
    if (isEmpty(src) || !beginDrawing(dst) || !isDrawable(src.format)) return;
    // Clipping comes before the sizes are compared, so whether to scale depends on the part of the
    // source that is left.
    srcRec = clipToImage(srcRec, src);
    const int width = toInt(dstRec.width), height = toInt(dstRec.height);
    // Sizes are compared in whole pixels: 10.7 against 10 is no scaling, and the costly copy is
    // avoided.
    const bool scales = width != toInt(srcRec.width) || height != toInt(srcRec.height);
    if (!scales && src.data != dst->data) return paste(*dst, src, srcRec, {dstRec.x, dstRec.y}, tint);

    // An image that is drawn into itself is copied too, or it would be read where it has just been written.
    ScopedImage part(ImageFromImage(src, srcRec));
    if (scales) ImageResize(&part, width, height);
    // A failed copy or resize shows as missing pixels or a wrong size, and then nothing is drawn.
    if (part.data && part.width == width && part.height == height)
        paste(*dst, part, wholePixels(0, 0, dstRec.width, dstRec.height), {dstRec.x, dstRec.y}, tint);
}

void ImageDrawRectangleRec(Image* dst, Rectangle rec, Color color)
{
    // Written as a negated test so that a NaN size is refused too. A width of 0.9 covers no whole
    // pixel and is refused as well.
    if (!(rec.width >= 1 && rec.height >= 1) || !beginDrawing(dst)) return;
    // The source is treated as an endless sheet of one colour, so only the target's edges can cut
    // the rectangle.
    const Overlap columns = overlapOf(0, std::trunc(rec.width), INT_MAX, rec.x, dst->width);
    const Overlap rows = overlapOf(0, std::trunc(rec.height), INT_MAX, rec.y, dst->height);

    Run colors;
    // Every run starts at the same buffer, whatever its position, because all its colours are
    // equal. A rectangle 5 pixels wide fills just 5 of them.
    std::fill_n(colors.begin(), std::min<size_t>(columns.length, colors.size()), color);
    Surface target(*dst);
    for (int row = 0; row < rows.length; row++) {
        forEachRun(columns.length, [&](size_t first, size_t count) {
            target.blend(columns.to + first, rows.to + row, colors.data(), count, kWhite);
        });
    }
}

void ImageDrawRectangle(Image* dst, int x, int y, int width, int height, Color color)
{
    ImageDrawRectangleRec(dst, wholePixels(x, y, width, height), color);
}

void ImageDrawRectangleV(Image* dst, Vector2 position, Vector2 size, Color color)
{
    ImageDrawRectangleRec(dst, wholePixels(position.x, position.y, size.x, size.y), color);
}

void ImageDrawRectangleLines(Image* dst, Rectangle rec, int thick, Color color)
{
    // The sides are placed from the truncated rectangle, so that a fraction can't shift one of them alone.
    const int x = toInt(rec.x), y = toInt(rec.y), width = toInt(rec.width), height = toInt(rec.height);
    // The sides fit between the top and bottom strips, so no corner is blended twice with a
    // translucent colour. For height 10 and thickness 2 they are 6 high, from y + 2 to the bottom
    // strip at y + 8. If the strips leave no room, the height is 0 or less and the sides aren't
    // drawn. The sums are 64-bit so that large coordinates can't overflow.
    const int64_t sideHeight = int64_t{height} - 2 * int64_t{thick};
    const auto draw = [&](int64_t left, int64_t top, int64_t w, int64_t h) {
        ImageDrawRectangleRec(
            dst, {static_cast<float>(left), static_cast<float>(top), static_cast<float>(w), static_cast<float>(h)},
            color);
    };
    draw(x, y, width, thick);
    draw(x, int64_t{y} + thick, thick, sideHeight);
    draw(int64_t{x} + width - thick, int64_t{y} + thick, thick, sideHeight);
    draw(x, int64_t{y} + height - thick, width, thick);
}

void ImageClearBackground(Image* dst, Color color)
{
    // The size is read from the image here, before beginDrawing() could catch a null pointer.
    if (dst) ImageDrawRectangle(dst, 0, 0, dst->width, dst->height, color);
}
