/*
 * Checks the pixels that the GenImage functions make, against values worked out by hand where the
 * result is fixed and against properties where it depends on random numbers. Images with pixels go
 * into a ScopedImage and are read through colorsOf, pixelOf or bytesOf. The white noise and
 * cellular tests call std::srand first, so that a failure can be repeated.
 */
#include "textures/images.h"

#include <zorvik/zorvik.h>

#include <gmock/gmock.h>

#include <cstdlib>

using namespace zorvik;
using namespace zorvik::test;
using testing::Each;
using testing::ElementsAre;

namespace {

constexpr Color kRed = {255, 0, 0, 255};
constexpr Color kBlue = {0, 0, 255, 255};
constexpr Color kBlack = {0, 0, 0, 255};
constexpr Color kWhite = {255, 255, 255, 255};

TEST(GenImage, MakesOneLevelOfRgba)
{
    const ScopedImage image(GenImageColor(2, 2, kRed));
    EXPECT_EQ(image.format, PIXFMT_R8G8B8A8);
    EXPECT_EQ(image.mipmaps, 1);
    EXPECT_THAT(colorsOf(image), ElementsAre(kRed, kRed, kRed, kRed));
}

TEST(GenImage, GivesNothingForASizeWithNoPixels)
{
    // Plain Images do here, as there are no pixels to free. 65536 times 65536 is 2^32, which wraps
    // to 0 in 32 bits, so a check on a 32-bit product would miss it.
    const Image images[] = {
        GenImageColor(0, 2, kRed),
        GenImageGradientV(-1, 2, kRed, kBlue),
        GenImageGradientH(2, 0, kRed, kBlue),
        GenImageGradientRadial(INT_MAX, INT_MAX, 0.5f, kRed, kBlue),
        GenImageChecked(4, 4, 0, 2, kRed, kBlue),
        GenImageChecked(4, 4, 2, -1, kRed, kBlue),
        GenImageWhiteNoise(-3, -3, 0.5f),
        GenImagePerlinNoise(0, 0, 0, 0, 1),
        GenImageCellular(4, 4, 0),
        GenImageCellular(65536, 65536, 4),
    };
    for (const Image& image : images) EXPECT_EQ(image.data, nullptr);
}

TEST(GenImage, GradientsStopOneStepShortOfTheSecondColor)
{
    const ScopedImage vertical(GenImageGradientV(1, 2, {0, 0, 0, 0}, {255, 101, 10, 255}));
    // The share of the second color is the row over the height, so the last row has 1/2 and not 1:
    // 101 / 2 is cut to 50.
    EXPECT_THAT(colorsOf(vertical), ElementsAre(Color{0, 0, 0, 0}, Color{127, 50, 5, 127}));
    const ScopedImage horizontal(GenImageGradientH(4, 1, kRed, kBlue));
    EXPECT_THAT(colorsOf(horizontal),
                ElementsAre(kRed, Color{191, 0, 63, 255}, Color{127, 0, 127, 255}, Color{63, 0, 191, 255}));
}

TEST(GenImage, RadialGradientIsInnerInsideTheDensityAndOuterBeyondTheRadius)
{
    // Black seven pixels from the middle, though half the width is 10.5, shows that the shorter
    // side sets the radius. Half the height is 5.5, and 0.4 of that keeps the inner color to about
    // 2.2 pixels.
    const ScopedImage image(GenImageGradientRadial(21, 11, 0.4f, kWhite, kBlack));
    EXPECT_EQ(pixelOf(image, 10, 5), kWhite);
    EXPECT_EQ(pixelOf(image, 12, 5), kWhite);
    EXPECT_EQ(pixelOf(image, 17, 5), kBlack);
    EXPECT_EQ(pixelOf(image, 0, 0), kBlack);
    const Color between = pixelOf(image, 14, 5);
    EXPECT_GT(between.r, 0);
    EXPECT_LT(between.r, 255);
}

TEST(GenImage, CheckedCellsHaveTheGivenSize)
{
    const ScopedImage image(GenImageChecked(4, 4, 2, 2, kRed, kBlue));
    EXPECT_THAT(colorsOf(image), ElementsAre(kRed, kRed, kBlue, kBlue, kRed, kRed, kBlue, kBlue, kBlue, kBlue, kRed,
                                             kRed, kBlue, kBlue, kRed, kRed));
    // Cells three high cover both rows, so the second row repeats the first.
    const ScopedImage strips(GenImageChecked(3, 2, 1, 3, kRed, kBlue));
    EXPECT_THAT(colorsOf(strips), ElementsAre(kRed, kBlue, kRed, kRed, kBlue, kRed));
}

TEST(GenImage, WhiteNoiseHasTheShareOfWhiteItIsGiven)
{
    std::srand(1);
    EXPECT_THAT(colorsOf(ScopedImage(GenImageWhiteNoise(8, 8, 0))), Each(kBlack));
    EXPECT_THAT(colorsOf(ScopedImage(GenImageWhiteNoise(8, 8, 1))), Each(kWhite));
    const std::vector<Color> half = colorsOf(ScopedImage(GenImageWhiteNoise(100, 100, 0.5f)));
    const auto white = std::count(half.begin(), half.end(), kWhite);
    // The standard deviation of the count is 50, the root of 10000 / 4, so 300 allows six of them.
    EXPECT_NEAR(white, 5000, 300);
    EXPECT_EQ(white + std::count(half.begin(), half.end(), kBlack), 10000);
}

TEST(GenImage, PerlinNoiseDependsOnlyOnItsArguments)
{
    const ScopedImage first(GenImagePerlinNoise(32, 16, 5, 7, 4)), second(GenImagePerlinNoise(32, 16, 5, 7, 4));
    const ScopedImage moved(GenImagePerlinNoise(32, 16, 6, 7, 4));
    EXPECT_EQ(bytesOf(first), bytesOf(second));
    EXPECT_NE(bytesOf(first), bytesOf(moved));
    // One pixel further is the same noise, moved along by a pixel.
    EXPECT_EQ(pixelOf(first, 1, 3), pixelOf(moved, 0, 3));
    for (const Color c : colorsOf(first)) EXPECT_TRUE(c.r == c.g && c.g == c.b && c.a == 255);
}

TEST(GenImage, CellularIsDarkAtItsSeedsAndBlackWithNone)
{
    std::srand(3);
    const ScopedImage cells(GenImageCellular(32, 24, 8));
    const std::vector<Color> colors = colorsOf(cells);
    // One seed in each whole tile, and every pixel in reach of one.
    EXPECT_EQ(std::count(colors.begin(), colors.end(), kBlack), 12);
    // The total of 12 could hide a tile with two seeds beside one with none, so the tiles are also
    // counted one by one.
    for (int tileY = 0; tileY < 3; tileY++) {
        for (int tileX = 0; tileX < 4; tileX++) {
            int seeds = 0;
            for (int y = 0; y < 8; y++)
                for (int x = 0; x < 8; x++) seeds += colors[(tileY * 8 + y) * 32 + tileX * 8 + x] == kBlack;
            EXPECT_EQ(seeds, 1) << "tile " << tileX << ", " << tileY;
        }
    }
    // A 4x4 image holds no whole tile of 5, so there are no seeds to measure from.
    EXPECT_THAT(colorsOf(ScopedImage(GenImageCellular(4, 4, 5))), Each(kBlack));

    // A strip beyond the last whole tile takes its distances from the tiles beside it.
    const ScopedImage ragged(GenImageCellular(10, 8, 4));
    // Seeds have an x of 7 at most, so this pixel is at least 2 away from the nearest.
    EXPECT_GT(pixelOf(ragged, 9, 7).r, 0);
}

} // namespace
