// Textures and shapes as the real driver draws them, read back from a hidden window.
#include "support/log_capture.h"
#include "support/records.h"

#include <zorvik/zkgl.h>

#include <cstring>
#include <memory>

using namespace zorvik::test;
using namespace testing;

namespace {

// Small enough for the tests to name single pixels, yet with room for several shapes that do not
// touch.
constexpr int kWidth = 64, kHeight = 48;
constexpr Color kBackground{20, 30, 40, 255}, kRed{255, 0, 0, 255}, kGreen{0, 255, 0, 255}, kBlue{0, 0, 255, 255};

/// An image whose every pixel is different, so that a place read back tells where it came from.
Image numbered(int width, int height)
{
    // The steps of 16 wrap around in a byte, so colours stay distinct up to 16 by 16 pixels; the
    // tests here use 8 by 4. The caller owns the image and unloads it.
    Image image = GenImageColor(width, height, {});
    for (int y = 0; y < height; y++)
        for (int x = 0; x < width; x++)
            static_cast<Color*>(image.data)[y * width + x] = {static_cast<uint8_t>(x * 16),
                                                              static_cast<uint8_t>(y * 16), 128, 255};
    return image;
}

// Each test body runs in the middle of a frame: SetUp() opens the window and clears it to
// kBackground, and TearDown() ends the frame and closes the window. A test that looks at the
// window draws first, then calls readScreen(), then compares pixels through at().
class OnScreen : public Test {
protected:
    void SetUp() override
    {
        SetConfigFlags(CONFIG_HIDDEN);
        InitWindow(kWidth, kHeight, "textures");
        // If this fails, GoogleTest skips the test body but still runs TearDown().
        ASSERT_TRUE(IsWindowReady());
        BeginDrawing();
        ClearBackground(kBackground);
    }
    void TearDown() override
    {
        EndDrawing();
        CloseWindow();
    }

    /// Flushes what is queued and reads the window back.
    void readScreen()
    {
        zkglDraw();
        // Drops the picture of an earlier call, so a test may read the screen more than once. On
        // the first call this is the empty image the fixture starts with.
        UnloadImage(screen);
        screen = GetScreenData();
        ASSERT_NE(screen.data, nullptr);
        ASSERT_EQ(std::tie(screen.width, screen.height), std::make_tuple(kWidth, kHeight));
    }
    // Needs a readScreen() before it, which checks that rows are kWidth pixels long. Rows follow
    // one another, so (2, 46) is element 46 * 64 + 2 = 2946.
    Color at(int x, int y) const { return static_cast<const Color*>(screen.data)[y * kWidth + x]; }

    // GoogleTest destroys the fixture after TearDown(), so the last picture is freed once the
    // window is closed.
    ~OnScreen() override { UnloadImage(screen); }

    LogCapture log;
    Image screen{};
};

} // namespace

TEST_F(OnScreen, TheScreenIsReadTopRowFirst)
{
    DrawRectangle(0, 0, 10, 5, kRed);
    DrawRectangleRec({kWidth - 10, kHeight - 5, 10, 5}, kBlue);
    readScreen();
    EXPECT_EQ(at(2, 2), kRed);
    EXPECT_EQ(at(kWidth - 2, kHeight - 2), kBlue);
    // If the rows came back upside down, row 46 would hold row 1 of the drawing and be red here.
    EXPECT_EQ(at(2, kHeight - 2), kBackground);
    EXPECT_EQ(at(10, 2), kBackground); // The right edge is not covered.
}

TEST_F(OnScreen, TexturesGoUpAndComeBack)
{
    Image image = numbered(8, 4);
    const Texture texture = LoadTextureFromImage(image);
    ASSERT_NE(texture.id, 0u);

    Image back = GetTextureData(texture);
    ASSERT_NE(back.data, nullptr);
    EXPECT_EQ(std::memcmp(back.data, image.data, 8 * 4 * 4), 0);
    UnloadImage(back);

    const Color patch[4] = {kGreen, kGreen, kGreen, kGreen};
    // The rectangle covers columns 3 and 4 of rows 1 and 2. The checks below take its first and
    // last pixel and the one just left of it, which must keep its old colour.
    UpdateTextureRec(texture, {3, 1, 2, 2}, patch);
    back = GetTextureData(texture);
    ASSERT_NE(back.data, nullptr);
    const Color* pixels = static_cast<const Color*>(back.data);
    EXPECT_EQ(pixels[1 * 8 + 3], kGreen);
    EXPECT_EQ(pixels[2 * 8 + 4], kGreen);
    EXPECT_EQ(pixels[1 * 8 + 2], static_cast<const Color*>(image.data)[1 * 8 + 2]);
    UnloadImage(back);
    UnloadTexture(texture);
    UnloadImage(image);
}

TEST_F(OnScreen, SpritesLandPixelForPixelAndMirror)
{
    Image image = numbered(8, 4);
    const Texture texture = LoadTextureFromImage(image);
    const Color* source = static_cast<const Color*>(image.data);
    DrawTexture(texture, 10, 20, {255, 255, 255, 255});
    DrawTextureRec(texture, {0, 0, -8, 4}, {30, 20}, {255, 255, 255, 255});
    // The turn sends an offset (x, y) to (-y, x), so this sprite fills columns 46 to 49 and rows
    // 10 to 17, clear of the other two in rows 20 to 23.
    DrawTexturePro(texture, {0, 0, 8, 4}, {50, 10, 8, 4}, {0, 0}, 90, {255, 255, 255, 255});
    readScreen();
    for (int y = 0; y < 4; y++) {
        for (int x = 0; x < 8; x++) {
            EXPECT_EQ(at(10 + x, 20 + y), source[y * 8 + x]) << x << ", " << y;
            EXPECT_EQ(at(30 + x, 20 + y), source[y * 8 + 7 - x]) << x << ", " << y;
            // A quarter turn about the top left puts the top row down the left side of the origin.
            EXPECT_EQ(at(49 - y, 10 + x), source[y * 8 + x]) << x << ", " << y;
        }
    }
    UnloadTexture(texture);
    UnloadImage(image);
}

TEST_F(OnScreen, RenderTexturesCatchWhatIsDrawnIntoThem)
{
    const RenderTexture target = LoadRenderTexture(16, 16);
    ASSERT_NE(target.id, 0u);
    BeginTextureMode(target);
    ClearBackground(kBlue);
    DrawRectangle(0, 0, 4, 4, kRed);
    EndTextureMode();
    Image back = GetTextureData(target.texture);
    ASSERT_NE(back.data, nullptr);
    const Color* pixels = static_cast<const Color*>(back.data);
    // A framebuffer's rows start at the bottom, so what is drawn at the top is in the last rows.
    EXPECT_EQ(pixels[15 * 16 + 1], kRed);
    // The first row read is the bottom of the target, which the red square does not reach.
    EXPECT_EQ(pixels[0], kBlue);
    UnloadImage(back);
    UnloadRenderTexture(target);
    EXPECT_THAT(log.takeWarnings(), IsEmpty());
}

TEST_F(OnScreen, ShapesFillTheirOutlines)
{
    DrawCircle(16, 16, 10, kRed);
    DrawTriangle({40, 5}, {36, 25}, {60, 25}, kGreen);
    DrawPoly({50, 38}, 6, 8, 0, kBlue);
    DrawLineEx({0, 44}, {30, 44}, 3, kGreen);
    readScreen();
    EXPECT_EQ(at(16, 16), kRed);
    EXPECT_EQ(at(16, 8), kRed);
    EXPECT_EQ(at(8, 8), kBackground); // Outside the circle, inside its box.
    EXPECT_EQ(at(45, 20), kGreen);
    // At this height the triangle's left edge is at about x = 39.3, so column 38 lies just
    // outside.
    EXPECT_EQ(at(38, 8), kBackground);
    EXPECT_EQ(at(50, 38), kBlue);
    EXPECT_EQ(at(15, 44), kGreen);
    EXPECT_EQ(at(15, 40), kBackground);
}

TEST_F(OnScreen, ACubeMapGetsSixFaces)
{
    // Four by three faces of 4 pixels each, so the layout has to be found from the proportions and
    // the face width comes out as 4.
    Image image = GenImageColor(16, 12, kRed);
    const TextureCubemap cubemap = LoadTextureCubemap(image, CUBELAYOUT_AUTO);
    EXPECT_NE(cubemap.id, 0u);
    EXPECT_EQ(cubemap.width, 4);
    UnloadTexture(cubemap);
    UnloadImage(image);
    EXPECT_THAT(log.takeWarnings(), IsEmpty());
}
