// Scaling, and the mipmap levels that are made by it.
#include "textures/image_convert.h"

#include <stb/stb_image_resize.h>

#include <cstring>

using namespace zorvik;

namespace {

// The resampler places pixels in single precision and sizes its tables in an int.
constexpr int kMaxSmoothSide = 1 << 22;
// Source positions are stepped in fixed point with this many bits below the whole pixel.
constexpr int kFractionBits = 16;

using Scaler = Image (*)(const Image& image, int width, int height);

// For formats with byte channels.
Image scaleSmoothly(const Image& image, int width, int height)
{
    if (std::max({image.width, image.height, width, height}) > kMaxSmoothSide) return {};
    const int channels = byteChannels(image.format);
    Block<uint8_t> scaled = allocate<uint8_t>(width, height, channels);
    // A stride of 0 tells the library that rows are tightly packed.
    if (!scaled || !stbir_resize_uint8(static_cast<const uint8_t*>(image.data), image.width, image.height, 0,
                                       scaled.data(), width, height, 0, channels))
        return {};
    return toImage(std::move(scaled), width, height, image.format);
}

// The step is rounded up, which over many thousands of pixels would carry the last ones past the edge.
auto nearestIndexer(int size, int newSize)
{
    // Without the added 1, exact ratios would land just below a whole pixel. From 2 to 6 pixels
    // the step is 21846, and index 3 gives 65538, which is source pixel 1; 21845 would give 65535
    // and still pixel 0. The shift is done in 64 bits, as an int would overflow from a size of
    // 32768.
    const int64_t step = (int64_t{size} << kFractionBits) / newSize + 1;
    return [=](int index) { return static_cast<size_t>(std::min<int64_t>(index * step >> kFractionBits, size - 1)); };
}

// For PIXFMT_R8G8B8A8.
Image scaleToNearest(const Image& image, int width, int height)
{
    Block<Color> scaled = allocate<Color>(width, height);
    if (!scaled) return {};
    const auto columnOf = nearestIndexer(image.width, width), rowOf = nearestIndexer(image.height, height);
    Color* target = scaled.data();
    for (int y = 0; y < height; y++, target += width) {
        const Color* source = static_cast<const Color*>(image.data) + rowOf(y) * image.width;
        // When enlarging, neighbouring rows often come from the same source row, and the finished
        // row above is copied. From 2 to 6 rows, only rows 0 and 3 are sampled.
        if (y > 0 && rowOf(y) == rowOf(y - 1))
            std::copy_n(target - width, width, target);
        else
            for (int x = 0; x < width; x++) target[x] = source[columnOf(x)];
    }
    return toImage(std::move(scaled), width, height, PIXFMT_R8G8B8A8);
}

// Other formats take a detour: converted to four byte channels, scaled, and converted back.
// `width` and `height` are the new size.
Image scaleAsColors(const Image& image, int width, int height, Scaler scale)
{
    if (image.format == PIXFMT_R8G8B8A8) return scale(image, width, height);
    const ScopedImage colors({GetImageData(image), image.width, image.height, 1, PIXFMT_R8G8B8A8});
    return colors.data ? convertedImage(ScopedImage(scale(colors, width, height)), image.format) : Image{};
}

Image resizedImage(const Image& image, int width, int height)
{
    return byteChannels(image.format) ? scaleSmoothly(image, width, height)
                                      : scaleAsColors(image, width, height, scaleSmoothly);
}

// Each level is made from the one before it. Null on failure.
Block<uint8_t> makeChain(const Image& image, int levels)
{
    // chainSize gives the bytes of the first so many levels, so with a level's number it is also
    // the offset at which that level starts.
    Block<uint8_t> chain = allocate<uint8_t>(chainSize(image, levels));
    if (!chain) return {};
    // Only the base level is taken over; smaller levels that the image already has are made anew.
    std::memcpy(chain.data(), image.data, chainSize(image, 1));

    Image previous = image;
    for (int level = 1; level < levels; level++) {
        const ScopedImage next(resizedImage(previous, nextLevelSize(previous.width), nextLevelSize(previous.height)));
        if (!next.data) return {};
        previous = next;
        // `next` is released at the end of each round, so `previous` must point to the copy in the
        // chain, which memcpy returns. Otherwise the following level would be read from freed
        // memory.
        previous.data = std::memcpy(&chain[chainSize(image, level)], next.data, chainSize(next, 1));
    }
    return chain;
}

} // namespace

void ImageResize(Image* image, int newWidth, int newHeight)
{
    if (!beginBaseLevelEdit(image)) return;
    // Read before replaceImage puts another image in its place. Formats with byte channels end up
    // with the base level alone, while the others get back as many levels as they had.
    const int levels = byteChannels(image->format) ? 1 : image->mipmaps;
    if (replaceImage(*image, resizedImage(*image, newWidth, newHeight))) rebuildMipmaps(*image, levels);
}

void ImageResizeNN(Image* image, int newWidth, int newHeight)
{
    if (!beginBaseLevelEdit(image)) return;
    // Here only PIXFMT_R8G8B8A8 is left with a single level, unlike in ImageResize, where each
    // format with byte channels is.
    const int levels = image->format == PIXFMT_R8G8B8A8 ? 1 : image->mipmaps;
    if (replaceImage(*image, scaleAsColors(*image, newWidth, newHeight, scaleToNearest)))
        rebuildMipmaps(*image, levels);
}

void ImageMipmaps(Image* image)
{
    if (!beginEdit(image)) return;
    const int levels = fullLevelCount(image->width, image->height);
    // A chain that stops short of the full count does not pass as available and is rebuilt whole.
    if (image->mipmaps >= levels) {
        TraceLog(LOG_WARNING, "IMAGE: Mipmaps already available");
        return;
    }
    // If makeChain fails, its null pointer makes replaceImage report failure, which leads to the
    // warning. On success the image owns the chain.
    if (!replaceImage(*image,
                      {makeChain(*image, levels).release(), image->width, image->height, levels, image->format}))
        TraceLog(LOG_WARNING, "IMAGE: Mipmaps required memory could not be allocated");
}
