/*
 * Draws text and rectangles in a real but hidden window and compares the pixels read back with
 * what the default font, a TrueType font and filled shapes should give. The fixture opens a 200 x
 * 120 window before each test and closes it afterwards. A test draws after BeginDrawing and takes
 * its pixels through frame() before EndDrawing. The closing test stands apart from the fixture
 * because it looks at what remains once the window is gone.
 */
#include "zkgl/state.h"

#include "support/log_capture.h"
#include "support/records.h"

#include <zorvik/zkgl.h>

#include <gmock/gmock.h>

#include <cstdlib>
#include <memory>

using namespace zorvik::test;
using namespace testing;

namespace {

constexpr Color kPaper{255, 255, 255, 255}, kInk{0, 0, 0, 255}, kBlue{0, 0, 255, 255};

class TextWindow : public Test {
protected:
    void SetUp() override
    {
        SetConfigFlags(CONFIG_HIDDEN);
        InitWindow(200, 120, "text");
        ASSERT_TRUE(IsWindowReady());
    }
    void TearDown() override { CloseWindow(); }

    /// The frame drawn so far, as rows from the top.
    static std::vector<Color> frame()
    {
        zkglDraw();
        // The buffer must go back through free, so the pointer carries that deleter; the vector
        // returned below is a copy that outlives it.
        const std::unique_ptr<unsigned char, decltype(&std::free)> pixels(zkReadScreenPixels(200, 120), std::free);
        const auto* colors = reinterpret_cast<const Color*>(pixels.get());
        return {colors, colors + 200 * 120};
    }

    LogCapture log;
};

} // namespace

TEST_F(TextWindow, DrawsTheDefaultFontPixelForPixel)
{
    EXPECT_EQ(GetFontDefault().glyphCount, 224);
    BeginDrawing();
    ClearBackground(kPaper);
    DrawText("A", 10, 20, 20, kInk);
    const std::vector<Color> pixels = frame();
    EndDrawing();
    // At size 20 each font pixel is 2 x 2: 'A' is clear on line 0, full on line 1 and hollow on line 2.
    const auto at = [&](int x, int y) { return pixels[size_t(y * 200 + x)]; };
    for (int x = 10; x < 22; x++) {
        EXPECT_EQ(at(x, 21), kPaper) << x;
        EXPECT_EQ(at(x, 22), kInk) << x;
        EXPECT_EQ(at(x, 23), kInk) << x;
        EXPECT_EQ(at(x, 24), x < 12 || x >= 20 ? kInk : kPaper) << x;
    }
    EXPECT_EQ(at(9, 22), kPaper);
    EXPECT_EQ(at(22, 22), kPaper);
}

TEST_F(TextWindow, FilledShapesSampleTheSolidGlyph)
{
    BeginDrawing();
    ClearBackground(kPaper);
    DrawRectangle(100, 60, 30, 20, kBlue);
    DrawText("Hi", 100, 90, 10, kInk);
    // Drawn after text, so shapes are checked both before and after glyphs.
    DrawRectangle(140, 60, 10, 10, kBlue);
    const std::vector<Color> pixels = frame();
    EndDrawing();
    // Filled shapes sample the opaque inside of the font's solid glyph.
    EXPECT_EQ(zorvik::ZKGL.shapesTexture.id, GetFontDefault().texture.id);
    EXPECT_THAT(zorvik::ZKGL.shapesRec, near(Rectangle{41, 46, 2, 8}));
    EXPECT_EQ(pixels[size_t(70 * 200 + 115)], kBlue);
    EXPECT_EQ(pixels[size_t(65 * 200 + 145)], kBlue);
}

TEST_F(TextWindow, DrawsATrueTypeFontInsideItsMeasure)
{
    const Font font = LoadFontEx("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 24, nullptr, 0);
    // A failed load gives the default font, which would let the rest pass without a TrueType
    // glyph.
    ASSERT_NE(font.texture.id, GetFontDefault().texture.id);
    const Vector2 size = MeasureTextEx(font, "Hog", 24, 0);
    BeginDrawing();
    ClearBackground(kPaper);
    DrawTextEx(font, "Hog", {20, 30}, 24, 0, kInk);
    const std::vector<Color> pixels = frame();
    EndDrawing();
    int inside = 0, outside = 0;
    for (int y = 0; y < 120; y++)
        for (int x = 0; x < 200; x++) {
            if (pixels[size_t(y * 200 + x)].r > 128) continue;
            // One pixel of slack at the right and bottom allows for a fractional measured size.
            const bool within = x >= 20 && x < 20 + size.x + 1 && y >= 30 && y < 30 + size.y + 1;
            (within ? inside : outside)++;
        }
    EXPECT_GT(inside, 60);
    EXPECT_EQ(outside, 0);
    UnloadFont(font);
}

TEST(TextWindowClosed, ReleasesTheDefaultFont)
{
    LogCapture log;
    SetConfigFlags(CONFIG_HIDDEN);
    InitWindow(100, 100, "text");
    EXPECT_THAT(log.take(), Contains("INFO: FONT: Default font loaded successfully"));
    CloseWindow();
    EXPECT_EQ(GetFontDefault().texture.id, 0u);
    EXPECT_EQ(MeasureText("after", 10), 0);
}
