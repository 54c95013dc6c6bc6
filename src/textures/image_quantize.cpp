// Fewer colours: dithering, and the list of those in use.
#include "textures/channels.h"
#include "textures/image_convert.h"
#include "utils/numbers.h"

#include <array>

using namespace zorvik;

namespace {

constexpr int kWordBits = 16;

/// The bits of red, green, blue and alpha.
using BitSplit = std::array<int, 4>;

// Three splits have a pixel format. For the others this returns 0, on which ImageDither warns and
// carries on.
int formatOf(const BitSplit& bits)
{
    if (bits == BitSplit{5, 6, 5, 0}) return PIXFMT_R5G6B5;
    if (bits == BitSplit{5, 5, 5, 1}) return PIXFMT_R5G5B5A1;
    if (bits == BitSplit{4, 4, 4, 4}) return PIXFMT_R4G4B4A4;
    return 0;
}

// Puts red into the highest bits and cuts each channel down to its top bits without rounding. With
// a split of 5, 6, 5, 0 the colour 255, 128, 8 becomes 31, 32 and 1, packed as 0xFC01. Each count
// must be from 0 to 8, or the shifts are invalid.
uint16_t pack(Color color, const BitSplit& bits)
{
    const auto channels = std::bit_cast<std::array<uint8_t, 4>>(color);
    int word = 0;
    for (size_t i = 0; i < channels.size(); i++) word = word << bits[i] | channels[i] >> (CHAR_BIT - bits[i]);
    return static_cast<uint16_t>(word);
}

// Cutting bits off only ever makes a channel smaller, so the error is never negative and an upper
// limit is enough. A channel of 250 that receives 7 sixteenths of an error of 7 grows by 3 to 253.
// Alpha is not spread.
void addError(Color& neighbor, Color error, int sixteenths)
{
    const auto add = [=](uint8_t& channel, int lost) {
        channel = std::min<int>(channel + lost * sixteenths / 16, kFull);
    };
    add(neighbor.r, error.r);
    add(neighbor.g, error.g);
    add(neighbor.b, error.b);
}

// Floyd and Steinberg's diffusion, which changes the colours as it goes.
void dither(Color* pixel, int width, int height, const BitSplit& bits, uint16_t* word)
{
    // Yields the low bits that pack drops. The shift binds before the mask: with 5 bits kept, 183
    // is masked with 7 and loses 7.
    const auto lost = [](uint8_t channel, int kept) { return static_cast<uint8_t>(channel & kFull >> kept); };
    for (int y = 0; y < height; y++) {
        // A pixel is packed only after its left and upper neighbours have added their shares, so
        // the order of both loops matters. The shares of 7, 3, 5 and 1 sixteenths make up the
        // whole error; those that would fall outside the image are dropped.
        for (int x = 0; x < width; x++, pixel++) {
            *word++ = pack(*pixel, bits);
            const Color error = {lost(pixel->r, bits[0]), lost(pixel->g, bits[1]), lost(pixel->b, bits[2]), 0};
            const bool hasRight = x + 1 < width, hasBelow = y + 1 < height;
            if (hasRight) addError(pixel[1], error, 7);
            if (hasBelow && x > 0) addError(pixel[width - 1], error, 3);
            if (hasBelow) addError(pixel[width], error, 5);
            if (hasBelow && hasRight) addError(pixel[width + 1], error, 1);
        }
    }
}

// `slots` is a hash table that is never more than half full. No colour with any alpha is 0, which marks a free slot.
bool insertColor(std::span<uint32_t> slots, Color color)
{
    constexpr uint32_t kGoldenRatio = 0x9E3779B9;
    const uint32_t word = toWord(color), hash = word * kGoldenRatio;
    // Scales the hash to the table's size without a division. In a table of 8 slots, a hash of
    // 0x80000000 starts at slot 4.
    auto slot = static_cast<size_t>(uint64_t{hash} * slots.size() >> 32);
    while (slots[slot] != 0 && slots[slot] != word) slot = slot + 1 < slots.size() ? slot + 1 : 0;
    // The slot is either free or already holds this colour, so writing is harmless in both cases
    // and the old value tells whether the colour is new.
    return std::exchange(slots[slot], word) == 0;
}

int collectPalette(std::span<const Color> colors, std::span<Color> palette)
{
    // There can be no more distinct colours than pixels, nor more than the palette takes, so two
    // slots for each of the smaller number keep the table half empty. That guarantees that probing
    // ends.
    const Block<uint32_t> seen = allocateZeroed<uint32_t>(std::min(colors.size(), palette.size()), 2);
    if (!seen) return 0;
    int count = 0;
    for (const Color color : colors) {
        if (color.a == 0 || !insertColor(seen, color)) continue;
        palette[count++] = color;
        // Stopping as soon as the palette is full keeps the next write inside it, and the table
        // within its half.
        if (std::cmp_equal(count, palette.size())) {
            TraceLog(LOG_WARNING, "IMAGE: Palette is greater than %i colors", count);
            break;
        }
    }
    return count;
}

} // namespace

void ImageDither(Image* image, int rBpp, int gBpp, int bBpp, int aBpp)
{
    if (!image || isEmpty(*image)) return;
    if (isCompressed(image->format)) TraceLog(LOG_WARNING, "IMAGE: Compressed data formats can not be dithered");
    if (!codecOf(image->format)) return;

    const BitSplit bits = {rBpp, gBpp, bBpp, aBpp};
    // Added up as doubles, since four large ints could overflow before the check below sees them.
    const int total = toInt(static_cast<double>(rBpp) + gBpp + bBpp + aBpp);
    // The total alone is not enough: 16, 0, 0, 0 passes it, but no channel has more than 8 bits to
    // give.
    if (total > kWordBits || std::any_of(bits.begin(), bits.end(), [](int n) { return n < 0 || n > CHAR_BIT; })) {
        TraceLog(LOG_WARNING, "IMAGE: Unsupported dithering bpps (%ibpp), only 16bpp or lower modes supported", total);
        return;
    }

    // The block takes over the colours from GetImageData. Dithering alters this copy, and the
    // image itself is replaced only at the end.
    const Block<Color> colors(GetImageData(*image), pixelCount(*image));
    Block<uint16_t> words = allocate<uint16_t>(colors.size());
    if (!words) return;
    if (image->format != PIXFMT_R8G8B8 && image->format != PIXFMT_R8G8B8A8)
        TraceLog(LOG_WARNING, "IMAGE: Format is already 16bpp or lower, dithering could have no effect");
    const int format = formatOf(bits);
    if (format == 0)
        TraceLog(LOG_WARNING, "IMAGE: Unsupported dithered OpenGL internal format: %ibpp (R%iG%iB%iA%i)", total, rBpp,
                 gBpp, bBpp, aBpp);

    dither(colors.data(), image->width, image->height, bits, words.data());
    replaceImage(*image, toImage(std::move(words), image->width, image->height, format));
}

Color* GetImagePalette(Image image, int maxPaletteSize, int* extractCount)
{
    // Zeroed, so entries beyond the count are clear black. The caller owns the array in the end.
    Block<Color> palette = allocateZeroed<Color>(maxPaletteSize);
    const int count = collectPalette(ImageColors(image).all(), palette);
    if (extractCount) *extractCount = count;
    return palette.release();
}
