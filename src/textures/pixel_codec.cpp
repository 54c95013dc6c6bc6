/*
 * Converts runs of pixels between their stored formats and colours in bytes or floats. The loops
 * are written once as templates, and each pixel type gets a constant table of pointers to its own
 * versions. codecOf turns a format number into such a table, so the format is looked up once for a
 * run and not for each pixel. GetPixelColor and SetPixelColor use the same tables for a run of
 * one.
 */
#include "textures/pixel_codec.h"

#include "textures/pixel_format.h"
#include "textures/pixel_types.h"
#include "textures/vectorized.h"

namespace zorvik {
namespace {

template <typename Pixel>
struct Loops {
    static void decode(const void* pixels, size_t count, Color* colors)
    {
        for (size_t i = 0; i < count; i++) colors[i] = static_cast<const Pixel*>(pixels)[i].decode();
    }

    static void decodeStretched(const void* pixels, size_t count, Color* colors)
    {
        // Decided at compile time, so a pixel type without a stretched form still compiles and
        // falls back to plain decoding.
        if constexpr (requires(Pixel pixel) { pixel.decodeStretched(); }) {
            for (size_t i = 0; i < count; i++) colors[i] = static_cast<const Pixel*>(pixels)[i].decodeStretched();
        } else {
            decode(pixels, count, colors);
        }
    }

    static void decodeUnits(const void* pixels, size_t count, Quaternion* colors)
    {
        for (size_t i = 0; i < count; i++) {
            const Pixel& pixel = static_cast<const Pixel*>(pixels)[i];
            // Other types decode straight to floats, so their values are not squeezed through
            // bytes on the way.
            if constexpr (HasByteChannels<Pixel>)
                colors[i] = toUnits(pixel.decode());
            else
                colors[i] = pixel.decodeUnits();
        }
    }

    static void encode(const Color* colors, size_t count, void* pixels)
    {
        for (size_t i = 0; i < count; i++) static_cast<Pixel*>(pixels)[i] = Pixel::encode(colors[i]);
    }

    static void encodeUnits(const Quaternion* colors, size_t count, void* pixels)
    {
        for (size_t i = 0; i < count; i++) static_cast<Pixel*>(pixels)[i] = Pixel::encodeUnits(colors[i]);
    }
};

// The entries are matched to PixelCodec's members by position, so both must keep the same order.
// The tables are static, and pointers to them stay valid.
template <typename Pixel>
constexpr PixelCodec kCodec = {
    sizeof(Pixel),
    vectorized<Loops<Pixel>::decode>,
    vectorized<Loops<Pixel>::decodeStretched>,
    vectorized<Loops<Pixel>::decodeUnits>,
    vectorized<Loops<Pixel>::encode>,
    vectorized<Loops<Pixel>::encodeUnits>,
};

} // namespace

const PixelCodec* codecOf(int format)
{
    const PixelCodec* codec = nullptr;
    // Called only to have the type chosen, which is why null pixels will do: the lambda never
    // touches them. If it is not called for a format, the result stays null.
    visitPixels(nullptr, format, [&]<typename Pixel>(Pixel*) { codec = &kCodec<Pixel>; });
    return codec;
}

} // namespace zorvik

using namespace zorvik;

Color GetPixelColor(const void* pixel, int format)
{
    Color color{};
    const PixelCodec* codec = codecOf(format);
    // A null pixel, a format without a codec or a float format yields the zeroed colour.
    if (pixel && codec && !isFloat(format)) codec->decodeStretched(pixel, 1, &color);
    return color;
}

void SetPixelColor(void* pixel, Color color, int format)
{
    const PixelCodec* codec = codecOf(format);
    // In the same three cases the pixel is left as it was.
    if (pixel && codec && !isFloat(format)) codec->encode(&color, 1, pixel);
}
