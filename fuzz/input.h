// What the fuzz targets share: a quiet log that still ends the run at an error, and inputs as files.
#pragma once

#include <zorvik/zorvik.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <string>

namespace zorvik::fuzz {

constexpr Color kWhite{255, 255, 255, 255}, kBlack{0, 0, 0, 255}, kRed{230, 41, 55, 255};

/// Copies, reads and converts a loaded image, then unloads it.
void useImage(Image image);

/// Runs the GL layer on the tests' stand-in driver, which keeps no calls, from the first call to the end of the
/// run; later calls do nothing. With `defaultFont`, the built-in font is loaded too, and belongs to the objects
/// that may stay alive.
void startDriver(bool defaultFont);

/// Ends the run if a GL object made since startDriver() is still alive.
void expectNoLiveObjects();

/// Measures and draws text in a loaded font, including in a box, and flushes the batch.
void useFont(Font font);

/// Bounds, ray-tests and draws a loaded model, solid and as wires, and flushes the batch.
void useModel(Model model);

/// Unloads a model and the textures of its materials, which the model leaves to its owner.
void unloadModel(Model model);

/// Writes the bytes to a file of the given extension, such as ".dds", in a folder of this process, and gives its
/// path. Each call replaces the file of the last call with that extension.
std::string writeFile(std::span<const uint8_t> bytes, const char* extension);

/// Takes numbers from the front of an input, zeros once it is used up, and gives what is left as the payload.
class Input {
public:
    Input(const uint8_t* data, size_t size) : bytes_(data, size) {}

    template <typename T>
    T take()
    {
        T value{};
        const size_t length = std::min(sizeof(T), bytes_.size());
        std::memcpy(&value, bytes_.data(), length);
        bytes_ = bytes_.subspan(length);
        return value;
    }

    /// A whole number from `low` to `high`.
    int takeInt(int low, int high) { return low + static_cast<int>(take<uint32_t>() % uint32_t(high - low + 1)); }

    /// Up to `count` bytes.
    std::span<const uint8_t> takeBytes(size_t count)
    {
        const std::span<const uint8_t> taken = bytes_.first(std::min(count, bytes_.size()));
        bytes_ = bytes_.subspan(taken.size());
        return taken;
    }

    std::span<const uint8_t> rest() const { return bytes_; }
    bool empty() const { return bytes_.empty(); }

private:
    std::span<const uint8_t> bytes_;
};

} // namespace zorvik::fuzz
