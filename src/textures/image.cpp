/*
 * Decides whether an image can be worked on, and keeps its block and level count in step when
 * operations change it. An edit first asks beginEdit() for a codec and stops on null. Once it has
 * changed the base level, it calls keepBaseLevel() or rebuildMipmaps(), since the smaller levels
 * no longer match.
 */
#include "textures/image.h"

namespace zorvik {

bool isEmpty(const Image& image)
{
    // Without a codec, one byte per pixel stands in, so the area is still checked.
    const PixelCodec* codec = codecOf(image.format);
    return !image.data || checkedSize(image.width, image.height, codec ? codec->pixelSize : 1).value_or(0) == 0;
}

bool replaceImage(Image& image, const Image& replacement)
{
    if (!replacement.data) return false;
    // The old block is freed here, so the replacement must not share it.
    UnloadImage(std::exchange(image, replacement));
    return true;
}

void keepBaseLevel(Image& image)
{
    if (image.mipmaps > 1) {
        // A block that can't be shrunk still holds the base level at its start; one of no known size stays as it is.
        if (const size_t size = chainSize(image, 1); size > 0)
            if (void* base = std::realloc(image.data, size)) image.data = base;
    }
    image.mipmaps = 1;
}

void rebuildMipmaps(Image& image, int levels)
{
    // Comes first so that ImageMipmaps() starts from a record of one level.
    keepBaseLevel(image);
    if (levels > 1) ImageMipmaps(&image);
}

const PixelCodec* beginEdit(const Image* image)
{
    if (!image || isEmpty(*image)) return nullptr;
    if (isCompressed(image->format)) TraceLog(LOG_WARNING, "Image manipulation not supported for compressed formats");
    return codecOf(image->format);
}

const PixelCodec* beginBaseLevelEdit(const Image* image)
{
    if (image && !isEmpty(*image) && image->mipmaps > 1)
        TraceLog(LOG_WARNING, "Image manipulation only applied to base mipmap level");
    return beginEdit(image);
}

} // namespace zorvik

using namespace zorvik;

Image ImageCopy(Image image)
{
    if (isEmpty(image)) return {};
    // A level count of 0 is taken as one level.
    const size_t size = chainSize(image, std::max(image.mipmaps, 1));
    image.data = allocateCopy(Bytes(static_cast<const uint8_t*>(image.data), size)).release();
    return image.data ? image : Image{};
}

void UnloadImage(Image image) { std::free(image.data); }
