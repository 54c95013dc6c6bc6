// Converts runs of pixels, so that an operation is written once, over colours, and still picks its format once.
#pragma once

#include <zorvik/zorvik.h>

#include <algorithm>
#include <cstddef>

namespace zorvik {

struct PixelCodec {
    size_t pixelSize;
    /// As GetImageData() reads.
    void (*decode)(const void* pixels, size_t count, Color* colors);
    /// As GetPixelColor() reads, and so drawing.
    void (*decodeStretched)(const void* pixels, size_t count, Color* colors);
    void (*decodeUnits)(const void* pixels, size_t count, Quaternion* colors);
    void (*encode)(const Color* colors, size_t count, void* pixels);
    void (*encodeUnits)(const Quaternion* colors, size_t count, void* pixels);
};

/// Null for a compressed or unknown format.
const PixelCodec* codecOf(int format);

/// The number of colours that a buffer on the stack holds; it stays in the first-level cache.
constexpr size_t kRunLength = 512;

/// Cuts `total` pixels into runs of at most kRunLength, and calls `visit(first, count)` for each.
void forEachRun(size_t total, auto&& visit)
{
    for (size_t first = 0; first < total; first += kRunLength) visit(first, std::min(kRunLength, total - first));
}

} // namespace zorvik
