/*
 * Draws images, pixels, lines, circles and rectangles onto small canvases and checks which pixels
 * changed and to what. Shape tests start from black and use inked to turn the canvas into a list
 * of points, which they compare with a list written by hand. Tests of ImageDraw compare single
 * pixels with ColorAlphaBlend, so they check placement and the choice of blending or copying
 * rather than the blend formula itself. Pixels, lines and circles overwrite, while rectangles
 * blend, which is why full white can come out as 254.
 */
#include "support/log_capture.h"
#include "textures/images.h"

#include <zorvik/zorvik.h>

#include <gmock/gmock.h>

#include <set>

using namespace zorvik;
using namespace zorvik::test;
using testing::Each;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::UnorderedElementsAreArray;

namespace {

using Points = std::vector<std::pair<int, int>>;

// Any colour other than kBlack would do for the outlines, as inked looks just for a difference
// from black.
constexpr Color kInk = {255, 255, 255, 255};
constexpr Color kBlack = {0, 0, 0, 255};
// Equal to kInk in value, but passed as a tint or as a fill that gets blended.
constexpr Color kOpaque = {255, 255, 255, 255};

// The colour tells where a pixel came from: (3, 2) gives {30, 20, 100, 255}. The cast wraps at
// 256, so coordinates are unambiguous up to 25.
Color numbered(int x, int y) { return {static_cast<uint8_t>(x * 10), static_cast<uint8_t>(y * 10), 100, 255}; }

/// The pixels of an image that are not black.
Points inked(const Image& image)
{
    // Points come out row by row, so a test may use ElementsAre if it lists them in that order.
    // The comparison includes alpha: a transparent black pixel counts as inked.
    Points points;
    const std::vector<Color> colors = colorsOf(image);
    for (int y = 0; y < image.height; y++)
        for (int x = 0; x < image.width; x++)
            if (!(colors[y * image.width + x] == kBlack)) points.emplace_back(x, y);
    return points;
}

TEST(ImageDraw, ClipsTheSourceRectangleAndStretchesToTheDestination)
{
    // The source rectangle reaches past both sides and is cut to the 10 columns that exist. The
    // destination keeps its own size: at width 10 the pixels map one to one, and at width 15 the
    // 10 columns are stretched up to column 14. Red grows to the right, so comparing columns 4 and
    // 12 shows that the order survived.
    const ScopedImage source(GenImageGradientH(10, 10, {0, 0, 0, 255}, {250, 0, 0, 255}));
    ScopedImage same(GenImageColor(20, 10, kBlack)), stretched(GenImageColor(20, 10, kBlack));
    ImageDraw(&same, source, {-5, 0, 20, 10}, {0, 0, 10, 10}, kOpaque);
    ImageDraw(&stretched, source, {-5, 0, 20, 10}, {0, 0, 15, 10}, kOpaque);
    EXPECT_EQ(pixelOf(same, 9, 9), ColorAlphaBlend(kBlack, pixelOf(source, 9, 9), kOpaque));
    EXPECT_EQ(pixelOf(same, 10, 0), kBlack);
    EXPECT_NE(pixelOf(stretched, 14, 5), kBlack);
    EXPECT_EQ(pixelOf(stretched, 15, 5), kBlack);
    EXPECT_GT(pixelOf(stretched, 12, 0).r, pixelOf(stretched, 4, 0).r);
}

// Without source alpha and with an opaque tint the pixels are converted and copied, so the red
// tint leaves no trace. In gray, {10, 20, 30} gives 2.99 + 11.74 + 3.42 = 18 and {40, 50, 60}
// gives 48.
TEST(ImageDraw, CopiesAnOpaqueSourceWithoutAlphaUntinted)
{
    const ScopedImage source(imageOf(2, 1, PIXFMT_R8G8B8, {10, 20, 30, 40, 50, 60}));
    ScopedImage rgb(imageOf(3, 1, PIXFMT_R8G8B8, std::vector<uint8_t>(9, 0)));
    ScopedImage gray(imageOf(3, 1, PIXFMT_GRAY8, {0, 0, 0}));
    ImageDraw(&rgb, source, {0, 0, 2, 1}, {1, 0, 2, 1}, {255, 0, 0, 255});
    ImageDraw(&gray, source, {0, 0, 2, 1}, {1, 0, 2, 1}, {255, 0, 0, 255});
    EXPECT_EQ(bytesOf(rgb), (std::vector<uint8_t>{0, 0, 0, 10, 20, 30, 40, 50, 60}));
    EXPECT_EQ(bytesOf(gray), (std::vector<uint8_t>{0, 18, 48}));
}

TEST(ImageDraw, BlendsEachPixelOverTheDestination)
{
    const ScopedImage source(imageOf(2, 1, {{200, 100, 50, 128}, {255, 255, 255, 255}}));
    // Tint alpha 200 forces a blend even for the opaque second pixel.
    const Color tint = {255, 128, 255, 200};
    const Color under = {10, 20, 30, 255};
    // Both targets must agree in colour; the RGB one has no alpha to store, so it reads as 255.
    ScopedImage rgba(GenImageColor(2, 1, under)), rgb(GenImageColor(2, 1, under));
    ImageFormat(&rgb, PIXFMT_R8G8B8);
    ImageDraw(&rgba, source, {0, 0, 2, 1}, {0, 0, 2, 1}, tint);
    ImageDraw(&rgb, source, {0, 0, 2, 1}, {0, 0, 2, 1}, tint);
    const Color first = ColorAlphaBlend(under, {200, 100, 50, 128}, tint);
    const Color second = ColorAlphaBlend(under, {255, 255, 255, 255}, tint);
    EXPECT_THAT(colorsOf(rgba), ElementsAre(first, second));
    EXPECT_THAT(colorsOf(rgb),
                ElementsAre(Color{first.r, first.g, first.b, 255}, Color{second.r, second.g, second.b, 255}));
}

TEST(ImageDraw, CutsOffWhatLiesBeforeTheDestination)
{
    const ScopedImage source(numberedImage(6, 6));
    ScopedImage corner(GenImageColor(4, 4, kBlack)), offset(GenImageColor(4, 4, kBlack));
    // Three rows and columns fall before the target, so (0, 0) shows source (3, 3). The last
    // source pixel (5, 5) lands on (2, 2), and (3, 3) is past the end.
    ImageDraw(&corner, source, {0, 0, 6, 6}, {-3, -3, 6, 6}, kOpaque);
    ImageDraw(&offset, source, {1, 2, 4, 4}, {-2, 0, 4, 4}, kOpaque);
    EXPECT_EQ(pixelOf(corner, 0, 0), ColorAlphaBlend(kBlack, numbered(3, 3), kOpaque));
    EXPECT_EQ(pixelOf(corner, 2, 2), ColorAlphaBlend(kBlack, numbered(5, 5), kOpaque));
    EXPECT_EQ(pixelOf(corner, 3, 3), kBlack);
    // The source rectangle's own offset counts as well.
    EXPECT_EQ(pixelOf(offset, 0, 0), ColorAlphaBlend(kBlack, numbered(3, 2), kOpaque));
    // Two of the four columns are cut off: x is 1 + 2 + 1 = 4 and y is 2 + 3 = 5. What is left
    // covers columns 0 and 1, so column 2 stays black.
    EXPECT_EQ(pixelOf(offset, 1, 3), ColorAlphaBlend(kBlack, numbered(4, 5), kOpaque));
    EXPECT_EQ(pixelOf(offset, 2, 0), kBlack);
}

TEST(ImageDraw, DrawsIntoTheBaseLevelOnly)
{
    const ScopedImage source(GenImageColor(2, 2, {255, 0, 0, 255}));
    ScopedImage target(GenImageColor(4, 4, kBlack));
    ImageMipmaps(&target);
    // Taken before drawing. The base is 4 * 4 * 4 = 64 bytes, so the bytes from 64 on are the 2x2
    // and 1x1 levels, which must not change.
    const std::vector<uint8_t> levels = bytesOf(target, 3);
    LogCapture log;
    ImageDraw(&target, source, {0, 0, 2, 2}, {0, 0, 2, 2}, kOpaque);
    EXPECT_THAT(log.takeWarnings(), ElementsAre("WARNING: Image drawing only applied to base mipmap level"));
    // The source is RGBA, so it is blended, and full red over black gives 254.
    EXPECT_EQ(pixelOf(target, 1, 1), (Color{254, 0, 0, 255}));
    const std::vector<uint8_t> after = bytesOf(target, 3);
    EXPECT_TRUE(std::equal(after.begin() + 64, after.end(), levels.begin() + 64));
}

// Source and destination overlap by two pixels. Copying from left to right straight within the
// buffer would read pixels already overwritten and give 1, 1, 1, 1 instead of 1, 1, 2, 3.
TEST(ImageDraw, DrawsAnImageIntoItself)
{
    ScopedImage image(imageOf(4, 1, PIXFMT_R8G8B8, {1, 1, 1, 2, 2, 2, 3, 3, 3, 4, 4, 4}));
    ImageDraw(&image, image, {0, 0, 3, 1}, {1, 0, 3, 1}, kOpaque);
    EXPECT_EQ(bytesOf(image), (std::vector<uint8_t>{1, 1, 1, 1, 1, 1, 2, 2, 2, 3, 3, 3}));
}

TEST(ImageDraw, LeavesDestinationsItCannotDrawInto)
{
    const ScopedImage source(GenImageColor(2, 2, {255, 0, 0, 255}));
    const ScopedImage floats(imageOf(1, 1, PIXFMT_R32F, {0, 0, 0x80, 0x3F}));
    ScopedImage compressed(imageOf(4, 4, PIXFMT_DXT1_RGB, std::vector<uint8_t>(8, 1)));
    ScopedImage target(GenImageColor(2, 2, kBlack));
    LogCapture log;
    ImageDraw(&compressed, source, {0, 0, 2, 2}, {0, 0, 2, 2}, kOpaque);
    EXPECT_EQ(bytesOf(compressed), std::vector<uint8_t>(8, 1));
    EXPECT_THAT(log.takeWarnings(), ElementsAre("WARNING: Image drawing not supported for compressed formats"));
    // Neither a source in a float format nor a destination of width 0 changes the target. The log
    // isn't read after these two calls, so the test leaves open whether they warn.
    ImageDraw(&target, floats, {0, 0, 1, 1}, {0, 0, 1, 1}, kOpaque);
    ImageDraw(&target, source, {0, 0, 2, 2}, {0, 0, 0, 2}, kOpaque);
    EXPECT_THAT(colorsOf(target), Each(kBlack));
}

TEST(ImageDrawPixel, SetsOnePixelInsideTheImage)
{
    ScopedImage image(GenImageColor(3, 2, kBlack));
    // (3, 0) and (0, 2) are the first positions past the 3x2 image. For INT_MAX the bounds must be
    // checked before an offset is computed, since y * width + x would overflow int.
    for (const auto& [x, y] : Points{{3, 0}, {0, 2}, {-1, 0}, {0, -1}, {INT_MAX, INT_MAX}})
        ImageDrawPixel(&image, x, y, kInk);
    EXPECT_THAT(inked(image), IsEmpty());
    ImageDrawPixel(&image, 2, 1, {1, 2, 3, 4});
    // Coordinates are truncated, so 0.9 is pixel 0. Rounding would give (1, 1).
    ImageDrawPixelV(&image, {0.9f, 0.9f}, kInk);
    EXPECT_THAT(inked(image), ElementsAre(std::pair{0, 0}, std::pair{2, 1}));
    EXPECT_EQ(pixelOf(image, 2, 1), (Color{1, 2, 3, 4}));

    ScopedImage gray(imageOf(1, 1, PIXFMT_R32F, {0, 0, 0, 0}));
    // A single-channel float gets the weighted gray on a scale of 0 to 1, so pure red is 0.299.
    ImageDrawPixel(&gray, 0, 0, {255, 0, 0, 255});
    float value = 0;
    std::memcpy(&value, gray.data, sizeof value);
    EXPECT_FLOAT_EQ(value, 0.299f);
}

TEST(ImageDrawLine, DrawsInEveryDirectionWithBothEnds)
{
    // Halves go to the larger coordinate whichever end comes first: from (0, 0) to (4, 2), y is
    // 0.5 at x = 1 and becomes 1. The second row swaps the ends and must give the same points. In
    // the steep line x is 1.5 at y = 2 and becomes 2. The last row starts and ends outside and
    // keeps columns 0 to 5.
    const struct {
        int x0, y0, x1, y1;
        Points points;
    } cases[] = {
        {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {4, 2, 0, 0, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
        {4, 0, 0, 0, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {4, 0}}},
        {0, 5, 5, 0, {{0, 5}, {1, 4}, {2, 3}, {3, 2}, {4, 1}, {5, 0}}},
        {1, 0, 2, 4, {{1, 0}, {1, 1}, {2, 2}, {2, 3}, {2, 4}}},
        {2, 5, 2, 3, {{2, 3}, {2, 4}, {2, 5}}},
        {3, 3, 3, 3, {{3, 3}}},
        {-2, 1, 7, 1, {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {5, 1}}},
    };
    for (const auto& c : cases) {
        ScopedImage image(GenImageColor(6, 6, kBlack));
        ImageDrawLine(&image, c.x0, c.y0, c.x1, c.y1, kInk);
        // The table lists points along the line and inked lists them by rows, hence the unordered
        // match.
        EXPECT_THAT(inked(image), UnorderedElementsAreArray(c.points))
            << "(" << c.x0 << ", " << c.y0 << ") to (" << c.x1 << ", " << c.y1 << ")";
    }
    ScopedImage image(GenImageColor(6, 6, kBlack));
    ImageDrawLineV(&image, {0.5f, 0.5f}, {2.9f, 0}, kInk);
    EXPECT_THAT(inked(image), ElementsAre(std::pair{0, 0}, std::pair{1, 0}, std::pair{2, 0}));
}

// The distance between the ends doesn't fit in an int, and walking from INT_MIN would take over
// two billion steps before the first visible pixel. The diagonal leaves (0, 0) to (3, 3), the
// level line fills row 0, and both share (0, 0).
TEST(ImageDrawLine, TakesOnlyTheStepsInsideTheImageOfAnyLine)
{
    ScopedImage image(GenImageColor(4, 4, kBlack));
    ImageDrawLine(&image, INT_MIN, INT_MIN, INT_MAX, INT_MAX, kInk);
    ImageDrawLine(&image, INT_MAX, 0, INT_MIN, 0, kInk);
    EXPECT_THAT(inked(image),
                UnorderedElementsAreArray(Points{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {1, 1}, {2, 2}, {3, 3}}));
}

TEST(ImageDrawCircle, DrawsTheOutline)
{
    // Radius 0 is a single pixel and a negative radius is nothing. The centre 3.5 is truncated to
    // 3, so the ring spans 3 - 2 = 1 to 3 + 2 = 5.
    ScopedImage dot(GenImageColor(5, 5, kBlack)), ring(GenImageColor(7, 7, kBlack)), none(GenImageColor(5, 5, kBlack));
    ImageDrawCircle(&dot, 2, 2, 0, kInk);
    ImageDrawCircleV(&ring, {3.5f, 3.5f}, 2, kInk);
    ImageDrawCircle(&none, 2, 2, -1, kInk);
    EXPECT_THAT(inked(dot), ElementsAre(std::pair{2, 2}));
    EXPECT_THAT(inked(ring),
                UnorderedElementsAreArray(Points{
                    {1, 2}, {1, 3}, {1, 4}, {2, 1}, {3, 1}, {4, 1}, {5, 2}, {5, 3}, {5, 4}, {2, 5}, {3, 5}, {4, 5}}));
    EXPECT_THAT(inked(none), IsEmpty());

    ScopedImage clipped(GenImageColor(4, 4, kBlack));
    ImageDrawCircle(&clipped, 0, 0, 3, kInk);
    // This outline passes far outside the 4x4 image, so it must add nothing to the arc of radius 3
    // and still finish.
    ImageDrawCircle(&clipped, 0, 0, INT_MAX, kInk);
    EXPECT_THAT(inked(clipped), UnorderedElementsAreArray(Points{{0, 3}, {1, 3}, {2, 2}, {3, 1}, {3, 0}}));
}

TEST(ImageDrawRectangle, BlendsAndSoGivesWhiteAs254)
{
    // Clearing the background blends too, even over transparent pixels, so a test for a white
    // background has to expect 254 with alpha 255.
    ScopedImage image(GenImageColor(4, 3, {0, 0, 0, 0}));
    ImageClearBackground(&image, kOpaque);
    EXPECT_THAT(colorsOf(image), Each(Color{254, 254, 254, 255}));

    ScopedImage part(GenImageColor(4, 3, kBlack));
    // Position and size are truncated separately to x 1, y -1, width 2 and height 2. Row -1 is cut
    // off, which leaves columns 1 and 2 of row 0.
    ImageDrawRectangleRec(&part, {1.7f, -1, 2.9f, 2.5f}, kOpaque);
    // Alpha 0 changes nothing, so (3, 2) stays out of the list even though the rectangle covers
    // it.
    ImageDrawRectangle(&part, 3, 2, 5, 5, {255, 0, 0, 0});
    EXPECT_THAT(inked(part), ElementsAre(std::pair{1, 0}, std::pair{2, 0}));
    ImageDrawRectangleV(&part, {3, 2}, {-1, 1}, kOpaque);
    EXPECT_EQ(inked(part).size(), 2u);
}

TEST(ImageDrawRectangleLines, DrawsAFrameInsideTheRectangle)
{
    ScopedImage image(GenImageColor(6, 6, kBlack));
    // Truncated to x 0, y 1, width 5 and height 4, so the frame covers columns 0 to 4 and rows 1
    // to 4: 14 pixels, with the corners counted once.
    ImageDrawRectangleLines(&image, {0.5f, 1, 5.5f, 4}, 1, kOpaque);
    EXPECT_THAT(inked(image), UnorderedElementsAreArray(Points{{0, 1},
                                                               {1, 1},
                                                               {2, 1},
                                                               {3, 1},
                                                               {4, 1},
                                                               {0, 2},
                                                               {4, 2},
                                                               {0, 3},
                                                               {4, 3},
                                                               {0, 4},
                                                               {1, 4},
                                                               {2, 4},
                                                               {3, 4},
                                                               {4, 4}}));
}

} // namespace
