#include "support/log_capture.h"
#include "support/recording_gl.h"
#include "support/records.h"

#include <gmock/gmock.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <vector>

using namespace zorvik::test;
using namespace testing;

namespace {

constexpr Color kRed{255, 0, 0, 255}, kBlack{0, 0, 0, 255};

class TextImages : public Test {
protected:
    void SetUp() override { LoadFontDefault(); }
    void TearDown() override { UnloadFontDefault(); }

    LogCapture log;
    RecordingGl driver;
};

// The blend rounds an opaque colour down by one each time it is laid on.
MATCHER(IsRed, "") { return arg.r >= 253 && arg.g == 0 && arg.b == 0 && arg.a == 255; }

Color pixelOf(const Image& image, int x, int y) { return static_cast<const Color*>(image.data)[y * image.width + x]; }

bool sameImage(const Image& a, const Image& b)
{
    return a.width == b.width && a.height == b.height && a.format == b.format &&
           std::memcmp(a.data, b.data, size_t(a.width) * size_t(a.height) * 4) == 0;
}

} // namespace

TEST_F(TextImages, RendersAtTheBaseSizeAndScalesUp)
{
    const Image small = ImageText("Hi", 5, kRed);
    const Image reference = ImageTextEx(GetFontDefault(), "Hi", 10, 1, kRed);
    EXPECT_TRUE(sameImage(small, reference)); // size 5 is size 10 with spacing 1
    EXPECT_EQ(small.width, 6 + 1 + 1);
    EXPECT_EQ(small.height, 10);
    EXPECT_EQ(small.format, PIXFMT_R8G8B8A8);
    // 'H' has its bar on line 4, and its stems in the first and last column.
    EXPECT_THAT(pixelOf(small, 2, 4), IsRed());
    EXPECT_EQ(pixelOf(small, 2, 3).a, 0);
    log.take();

    const Image large = ImageText("Hi", 20, kRed);
    EXPECT_EQ(large.width, (6 + 2 + 1) * 2);
    EXPECT_EQ(large.height, 20);
    EXPECT_THAT(log.take(), Contains("INFO: IMAGE: Text scaled by factor: 2.000000"));
    EXPECT_THAT(pixelOf(large, 4, 8), IsRed()); // nearest-neighbour scaling keeps the pixels whole
    EXPECT_EQ(pixelOf(large, 4, 7).a, 0);
    for (const Image& image : {small, reference, large}) UnloadImage(image);
}

TEST_F(TextImages, DrawsIntoAnImage)
{
    Image canvas = GenImageColor(40, 30, kBlack);
    ImageDrawText(&canvas, "A\nA", 2, 3, 10, kRed);
    // 'A' is fully set on its line 1 and clear on line 0; the second line is 15 pixels lower.
    EXPECT_THAT(pixelOf(canvas, 3, 4), IsRed());
    EXPECT_EQ(pixelOf(canvas, 3, 3), kBlack);
    EXPECT_THAT(pixelOf(canvas, 3, 19), IsRed());
    EXPECT_EQ(pixelOf(canvas, 10, 4), kBlack);
    UnloadImage(canvas);
}

TEST_F(TextImages, RefusesWithAWarningAnImageNoBlockCanHold)
{
    const Font font = GetFontDefault();
    const struct {
        const char* text;
        float size, spacing;
    } refused[] = {{"Hi", 1e12f, 1}, {"Hi", INFINITY, 1}, {"Hi", 10, 3e9f}, {"Hi", 10, 1.5e9f}, {"Hi\nHi", 10, 1.5e9f}};
    for (const auto& c : refused) {
        const Image image = ImageTextEx(font, c.text, c.size, c.spacing, kRed);
        EXPECT_EQ(image.data, nullptr) << c.size << " " << c.spacing;
        EXPECT_THAT(log.takeWarnings(), ElementsAre(StartsWith("WARNING: IMAGE: Failed to make text image of ")))
            << c.size << " " << c.spacing;
    }
    EXPECT_EQ(ImageText("Hi", INT_MAX, kRed).data, nullptr);
    EXPECT_THAT(log.takeWarnings(), ElementsAre(StartsWith("WARNING: IMAGE: Failed to make text image of ")));

    // A spacing that takes the text back past its start leaves nothing to draw, which is no failure.
    EXPECT_EQ(ImageTextEx(font, "Hi", 10, -3e9f, kRed).data, nullptr);
    EXPECT_THAT(log.takeWarnings(), IsEmpty());
}

TEST_F(TextImages, PensPastTheIntRangeStayInOrder)
{
    // One glyph a line is as wide as the glyph, whatever the spacing: both 'A's stand at the left edge.
    Image image = ImageTextEx(GetFontDefault(), "A\nA", 10, -3e9f, kRed);
    ASSERT_EQ(image.width, 6);
    EXPECT_THAT(pixelOf(image, 2, 1), IsRed());
    EXPECT_THAT(pixelOf(image, 2, 16), IsRed());
    UnloadImage(image);

    // Advances that a program has set take the pen past the int range and back: the text measures 3 pixels.
    const Font builtIn = GetFontDefault();
    std::vector<Glyph> glyphs(builtIn.glyphs, builtIn.glyphs + builtIn.glyphCount);
    glyphs['A' - 32].advance = 2'000'000'000;
    glyphs['B' - 32].advance = -2'000'000'000;
    Font font = builtIn;
    font.glyphs = glyphs.data();
    image = ImageTextEx(font, "AABB", 10, 1, kRed);
    EXPECT_EQ(image.width, 3);
    EXPECT_EQ(image.height, 10);
    UnloadImage(image);
    EXPECT_THAT(log.takeWarnings(), IsEmpty());
}

TEST(ImageTextWithoutAFont, MakesAnEmptyImage)
{
    LogCapture log;
    const Image image = ImageText("abc", 20, kRed);
    EXPECT_EQ(image.data, nullptr);
    Image canvas = GenImageColor(4, 4, kBlack);
    ImageDrawText(&canvas, "abc", 0, 0, 10, kRed);
    EXPECT_EQ(pixelOf(canvas, 0, 0), kBlack);
    UnloadImage(canvas);
}
