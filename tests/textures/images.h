// Small images built byte by byte, and their pixels read back, for the image tests.
#pragma once

#include "support/process.h"
#include "support/records.h"

#include "textures/image.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <initializer_list>
#include <string>
#include <vector>

namespace zorvik::test {

constexpr Color kRed = {255, 0, 0, 255};
constexpr Color kGreen = {0, 255, 0, 255};
constexpr Color kBlue = {0, 0, 255, 255};
constexpr Color kBlack = {0, 0, 0, 255};
constexpr Color kWhite = {255, 255, 255, 255};
constexpr Color kClear = {0, 0, 0, 0};

/// The bytes of numbers as they lie in memory.
template <typename T>
std::vector<uint8_t> bytesOfNumbers(std::initializer_list<T> numbers)
{
    std::vector<uint8_t> bytes(numbers.size() * sizeof(T));
    std::memcpy(bytes.data(), std::data(numbers), bytes.size());
    return bytes;
}

inline std::vector<uint8_t> bytesOfWords(std::initializer_list<uint16_t> words) { return bytesOfNumbers(words); }

inline std::vector<uint8_t> bytesOfFloats(std::initializer_list<float> floats) { return bytesOfNumbers(floats); }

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

/// Pixel (x, y) of numberedImage(): red counts columns and green rows.
inline Color numbered(int x, int y) { return {static_cast<uint8_t>(x * 10), static_cast<uint8_t>(y * 10), 100, 255}; }

/// A 4x4 RGBA image whose pixels all differ.
inline Image numberedImage(int width = 4, int height = 4)
{
    std::vector<Color> colors;
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++) colors.push_back(numbered(x, y));
    return imageOf(width, height, colors);
}

/// The pixels of a file as ImageMagick reads them, as 8-bit RGBA, top row first even for a TGA that is stored
/// bottom row first.
inline std::vector<uint8_t> magickRgba(const std::filesystem::path& file)
{
    const std::string bytes = run("convert '" + file.string() + "' -auto-orient -depth 8 rgba:-");
    return {bytes.begin(), bytes.end()};
}

} // namespace zorvik::test
