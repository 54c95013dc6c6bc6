// Operations that read or set an image's alpha.
#include "textures/image_convert.h"
#include "textures/pixel_types.h"
#include "utils/numbers.h"

using namespace zorvik;

namespace {

// The match covers the whole pixel, so colour and alpha are both overwritten. Pixel must be the
// type in which the base level is stored, because the block is walked in steps of its size.
template <typename Pixel>
void replaceWhere(const Image& image, Pixel replacement, auto isClear)
{
    std::replace_if(static_cast<Pixel*>(image.data), static_cast<Pixel*>(image.data) + pixelCount(image), isClear,
                    replacement);
}

// The limit is in units of the packed alpha field, not of a byte, so each caller scales the
// threshold to the width of that field first.
template <typename Pixel>
void clearPacked(const Image& image, Color color, int limit)
{
    replaceWhere(image, Pixel::encodeTruncated(color), [=](Pixel p) { return Pixel::A::of(p.word) <= limit; });
}

// A gray pixel of one byte has no room for alpha, so the result is a new block of two-byte pairs
// that takes the place of the old pixels. The mask must hold a byte for each pixel of the base
// level.
void maskGray(Image& image, const uint8_t* mask)
{
    Block<Gray8Alpha8> pairs = allocate<Gray8Alpha8>(pixelCount(image));
    const auto* grays = static_cast<const uint8_t*>(image.data);
    std::transform(grays, grays + pairs.size(), mask, pairs.begin(), [](uint8_t gray, uint8_t alpha) {
        return Gray8Alpha8{gray, alpha};
    });
    replaceImage(image, toImage(std::move(pairs), image.width, image.height, PIXFMT_GRAY8_ALPHA8));
}

void maskColors(Image& image, const uint8_t* mask)
{
    ImageFormat(&image, PIXFMT_R8G8B8A8);
    // ImageFormat() returns nothing, so the format is the only sign that the conversion worked.
    // Without this test, smaller pixels would be walked as four-byte colours, past the end of the
    // block.
    if (image.format != PIXFMT_R8G8B8A8) return;
    for (Color& color : std::span(static_cast<Color*>(image.data), pixelCount(image))) color.a = *mask++;
}

} // namespace

// A pixel whose alpha equals the limit is cleared too, which matches GetImageAlphaBorder(), where
// only an alpha above the limit is visible. Formats not listed in the switch are left as they are.
void ImageAlphaClear(Image* image, Color color, float threshold)
{
    if (!beginBaseLevelEdit(image)) return;
    const uint8_t limit = toWrappedByte(threshold);
    switch (image->format) {
    case PIXFMT_GRAY8_ALPHA8:
        return replaceWhere(*image, Gray8Alpha8{color.r, color.a}, [=](Gray8Alpha8 p) { return p.alpha <= limit; });
    // One alpha bit holds 0 or 1, and the comparison becomes the limit: a threshold of 0.4 gives 0
    // and matches only clear pixels, while 0.5 gives 1 and matches every pixel.
    case PIXFMT_R5G5B5A1: return clearPacked<Rgba5551>(*image, color, threshold >= 0.5f);
    // Four bits reach 15, so a threshold of 0.5 gives 7.5, cut to a limit of 7.
    case PIXFMT_R4G4B4A4: return clearPacked<Rgba4444>(*image, color, toInt(threshold * Rgba4444::A::kMax));
    case PIXFMT_R8G8B8A8: return replaceWhere(*image, color, [=](Color p) { return p.a <= limit; });
    case PIXFMT_R32G32B32A32F:
        return replaceWhere(*image, RgbaFloat::encode(color), [=](RgbaFloat p) { return p.a <= threshold; });
    default: return;
    }
}

Rectangle GetImageAlphaBorder(Image image, float threshold)
{
    const ImageColors colors(image);
    if (!colors) return {};
    const auto isVisible = [limit = toWrappedByte(threshold)](Color c) { return c.a > limit; };

    // The bounds start inside out, so the first visible row replaces them all. Right and bottom
    // are one past the last visible pixel, which makes the size a plain difference.
    ptrdiff_t left = image.width, right = 0;
    int top = image.height, bottom = 0;
    for (int y = 0; y < image.height; y++) {
        const std::span row = colors.all().subspan(static_cast<size_t>(y) * image.width, image.width);
        const auto first = std::find_if(row.begin(), row.end(), isVisible);
        if (first == row.end()) continue;
        left = std::min(left, first - row.begin());
        // In a row of 8 with visible pixels at 2 and 5, the backward search stops after 2 steps,
        // so right is 8 - 2 = 6 and the width is 6 - 2 = 4.
        right = std::max(right, row.rend() - std::find_if(row.rbegin(), row.rend(), isVisible));
        top = std::min(top, y);
        bottom = y + 1;
    }
    // A visible row sets bottom to at least 1, so 0 means that nothing was visible.
    if (bottom == 0) return {};
    return {static_cast<float>(left), static_cast<float>(top), static_cast<float>(right - left),
            static_cast<float>(bottom - top)};
}

void ImageAlphaCrop(Image* image, float threshold)
{
    if (!image) return;
    const Rectangle border = GetImageAlphaBorder(*image, threshold);
    // With nothing visible the width is 0, and the image keeps its size instead of being cropped
    // to nothing.
    if (border.width > 0) ImageCrop(image, border);
}

void ImageAlphaMask(Image* image, Image alphaMask)
{
    if (!image || !image->data || !alphaMask.data) return;
    if (alphaMask.width != image->width || alphaMask.height != image->height) {
        TraceLog(LOG_WARNING, "IMAGE: Alpha mask must be same size as image");
        return;
    }
    if (isCompressed(image->format)) {
        TraceLog(LOG_WARNING, "IMAGE: Alpha mask can not be applied to compressed data formats");
        return;
    }

    // The mask is converted before the image is touched, so a mask that can't be read leaves the
    // image unchanged. Its gray level becomes the alpha.
    const ScopedImage mask(convertedImage(alphaMask, PIXFMT_GRAY8));
    if (!mask.data || isEmpty(*image)) return;
    if (image->format == PIXFMT_GRAY8)
        maskGray(*image, static_cast<const uint8_t*>(mask.data));
    else
        maskColors(*image, static_cast<const uint8_t*>(mask.data));
}
