// Picks a file's reader by its extension.
#include "textures/containers.h"
#include "textures/image_decode.h"
#include "utils/byte_reader.h"
#include "utils/files.h"

using namespace zorvik;

namespace {

Image readBytePixels(Bytes file, const char*) { return decodeImage(file); }

Image readHdr(Bytes file, const char* fileName)
{
    // An image with pixels but format 0 falls through to the warning below. Its pixels are
    // unloaded there, because the caller receives an empty image and could no longer free them.
    const Image image = decodeFloatImage(file);
    if (!image.data || image.format != 0) return image;
    TraceLog(LOG_WARNING, "IMAGE: [%s] HDR fileformat not supported", fileName);
    UnloadImage(image);
    return {};
}

// The first row whose extension list matches the name decides, and the contents of the file play
// no part in the choice.
constexpr struct {
    const char* extensions;
    Image (*read)(Bytes file, const char* fileName);
} kReaders[] = {
    {".png;.bmp;.tga;.gif", readBytePixels},
    {".hdr", readHdr},
    {".dds", readDds},
    {".ktx", readKtx},
    {".astc", readAstc},
};

Image readImage(const char* fileName)
{
    for (const auto& reader : kReaders) {
        if (!IsFileExtension(fileName, reader.extensions)) continue;
        const Block<uint8_t> file = readFile(fileName);
        // The block of file bytes lives only until this return, so a reader's image must not point
        // into it.
        return file ? reader.read(file, fileName) : Image{};
    }
    TraceLog(LOG_WARNING, "IMAGE: [%s] Fileformat not supported", fileName);
    return {};
}

} // namespace

Image LoadImage(const char* fileName)
{
    // A null name becomes an empty one, so the log calls below have a string to print.
    if (!fileName) fileName = "";
    const Image image = readImage(fileName);
    if (image.data)
        TraceLog(LOG_INFO, "IMAGE: [%s] Data loaded successfully (%ix%i)", fileName, image.width, image.height);
    else
        TraceLog(LOG_WARNING, "IMAGE: [%s] Failed to load data", fileName);
    return image;
}

Image LoadImageAnim(const char* fileName, int* frames)
{
    int count = 1;
    const Image image =
        IsFileExtension(fileName, ".gif") ? decodeAnimation(readFile(fileName), count) : LoadImage(fileName);
    // For names without .gif the count is still 1 here, even if loading failed.
    if (frames) *frames = count;
    return image;
}

Image LoadImageRaw(const char* fileName, int width, int height, int format, int headerSize)
{
    const Block<uint8_t> file = readFile(fileName);
    // A negative header size counts as 0. With a header of 128 bytes, a 4x4 image of four-byte
    // pixels is taken from bytes 128 to 191.
    const Bytes pixels = ByteReader(file).seek(std::max(headerSize, 0)).take(GetPixelDataSize(width, height, format));
    return imageFromStoredPixels(pixels, width, height, format);
}
