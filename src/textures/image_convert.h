// Whole images from one pixel format to another.
#pragma once

#include "textures/image.h"

namespace zorvik {

/// The base level in another format, as a new image; all zero on failure. Warns of a compressed format.
Image convertedImage(const Image& image, int format);

/// Logs what GetImageData() says about a format: that it can't be read, or that it loses precision.
void warnOfColorConversion(int format);

/// The base level as GetImageData() gives it, warnings included, but with no copy of pixels that are
/// colours already. There are none if the image is empty or can't be read.
class ImageColors {
public:
    explicit ImageColors(const Image& image);

    explicit operator bool() const { return !colors_.empty(); }
    const Color* data() const { return colors_.data(); }
    std::span<const Color> all() const { return colors_; }

private:
    Block<Color> converted_;
    std::span<const Color> colors_;
};

} // namespace zorvik
