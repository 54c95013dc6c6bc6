/*
 * Opens, draws in, resizes and closes real windows on an X11 display, then checks what the library
 * reports and, by reading pixels back before the frame ends, what it drew. The config flags,
 * target frame rate, title and DISPLAY outlive a window, so a test sets the flags it needs before
 * InitWindow, and those that set a rate put it back to 0. Several tests open windows one after
 * another to see what is carried over and what starts afresh. Where a start or call should fail,
 * the captured log shows how it was reported.
 */
#include "core/core.h"

#include "support/log_capture.h"
#include "support/private_display.h"

#include <zorvik/zkgl.h>

#include <gmock/gmock.h>

#include <unistd.h>

#include <climits>
#include <csignal>
#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <tuple>

using namespace zorvik;
using namespace zorvik::test;
using namespace testing;

namespace {

constexpr Color kRed{230, 41, 55, 255}, kBlue{0, 121, 241, 255};

Color pixelAt(int x, int y)
{
    // The pixels come in a buffer that the caller must release with free, hence the deleter.
    const std::unique_ptr<unsigned char, decltype(&std::free)> pixels(
        zkReadScreenPixels(GetScreenWidth(), GetScreenHeight()), std::free);
    // Four bytes a pixel, rows from the top. In a window 320 wide, (15, 25) starts at byte (25 *
    // 320 + 15) * 4 = 32060. The point must lie inside the screen, as nothing checks it.
    const unsigned char* p = pixels.get() + (y * GetScreenWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

MATCHER_P(IsColor, expected, "")
{
    return arg.r == expected.r && arg.g == expected.g && arg.b == expected.b && arg.a == expected.a;
}

// The corners run counterclockwise as seen on the screen. The vertices are batched, so a test that
// reads pixels calls zkglDraw first.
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

// Whether the shared display holds a window of that title. Hidden windows count.
bool windowTitled(const std::string& title)
{
    // The title goes into a quoted shell word and is read as a pattern, so it must hold no quotes
    // or pattern characters. The anchors keep a longer title from matching.
    return std::system(("xdotool search --name '^" + title + "$' >/dev/null 2>&1").c_str()) == 0;
}

// The callback has no parameter for a caller's data, so the count has to be a global.
int linesLogged = 0;
void countLine(int, const char*, va_list) { linesLogged++; }

// A frame that never came back would hang the test; this ends it as a failure instead.
void failAsStuck(int)
{
    // A signal handler may call only async-signal-safe functions, which write and _exit are and
    // printf and exit are not. The - 1 leaves out the terminating zero.
    const char message[] = "A frame did not come back.\n";
    std::ignore = write(STDERR_FILENO, message, sizeof message - 1);
    _exit(1);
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
    // The rectangle covers x from 10 to 110 and y from 20 to 70, so this point is 5 below it and
    // the next 5 to its right. With the origin at the bottom, the red point above would be blue.
    EXPECT_THAT(pixelAt(15, 75), IsColor(kBlue));
    EXPECT_THAT(pixelAt(115, 25), IsColor(kBlue));
    EndDrawing();

    CloseWindow();
    EXPECT_FALSE(IsWindowReady());
    // With no window this must be true, or a program's main loop would never end.
    EXPECT_TRUE(WindowShouldClose());
}

TEST(Window, WithoutADisplayEverythingFailsSoftly)
{
    LogCapture log;
    unsetenv("DISPLAY");
    InitWindow(320, 240, "no display");
    EXPECT_FALSE(IsWindowReady());
    EXPECT_TRUE(WindowShouldClose());
    // From here on there is neither a window nor a GL context, so each call must return without
    // using them.
    BeginDrawing();
    ClearBackground(kRed);
    EndDrawing();
    SetWindowTitle("still none");
    DisableCursor();
    TakeScreenshot("none.png");
    // A program sets slots of the shader it loaded, which without a window is the default one.
    const Shader shader = LoadShaderCode(nullptr, "void main() {}");
    ASSERT_NE(shader.locs, nullptr);
    // -1 is OpenGL's location for a uniform that isn't there, and setting it does nothing. The
    // array itself must exist, since the next line writes to it.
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
    // Leaves state behind on purpose: a blend mode that isn't ended, a matrix that isn't popped, a
    // mouse offset and a render offset.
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
    // The first window's mouse offset of 7 would move this off 100.
    EXPECT_FLOAT_EQ(GetMousePosition().x, 100);
    BeginDrawing();
    ClearBackground({0, 0, 200, 255});
    // Additive blending or a left-over translation would show here.
    drawRectangle(0, 0, 20, 20, {100, 0, 0, 128});
    zkglDraw();
    // Normal blending at alpha 128, about half, gives red 100 * 0.502 = 50 and blue 200 * 0.498 =
    // 100. Additive blending would keep blue at 200, and a shift of 50 would leave only background
    // here.
    EXPECT_THAT(pixelAt(5, 5), IsColor((Color{50, 0, 100, 255})));
    EndDrawing();
    CloseWindow();
}

TEST(Window, FramesWithoutAWindowComeBackAtOnceAndLogNothing)
{
    std::signal(SIGALRM, failAsStuck);
    alarm(20);
    const auto windowlessFrames = [] {
        // Waiting for this target would make the 100 frames take about 1.7 seconds. It is set
        // before the callback goes in, so that whatever it logs isn't counted.
        SetTargetFPS(60);
        linesLogged = 0;
        SetTraceLogCallback(countLine);
        for (int i = 0; i < 100; i++) {
            BeginDrawing();
            ClearBackground(kRed);
            drawRectangle(10, 10, 20, 20, kBlue);
            EndDrawing();
        }
        EXPECT_TRUE(WindowShouldClose());
        EXPECT_EQ(GetFrameTime(), 0);
        EXPECT_EQ(GetTime(), 0);
        EXPECT_EQ(GetFPS(), 0);
        SetTraceLogCallback(nullptr);
        EXPECT_EQ(linesLogged, 0);
    };

    SetConfigFlags(CONFIG_HIDDEN);
    InitWindow(160, 120, "closed");
    ASSERT_TRUE(IsWindowReady());
    SetTargetFPS(60);
    // Real frames first, so that the clock and frame time have values that must read 0 once the
    // window is gone.
    for (int i = 0; i < 3; i++) drawFrame();
    CloseWindow();
    windowlessFrames();

    // Copied, because the pointer from getenv may not outlast the unsetenv.
    const std::string display = std::getenv("DISPLAY");
    unsetenv("DISPLAY");
    InitWindow(160, 120, "no display");
    ASSERT_FALSE(IsWindowReady());
    windowlessFrames();

    // The clock starts afresh with the next window, and paces it again.
    setenv("DISPLAY", display.c_str(), 1);
    InitWindow(160, 120, "again");
    ASSERT_TRUE(IsWindowReady());
    SetTargetFPS(60);
    for (int i = 0; i < 3; i++) drawFrame();
    // A frame at 60 a second takes 16.7 ms, and 15 leaves some slack. The upper bound catches a
    // frame measured from a time before this window.
    EXPECT_GT(GetFrameTime(), 0.015f);
    EXPECT_LT(GetFrameTime(), 1.0f);
    SetTargetFPS(0);
    CloseWindow();
    // Cancels the alarm, which would otherwise end a later test in the same process.
    alarm(0);
}

TEST(Window, TheTargetOutlivesTheWindowAndTheFpsAverageStartsAfresh)
{
    SetTargetFPS(20); // Before there is a window.
    SetConfigFlags(CONFIG_HIDDEN);
    InitWindow(160, 120, "slow");
    ASSERT_TRUE(IsWindowReady());
    for (int i = 0; i < 30; i++) {
        drawFrame();
        // The result is dropped: the call is made each frame so that the average gets its samples.
        GetFPS();
    }
    // At 20 frames a second a frame takes 50 ms; 45 leaves slack.
    EXPECT_GT(GetFrameTime(), 0.045); // Paced: unpaced frames here take well under a millisecond.
    EXPECT_LE(GetFPS(), 21);
    CloseWindow();

    // The new window's clock starts at 0, below the time of the old window's last sample.
    SetTargetFPS(60);
    InitWindow(160, 120, "fast");
    ASSERT_TRUE(IsWindowReady());
    for (int i = 0; i < 60; i++) {
        drawFrame();
        GetFPS();
    }
    // Slots not yet filled count as 0, which raises the figure; one loaded machine may lower it. Either way it
    // is far from the old window's 20.
    EXPECT_GT(GetFPS(), 25);
    SetTargetFPS(0);
    CloseWindow();
}

TEST(Window, ASizeThatX11CantHoldIsAFailedStartNotACrash)
{
    LogCapture log;
    // The first entry names the tuple type and the other braces take it. 65536 is one more than 16
    // bits hold. 32767 by 32767 has sides that fit but too large an area, and -20 by -7 has a
    // positive area, 140, so the sides must be checked by themselves.
    for (const auto& [width, height, flags] : {
             std::tuple{-20, 100, 0u},
             {100, -1, 0u},
             {65536, 300, 0u},
             {300, 65536, 0u},
             {100000, 100000, 0u},
             {32767, 32767, 0u},
             {INT_MAX, INT_MAX, 0u},
             {-20, -7, +CONFIG_FULLSCREEN}, // Fullscreen stays chosen from here on.
             {65536, 300, +CONFIG_FULLSCREEN},
         }) {
        SetConfigFlags(flags);
        InitWindow(width, height, "negative");
        EXPECT_FALSE(IsWindowReady()) << width << "x" << height;
        EXPECT_TRUE(WindowShouldClose());
        // Closing after a failed start must do no harm, and the next case starts from here.
        CloseWindow();
    }
    EXPECT_THAT(log.takeWarnings(), Each("WARNING: GLFW: Failed to initialize Window"));
}

TEST(Window, ASizeOfZeroTakesTheDisplays)
{
    SetConfigFlags(CONFIG_HIDDEN);
    // Zero asks for the display's size, so the expected 1280 by 720 is that of the test display. A
    // null title is accepted too.
    InitWindow(0, 0, nullptr);
    ASSERT_TRUE(IsWindowReady());
    EXPECT_EQ(GetScreenWidth(), 1280);
    EXPECT_EQ(GetScreenHeight(), 720);
    CloseWindow();
}

TEST(Window, BoundsOfAWindowSize)
{
    // Two limits meet here. A side runs from 1 to 65535, and the area has a bound as well: 32704
    // squared, 1069551616, fits and 32705 squared, 1069617025, does not. INT_MAX squared overflows
    // an int, so the area can't be worked out in one.
    const struct {
        int width, height;
        bool fits;
    } cases[] = {
        {0, 0, false},        {0, 10, false},        {10, 0, false},
        {1, 1, true},         {1, 65535, true},      {65535, 300, true},
        {65536, 300, false},  {300, 65536, false},   {-1, 10, false},
        {10, -1, false},      {32704, 32704, true},  {32705, 32705, false},
        {65535, 16320, true}, {16325, 65535, false}, {INT_MAX, INT_MAX, false},
        {INT_MIN, 1, false},
    };
    for (const auto& c : cases) EXPECT_EQ(fitsAWindow(c.width, c.height), c.fits) << c.width << "x" << c.height;

    // The widest window that X11 holds opens.
    SetConfigFlags(CONFIG_HIDDEN);
    InitWindow(65535, 300, "widest");
    EXPECT_TRUE(IsWindowReady());
    EXPECT_EQ(GetScreenWidth(), 65535);
    CloseWindow();
}

TEST(Window, ResizingBeyondWhatX11HoldsLeavesTheWindowAsItIs)
{
    LogCapture log;
    SetConfigFlags(CONFIG_HIDDEN | CONFIG_RESIZABLE);
    InitWindow(200, 100, "resized");
    ASSERT_TRUE(IsWindowReady());
    log.take();
    for (const auto& [width, height] :
         {std::pair{65536, 300}, {300, 100000}, {INT_MAX, INT_MAX}, {-5, 10}, {0, 0}, {0, 100}, {100, 0}}) {
        SetWindowSize(width, height);
        if (width >= 0 && height >= 0) SetWindowMinSize(width, height); // A negative minimum goes to the library.
        // X11 answers a resize later, by an event, so a few frames give a wrongly accepted size
        // time to show.
        for (int i = 0; i < 3; i++) drawFrame();
        EXPECT_EQ(GetScreenWidth(), 200) << width << "x" << height;
        EXPECT_EQ(GetScreenHeight(), 100) << width << "x" << height;
    }
    EXPECT_THAT(log.takeWarnings(), IsEmpty());
    CloseWindow();
}

TEST(Window, TheTitleIsCopiedAndCarriedToTheNextWindow)
{
    // Titles on the heap can be freed while the window lives, which a string literal would not
    // allow.
    const auto heapCopy = [](const char* text) {
        char* copy = new char[std::strlen(text) + 1];
        std::strcpy(copy, text);
        return copy;
    };
    SetConfigFlags(CONFIG_HIDDEN);
    char* first = heapCopy("zorvik first title");
    InitWindow(200, 100, first);
    ASSERT_TRUE(IsWindowReady());
    // Overwritten before it is freed, so a library that kept the pointer would show a wrong title
    // even without a sanitizer.
    std::memset(first, 'x', std::strlen(first));
    delete[] first;
    // The new title may take some frames to reach the display, so the search is repeated.
    EXPECT_TRUE(framesUntil([] { return windowTitled("zorvik first title"); }));

    char* second = heapCopy("zorvik second title");
    SetWindowTitle(second);
    CloseWindow();
    std::memset(second, 'x', std::strlen(second));
    delete[] second;

    // A null title keeps the last one set, here the one from SetWindowTitle, although its window
    // and the caller's buffer are both gone.
    InitWindow(200, 100, nullptr);
    ASSERT_TRUE(IsWindowReady());
    EXPECT_TRUE(framesUntil([] { return windowTitled("zorvik second title"); }));
    CloseWindow();
}

TEST(Window, ASecondStartClosesTheFirstWindow)
{
    LogCapture log;
    SetConfigFlags(CONFIG_HIDDEN);
    InitWindow(200, 100, "zorvik replaced window");
    ASSERT_TRUE(IsWindowReady());
    // There is no CloseWindow before this, so InitWindow has to close the first window itself.
    InitWindow(200, 100, "zorvik replacing window");
    ASSERT_TRUE(IsWindowReady());
    ASSERT_TRUE(framesUntil([] { return windowTitled("zorvik replacing window"); }));
    // The search just found the new window, so finding nothing here means the old one is gone, not
    // that the search fails.
    EXPECT_FALSE(windowTitled("zorvik replaced window"));
    BeginDrawing();
    ClearBackground(kBlue);
    drawRectangle(10, 20, 100, 50, kRed);
    zkglDraw();
    EXPECT_THAT(pixelAt(15, 25), IsColor(kRed));
    EndDrawing();
    CloseWindow();
    // One line comes from the second InitWindow, the other from CloseWindow.
    EXPECT_THAT(log.take(), Contains("INFO: Window closed successfully").Times(2));
}
