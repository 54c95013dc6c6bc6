/*
 * Writes an image to a file in the format that the extension names, or as a C array. For PNG, BMP
 * and TGA the pixels are encoded into a sink in memory, and the file is written only once that has
 * succeeded. KTX and raw files, and the C array, take the pixels in their stored format instead.
 * Each encoder checks the size against its own limit before it calls the library, and
 * exportImage() turns every outcome into one log line and an answer.
 */
#include "textures/image_export.h"

#include "deps/stb_image_write.h"
#include "textures/byte_sink.h"
#include "textures/containers.h"
#include "textures/image_convert.h"
#include "utils/c_array.h"
#include "utils/files.h"

namespace zorvik {
namespace {

// A TGA header stores each side in 16 bits.
constexpr int kMaxTgaSide = UINT16_MAX;
constexpr size_t kCommentFrameWidth = 88;

using Encoder = int (*)(stbi_write_func* write, void* context, int width, int height, int channels, const void* pixels);

int encodePng(stbi_write_func* write, void* context, int width, int height, int channels, const void* pixels)
{
    // PNG puts one filter byte before each row, so 100x50 pixels with 4 channels make (400 + 1) *
    // 50 = 20050 bytes. The sum is 64-bit, since it is made before the size is known to be in
    // range.
    const int64_t filteredSize = (int64_t{width} * channels + 1) * height;
    return filteredSize <= kMaxDeflateInput &&
           stbi_write_png_to_func(write, context, width, height, channels, pixels, 0);
}

int encodeBmp(stbi_write_func* write, void* context, int width, int height, int channels, const void* pixels)
{
    // Four bytes a pixel also bounds a BMP with three: its rows are padded to a multiple of 4, so
    // 3 pixels take 9 + 3 = 12 bytes, never more than 4 * width.
    return checkedSize(width, height, sizeof(Color)) &&
           stbi_write_bmp_to_func(write, context, width, height, channels, pixels);
}

int encodeTga(stbi_write_func* write, void* context, int width, int height, int channels, const void* pixels)
{
    return std::max(width, height) <= kMaxTgaSide &&
           stbi_write_tga_to_func(write, context, width, height, channels, pixels);
}

// The library delivers a file in many pieces, and appending them in the order of the calls
// rebuilds it.
void appendToSink(void* sink, void* bytes, int size)
{
    static_cast<ByteSink*>(sink)->append({static_cast<const uint8_t*>(bytes), static_cast<size_t>(size)});
}

Block<uint8_t> encodeBytePixels(const Image& image, Encoder encode)
{
    ByteSink file;
    // Pixels made of whole bytes go to the encoder as they are, with their own number of channels.
    // The rest, such as packed or float pixels, are turned into colours first and written with
    // four.
    if (const int channels = byteChannels(image.format)) {
        if (!encode(appendToSink, &file, image.width, image.height, channels, image.data)) return {};
    } else {
        const ImageColors colors(image);
        if (!colors || !encode(appendToSink, &file, image.width, image.height, sizeof(Color), colors.data())) return {};
    }
    return file.finish();
}

// The result is a view into the image, not a copy, and covers one level even if the image has
// more.
Bytes baseLevelOf(const Image& image)
{
    return isEmpty(image) ? Bytes() : Bytes(static_cast<const uint8_t*>(image.data), chainSize(image, 1));
}

bool writeImage(const Image& image, const char* fileName)
{
    if (isEmpty(image)) return false;
    // With nothing to write, an existing file is left as it is.
    const auto write = [fileName](Bytes bytes) { return !bytes.empty() && writeFile(fileName, bytes); };
    // The extension is tested before anything is encoded, so only the chosen encoder runs. A name
    // that matches none of the tests ends as a failure.
    if (IsFileExtension(fileName, ".png")) return write(encodeBytePixels(image, encodePng));
    if (IsFileExtension(fileName, ".bmp")) return write(encodeBytePixels(image, encodeBmp));
    if (IsFileExtension(fileName, ".tga")) return write(encodeBytePixels(image, encodeTga));

    // The stored block is written as it is, but the conversion that the other files need is still reported.
    warnOfColorConversion(image.format);
    if (IsFileExtension(fileName, ".ktx")) return writeKtx(image, fileName);
    return IsFileExtension(fileName, ".raw") && write(baseLevelOf(image));
}

} // namespace

bool exportImage(const Image& image, const char* fileName)
{
    // A null name is replaced because both the extension tests and the log lines need a string.
    if (!fileName) fileName = "";
    const bool written = writeImage(image, fileName);
    if (written)
        TraceLog(LOG_INFO, "FILEIO: [%s] Image exported successfully", fileName);
    else
        TraceLog(LOG_WARNING, "FILEIO: [%s] Failed to export image", fileName);
    return written;
}

} // namespace zorvik

using namespace zorvik;

void ExportImage(Image image, const char* fileName) { exportImage(image, fileName); }

void ExportImageAsCode(Image image, const char* fileName)
{
    // The names are padded to nine characters so that the values line up. The format is written
    // beside the size because the bytes can't be interpreted without it.
    const CArrayHeader header = {
        .frameWidth = kCommentFrameWidth,
        .title = "ImageAsCode exporter v1.0 - Image pixel data exported as an array of bytes",
        .heading = "Image data information",
        .macros = {{"WIDTH    ", image.width},
                   {"HEIGHT   ", image.height},
                   {"FORMAT   ", image.format, "          // zorvik internal pixel format"}},
    };
    writeCArray(fileName, header, baseLevelOf(image));
}
