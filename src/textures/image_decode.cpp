#include "textures/image_decode.h"

#include "deps/stb_image.h"
#include "textures/byte_sink.h"
#include "textures/image.h"
#include "utils/byte_reader.h"

#include <array>
#include <cstring>
#include <string_view>

namespace zorvik {
namespace {

// A few bytes of GIF can claim any canvas and any number of frames, and the decoder would clear them all.
// The limits leave room for any picture a game shows, and for animations held whole in one block.
constexpr int kMaxGifSide = 8192;
constexpr int64_t kMaxGifCanvasPixels = int64_t{kMaxGifSide} * kMaxGifSide;
constexpr size_t kMaxAnimationBytes = size_t{1} << 30;
constexpr size_t kMebibyte = size_t{1} << 20;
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

bool fitsCanvasLimit(int width, int height)
{
    if (int64_t{width} * height <= kMaxGifCanvasPixels) return true;
    TraceLog(LOG_WARNING, "IMAGE: GIF canvas of %ix%i is over the limit of %lld pixels (%ix%i)", width, height,
             static_cast<long long>(kMaxGifCanvasPixels), kMaxGifSide, kMaxGifSide);
    return false;
}

void skipSubBlocks(ByteReader& reader)
{
    while (const uint8_t size = reader.read<uint8_t>()) reader.take(size);
}

void skipColorTable(ByteReader& reader, uint8_t flags)
{
    constexpr uint8_t kHasTable = 0x80, kSizeBits = 0x07;
    if (flags & kHasTable) reader.take(3, 2 << (flags & kSizeBits));
}

// Counts the pictures that the file begins, before any is decoded, since each one costs a whole canvas.
int gifPictureCount(Bytes file)
{
    constexpr uint8_t kExtension = 0x21, kPicture = 0x2C;
    constexpr size_t kCanvasFlagsAt = 10, kDescriptorSize = 9, kPictureFlagsAt = 8;
    ByteReader reader(file);
    const uint8_t canvasFlags = reader.seek(kCanvasFlagsAt).read<uint8_t>();
    reader.take(2); // The background colour and the aspect ratio.
    skipColorTable(reader, canvasFlags);
    int pictures = 0;
    while (reader.ok()) {
        const uint8_t introducer = reader.read<uint8_t>();
        if (introducer == kExtension) {
            // The decoder reads a frame's control block of another size than its own as that many bytes and no
            // more, so the count must too.
            constexpr uint8_t kFrameControl = 0xF9, kFrameControlSize = 4;
            if (reader.read<uint8_t>() == kFrameControl) {
                const uint8_t size = reader.read<uint8_t>();
                reader.take(size);
                if (size != kFrameControlSize) continue;
            }
        } else if (introducer == kPicture) {
            const Bytes descriptor = reader.take(kDescriptorSize);
            if (descriptor.empty()) break;
            pictures++;
            skipColorTable(reader, descriptor[kPictureFlagsAt]);
            reader.read<uint8_t>(); // The first code size of the compression.
        } else {
            break;
        }
        skipSubBlocks(reader);
    }
    return pictures;
}

void warnOfAnimationLimit(int pictures, int width, int height)
{
    TraceLog(LOG_WARNING, "IMAGE: GIF animation of %i frames of %ix%i pixels is over the limit of %zu MiB", pictures,
             width, height, kMaxAnimationBytes / kMebibyte);
}

bool fitsAnimationLimit(Bytes file, int width, int height)
{
    const int pictures = gifPictureCount(file);
    const uint64_t bytes = uint64_t{STBI_rgb_alpha} * width * height * pictures;
    if (bytes <= kMaxAnimationBytes) return true;
    warnOfAnimationLimit(pictures, width, height);
    return false;
}

// Reads the size from the header, and refuses one that the file can't fill before any memory is spent on it.
bool readCredibleSize(Bytes file, int& width, int& height)
{
    if (file.empty() || !checkedSize(file.size()) ||
        !stbi_info_from_memory(file.data(), static_cast<int>(file.size()), &width, &height, nullptr))
        return false;
    const int64_t pixels = std::abs(int64_t{width} * height); // A BMP that is stored top down has a negative height.
    if (pixels == 0) return false;
    if (startsWith(file, "\x89PNG")) return true; // Its pixels are counted as they are inflated.
    if (isGif(file)) return fitsCanvasLimit(width, height);
    return pixels <= kMaxRunPixelsPerByte * static_cast<int64_t>(file.size());
}

/// Feeds the decoder. Left to read memory by itself, it would make up the pixels that a short file lacks.
struct Feed {
    Bytes rest;
    const char* readAheadBuffer = nullptr;
    bool ranShort = false;
};

// The decoder's interface says nothing of how it buffers, and the size of a read doesn't show whether it is
// filling its buffer ahead or taking bytes it needs. This knows that its first read fills that buffer and that
// later fills use the same one, as the version that the build accepts does (cmake/Dependencies.cmake).
int readFeed(void* user, char* buffer, int size)
{
    Feed& feed = *static_cast<Feed*>(user);
    // A read into the read-ahead buffer needs one byte; any other needs all.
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
    if (!isGif(file) || !readCredibleSize(file, width, height) || !fitsAnimationLimit(file, width, height)) return {};

    ByteSink pixels(kMaxAnimationBytes);
    forEachGifFrame(file, [&](Bytes frame) {
        count++;
        // The count above reads the file as the decoder does; should they ever differ, the limit still speaks.
        if (pixels.append(frame)) return true;
        warnOfAnimationLimit(count, width, height);
        return false;
    });
    const Image image = toImage(pixels.finish(), width, height, PIXFMT_R8G8B8A8);
    if (image.data) frames = count;
    return image;
}

} // namespace zorvik
