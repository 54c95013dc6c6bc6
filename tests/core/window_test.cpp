#include "core/core.h"

#include "support/log_capture.h"

#include <zorvik/zkgl.h>

#include <gmock/gmock.h>

#include <cstdlib>
#include <memory>
#include <tuple>

using namespace zorvik;
using namespace zorvik::test;
using namespace testing;

namespace {

constexpr Color kRed{230, 41, 55, 255}, kBlue{0, 121, 241, 255};

Color pixelAt(int x, int y)
{
    const std::unique_ptr<unsigned char, decltype(&std::free)> pixels(
        zkReadScreenPixels(GetScreenWidth(), GetScreenHeight()), std::free);
    const unsigned char* p = pixels.get() + (y * GetScreenWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

MATCHER_P(IsColor, expected, "")
{
    return arg.r == expected.r && arg.g == expected.g && arg.b == expected.b && arg.a == expected.a;
}

void drawRectangle(float x, float y, float width, float height, Color color)
{
    zkBegin(GL_QUADS);
    zkColor4ub(color.r, color.g, color.b, color.a);
    zkVertex2f(x, y);
    zkVertex2f(x, y + height);
    zkVertex2f(x + width, y + height);
    zkVertex2f(x + width, y);
    zkEnd();
}

} // namespace

TEST(Window, OpensDrawsAndCloses)
{
    SetConfigFlags(CONFIG_HIDDEN);
    InitWindow(320, 240, "window test");
    ASSERT_TRUE(IsWindowReady());
    EXPECT_EQ(GetScreenWidth(), 320);
    EXPECT_EQ(GetScreenHeight(), 240);
    EXPECT_FALSE(WindowShouldClose());

    BeginDrawing();
    ClearBackground(kBlue);
    drawRectangle(10, 20, 100, 50, kRed);
    zkglDraw();
    // The top-left origin: y grows downwards.
    EXPECT_THAT(pixelAt(15, 25), IsColor(kRed));
    EXPECT_THAT(pixelAt(15, 75), IsColor(kBlue));
    EXPECT_THAT(pixelAt(115, 25), IsColor(kBlue));
    EndDrawing();

    CloseWindow();
    EXPECT_FALSE(IsWindowReady());
    EXPECT_TRUE(WindowShouldClose());
}

TEST(Window, WithoutADisplayEverythingFailsSoftly)
{
    LogCapture log;
    unsetenv("DISPLAY");
    InitWindow(320, 240, "no display");
    EXPECT_FALSE(IsWindowReady());
    EXPECT_TRUE(WindowShouldClose());
    BeginDrawing();
    ClearBackground(kRed);
    EndDrawing();
    SetWindowTitle("still none");
    DisableCursor();
    TakeScreenshot("none.png");
    // A program sets slots of the shader it loaded, which without a window is the default one.
    const Shader shader = LoadShaderCode(nullptr, "void main() {}");
    ASSERT_NE(shader.locs, nullptr);
    EXPECT_EQ(shader.locs[LOCSLOT_MVP], -1);
    shader.locs[LOCSLOT_MODEL] = GetShaderLocation(shader, "matModel");
    UnloadShader(shader);
    CloseWindow();
    EXPECT_TRUE(WindowShouldClose());
    EXPECT_THAT(log.take(), AllOf(Contains("WARNING: GLFW: Failed to initialize GLFW"),
                                  Contains("WARNING: SYSTEM: [none.png] Failed to take screenshot"),
                                  Contains("INFO: Window closed successfully")));
}

TEST(Window, ASecondWindowStartsFromCleanState)
{
    SetConfigFlags(CONFIG_HIDDEN);
    InitWindow(200, 100, "first");
    ASSERT_TRUE(IsWindowReady());
    BeginBlendMode(BLENDMODE_ADDITIVE);
    zkPushMatrix();
    zkTranslatef(50, 0, 0);
    SetMouseOffset(7, 7);
    CORE.renderOffset = {40, 20};
    CloseWindow();

    InitWindow(200, 100, "second");
    ASSERT_TRUE(IsWindowReady());
    EXPECT_EQ(CORE.renderOffset.x, 0);
    EXPECT_EQ(CORE.renderOffset.y, 0);
    EXPECT_FLOAT_EQ(GetMousePosition().x, 100);
    BeginDrawing();
    ClearBackground({0, 0, 200, 255});
    // Additive blending or a left-over translation would show here.
    drawRectangle(0, 0, 20, 20, {100, 0, 0, 128});
    zkglDraw();
    EXPECT_THAT(pixelAt(5, 5), IsColor((Color{50, 0, 100, 255})));
    EndDrawing();
    CloseWindow();
}

TEST(Window, ANegativeSizeIsAFailedStartNotACrash)
{
    LogCapture log;
    for (const auto& [width, height, flags] :
         {std::tuple{-20, 100, 0u}, {100, -1, 0u}, {-20, -7, +CONFIG_FULLSCREEN}}) {
        SetConfigFlags(flags);
        InitWindow(width, height, "negative");
        EXPECT_FALSE(IsWindowReady()) << width << "x" << height;
        EXPECT_TRUE(WindowShouldClose());
        CloseWindow();
    }
    EXPECT_THAT(log.takeWarnings(), Each("WARNING: GLFW: Failed to initialize Window"));
}

TEST(Window, ASizeOfZeroTakesTheDisplays)
{
    SetConfigFlags(CONFIG_HIDDEN);
    InitWindow(0, 0, nullptr);
    ASSERT_TRUE(IsWindowReady());
    EXPECT_EQ(GetScreenWidth(), 1280);
    EXPECT_EQ(GetScreenHeight(), 720);
    CloseWindow();
}
