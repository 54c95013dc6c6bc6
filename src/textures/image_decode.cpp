#include "textures/image_decode.h"

#include "deps/stb_image.h"
#include "textures/byte_sink.h"
#include "textures/image.h"

#include <array>
#include <cstring>
#include <string_view>

namespace zorvik {
namespace {

// A few bytes of GIF can claim any canvas and any number of frames, and the decoder would clear them all.
constexpr int64_t kMaxGifCanvasPixels = 1 << 25;
constexpr size_t kMaxAnimationBytes = 1 << 30;
// The best that the run-length codes of TGA and HDR can do; BMP has none.
constexpr int64_t kMaxRunPixelsPerByte = 64;

/// Indexed by the number of channels.
using FormatTable = std::array<int, 5>;
constexpr FormatTable kByteFormats = {0, PIXFMT_GRAY8, PIXFMT_GRAY8_ALPHA8, PIXFMT_R8G8B8, PIXFMT_R8G8B8A8};
constexpr FormatTable kFloatFormats = {0, PIXFMT_R32F, 0, PIXFMT_R32G32B32F, PIXFMT_R32G32B32A32F};

bool startsWith(Bytes file, std::string_view magic)
{
    return std::string_view(reinterpret_cast<const char*>(file.data()), file.size()).starts_with(magic);
}

bool isGif(Bytes file) { return startsWith(file, "GIF8"); }

// Reads the size from the header, and refuses one that the file can't fill before any memory is spent on it.
bool readCredibleSize(Bytes file, int& width, int& height)
{
    if (file.empty() || !checkedSize(file.size()) ||
        !stbi_info_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, nullptr))
        return false;
    const int64_t pixels = std::abs(int64_t{width} * height); // A BMP that is stored top down has a negative height.
    if (pixels == 0) return false;
    if (startsWith(file, "\x89PNG")) return true; // Its pixels are counted as they are inflated.
    return pixels <= (isGif(file) ? kMaxGifCanvasPixels : kMaxRunPixelsPerByte * static_cast<int64_t>(file.size()));
}

/// Feeds the decoder. Left to read memory by itself, it would make up the pixels that a short file lacks.
struct Feed {
    Bytes rest;
    const char* readAheadBuffer = nullptr;
    bool ranShort = false;
};

int readFeed(void* user, char* buffer, int size)
{
    Feed& feed = *static_cast<Feed*>(user);
    // The first read fills the decoder's read-ahead buffer. A read into that needs one byte; any other needs all.
    if (!feed.readAheadBuffer) feed.readAheadBuffer = buffer;
    const size_t needed = buffer == feed.readAheadBuffer ? 1 : size;
    const size_t count = std::min<size_t>(size, feed.rest.size());
    if (count < needed) feed.ranShort = true;
    std::memcpy(buffer, feed.rest.data(), count);
    feed.rest = feed.rest.subspan(count);
    return static_cast<int>(count);
}

void skipFeed(void* user, int size)
{
    Bytes& rest = static_cast<Feed*>(user)->rest;
    rest = rest.subspan(std::min<size_t>(size, rest.size()));
}

int feedHasEnded(void* user) { return static_cast<Feed*>(user)->rest.empty(); }

Image decode(Bytes file, auto load, int wantedChannels, const FormatTable& formats)
{
    int width = 0, height = 0, channels = 0;
    if (!readCredibleSize(file, width, height)) return {};

    constexpr stbi_io_callbacks kCallbacks = {readFeed, skipFeed, feedHasEnded};
    Feed feed{file};
    void* pixels = load(&kCallbacks, &feed, &width, &height, &channels, wantedChannels);
    if (!pixels || feed.ranShort) {
        std::free(pixels);
        return {};
    }
    return {pixels, width, height, 1, formats[wantedChannels ? wantedChannels : channels]};
}

} // namespace

Image decodeImage(Bytes file) { return decode(file, stbi_load_from_callbacks, STBI_default, kByteFormats); }

Image decodeImageAsRgba(Bytes file) { return decode(file, stbi_load_from_callbacks, STBI_rgb_alpha, kByteFormats); }

Image decodeFloatImage(Bytes file) { return decode(file, stbi_loadf_from_callbacks, STBI_default, kFloatFormats); }

Image decodeAnimation(Bytes file, int& frames)
{
    int width = 0, height = 0, count = 0;
    if (!isGif(file) || !readCredibleSize(file, width, height)) return {};

    ByteSink pixels(kMaxAnimationBytes);
    forEachGifFrame(file, [&](Bytes frame) {
        count++;
        return pixels.append(frame);
    });
    const Image image = toImage(pixels.finish(), width, height, PIXFMT_R8G8B8A8);
    if (image.data) frames = count;
    return image;
}

} // namespace zorvik
