/*
 * Checks how pixels are sized, decoded, encoded and converted between formats, mostly by tables of
 * cases run over tiny images whose bytes are written out by hand. Three routes are held apart
 * because they round differently: reading a whole image as bytes multiplies and truncates, reading
 * it as floats multiplies by reciprocals, and single-pixel access stretches to the full range and
 * rounds. Gray levels get their own tests, since they must survive a trip through colours
 * unchanged. Expected log lines are part of the contract, and taking them empties the way for the
 * next check.
 */
#include "support/log_capture.h"
#include "textures/images.h"

#include <zorvik/zorvik.h>

#include <gmock/gmock.h>

#include <bit>
#include <climits>

using namespace zorvik;
using namespace zorvik::test;
using testing::ElementsAre;
using testing::IsEmpty;

namespace {

// Sizes are bits per pixel times pixels, in bytes, so 5 by 3 pixels of three floats make 15 * 12 =
// 180. A result that does not fit an int, an unknown format or a negative size gives 0.
TEST(PixelDataSize, FollowsTheFormatAndIsZeroWhenItCannotBeCounted)
{
    // Compressed images below 4 pixels both ways take a whole block, so 2x2 in DXT1 is 8 bytes,
    // while 4x2 counts plainly: 8 pixels at 4 bits are 4 bytes. The 3x3 ASTC case has 18 bits and
    // truncates to 2 bytes. 16384 x 16384 x 4 is 2^30 and fits; doubling the width gives 2^31 and
    // does not. For -2 by -2 the product is positive, so the signs must be looked at before
    // multiplying.
    const struct {
        int width, height, format, bytes;
    } cases[] = {
        {1, 1, PIXFMT_R8G8B8, 3},
        {5, 3, PIXFMT_R32G32B32F, 180},
        {2, 2, PIXFMT_DXT1_RGB, 8},
        {2, 2, PIXFMT_DXT5_RGBA, 16},
        {2, 2, PIXFMT_ETC1_RGB, 16},
        {4, 2, PIXFMT_DXT1_RGB, 4},
        {3, 3, PIXFMT_ASTC_8X8_RGBA, 2},
        {10, 10, 0, 0},
        {10, 10, 22, 0},
        {16384, 16384, PIXFMT_R8G8B8A8, 1 << 30},
        {32768, 16384, PIXFMT_R8G8B8A8, 0},
        {INT_MAX, INT_MAX, PIXFMT_R32G32B32A32F, 0},
        {-2, -2, PIXFMT_R8G8B8A8, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetPixelDataSize(c.width, c.height, c.format), c.bytes)
            << c.width << "x" << c.height << " in format " << c.format;
}

// Five-bit channels are multiplied by 8, six-bit ones by 4 and four-bit ones by 17, so a full
// R5G6B5 pixel reads 248, 252, 248 and not 255. In 0x007F the green field is 1 and the blue 31,
// giving 8 and 248, and the lowest bit is the alpha. Floats are multiplied by 255 and truncated:
// 0.5 becomes 127.
TEST(ImageData, DecodesEachFormatWithItsOwnMultipliers)
{
    const struct {
        int format;
        std::vector<uint8_t> bytes;
        Color color;
    } cases[] = {
        {PIXFMT_GRAY8, {77}, {77, 77, 77, 255}},
        {PIXFMT_GRAY8_ALPHA8, {77, 9}, {77, 77, 77, 9}},
        {PIXFMT_R5G6B5, bytesOfWords({0xFFFF}), {248, 252, 248, 255}},
        {PIXFMT_R8G8B8, {1, 2, 3}, {1, 2, 3, 255}},
        {PIXFMT_R5G5B5A1, bytesOfWords({0xF800}), {248, 0, 0, 0}},
        {PIXFMT_R5G5B5A1, bytesOfWords({0x007F}), {0, 8, 248, 255}},
        {PIXFMT_R4G4B4A4, bytesOfWords({0x1234}), {17, 34, 51, 68}},
        {PIXFMT_R8G8B8A8, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {PIXFMT_R32F, bytesOfFloats({0.5f}), {127, 0, 0, 255}},
        {PIXFMT_R32G32B32F, bytesOfFloats({0, 0.25f, 1}), {0, 63, 255, 255}},
        // Values beyond 0..1, as HDR files hold, saturate.
        {PIXFMT_R32G32B32A32F, bytesOfFloats({1.5f, -0.5f, 40, 0.5f}), {255, 0, 255, 127}},
    };
    for (const auto& c : cases) {
        const ScopedImage image(imageOf(1, 1, c.format, c.bytes));
        EXPECT_THAT(colorsOf(image), ElementsAre(c.color)) << "format " << c.format;
    }
}

TEST(ImageData, WarnsOfFloatsAndCompressedFormatsAndIsNullForNoPixels)
{
    LogCapture log;
    const ScopedImage floats(imageOf(1, 1, PIXFMT_R32F, bytesOfFloats({1})));
    // The colours are dropped; the call is made for its warning.
    colorsOf(floats);
    EXPECT_THAT(log.takeWarnings(),
                ElementsAre("WARNING: IMAGE: Pixel format converted from 32bit to 8bit per channel"));

    // Sixteen pixels at 4 bits are the 8 bytes given. The result still has 16 colours, but their
    // values are not part of the contract, and each of the two readers warns once.
    const ScopedImage compressed(imageOf(4, 4, PIXFMT_DXT1_RGB, std::vector<uint8_t>(8, 0xAB)));
    EXPECT_EQ(colorsOf(compressed).size(), 16u);
    std::free(GetImageDataNormalized(compressed));
    EXPECT_THAT(log.takeWarnings(),
                ElementsAre("WARNING: IMAGE: Pixel data retrieval not supported for compressed image formats",
                            "WARNING: IMAGE: Pixel data retrieval not supported for compressed image formats"));

    // The one byte keeps the data pointer from being null, so the null results come from the width
    // of 0.
    const ScopedImage flat(imageOf(0, 4, PIXFMT_R8G8B8A8, {1}));
    EXPECT_EQ(GetImageData(flat), nullptr);
    EXPECT_EQ(GetImageDataNormalized(flat), nullptr);
}

// A channel is multiplied by a rounded reciprocal, such as 0.032258064 for 1/31, and the expected
// values are built the same way. Floats pass through without saturating, so 1.5 and -1 stay as
// they are, unlike in the byte reader.
TEST(ImageData, NormalizesWithReciprocalsAndKeepsFloatsAsTheyAre)
{
    const struct {
        int format;
        std::vector<uint8_t> bytes;
        Quaternion color;
    } cases[] = {
        {PIXFMT_GRAY8_ALPHA8, {255, 51}, {1, 1, 1, 0.2f}},
        {PIXFMT_R5G6B5, bytesOfWords({0xFFFF}), {31 * 0.032258064f, 63 * 0.015873017f, 31 * 0.032258064f, 1}},
        {PIXFMT_R5G5B5A1, bytesOfWords({0x0842}), {1 * 0.032258064f, 1 * 0.032258064f, 1 * 0.032258064f, 0}},
        {PIXFMT_R4G4B4A4, bytesOfWords({0xF00F}), {15 * 0.06666667f, 0, 0, 15 * 0.06666667f}},
        {PIXFMT_R32F, bytesOfFloats({1.5f}), {1.5f, 0, 0, 1}},
        {PIXFMT_R32G32B32A32F, bytesOfFloats({-1, 2, 3, 4}), {-1, 2, 3, 4}},
    };
    for (const auto& c : cases) {
        const ScopedImage image(imageOf(1, 1, c.format, c.bytes));
        Quaternion* colors = GetImageDataNormalized(image);
        EXPECT_THAT(*colors, near(c.color, 1e-7f)) << "format " << c.format;
        std::free(colors);
    }
}

// Writing rounds to the nearest step: blue 60 is 3.53 steps of 17, is stored as 4 and reads back
// as 68. The one-bit alpha turns on between 50 and 51. Reading stretches to the full range, so a
// five-bit 31 gives 255 here, where GetImageData() gives 248.
TEST(PixelColor, ReadsStretchedAndWritesRounded)
{
    const struct {
        int format;
        Color written;
        std::vector<uint8_t> bytes;
        Color read;
    } cases[] = {
        {PIXFMT_GRAY8, {255, 0, 0, 255}, {76}, {76, 76, 76, 255}},
        {PIXFMT_GRAY8_ALPHA8, {255, 255, 255, 9}, {255, 9}, {255, 255, 255, 9}},
        {PIXFMT_R5G6B5, {255, 255, 255, 0}, bytesOfWords({0xFFFF}), {255, 255, 255, 255}},
        {PIXFMT_R5G6B5, {8, 4, 0, 0}, bytesOfWords({0x0820}), {8, 4, 0, 255}},
        {PIXFMT_R5G5B5A1, {255, 0, 255, 50}, bytesOfWords({0xF83E}), {255, 0, 255, 0}},
        {PIXFMT_R5G5B5A1, {255, 0, 255, 51}, bytesOfWords({0xF83F}), {255, 0, 255, 255}},
        {PIXFMT_R4G4B4A4, {17, 34, 60, 255}, bytesOfWords({0x124F}), {17, 34, 68, 255}},
        {PIXFMT_R8G8B8, {1, 2, 3, 4}, {1, 2, 3}, {1, 2, 3, 255}},
    };
    for (const auto& c : cases) {
        // Sized by the expected bytes, so each format gets exactly one pixel's worth of zeroed
        // memory.
        std::vector<uint8_t> pixel(c.bytes.size());
        SetPixelColor(pixel.data(), c.written, c.format);
        EXPECT_EQ(pixel, c.bytes) << "format " << c.format;
        EXPECT_EQ(GetPixelColor(pixel.data(), c.format), c.read) << "format " << c.format;
    }
}

// Each operation runs on all 256 levels at once. A level that lost a fraction on its way through a
// colour would come back one lower, so the bytes must match exactly.
TEST(GrayLevels, ComeBackAsThemselvesFromOperationsThatChangeNothing)
{
    const struct {
        const char* name;
        void (*operation)(Image*);
    } cases[] = {
        {"tint white", [](Image* i) { ImageColorTint(i, kWhite); }},
        {"replace a missing colour",
         [](Image* i) {
             // Gray pixels have equal red, green and blue, so this colour cannot occur in either
             // image.
             ImageColorReplace(i, {1, 2, 3, 4}, kRed);
         }},
        {"brightness 0", [](Image* i) { ImageColorBrightness(i, 0); }},
        {"resize to the same size", [](Image* i) { ImageResizeNN(i, i->width, i->height); }},
        {"clear with a transparent colour", [](Image* i) { ImageClearBackground(i, kClear); }},
        {"draw a transparent image",
         [](Image* i) {
             const ScopedImage clear(GenImageColor(i->width, i->height, kClear));
             ImageDraw(i, clear, {0, 0, 256, 1}, {0, 0, 256, 1}, kWhite);
         }},
        {"there and back through floats",
         [](Image* i) {
             // Remembered first, because the same operation runs on images with and without alpha.
             const int format = i->format;
             ImageFormat(i, PIXFMT_R32G32B32A32F);
             ImageFormat(i, format);
         }},
    };
    std::vector<uint8_t> levels(256), levelsWithAlpha;
    for (int level = 0; level < 256; level++) {
        levels[level] = static_cast<uint8_t>(level);
        // Alpha runs against the level, from 255 down to 0, so each alpha value is covered too and
        // a swap of the two channels would show.
        levelsWithAlpha.insert(levelsWithAlpha.end(), {levels[level], static_cast<uint8_t>(255 - level)});
    }
    for (const auto& c : cases) {
        ScopedImage gray(imageOf(256, 1, PIXFMT_GRAY8, levels));
        c.operation(&gray);
        EXPECT_EQ(bytesOf(gray), levels) << c.name;

        ScopedImage grayAlpha(imageOf(256, 1, PIXFMT_GRAY8_ALPHA8, levelsWithAlpha));
        c.operation(&grayAlpha);
        EXPECT_EQ(bytesOf(grayAlpha), levelsWithAlpha) << c.name;
    }
}

// Two routes must give the same float: converting a gray image, and drawing gray colours into a
// float image. The comparison is exact, so level 128 has to be 128 / 255.0f to the last bit.
TEST(GrayLevels, BecomeTheirOwnValueAsOneFloat)
{
    std::vector<uint8_t> levels(256);
    for (int level = 0; level < 256; level++) levels[level] = static_cast<uint8_t>(level);
    ScopedImage gray(imageOf(256, 1, PIXFMT_GRAY8, levels));
    ImageFormat(&gray, PIXFMT_R32F);
    ScopedImage drawn(GenImageColor(256, 1, kBlack));
    ImageFormat(&drawn, PIXFMT_R32F);
    for (int level = 0; level < 256; level++) {
        const uint8_t l = levels[level];
        ImageDrawPixel(&drawn, level, 0, {l, l, l, 255});
    }
    for (const Image* image : {&gray, &drawn}) {
        const auto* values = static_cast<const float*>(image->data);
        for (int level = 0; level < 256; level++) ASSERT_EQ(values[level], level / 255.0f) << level;
    }
}

// With the usual luma weights 0.299, 0.587 and 0.114, green 255 weighs 149.685 and is stored as
// 149, and red 100 weighs 29.9 and becomes 29. The last case, 254.886, shows that even near white
// nothing is rounded up.
TEST(GrayLevels, TruncateTheWeightedSumOfOtherColours)
{
    const struct {
        Color color;
        uint8_t gray;
    } cases[] = {
        {{255, 0, 0, 255}, 76},  {{0, 255, 0, 255}, 149}, {{0, 0, 255, 255}, 29},
        {{10, 20, 30, 255}, 18}, {{100, 0, 0, 255}, 29},  {{255, 255, 254, 255}, 254},
    };
    for (const auto& c : cases) {
        uint8_t gray = 0;
        SetPixelColor(&gray, c.color, PIXFMT_GRAY8);
        EXPECT_EQ(gray, c.gray) << c.color;
    }
}

TEST(PixelColor, LeavesFloatAndCompressedPixelsAlone)
{
    // The braces turn the enumerators into plain ints, so the list has one element type. 0 and 99
    // stand beside the real formats as numbers that name none.
    for (const int format : {int{PIXFMT_R32F}, int{PIXFMT_R32G32B32A32F}, int{PIXFMT_DXT1_RGB}, 0, 99}) {
        // Sixteen bytes hold even the largest pixel in the list, four floats.
        std::vector<uint8_t> pixel = bytesOfFloats({0.5f, 0.5f, 0.5f, 0.5f});
        const std::vector<uint8_t> before = pixel;
        SetPixelColor(pixel.data(), {1, 2, 3, 4}, format);
        EXPECT_EQ(pixel, before) << "format " << format;
        EXPECT_EQ(GetPixelColor(pixel.data(), format), (Color{0, 0, 0, 0})) << "format " << format;
    }
}

// Packed channels are rounded while gray is truncated. Green 128 is 31.6 of 63 and becomes 32, so
// the first R5G6B5 word is 0xFC00, stored low byte first; its gray is 151.38 and becomes 151.
TEST(ImageFormat, ConvertsThroughUnitColors)
{
    const std::vector<uint8_t> rgba = {255, 128, 0, 255, 10, 20, 30, 40};
    const struct {
        int format;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {PIXFMT_GRAY8, {151, 18}},
        {PIXFMT_GRAY8_ALPHA8, {151, 255, 18, 40}},
        {PIXFMT_R8G8B8, {255, 128, 0, 10, 20, 30}},
        {PIXFMT_R5G6B5, {0x00, 0xFC, 0xA4, 0x08}},
        {PIXFMT_R4G4B4A4, {0x0F, 0xF8, 0x22, 0x11}},
    };
    for (const auto& c : cases) {
        ScopedImage image(imageOf(2, 1, PIXFMT_R8G8B8A8, rgba));
        ImageFormat(&image, c.format);
        EXPECT_EQ(image.format, c.format);
        EXPECT_EQ(bytesOf(image), c.bytes) << "format " << c.format;
    }
}

// A single float channel fills red and leaves green and blue at 0 with full alpha. Scaling
// truncates, and values outside 0 to 1 are clamped before they become bytes.
TEST(ImageFormat, TakesFloatsToBytesSaturated)
{
    ScopedImage red(imageOf(3, 1, PIXFMT_R32F, bytesOfFloats({0, 0.5f, 1})));
    ImageFormat(&red, PIXFMT_R8G8B8A8);
    EXPECT_EQ(bytesOf(red), (std::vector<uint8_t>{0, 0, 0, 255, 127, 0, 0, 255, 255, 0, 0, 255}));

    ScopedImage bright(imageOf(1, 1, PIXFMT_R32G32B32A32F, bytesOfFloats({1.5f, -2, 0.25f, 1})));
    ImageFormat(&bright, PIXFMT_R8G8B8A8);
    EXPECT_EQ(bytesOf(bright), (std::vector<uint8_t>{255, 0, 63, 255}));
}

TEST(ImageFormat, RebuildsTheWholeChainOfAnImageWithMipmaps)
{
    ScopedImage image(GenImageColor(16, 16, {10, 20, 30, 255}));
    // Makes room for two more levels without filling them, so the smaller levels of the result
    // have to be built from the base level.
    image.data = std::realloc(image.data, chainSize(image, 3));
    image.mipmaps = 3;
    ImageFormat(&image, PIXFMT_R8G8B8);
    // The conversion does not keep the 3 levels but goes down to one pixel: 16, 8, 4, 2, 1.
    EXPECT_EQ(image.mipmaps, 5);
    const std::vector<uint8_t> chain = bytesOf(image, 5);
    ASSERT_EQ(chain.size(), (256u + 64 + 16 + 4 + 1) * 3);
    // The last three bytes are the 1x1 level, which has the colour of the evenly filled base.
    EXPECT_THAT(std::vector(chain.end() - 3, chain.end()), ElementsAre(10, 20, 30));
}

TEST(ImageFormat, LeavesTheImageAloneWhenThereIsNothingToConvert)
{
    LogCapture log;
    for (const int format : {int{PIXFMT_R8G8B8A8}, 0}) {
        ScopedImage image(numberedImage());
        // Copies the struct but not the pixels, so equal data pointers below mean the block was
        // not replaced.
        const Image before = image;
        ImageFormat(&image, format);
        EXPECT_EQ(image.data, before.data);
        EXPECT_EQ(image.format, PIXFMT_R8G8B8A8);
    }
    EXPECT_THAT(log.takeWarnings(), IsEmpty());

    ScopedImage image(numberedImage());
    // Conversion is refused both to and from a compressed format, with one warning each, and the
    // image keeps its format.
    ImageFormat(&image, PIXFMT_DXT5_RGBA);
    ScopedImage compressed(imageOf(4, 4, PIXFMT_DXT1_RGB, std::vector<uint8_t>(8, 0xAB)));
    ImageFormat(&compressed, PIXFMT_R8G8B8A8);
    EXPECT_EQ(image.format, PIXFMT_R8G8B8A8);
    EXPECT_EQ(compressed.format, PIXFMT_DXT1_RGB);
    EXPECT_EQ(bytesOf(compressed), std::vector<uint8_t>(8, 0xAB));
    EXPECT_THAT(log.takeWarnings(), ElementsAre("WARNING: IMAGE: Data format is compressed, can not be converted",
                                                "WARNING: IMAGE: Data format is compressed, can not be converted"));
}

} // namespace
