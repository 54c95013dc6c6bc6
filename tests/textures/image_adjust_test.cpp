/*
 * Runs the colour, alpha, dithering and palette operations on images of a few pixels and compares
 * the outcome with values worked out by hand. A test builds its input with imageOf or
 * GenImageColor, passes it to the operation and reads the result back either as stored bytes,
 * which pin down format and rounding, or as decoded colours. A refusal shows in the image, which
 * keeps its data or format, and in the warning text that LogCapture hands over.
 */
#include "support/log_capture.h"
#include "textures/images.h"

#include <zorvik/zorvik.h>

#include <gmock/gmock.h>

#include <cstring>

using namespace zorvik;
using namespace zorvik::test;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

constexpr Color kRed = {255, 0, 0, 255};
constexpr Color kGreen = {0, 255, 0, 255};
constexpr Color kBlue = {0, 0, 255, 255};
constexpr Color kClear = {0, 0, 0, 0};

// The words keep the byte order of the host, since memcpy copies them unchanged. Expected values
// such as 0xC315 therefore match pixels that are stored as native 16-bit words.
std::vector<uint8_t> bytesOfWords(std::initializer_list<uint16_t> words)
{
    std::vector<uint8_t> bytes(words.size() * 2);
    std::memcpy(bytes.data(), std::data(words), bytes.size());
    return bytes;
}

TEST(ImageAlphaClear, ReplacesThePixelsAtOrBelowTheThreshold)
{
    const std::vector<Color> colors = {{9, 9, 9, 0}, {9, 9, 9, 127}, {9, 9, 9, 128}, {9, 9, 9, 255}};
    // The limit works out as threshold * 255, and a pixel at or below it is replaced: 0.5 gives
    // 127.5, which takes alpha 0 and 127 but not 128, while 0.51 gives 130.05 and takes 128 too.
    // Threshold 0 still replaces alpha 0, and 1 replaces all four.
    const struct {
        float threshold;
        int replaced;
    } cases[] = {{0, 1}, {0.5f, 2}, {0.51f, 3}, {1, 4}};
    for (const auto& c : cases) {
        ScopedImage image(imageOf(4, 1, colors));
        ImageAlphaClear(&image, kRed, c.threshold);
        const std::vector<Color> cleared = colorsOf(image);
        EXPECT_EQ(std::count(cleared.begin(), cleared.end(), kRed), c.replaced) << c.threshold;
    }
}

TEST(ImageAlphaClear, WorksInTheStoredFormat)
{
    // With a single alpha bit, 0.4 takes just the clear bit of 0xFFFE, while 0.5 takes the set bit
    // of 0xFFFF as well. Four alpha bits are compared on a scale of 15, so 0.3 gives 4.5, which
    // takes alpha 4 and leaves 8. R8G8B8 has no alpha to compare and stays as it is even at
    // threshold 1.
    const struct {
        int format;
        std::vector<uint8_t> bytes, cleared;
        float threshold;
    } cases[] = {
        {PIXFMT_GRAY8_ALPHA8, {50, 0, 60, 200}, {200, 170, 60, 200}, 0.5f},
        {PIXFMT_R5G5B5A1, bytesOfWords({0xFFFE, 0xFFFF}), bytesOfWords({0xC315, 0xFFFF}), 0.4f},
        {PIXFMT_R5G5B5A1, bytesOfWords({0xFFFE, 0xFFFF}), bytesOfWords({0xC315, 0xC315}), 0.5f},
        {PIXFMT_R4G4B4A4, bytesOfWords({0x1234, 0x1238}), bytesOfWords({0xB55A, 0x1238}), 0.3f},
        {PIXFMT_R8G8B8, {1, 2, 3, 4, 5, 6}, {1, 2, 3, 4, 5, 6}, 1},
    };
    for (const auto& c : cases) {
        ScopedImage image(imageOf(2, 1, c.format, c.bytes));
        // The fill is packed by truncation: 200, 100 and 90 become 24, 12 and 10 in five bits (90
        // * 31 / 255 = 10.9), which with the alpha bit set is 0xC315. In four bits the fill
        // becomes 11, 5, 5, 10, or 0xB55A. The gray format takes the red value 200 as its gray,
        // not a weighted mix.
        ImageAlphaClear(&image, {200, 100, 90, 170}, c.threshold);
        EXPECT_EQ(bytesOf(image), c.cleared) << "format " << c.format;
    }

    // Float alpha is compared with the threshold directly, so 0.25 is replaced and 0.75 kept. On
    // reading back, 0.75 * 255 = 191.25 is cut to 191.
    const float floats[] = {1, 1, 1, 0.25f, 1, 1, 1, 0.75f};
    std::vector<uint8_t> bytes(sizeof floats);
    std::memcpy(bytes.data(), floats, sizeof floats);
    ScopedImage image(imageOf(2, 1, PIXFMT_R32G32B32A32F, bytes));
    ImageAlphaClear(&image, {255, 0, 0, 51}, 0.5f);
    EXPECT_THAT(colorsOf(image), ElementsAre(Color{255, 0, 0, 51}, Color{255, 255, 255, 191}));
}

TEST(GetImageAlphaBorder, FramesThePixelsAboveTheThreshold)
{
    std::vector<Color> colors(5 * 4, kClear);
    // The visible pixels sit at (3, 1) and (1, 2), so their common frame starts at (1, 1) and is 3
    // wide and 2 high. At 0.5 only alpha 200 exceeds 127.5, and at 1 nothing can exceed 255, which
    // gives the zero rectangle.
    colors[1 * 5 + 3] = {0, 0, 0, 200};
    colors[2 * 5 + 1] = {0, 0, 0, 100};
    const ScopedImage image(imageOf(5, 4, colors));
    EXPECT_THAT(GetImageAlphaBorder(image, 0), near(Rectangle{1, 1, 3, 2}));
    EXPECT_THAT(GetImageAlphaBorder(image, 0.5f), near(Rectangle{3, 1, 1, 1}));
    EXPECT_THAT(GetImageAlphaBorder(image, 1), near(Rectangle{}));

    // The crop uses the same frame, so the pixel at (3, 1) moves to (3 - 1, 1 - 1) = (2, 0).
    ScopedImage cropped(ImageCopy(image));
    ImageAlphaCrop(&cropped, 0);
    EXPECT_EQ(cropped.width, 3);
    EXPECT_EQ(cropped.height, 2);
    EXPECT_EQ(pixelOf(cropped, 2, 0), (Color{0, 0, 0, 200}));

    // With no pixel above the threshold the frame is empty, and the crop must then leave the image
    // alone instead of shrinking it to nothing.
    ScopedImage clear(GenImageColor(3, 3, kClear));
    const void* before = clear.data;
    ImageAlphaCrop(&clear, 0);
    EXPECT_EQ(clear.data, before);
    EXPECT_EQ(clear.width, 3);
}

TEST(ImageAlphaMask, TakesAlphaFromTheMasksGray)
{
    // The first mask pixel is white with alpha 0 and still gives alpha 255: the mask counts
    // through its gray, and its own alpha is ignored.
    const ScopedImage mask(imageOf(2, 1, {{255, 255, 255, 0}, {100, 100, 100, 255}}));
    // A format without alpha gains a channel: one byte per pixel becomes two here and three become
    // four below, with the colour bytes unchanged.
    ScopedImage gray(imageOf(2, 1, PIXFMT_GRAY8, {7, 8}));
    ImageAlphaMask(&gray, mask);
    EXPECT_EQ(gray.format, PIXFMT_GRAY8_ALPHA8);
    EXPECT_EQ(bytesOf(gray), (std::vector<uint8_t>{7, 255, 8, 100}));

    ScopedImage rgb(imageOf(2, 1, PIXFMT_R8G8B8, {1, 2, 3, 4, 5, 6}));
    ImageAlphaMask(&rgb, mask);
    EXPECT_EQ(rgb.format, PIXFMT_R8G8B8A8);
    EXPECT_EQ(bytesOf(rgb), (std::vector<uint8_t>{1, 2, 3, 255, 4, 5, 6, 100}));
}

TEST(ImageAlphaMask, RefusesAMaskOfAnotherSizeAndCompressedImages)
{
    const ScopedImage small(GenImageColor(1, 1, kRed));
    ScopedImage image(GenImageColor(2, 1, kBlue));
    // This image has the same 1x1 size as the mask, so the size check can't be what stops it. It
    // still needs 8 bytes, as DXT1 stores whole 4x4 blocks.
    ScopedImage compressed(imageOf(1, 1, PIXFMT_DXT1_RGB, std::vector<uint8_t>(8, 3)));
    LogCapture log;
    ImageAlphaMask(&image, small);
    ImageAlphaMask(&compressed, small);
    EXPECT_THAT(colorsOf(image), Each(kBlue));
    EXPECT_EQ(compressed.format, PIXFMT_DXT1_RGB);
    EXPECT_THAT(log.takeWarnings(),
                ElementsAre("WARNING: IMAGE: Alpha mask must be same size as image",
                            "WARNING: IMAGE: Alpha mask can not be applied to compressed data formats"));
}

TEST(ImageColorAdjustments, ChangeEachPixelByTheirRule)
{
    const std::vector<Color> colors = {{10, 200, 250, 255}, {255, 128, 0, 100}, {0, 0, 0, 0}};
    // Brightness turns a negative sum into 1, not 0: 10 - 20 becomes 1. An offset of -1000 is
    // limited to -255, so 255 lands exactly on 0 and stays there while 128 ends at 1. Contrast 500
    // is limited to 100, a factor of (200 / 100)² = 4 around the middle: (128 / 255 - 0.5) * 4 +
    // 0.5 is 0.508, or 129. Contrast -100 is a factor of 0 and leaves 127 everywhere. Alpha is
    // kept in all of these.
    const struct {
        const char* name;
        void (*adjust)(Image*);
        std::vector<Color> adjusted;
    } cases[] = {
        {"brightness -20",
         [](Image* i) { ImageColorBrightness(i, -20); },
         {{1, 180, 230, 255}, {235, 108, 1, 100}, {1, 1, 1, 0}}},
        {"brightness +10",
         [](Image* i) { ImageColorBrightness(i, 10); },
         {{20, 210, 255, 255}, {255, 138, 10, 100}, {10, 10, 10, 0}}},
        {"brightness -1000",
         [](Image* i) { ImageColorBrightness(i, -1000); },
         {{1, 1, 1, 255}, {0, 1, 1, 100}, {1, 1, 1, 0}}},
        {"contrast -100",
         [](Image* i) { ImageColorContrast(i, -100); },
         {{127, 127, 127, 255}, {127, 127, 127, 100}, {127, 127, 127, 0}}},
        {"contrast 100",
         [](Image* i) { ImageColorContrast(i, 500); },
         {{0, 255, 255, 255}, {255, 129, 0, 100}, {0, 0, 0, 0}}},
        {"tint white",
         [](Image* i) {
             ImageColorTint(i, {255, 255, 255, 255});
         },
         colors},
        {"tint gray",
         [](Image* i) {
             // Channels are multiplied and truncated: 250 * 128 / 255 = 125.5 becomes 125.
             ImageColorTint(i, {128, 128, 128, 255});
         },
         {{5, 100, 125, 255}, {128, 64, 0, 100}, {0, 0, 0, 0}}},
        {"invert", ImageColorInvert, {{245, 55, 5, 255}, {0, 127, 255, 100}, {255, 255, 255, 0}}},
        {"premultiply", ImageAlphaPremultiply, {{10, 200, 250, 255}, {100, 50, 0, 100}, {0, 0, 0, 0}}},
        {"replace",
         [](Image* i) {
             ImageColorReplace(i, {255, 128, 0, 100}, kGreen);
         },
         {{10, 200, 250, 255}, kGreen, {0, 0, 0, 0}}},
        {"replace nothing",
         [](Image* i) {
             // The match includes alpha. The pixel has alpha 100, so the same colour with alpha
             // 255 finds nothing.
             ImageColorReplace(i, {255, 128, 0, 255}, kGreen);
         },
         colors},
    };
    for (const auto& c : cases) {
        ScopedImage image(imageOf(3, 1, colors));
        c.adjust(&image);
        EXPECT_EQ(image.format, PIXFMT_R8G8B8A8);
        EXPECT_EQ(colorsOf(image), c.adjusted) << c.name;
    }
}

TEST(ImageColorAdjustments, KeepTheFormatAndRebuildTheChain)
{
    // Away from RGBA the levels are built again after the change, so all three levels (4x4, 2x2,
    // 1x1) must hold 255 - 100 = 155. Checking the base alone would miss stale smaller levels.
    ScopedImage image(GenImageColor(4, 4, {100, 100, 100, 255}));
    ImageFormat(&image, PIXFMT_R8G8B8);
    ImageMipmaps(&image);
    ImageColorInvert(&image);
    EXPECT_EQ(image.format, PIXFMT_R8G8B8);
    EXPECT_EQ(image.mipmaps, 3);
    EXPECT_THAT(bytesOf(image, 3), Each(155));

    // An image that is already RGBA keeps just its base level instead, so a caller who needs the
    // chain has to call ImageMipmaps again.
    ScopedImage rgba(GenImageColor(4, 4, kRed));
    ImageMipmaps(&rgba);
    ImageColorInvert(&rgba);
    EXPECT_EQ(rgba.mipmaps, 1);
    EXPECT_THAT(colorsOf(rgba), Each(Color{0, 255, 255, 255}));

    // Red weighs 0.299 in the gray: 255 * 0.299 = 76.2, stored as 76.
    ScopedImage gray(GenImageColor(1, 1, {255, 0, 0, 255}));
    ImageColorGrayscale(&gray);
    EXPECT_EQ(gray.format, PIXFMT_GRAY8);
    EXPECT_EQ(bytesOf(gray), std::vector<uint8_t>{76});
}

TEST(ImageColorAdjustments, LeaveACompressedImageAsItWas)
{
    void (*const adjustments[])(Image*) = {
        ImageColorInvert,
        ImageColorGrayscale,
        ImageAlphaPremultiply,
        [](Image* i) { ImageColorTint(i, kRed); },
        [](Image* i) { ImageColorContrast(i, 10); },
        [](Image* i) { ImageColorBrightness(i, 10); },
        [](Image* i) { ImageColorReplace(i, kRed, kBlue); },
        [](Image* i) { ImageAlphaClear(i, kRed, 1); },
    };
    LogCapture log;
    for (const auto adjust : adjustments) {
        ScopedImage image(imageOf(4, 4, PIXFMT_ETC2_RGB, std::vector<uint8_t>(8, 0x5A)));
        const void* before = image.data;
        adjust(&image);
        EXPECT_EQ(image.data, before);
        EXPECT_EQ(image.format, PIXFMT_ETC2_RGB);
        EXPECT_EQ(bytesOf(image), std::vector<uint8_t>(8, 0x5A));
        // The log outlives the loop, so takeWarnings has to empty it: one match per round also
        // proves that an adjustment warns exactly once.
        EXPECT_THAT(log.takeWarnings(), ElementsAre(testing::HasSubstr("compressed")));
    }
}

TEST(ImageDither, DiffusesTheLostBitsToTheNeighbours)
{
    ScopedImage image(imageOf(2, 2, {{4, 4, 4, 255}, {4, 4, 4, 255}, {12, 12, 12, 255}, {12, 12, 12, 255}}));
    ImageDither(&image, 5, 6, 5, 0);
    ASSERT_EQ(image.format, PIXFMT_R5G6B5);
    uint16_t words[4];
    std::memcpy(words, image.data, sizeof words);
    // Red and blue keep none of 4 and pass it on: 7/16 to the right, 5/16 below and 3/16 below to the left,
    // each share truncated. Green keeps 4 whole in its six bits.
    EXPECT_EQ(words[0], 1 << 5);
    // Red is 4 + 4 * 7 / 16 = 5 here, still under the step of 8, so nothing is kept and 5 is
    // passed down.
    EXPECT_EQ(words[1], 1 << 5);
    // 12 + 1 from above and 0 from above right: 13 keeps 1 and passes on 5.
    EXPECT_EQ(words[2], 1 << 11 | 3 << 5 | 1);
    // 12 + 1 from above + 5 * 7 / 16 from the left.
    EXPECT_EQ(words[3], 1 << 11 | 3 << 5 | 1);
}

TEST(ImageDither, PicksTheFormatOfTheSplitAndRefusesMoreThanSixteenBits)
{
    // White comes back darker where the bits don't divide 255 evenly: 31 * 8 = 248 and 63 * 4 =
    // 252, but 15 * 17 = 255.
    const struct {
        int r, g, b, a, format;
        Color white;
    } cases[] = {
        {5, 6, 5, 0, PIXFMT_R5G6B5, {248, 252, 248, 255}},
        {5, 5, 5, 1, PIXFMT_R5G5B5A1, {248, 248, 248, 255}},
        {4, 4, 4, 4, PIXFMT_R4G4B4A4, {255, 255, 255, 255}},
    };
    for (const auto& c : cases) {
        ScopedImage image(GenImageColor(3, 3, {255, 255, 255, 255}));
        ImageDither(&image, c.r, c.g, c.b, c.a);
        EXPECT_EQ(image.format, c.format);
        EXPECT_THAT(colorsOf(image), Each(c.white));
    }

    LogCapture log;
    ScopedImage image(GenImageColor(3, 3, kRed));
    const void* before = image.data;
    ImageDither(&image, 6, 6, 6, 6);
    EXPECT_EQ(image.data, before);
    EXPECT_THAT(log.takeWarnings(),
                ElementsAre("WARNING: IMAGE: Unsupported dithering bpps (24bpp), only 16bpp or lower modes supported"));

    // A sum of 8 bits is within the limit, but no format has this split. Unlike the refusal above,
    // the image doesn't keep its format: it ends as 0.
    ScopedImage odd(GenImageColor(3, 3, kRed));
    ImageDither(&odd, 3, 3, 2, 0);
    EXPECT_EQ(odd.format, 0);
    EXPECT_THAT(log.takeWarnings(),
                ElementsAre("WARNING: IMAGE: Unsupported dithered OpenGL internal format: 8bpp (R3G3B2A0)"));
}

TEST(GetImagePalette, ListsTheVisibleColoursInTheOrderFound)
{
    const ScopedImage image(imageOf(6, 1, {kRed, kClear, kRed, kGreen, {0, 255, 0, 0}, kBlue}));
    LogCapture log;
    int count = -1;
    Color* palette = GetImagePalette(image, 4, &count);
    EXPECT_EQ(count, 3);
    // The array has the full requested size, so the place after the three found colours reads as
    // zero. It belongs to the caller, who releases it with free.
    EXPECT_THAT(std::vector(palette, palette + 4), ElementsAre(kRed, kGreen, kBlue, kClear));
    std::free(palette);
    EXPECT_THAT(log.takeWarnings(), IsEmpty());

    // Filling the last place is enough for the warning, even though all three visible colours fit.
    palette = GetImagePalette(image, 3, &count);
    EXPECT_EQ(count, 3);
    EXPECT_THAT(log.takeWarnings(), ElementsAre("WARNING: IMAGE: Palette is greater than 3 colors"));
    std::free(palette);

    // The search ends at the limit: blue is dropped, and count never passes the size of the array.
    palette = GetImagePalette(image, 2, &count);
    EXPECT_EQ(count, 2);
    EXPECT_THAT(std::vector(palette, palette + 2), ElementsAre(kRed, kGreen));
    std::free(palette);
}

} // namespace
