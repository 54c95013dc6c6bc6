// Small images built byte by byte, and their pixels read back, for the image tests.
#pragma once

#include "support/records.h"

#include "textures/image.h"

#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <vector>

namespace zorvik::test {

/// An image of one level over a copy of the given bytes, which must fill it.
inline Image imageOf(int width, int height, int format, std::vector<uint8_t> bytes)
{
    void* block = std::malloc(bytes.size());
    std::memcpy(block, bytes.data(), bytes.size());
    return {block, width, height, 1, format};
}

inline Image imageOf(int width, int height, std::vector<Color> colors)
{
    std::vector<uint8_t> bytes(colors.size() * sizeof(Color));
    std::memcpy(bytes.data(), colors.data(), bytes.size());
    return imageOf(width, height, PIXFMT_R8G8B8A8, bytes);
}

/// The bytes of the first `levels` levels.
inline std::vector<uint8_t> bytesOf(const Image& image, int levels = 1)
{
    const auto* bytes = static_cast<const uint8_t*>(image.data);
    return bytes ? std::vector<uint8_t>(bytes, bytes + chainSize(image, levels)) : std::vector<uint8_t>();
}

/// The base level of any uncompressed image, as GetImageData() reads it.
inline std::vector<Color> colorsOf(const Image& image)
{
    Color* colors = GetImageData(image);
    std::vector<Color> result(colors, colors + (colors ? pixelCount(image) : 0));
    std::free(colors);
    return result;
}

inline Color pixelOf(const Image& image, int x, int y) { return colorsOf(image).at(y * image.width + x); }

/// A 4x4 RGBA image whose pixels all differ: red counts columns and green rows.
inline Image numberedImage(int width = 4, int height = 4)
{
    std::vector<Color> colors;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            colors.push_back({static_cast<uint8_t>(x * 10), static_cast<uint8_t>(y * 10), 100, 255});
    return imageOf(width, height, colors);
}

} // namespace zorvik::test
