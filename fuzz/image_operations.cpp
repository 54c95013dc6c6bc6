// A run of image operations with sizes, rectangles, formats and colours from the input, on an image of any
// format whose pixels are the input's own bytes.
#include "input.h"

#include <cstdlib>
#include <cstring>

namespace {

using zorvik::fuzz::Input;

constexpr int kMaxSide = 96; // Larger sides find nothing new and only slow the run.
constexpr int kOperations = 12;
constexpr size_t kPixelBytes = 512; // Pixels beyond these are zero.

// Sides run from -2 to 96 and formats from 0 to one past PIXFMT_ASTC_8X8_RGBA, so empty, negative
// and unknown ones come up too. If the size in bytes isn't positive, the image comes back with
// null data, and the operations run on it all the same. The caller unloads the result.
Image imageFrom(Input& input)
{
    Image image{};
    image.width = input.takeInt(-2, kMaxSide);
    image.height = input.takeInt(-2, kMaxSide);
    image.format = input.takeInt(0, PIXFMT_ASTC_8X8_RGBA + 1);
    image.mipmaps = 1;
    const int size = GetPixelDataSize(image.width, image.height, image.format);
    if (size <= 0) return image;
    // Zeroed, since the input rarely fills it: 96 x 96 pixels of 4 bytes take 36864 bytes, of
    // which at most 512 come from the input.
    image.data = std::calloc(size, 1);
    const std::span<const uint8_t> pixels = input.takeBytes(std::min<size_t>(size, kPixelBytes));
    std::memcpy(image.data, pixels.data(), pixels.size());
    return image;
}

Rectangle rectangleFrom(Input& input)
{
    // Halves from -48 to 96, so edges can fall between pixels or outside the image, and a width or
    // height can be negative. The braces evaluate from left to right, which fixes the order in
    // which x, y, width and height are read.
    return {float(input.takeInt(-kMaxSide, 2 * kMaxSide)) / 2, float(input.takeInt(-kMaxSide, 2 * kMaxSide)) / 2,
            float(input.takeInt(-kMaxSide, 2 * kMaxSide)) / 2, float(input.takeInt(-kMaxSide, 2 * kMaxSide)) / 2};
}

int sideFrom(Input& input) { return input.takeInt(-2, kMaxSide); }

// Reads a colour first, even for operations that don't use it, then a number that picks the
// operation; 31 has no case of its own and reaches the default. An operation that makes a new
// image unloads the old one and puts the new one in its place, so the caller still owns exactly
// one.
void apply(Image& image, Input& input)
{
    const Color color = input.take<Color>();
    switch (input.takeInt(0, 31)) {
    case 0: ImageFormat(&image, input.takeInt(-1, PIXFMT_ASTC_8X8_RGBA + 1)); break;
    case 1: ImageCrop(&image, rectangleFrom(input)); break;
    case 2: ImageResize(&image, sideFrom(input), sideFrom(input)); break;
    case 3: ImageResizeNN(&image, sideFrom(input), sideFrom(input)); break;
    case 4: {
        const int width = sideFrom(input), height = sideFrom(input);
        ImageResizeCanvas(&image, width, height, input.takeInt(-kMaxSide, kMaxSide), input.takeInt(-kMaxSide, kMaxSide),
                          color);
        break;
    }
    case 5: ImageMipmaps(&image); break;
    case 6:
        ImageDither(&image, input.takeInt(-1, 9), input.takeInt(-1, 9), input.takeInt(-1, 9), input.takeInt(-1, 9));
        break;
    case 7: ImageFlipVertical(&image); break;
    case 8: ImageFlipHorizontal(&image); break;
    case 9: ImageRotateCW(&image); break;
    case 10: ImageRotateCCW(&image); break;
    // The threshold runs from -0.1 to 1.1, a little past both ends of the range from 0 to 1.
    case 11: ImageAlphaClear(&image, color, input.takeInt(-10, 110) / 100.0f); break;
    case 12: ImageAlphaCrop(&image, input.takeInt(-10, 110) / 100.0f); break;
    case 13: ImageAlphaPremultiply(&image); break;
    case 14: ImageColorTint(&image, color); break;
    case 15: ImageColorInvert(&image); break;
    case 16: ImageColorGrayscale(&image); break;
    case 17: ImageColorContrast(&image, float(input.takeInt(-200, 200))); break;
    case 18: ImageColorBrightness(&image, input.takeInt(-300, 300)); break;
    case 19: ImageColorReplace(&image, color, input.take<Color>()); break;
    case 20: ImageToPOT(&image, color); break;
    case 21: ImageClearBackground(&image, color); break;
    case 22: {
        // A second image with its own size and format, read from the same input. ImageDraw()
        // leaves it to be unloaded here.
        Image source = imageFrom(input);
        const Rectangle from = rectangleFrom(input);
        ImageDraw(&image, source, from, rectangleFrom(input), color);
        UnloadImage(source);
        break;
    }
    case 23: {
        Image mask = imageFrom(input);
        ImageAlphaMask(&image, mask);
        UnloadImage(mask);
        break;
    }
    case 24: {
        // Cut out before the old image is unloaded, as the pixels come from there.
        Image part = ImageFromImage(image, rectangleFrom(input));
        UnloadImage(image);
        image = part;
        break;
    }
    case 25:
        ImageDrawLine(&image, input.takeInt(-kMaxSide, 2 * kMaxSide), input.takeInt(-kMaxSide, 2 * kMaxSide),
                      input.takeInt(-kMaxSide, 2 * kMaxSide), input.takeInt(-kMaxSide, 2 * kMaxSide), color);
        break;
    case 26:
        ImageDrawCircle(&image, input.takeInt(-kMaxSide, 2 * kMaxSide), input.takeInt(-kMaxSide, 2 * kMaxSide),
                        input.takeInt(-4, kMaxSide), color);
        break;
    case 27: ImageDrawRectangleLines(&image, rectangleFrom(input), input.takeInt(-2, kMaxSide), color); break;
    case 28: ImageDrawRectangleRec(&image, rectangleFrom(input), color); break;
    case 29: {
        int count = 0;
        // These arrays belong to the caller. free() accepts null, so a call that gives no array
        // needs no check.
        std::free(GetImagePalette(image, input.takeInt(-1, 300), &count));
        std::free(GetImageData(image));
        std::free(GetImageDataNormalized(image));
        break;
    }
    case 30: GetImageAlphaBorder(image, input.takeInt(-10, 110) / 100.0f); break;
    default: {
        Image copy = ImageCopy(image);
        UnloadImage(image);
        image = copy;
        break;
    }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    Input input(data, size);
    Image image = imageFrom(input);
    // Stops early once the input is used up. From then on each number would be zero, and so each
    // further step would be operation 0 with format -1.
    for (int i = 0; i < kOperations && !input.empty(); i++) apply(image, input);
    UnloadImage(image);
    return 0;
}
