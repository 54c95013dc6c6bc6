/*
 * Checks the operations that change the shape of an image: copying, cutting, resizing, extending
 * the canvas, building mipmaps, flipping and turning. The first tests take one operation each and
 * follow single pixels through numbered images, whose colours give away their origin. The
 * ImageEdits tests at the end then run tables of operations against shared rules: they keep the
 * base level alone, refuse compressed data and pass over empty images. An operation that succeeds
 * may replace the data pointer, so an unchanged pointer is used as a sign that nothing was done.
 */
#include "support/log_capture.h"
#include "textures/images.h"

#include <zorvik/zorvik.h>

#include <gmock/gmock.h>

#include <malloc.h>

using namespace zorvik;
using namespace zorvik::test;
using testing::Each;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::IsEmpty;

namespace {

constexpr Color kFill = {7, 7, 7, 7};

/// An image of the given levels, each level filled with the colour of its number.
Image imageWithLevels(int width, int height, int levels)
{
    Image image = GenImageColor(width, height, {});
    // The block from GenImageColor holds just the base level, so it has to grow before the smaller
    // levels are written. The number of levels is passed to chainSize because image.mipmaps isn't
    // set yet.
    image.data = std::realloc(image.data, chainSize(image, levels));
    image.mipmaps = levels;
    // Levels lie one after another, and fill_n returns the end of what it wrote, which is where
    // the next level starts. Sides are halved but stay at least 1: 8x2 with 4 levels is 8x2, 4x1,
    // 2x1 and 1x1, or 16 + 4 + 2 + 1 = 23 pixels. The red value is the level number, so a pixel
    // shows which level it was read from.
    auto* color = static_cast<Color*>(image.data);
    for (int level = 0, w = width, h = height; level < levels; level++, w = std::max(w / 2, 1), h = std::max(h / 2, 1))
        color = std::fill_n(color, w * h, Color{static_cast<uint8_t>(level), 0, 0, 255});
    return image;
}

TEST(ImageCopy, CopiesEveryLevel)
{
    const ScopedImage image(imageWithLevels(8, 2, 4));
    const ScopedImage copy(ImageCopy(image));
    // A copy with its own block, so changing or releasing one image can't affect the other. An
    // empty image gives an empty copy.
    EXPECT_NE(copy.data, image.data);
    EXPECT_EQ(copy.mipmaps, 4);
    EXPECT_EQ(bytesOf(copy, 4), bytesOf(image, 4));
    EXPECT_EQ(ImageCopy({}).data, nullptr);
}

TEST(ImageFromImage, CutsOutTheRectangleAndStaysInsideTheImage)
{
    const ScopedImage image(numberedImage());
    // The position is truncated, so 1.9 starts at column 1.
    const ScopedImage part(ImageFromImage(image, {1.9f, 2, 2, 2}));
    EXPECT_EQ(part.width, 2);
    EXPECT_EQ(part.height, 2);
    EXPECT_THAT(colorsOf(part), ElementsAre(numbered(1, 2), numbered(2, 2), numbered(1, 3), numbered(2, 3)));

    // Just column 3 and rows 0 and 1 lie inside the image, so the result is 1x2 and not the
    // requested 5x3.
    const ScopedImage overhang(ImageFromImage(image, {3, -1, 5, 3}));
    EXPECT_THAT(colorsOf(overhang), ElementsAre(numbered(3, 0), numbered(3, 1)));
    // Column 4 is the first one past the image. Like a negative width it leaves no pixels, and the
    // result is an image without data.
    EXPECT_EQ(ImageFromImage(image, {4, 0, 2, 2}).data, nullptr);
    EXPECT_EQ(ImageFromImage(image, {0, 0, -2, 2}).data, nullptr);

    // Blocks of compressed pixels can't be cut at pixel borders.
    LogCapture log;
    // Four blocks of 8 bytes. The rectangle covers exactly one whole block and is refused all the
    // same, so alignment makes no difference.
    const ScopedImage compressed(imageOf(8, 8, PIXFMT_DXT1_RGB, std::vector<uint8_t>(32, 0x5A)));
    EXPECT_EQ(ImageFromImage(compressed, {0, 0, 4, 4}).data, nullptr);
    EXPECT_THAT(log.takeWarnings(), ElementsAre("WARNING: Image manipulation not supported for compressed formats"));
}

TEST(ImageCrop, AdjustsTheRectangleToTheImage)
{
    ScopedImage image(numberedImage(10, 10));
    // Moving the left edge from -2 to 0 keeps the right edge in place: -2 + 5 = 3 columns remain,
    // not 5.
    ImageCrop(&image, {-2, -2, 5, 5});
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 3);
    EXPECT_EQ(pixelOf(image, 2, 2), numbered(2, 2));

    ScopedImage corner(numberedImage());
    // Only columns 2 and 3 of row 3 remain, so the result is 2x1.
    ImageCrop(&corner, {2, 3, 10, 10});
    EXPECT_THAT(colorsOf(corner), ElementsAre(numbered(2, 3), numbered(3, 3)));
}

TEST(ImageCrop, RefusesARectangleOutsideTheImage)
{
    LogCapture log;
    ScopedImage image(numberedImage(10, 10));
    const void* before = image.data;
    // The three rectangles lie past the right edge, below the bottom and, ending at -20 + 5 = -15,
    // before the left edge. They share no pixel with the image, so cropping has no result and the
    // image must keep its block and size.
    ImageCrop(&image, {11, 0, 2, 2});
    ImageCrop(&image, {0, 12, 2, 2});
    ImageCrop(&image, {-20, 0, 5, 5});
    EXPECT_EQ(image.data, before);
    EXPECT_EQ(image.width, 10);
    EXPECT_THAT(log.takeWarnings(), ElementsAre("WARNING: IMAGE: Failed to crop, rectangle out of bounds",
                                                "WARNING: IMAGE: Failed to crop, rectangle out of bounds",
                                                "WARNING: IMAGE: Failed to crop, rectangle out of bounds"));
}

TEST(ImageResizeCanvas, PlacesTheImageOnACanvasOfTheFillColor)
{
    ScopedImage middle(numberedImage());
    // The 4x4 image covers 2 to 5 in both directions; (1, 2) and (6, 5) are the neighbours just
    // outside it.
    ImageResizeCanvas(&middle, 8, 8, 2, 2, kFill);
    ASSERT_EQ(middle.width, 8);
    EXPECT_EQ(pixelOf(middle, 2, 2), numbered(0, 0));
    EXPECT_EQ(pixelOf(middle, 5, 5), numbered(3, 3));
    EXPECT_EQ(pixelOf(middle, 1, 2), kFill);
    EXPECT_EQ(pixelOf(middle, 6, 5), kFill);

    ScopedImage shifted(numberedImage());
    // A negative offset cuts the image: columns 0 and 1 are lost, columns 2 and 3 move to 0 and 1,
    // and the rest of the six columns is fill.
    ImageResizeCanvas(&shifted, 6, 4, -2, 0, kFill);
    EXPECT_EQ(pixelOf(shifted, 0, 1), numbered(2, 1));
    EXPECT_EQ(pixelOf(shifted, 1, 3), numbered(3, 3));
    for (int x = 2; x < 6; x++) EXPECT_EQ(pixelOf(shifted, x, 0), kFill);

    ScopedImage away(numberedImage());
    // The offset lies outside the 2x2 canvas, so none of the image is copied and only the fill
    // remains.
    ImageResizeCanvas(&away, 2, 2, 5, 5, kFill);
    EXPECT_THAT(colorsOf(away), Each(kFill));
}

TEST(ImageResizeCanvas, KeepsTheFormatAndRefusesSizesWithNoPixels)
{
    ScopedImage gray(imageOf(1, 1, PIXFMT_GRAY8, {200}));
    // The fill is converted to the format of the image: red becomes gray 255 * 0.299 = 76.
    ImageResizeCanvas(&gray, 2, 1, 0, 0, {255, 0, 0, 255});
    EXPECT_EQ(gray.format, PIXFMT_GRAY8);
    EXPECT_EQ(bytesOf(gray), (std::vector<uint8_t>{200, 76}));

    // The last size is positive, but the product of its sides is too large for an int, so a test
    // for sides below 1 wouldn't catch it.
    for (const auto& [width, height] : {std::pair{0, 4}, {4, -1}, {INT_MAX, INT_MAX}}) {
        ScopedImage image(numberedImage());
        ImageResizeCanvas(&image, width, height, 0, 0, kFill);
        EXPECT_EQ(image.width, 4);
        // Index 5 of a 4-wide image is row 1, column 1, so the pixels as well as the size are
        // shown to be kept.
        EXPECT_EQ(colorsOf(image)[5], numbered(1, 1));
    }
}

TEST(ImageToPOT, GrowsToPowersOfTwoAtTheTopLeft)
{
    // The 100 columns grow to 128, while 64 is a power of two already and stays. Column 99 is the
    // last of the image and 100 the first of the fill.
    ScopedImage image(GenImageColor(100, 64, kRed));
    ImageToPOT(&image, kBlue);
    EXPECT_EQ(image.width, 128);
    EXPECT_EQ(image.height, 64);
    EXPECT_EQ(pixelOf(image, 99, 63), kRed);
    EXPECT_EQ(pixelOf(image, 100, 0), kBlue);

    ScopedImage square(GenImageColor(64, 64, kRed));
    const void* before = square.data;
    ImageToPOT(&square, kBlue);
    // Both sides are powers of two, so there is nothing to do and the block isn't replaced.
    EXPECT_EQ(square.data, before);
}

TEST(ImageResize, ScalesSmoothlyAndKeepsTheFormat)
{
    ScopedImage rgb(GenImageGradientH(64, 4, {0, 0, 0, 255}, {255, 255, 255, 255}));
    ImageFormat(&rgb, PIXFMT_R8G8B8);
    ImageResize(&rgb, 16, 8);
    EXPECT_EQ(rgb.format, PIXFMT_R8G8B8);
    EXPECT_EQ(rgb.width, 16);
    EXPECT_EQ(rgb.height, 8);
    // Filtered values aren't fixed exactly; the test asks only that the gradient still rises from
    // left to right.
    EXPECT_LT(pixelOf(rgb, 0, 0).r, pixelOf(rgb, 8, 0).r);
    EXPECT_LT(pixelOf(rgb, 8, 0).r, pixelOf(rgb, 15, 7).r);

    ScopedImage packed(GenImageColor(4, 4, kRed));
    ImageFormat(&packed, PIXFMT_R5G6B5);
    ImageResize(&packed, 2, 2);
    EXPECT_EQ(packed.format, PIXFMT_R5G6B5);
    // Full red reads as 248, which is 30 of 31 on the way back.
    EXPECT_THAT(colorsOf(packed), Each(Color{240, 0, 0, 255}));
}

TEST(ImageResizeNN, RepeatsPixels)
{
    ScopedImage image(imageOf(2, 2, {kRed, kBlue, kBlue, kRed}));
    ImageResizeNN(&image, 4, 4);
    EXPECT_THAT(colorsOf(image), ElementsAre(kRed, kRed, kBlue, kBlue, kRed, kRed, kBlue, kBlue, kBlue, kBlue, kRed,
                                             kRed, kBlue, kBlue, kRed, kRed));

    ScopedImage wide(numberedImage(4, 1));
    // The source column is x * 4 / 2, so columns 0 and 2 are taken and 1 and 3 dropped, without
    // mixing neighbours.
    ImageResizeNN(&wide, 2, 1);
    EXPECT_THAT(colorsOf(wide), ElementsAre(numbered(0, 0), numbered(2, 0)));
}

TEST(ImageResize, RefusesSizesWithNoPixels)
{
    // Both functions share a signature, so one loop holds them to the same rule. A zero or
    // negative side must leave size and pixels untouched.
    for (void (*resize)(Image*, int, int) : {ImageResize, ImageResizeNN}) {
        for (const auto& [width, height] : {std::pair{0, 4}, {4, -4}, {-1, -1}}) {
            ScopedImage image(numberedImage());
            resize(&image, width, height);
            EXPECT_EQ(image.width, 4);
            EXPECT_EQ(image.height, 4);
            EXPECT_EQ(colorsOf(image)[5], numbered(1, 1));
        }
    }
}

TEST(ImageMipmaps, BuildsEveryLevelDownToOnePixel)
{
    // The longer side sets the count, while the shorter one stays at 1 once it gets there. For 5x3
    // the halves are rounded down: 5x3, 2x1, 1x1, so 3 levels.
    const struct {
        int width, height, levels;
    } cases[] = {{256, 64, 9}, {1, 8, 4}, {5, 3, 3}, {1, 1, 1}};
    for (const auto& c : cases) {
        ScopedImage image(GenImageColor(c.width, c.height, kBlue));
        ImageMipmaps(&image);
        EXPECT_EQ(image.mipmaps, c.levels) << c.width << "x" << c.height;
        const std::vector<uint8_t> chain = bytesOf(image, c.levels);
        // The last level is a single RGBA pixel, the final four bytes of the chain. A wrong offset
        // or size in an earlier level would show here.
        EXPECT_EQ(std::vector(chain.end() - 4, chain.end()), (std::vector<uint8_t>{0, 0, 255, 255}));
    }
}

TEST(ImageMipmaps, MakesEachLevelFromTheOneBefore)
{
    ScopedImage image(imageOf(2, 1, {kRed, kBlue}));
    ImageMipmaps(&image);
    ASSERT_EQ(image.mipmaps, 2);
    // The base has two pixels, so index 2 is the one pixel of the next level. It is the mean of
    // red and blue, 127.5, with some room for the rounding of the filter.
    const Color last = static_cast<const Color*>(image.data)[2];
    EXPECT_NEAR(last.r, 127, 2);
    EXPECT_NEAR(last.b, 127, 2);

    LogCapture log;
    // A second call must not build the chain again; it keeps both levels and warns.
    ImageMipmaps(&image);
    EXPECT_EQ(image.mipmaps, 2);
    EXPECT_THAT(log.takeWarnings(), ElementsAre("WARNING: IMAGE: Mipmaps already available"));
}

TEST(ImageFlip, ReversesRowsOrColumns)
{
    ScopedImage vertical(numberedImage(3, 2)), horizontal(numberedImage(3, 2));
    ImageFlipVertical(&vertical);
    ImageFlipHorizontal(&horizontal);
    EXPECT_THAT(colorsOf(vertical), ElementsAre(numbered(0, 1), numbered(1, 1), numbered(2, 1), numbered(0, 0),
                                                numbered(1, 0), numbered(2, 0)));
    EXPECT_THAT(colorsOf(horizontal), ElementsAre(numbered(2, 0), numbered(1, 0), numbered(0, 0), numbered(2, 1),
                                                  numbered(1, 1), numbered(0, 1)));
}

TEST(ImageRotate, TurnsAQuarterAndExchangesTheSides)
{
    ScopedImage clockwise(numberedImage(3, 2)), anticlockwise(numberedImage(3, 2));
    ImageRotateCW(&clockwise);
    ImageRotateCCW(&anticlockwise);
    EXPECT_EQ(clockwise.width, 2);
    EXPECT_EQ(clockwise.height, 3);
    // Clockwise, the left column read from bottom to top becomes the first row. The other way
    // round, the right column read from top to bottom does.
    EXPECT_THAT(colorsOf(clockwise), ElementsAre(numbered(0, 1), numbered(0, 0), numbered(1, 1), numbered(1, 0),
                                                 numbered(2, 1), numbered(2, 0)));
    EXPECT_THAT(colorsOf(anticlockwise), ElementsAre(numbered(2, 0), numbered(2, 1), numbered(1, 0), numbered(1, 1),
                                                     numbered(0, 0), numbered(0, 1)));

    // Bands of rows are turned one at a time; a tall image has more than one.
    ScopedImage tall(numberedImage(3, 70));
    // Four quarter turns give the original back. The first and third work on 70 rows, the second
    // and fourth on 3, so a pixel lost at the border between two bands shows in the final
    // comparison.
    ImageRotateCW(&tall);
    ImageRotateCW(&tall);
    ImageRotateCW(&tall);
    ImageRotateCW(&tall);
    const ScopedImage original(numberedImage(3, 70));
    EXPECT_EQ(bytesOf(tall), bytesOf(original));
}

TEST(ImageEdits, WorkOnTheBaseLevelOnlyAndSayWhen)
{
    void (*const edits[])(Image*) = {
        ImageFlipVertical,
        ImageFlipHorizontal,
        ImageRotateCW,
        [](Image* image) {
            ImageCrop(image, {0, 0, 4, 2});
        },
        [](Image* image) { ImageResize(image, 2, 2); },
        [](Image* image) { ImageResizeNN(image, 2, 2); },
        [](Image* image) { ImageResizeCanvas(image, 5, 5, 0, 0, kFill); },
    };
    LogCapture log;
    for (const auto edit : edits) {
        ScopedImage image(imageWithLevels(4, 4, 3));
        edit(&image);
        EXPECT_EQ(image.mipmaps, 1);
        // Red 0 marks level 0; a result taken from a smaller level would have red 1 or 2.
        EXPECT_EQ(pixelOf(image, 0, 0), (Color{0, 0, 0, 255}));
        EXPECT_THAT(log.takeWarnings(), ElementsAre("WARNING: Image manipulation only applied to base mipmap level"));
    }
}

TEST(ImageEdits, InPlaceGiveUpTheBlockOfTheSmallerLevels)
{
    const struct {
        void (*edit)(Image*);
        Color base;
    } cases[] = {
        {ImageFlipVertical, kBlack},
        {ImageFlipHorizontal, kBlack},
        {ImageColorInvert, kWhite},
        {[](Image* image) { ImageColorBrightness(image, 0); }, kBlack},
    };
    for (const auto& c : cases) {
        ScopedImage image(imageWithLevels(64, 64, 3));
        c.edit(&image);
        EXPECT_EQ(image.mipmaps, 1);
        // The allocator may hand out a little more than was asked for, so the size is compared
        // with two levels and not with one. At 64x64 the base is 16384 bytes and two levels are
        // 20480, which leaves enough room to tell a shrunk block from the full chain of 21504.
        EXPECT_LT(malloc_usable_size(image.data), chainSize(image, 2));
        EXPECT_THAT(colorsOf(image), Each(c.base));
    }
}

TEST(ImageEdits, LeaveACompressedImageAsItWas)
{
    void (*const edits[])(Image*) = {
        ImageFlipVertical,
        ImageFlipHorizontal,
        ImageRotateCW,
        ImageRotateCCW,
        ImageMipmaps,
        [](Image* image) {
            ImageCrop(image, {0, 0, 4, 2});
        },
        [](Image* image) { ImageResize(image, 8, 8); },
        [](Image* image) { ImageResizeNN(image, 8, 8); },
        [](Image* image) { ImageResizeCanvas(image, 8, 8, 0, 0, kFill); },
        [](Image* image) { ImageToPOT(image, kFill); },
    };
    LogCapture log;
    for (const auto edit : edits) {
        ScopedImage image(imageOf(4, 4, PIXFMT_DXT5_RGBA, std::vector<uint8_t>(16, 0x5A)));
        // Entry 9 is ImageToPOT. A 4x4 image is a power of two already and would give it nothing
        // to refuse, so the width is made 3. The index has to follow when the table changes.
        if (edit == edits[9]) image.width = 3;
        // Copies the fields and shares the data pointer, so the pixels are checked separately
        // through bytesOf.
        const Image before = image;
        edit(&image);
        EXPECT_EQ(image.data, before.data);
        EXPECT_EQ(image.width, before.width);
        EXPECT_EQ(image.mipmaps, 1);
        EXPECT_EQ(bytesOf(image), std::vector<uint8_t>(chainSize(image, 1), 0x5A));
        EXPECT_THAT(log.takeWarnings(),
                    ElementsAre("WARNING: Image manipulation not supported for compressed formats"));
    }
}

TEST(ImageEdits, PassOverAnEmptyImage)
{
    Image empty = {};
    ImageFlipVertical(&empty);
    ImageRotateCW(&empty);
    ImageMipmaps(&empty);
    ImageResize(&empty, 2, 2);
    ImageCrop(&empty, {0, 0, 1, 1});
    ImageToPOT(&empty, kFill);
    EXPECT_EQ(empty.data, nullptr);
    // A null image pointer has to be passed over like an image without data.
    ImageFlipVertical(nullptr);
    ImageResizeNN(nullptr, 1, 1);
}

} // namespace
