/*
 * Cuts, pads and copies rectangular parts of images. Each axis is clipped on its own into an
 * Overlap, and copyRegion takes one for the columns and one for the rows. Cropping to a visible
 * size goes through ImageFromImage, and padding to powers of two goes through ImageResizeCanvas.
 * Both build the new image completely before it replaces the old one, whose pixels they still
 * read.
 */
#include "textures/image_region.h"

#include "utils/numbers.h"

#include <cstring>

namespace zorvik {
namespace {

// A negative start moves to 0 and the length shrinks by as much, then the end is cut at the size.
// A start of -3 with length 10 and size 5 becomes 0 and 5. A start of 12 with length 5 and size 10
// gets the length -2, which callers have to expect.
void clipAxis(float& start, float& length, int size)
{
    if (start < 0) length += std::exchange(start, 0.0f);
    if (start + length > size) length = size - start;
}

// Skips whatever hangs over the start of either image, then keeps what fits into both. Ten pixels
// from -2 in a source of 6, laid at 3 in a destination of 8, skip 2 and give from 0, to 5, length
// 3. The sums are 64-bit because INT_MAX is passed as a size.
Overlap overlapOfWholePixels(int64_t from, int64_t length, int sourceSize, int64_t to, int destinationSize)
{
    const int64_t skipped = std::max({int64_t{0}, -from, -to});
    const int64_t kept = std::min({length, sourceSize - from, destinationSize - to}) - skipped;
    if (kept <= 0) return {};
    return {static_cast<int>(from + skipped), static_cast<int>(to + skipped), static_cast<int>(kept)};
}

Image filledImage(int width, int height, int format, Color color)
{
    const PixelCodec& codec = *codecOf(format);
    Block<uint8_t> bytes = allocate<uint8_t>(width, height, codec.pixelSize);
    if (!bytes) return {};
    codec.encode(&color, 1, bytes.data());
    // One encoded pixel is doubled until the block is full. With 3-byte pixels and 15 bytes, the
    // filled part grows from 3 to 6 to 12, and the last copy takes the remaining 3.
    for (size_t filled = codec.pixelSize; filled < bytes.size(); filled *= 2)
        std::memcpy(&bytes[filled], bytes.data(), std::min(filled, bytes.size() - filled));
    return toImage(std::move(bytes), width, height, format);
}

int powerOfTwoFrom(int size) { return toInt(std::bit_ceil(static_cast<unsigned>(size))); }

} // namespace

Overlap overlapOf(float from, float length, int sourceSize, float to, int destinationSize)
{
    // Must come before clipAxis, which sets a negative `to` to 0 and so loses how far the source
    // has to move on.
    if (to < 0) from -= to;
    clipAxis(to, length, destinationSize);
    return overlapOfWholePixels(toInt(from), toInt(length), sourceSize, toInt(to), destinationSize);
}

Rectangle clipToImage(Rectangle rec, const Image& image)
{
    clipAxis(rec.x, rec.width, image.width);
    clipAxis(rec.y, rec.height, image.height);
    return rec;
}

// The format must have a codec, the overlaps must lie inside both images, and the two must not
// share memory, since rows are copied with memcpy.
void copyRegion(const Image& source, const Image& destination, Overlap columns, Overlap rows)
{
    const PixelCodec& codec = *codecOf(source.format);
    for (int row = 0; row < rows.length; row++)
        std::memcpy(pixelAt(destination, codec, columns.to, rows.to + row),
                    pixelAt(source, codec, columns.from, rows.from + row), columns.length * codec.pixelSize);
}

} // namespace zorvik

using namespace zorvik;

Image ImageFromImage(Image image, Rectangle rec)
{
    const PixelCodec* codec = beginEdit(&image);
    if (!codec) return {};
    Overlap columns = overlapOfWholePixels(toInt(rec.x), toInt(rec.width), image.width, 0, INT_MAX);
    Overlap rows = overlapOfWholePixels(toInt(rec.y), toInt(rec.height), image.height, 0, INT_MAX);
    // A rectangle that starts at -3 leaves `to` at 3, but the part holds only the pixels that
    // exist and is filled from its corner.
    columns.to = rows.to = 0;

    const Image part = toImage(allocate<uint8_t>(columns.length, rows.length, codec->pixelSize), columns.length,
                               rows.length, image.format);
    if (part.data) copyRegion(image, part, columns, rows);
    return part;
}

void ImageCrop(Image* image, Rectangle crop)
{
    if (!image || isEmpty(*image)) return;
    crop = clipToImage(crop, *image);
    // Asks for what must hold and negates it, so that a NaN coordinate is refused as well.
    if (!(crop.x <= image->width && crop.y <= image->height && crop.width >= 0 && crop.height >= 0)) {
        TraceLog(LOG_WARNING, "IMAGE: Failed to crop, rectangle out of bounds");
        return;
    }
    if (!beginBaseLevelEdit(image)) return;

    const int width = toInt(crop.width), height = toInt(crop.height);
    if (width > 0 && height > 0)
        replaceImage(*image, ImageFromImage(*image, crop));
    else
        UnloadImage(std::exchange(*image, {nullptr, width, height, 1, image->format}));
}

void ImageResizeCanvas(Image* image, int newWidth, int newHeight, int offsetX, int offsetY, Color fill)
{
    if (!beginBaseLevelEdit(image) || (newWidth == image->width && newHeight == image->height)) return;
    const Image canvas = filledImage(newWidth, newHeight, image->format, fill);
    if (!canvas.data) return;
    // A negative offset cuts the image. At -10, a width of 100 on a canvas of 50 copies columns 10
    // to 59.
    copyRegion(*image, canvas, overlapOfWholePixels(0, image->width, image->width, offsetX, newWidth),
               overlapOfWholePixels(0, image->height, image->height, offsetY, newHeight));
    replaceImage(*image, canvas);
}

void ImageToPOT(Image* image, Color fill)
{
    if (!image || isEmpty(*image)) return;
    const int width = powerOfTwoFrom(image->width), height = powerOfTwoFrom(image->height);
    if (width != image->width || height != image->height) ImageResizeCanvas(image, width, height, 0, 0, fill);
}
