// The rules that all operations on an Image share.
#pragma once

#include "textures/pixel_codec.h"
#include "textures/pixel_format.h"
#include "utils/memory.h"

namespace zorvik {

/// Whether there is nothing to work on: no block, no area, or a size that no block can have.
bool isEmpty(const Image& image);

inline size_t pixelCount(const Image& image) { return static_cast<size_t>(image.width) * image.height; }

/// The address of a pixel of an image whose format has a codec.
inline uint8_t* pixelAt(const Image& image, const PixelCodec& codec, size_t x, size_t y = 0)
{
    return static_cast<uint8_t*>(image.data) + (y * image.width + x) * codec.pixelSize;
}

/// Hands a block over as an image of one level; all zero if the block is null.
template <typename T>
Image toImage(Block<T> pixels, int width, int height, int format)
{
    return pixels ? Image{pixels.release(), width, height, 1, format} : Image{};
}

/// A temporary image, which is unloaded at the end of its scope.
struct ScopedImage : Image {
    explicit ScopedImage(const Image& image) : Image(image) {}
    ScopedImage(const ScopedImage&) = delete;
    ~ScopedImage() { UnloadImage(*this); }
};

/// Unloads `image` and puts `replacement` in its place; false, with no change, if that has no block.
bool replaceImage(Image& image, const Image& replacement);

/// Gives up the smaller levels of an image whose base level has changed in place, so that its block holds only
/// what its record describes.
void keepBaseLevel(Image& image);

/// Makes the levels of an image again after its base level has changed, if it had `levels` of them before.
void rebuildMipmaps(Image& image, int levels);

/// The codec of an image that can be changed in place, or null. Warns of a compressed image.
const PixelCodec* beginEdit(const Image* image);
/// As beginEdit(), but first warns if the image has smaller levels, which the operation will pass over.
const PixelCodec* beginBaseLevelEdit(const Image* image);

} // namespace zorvik
