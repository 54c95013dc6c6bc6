// Clips rectangles to images, and copies what is left.
#pragma once

#include "textures/image.h"

namespace zorvik {

/// A stretch along one axis that lies inside both a source and a destination image.
struct Overlap {
    int from = 0, to = 0, length = 0;
};

/// What is left of the source's stretch at `from` when it is laid at `to` in the destination.
/// Fractions take part in the clipping and are dropped afterwards.
Overlap overlapOf(float from, float length, int sourceSize, float to, int destinationSize);

/// Cuts off what lies outside the image; the width or height may come out negative.
Rectangle clipToImage(Rectangle rec, const Image& image);

/// Copies between two images of one uncompressed format.
void copyRegion(const Image& source, const Image& destination, Overlap columns, Overlap rows);

} // namespace zorvik
