/*
 * Converts whole images between pixel formats by pairing the decoder of one format's codec with
 * the encoder of another's. Only the base level is converted; ImageFormat() then builds the
 * smaller levels again from the result. Pixels pass through either 8-bit colours or floats, in
 * short runs where neither side can be handled directly. The public getters share one decoding
 * path and hand a new block to the caller, while ImageColors avoids that block when the pixels can
 * be viewed in place.
 */
#include "textures/image_convert.h"

#include <array>

namespace zorvik {
namespace {

void warnIfUnreadable(int format)
{
    if (isCompressed(format))
        TraceLog(LOG_WARNING, "IMAGE: Pixel data retrieval not supported for compressed image formats");
}

// The type of the run decides whether the pixels pass through bytes or floats. Both formats must
// have a codec, which convertedImage() checks before it gets here.
template <typename Between>
void convertInRuns(const Image& from, const Image& to, void (*decode)(const void*, size_t, Between*),
                   void (*encode)(const Between*, size_t, void*))
{
    const PixelCodec &source = *codecOf(from.format), &target = *codecOf(to.format);
    // One run on the stack is reused for the whole image, so the step between the formats needs no
    // second image in memory.
    std::array<Between, kRunLength> run;
    forEachRun(pixelCount(from), [&](size_t first, size_t count) {
        decode(pixelAt(from, source, first), count, run.data());
        encode(run.data(), count, pixelAt(to, target, first));
    });
}

// A conversion is defined through floats. Every byte survives that trip, so byte channels go through a Color.
void convertPixels(const Image& from, const Image& to)
{
    const PixelCodec &source = *codecOf(from.format), &target = *codecOf(to.format);
    // The order of the tests matters. A source without byte channels is caught before the test for
    // an RGBA target, or it would be decoded straight to bytes and skip the floats.
    if (from.format == PIXFMT_R8G8B8A8)
        target.encode(static_cast<const Color*>(from.data), pixelCount(from), to.data);
    else if (byteChannels(from.format) == 0)
        convertInRuns(from, to, source.decodeUnits, target.encodeUnits);
    else if (to.format == PIXFMT_R8G8B8A8)
        source.decode(from.data, pixelCount(from), static_cast<Color*>(to.data));
    else
        convertInRuns(from, to, source.decode, target.encode);
}

// An image that can't be decoded gives zeros.
template <typename T>
T* decodeBaseLevel(const Image& image, void (*PixelCodec::*decode)(const void*, size_t, T*))
{
    const PixelCodec* codec = codecOf(image.format);
    Block<T> colors = codec ? allocate<T>(pixelCount(image)) : allocateZeroed<T>(pixelCount(image));
    if (codec && colors) (codec->*decode)(image.data, colors.size(), colors.data());
    // Ownership leaves the block here, and the caller of the public getter has to free the pixels.
    return colors.release();
}

} // namespace

Image convertedImage(const Image& image, int format)
{
    if (isEmpty(image)) return {};
    if (isCompressed(image.format) || isCompressed(format))
        TraceLog(LOG_WARNING, "IMAGE: Data format is compressed, can not be converted");
    if (!codecOf(image.format) || !codecOf(format)) return {};
    // The level count is given as 1, so the copy holds the base level alone, as a converted image
    // does.
    if (format == image.format) return ImageCopy({image.data, image.width, image.height, 1, format});

    const int size = GetPixelDataSize(image.width, image.height, format);
    const Image converted = toImage(allocate<uint8_t>(size), image.width, image.height, format);
    if (converted.data) convertPixels(image, converted);
    return converted;
}

void warnOfColorConversion(int format)
{
    warnIfUnreadable(format);
    if (isFloat(format)) TraceLog(LOG_WARNING, "IMAGE: Pixel format converted from 32bit to 8bit per channel");
}

ImageColors::ImageColors(const Image& image)
{
    if (isEmpty(image)) return;
    // The span points into the image's own pixels, so they must outlive this object and stay in
    // place while it is used.
    if (image.format == PIXFMT_R8G8B8A8) {
        colors_ = {static_cast<const Color*>(image.data), pixelCount(image)};
    } else if (codecOf(image.format)) {
        // GetImageData() logs its own warning, so only the branch without a codec has to log one
        // here.
        converted_ = {GetImageData(image), pixelCount(image)};
        colors_ = converted_;
    } else {
        warnIfUnreadable(image.format);
    }
}

} // namespace zorvik

using namespace zorvik;

Color* GetImageData(Image image)
{
    if (isEmpty(image)) return nullptr;
    warnOfColorConversion(image.format);
    return decodeBaseLevel(image, &PixelCodec::decode);
}

Quaternion* GetImageDataNormalized(Image image)
{
    if (isEmpty(image)) return nullptr;
    warnIfUnreadable(image.format);
    return decodeBaseLevel(image, &PixelCodec::decodeUnits);
}

void ImageFormat(Image* image, int newFormat)
{
    if (!image || newFormat == 0 || newFormat == image->format) return;
    // The count is read first because the replacement has only a base level. If the conversion
    // fails, no levels are rebuilt.
    const int levels = image->mipmaps;
    if (replaceImage(*image, convertedImage(*image, newFormat))) rebuildMipmaps(*image, levels);
}
