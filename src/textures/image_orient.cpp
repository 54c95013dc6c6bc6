// Flips and quarter turns.
#include "textures/image.h"
#include "textures/pixel_types.h"
#include "textures/vectorized.h"

using namespace zorvik;

namespace {

// A turn reads down columns. Doing a band of them at a time uses each cache line for all its pixels.
constexpr int kBandHeight = 32;

template <typename Pixel>
void reverseRows(Pixel* pixels, int width, int height)
{
    // Advancing by the width alone relies on rows that follow one another without padding.
    for (int y = 0; y < height; y++, pixels += width) std::reverse(pixels, pixels + width);
}

template <typename Pixel>
void turn(const Pixel* source, ptrdiff_t width, ptrdiff_t height, bool clockwise, Pixel* target)
{
    // The source pixel that ends up first in the target: bottom left for a clockwise turn, top
    // right otherwise. From there one step along a target row moves by a source row, and one step
    // down moves by a single pixel. A 3x2 image numbered 0 to 5 starts at 3 when turned clockwise
    // and gives the rows 3 0, 4 1 and 5 2.
    const Pixel* corner = clockwise ? source + (height - 1) * width : source + width - 1;
    const ptrdiff_t stepAlong = clockwise ? -width : width, stepDown = clockwise ? 1 : -1;
    for (ptrdiff_t band = 0; band < height; band += kBandHeight) {
        // The last band may be shorter, so that no column passes the target's width, which is the
        // source's height.
        const ptrdiff_t bandEnd = band + std::min<ptrdiff_t>(kBandHeight, height - band);
        for (ptrdiff_t row = 0; row < width; row++)
            for (ptrdiff_t column = band; column < bandEnd; column++)
                target[row * height + column] = corner[row * stepDown + column * stepAlong];
    }
}

void rotate(Image* image, bool clockwise)
{
    if (!beginBaseLevelEdit(image)) return;
    visitPixels(image->data, image->format, [=]<typename Pixel>(Pixel* pixels) {
        Block<Pixel> turned = allocate<Pixel>(pixelCount(*image));
        if (turned) turn(pixels, image->width, image->height, clockwise, turned.data());
        // Width and height change places here, matching the row length with which the target was
        // filled.
        replaceImage(*image, toImage(std::move(turned), image->height, image->width, image->format));
    });
}

} // namespace

void ImageFlipVertical(Image* image)
{
    const PixelCodec* codec = beginBaseLevelEdit(image);
    if (!codec) return;
    // Rows are exchanged in pairs from the outside in. With a height of 5 these are 0 with 4 and 1
    // with 3, and the middle row stays where it is.
    for (int top = 0, bottom = image->height - 1; top < bottom; top++, bottom--)
        std::swap_ranges(pixelAt(*image, *codec, 0, top), pixelAt(*image, *codec, 0, top + 1),
                         pixelAt(*image, *codec, 0, bottom));
    keepBaseLevel(*image);
}

void ImageFlipHorizontal(Image* image)
{
    if (!beginBaseLevelEdit(image)) return;
    visitPixels(image->data, image->format, [=]<typename Pixel>(Pixel* pixels) {
        vectorized<reverseRows<Pixel>>(pixels, image->width, image->height);
    });
    keepBaseLevel(*image);
}

void ImageRotateCW(Image* image) { rotate(image, true); }

void ImageRotateCCW(Image* image) { rotate(image, false); }
