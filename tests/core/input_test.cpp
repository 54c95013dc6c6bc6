// Real events: a window manager and a synthetic keyboard and mouse on a display of the test's own.
#include "core/core.h"

#include "support/private_display.h"
#include "support/scratch_directory.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

using namespace zorvik;
using namespace zorvik::test;
using namespace testing;

namespace {

// For text of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole string is
// erased.
std::string trimmed(std::string text)
{
    text.erase(text.find_last_not_of(" \n") + 1);
    return text;
}

// Reads four bytes, highest first, and needs at + 4 bytes to be there. The cast keeps a byte of
// 0x80 or more from being sign-extended over the bits already read. Bytes 00 00 01 40 give 1 * 256
// + 64 = 320.
unsigned int bigEndian(const std::string& bytes, size_t at)
{
    unsigned int value = 0;
    for (size_t i = at; i < at + 4; i++) value = value << 8 | static_cast<unsigned char>(bytes[i]);
    return value;
}

// The display is a member, so it is up before SetUp opens the window and goes after TearDown has
// closed it. The scratch directory receives the screenshots, which are written to the working
// directory.
class RealInput : public Test {
protected:
    void SetUp() override
    {
        SetConfigFlags(CONFIG_RESIZABLE);
        InitWindow(320, 240, "zorvik input");
        ASSERT_TRUE(IsWindowReady());
        // --sync waits for the window to appear, and the anchors match the whole title. The id
        // comes with a line break, which would split the commands it is pasted into.
        window = trimmed(display.xdotool("search --sync --name '^zorvik input$'"));
        // Synthetic keys go to the window with the focus, so it must be active before a test
        // types.
        display.xdotool("windowactivate --sync " + window);
        drawFrame();
    }

    void TearDown() override { CloseWindow(); }

    PrivateDisplay display;
    ScratchDirectory scratch;
    // The X window id as text, ready to be put into commands.
    std::string window;
};

} // namespace

TEST_F(RealInput, AKeyIsPressedForOneFrameDownWhileHeldAndThenReleased)
{
    display.xdotool("keydown a");
    // The event reaches the program some frames after the command returns, so frames are drawn
    // until it shows. The checks that follow belong to that same frame; another drawFrame before
    // them would lose the "pressed" state.
    ASSERT_TRUE(framesUntil([] { return IsKeyDown(KEYCODE_A); }));
    EXPECT_TRUE(IsKeyPressed(KEYCODE_A));
    EXPECT_EQ(GetKeyPressed(), 'a');
    // Characters are taken from a queue, and 0 says that it is empty.
    EXPECT_EQ(GetKeyPressed(), 0);
    drawFrame();
    EXPECT_TRUE(IsKeyDown(KEYCODE_A));
    EXPECT_FALSE(IsKeyPressed(KEYCODE_A));

    display.xdotool("keyup a");
    ASSERT_TRUE(framesUntil([] { return IsKeyUp(KEYCODE_A); }));
    EXPECT_TRUE(IsKeyReleased(KEYCODE_A));
    drawFrame();
    EXPECT_FALSE(IsKeyReleased(KEYCODE_A));
}

TEST_F(RealInput, TypedCharactersComeInTheirOrder)
{
    display.xdotool("type 'zk!'");
    std::string typed;
    // The characters may be spread over several frames, so the queue is emptied at each try and
    // the text collected outside the lambda.
    ASSERT_TRUE(framesUntil([&] {
        while (const int character = GetKeyPressed()) typed += static_cast<char>(character);
        return typed.size() >= 3;
    }));
    EXPECT_EQ(typed, "zk!");
}

TEST_F(RealInput, TheExitKeyAsksToCloseUntilItIsChanged)
{
    // Gathered over all the frames drawn, since a look at the end alone would miss a key that was
    // down for one frame.
    bool seen = false;
    display.xdotool("key Escape");
    ASSERT_TRUE(framesUntil([&] {
        seen = seen || IsKeyDown(KEYCODE_ESCAPE);
        return WindowShouldClose();
    }));
    EXPECT_FALSE(seen);
    EXPECT_FALSE(WindowShouldClose()); // Answered once.

    // With no exit key set, Escape is a key like the others: it reads as pressed and asks for
    // nothing.
    SetExitKey(0);
    display.xdotool("keydown Escape");
    ASSERT_TRUE(framesUntil([] { return IsKeyPressed(KEYCODE_ESCAPE); }));
    EXPECT_FALSE(WindowShouldClose());
    display.xdotool("keyup Escape");
}

TEST_F(RealInput, F12WritesNumberedScreenshots)
{
    bool seen = false;
    // The numbers come from a counter that lives as long as the process, so these two names hold
    // only while no earlier test in the same process has taken a screenshot.
    for (const char* name : {"screenshot000.png", "screenshot001.png"}) {
        display.xdotool("key F12");
        ASSERT_TRUE(framesUntil([&] {
            seen = seen || IsKeyDown(KEYCODE_F12);
            // The key and the file both take their time, so the wait is for content and not for
            // the key.
            return !contentsOf(name).empty();
        })) << name;
        const std::string png = contentsOf(name);
        // In a PNG the width stands at byte 16 and the height at byte 20, four bytes each, so 24
        // bytes must be there before they are read.
        ASSERT_GT(png.size(), 24u);
        EXPECT_EQ(png.substr(1, 3), "PNG");
        EXPECT_EQ(bigEndian(png, 16), 320u);
        EXPECT_EQ(bigEndian(png, 20), 240u);
    }
    EXPECT_FALSE(seen);
}

// Held past the server's repeat delay, a key repeats; the exit key and F12 act once all the same.
TEST_F(RealInput, HeldExitAndScreenshotKeysActOnceAndNeverReadAsDown)
{
    // Sums over the frames of one hold; a true answer adds 1.
    struct Seen {
        int pressed = 0, down = 0, closeRequests = 0, characters = 0;
    };
    // Holds a key for 1.5 s and asks each question once a frame. WindowShouldClose answers a
    // request once, so adding up its answers counts the requests. The release is sent at the end,
    // but no frame is drawn after it, so the key may still read as down when this returns.
    const auto hold = [&](const std::string& key, int code) {
        Seen seen;
        display.xdotool("keydown " + key);
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
        while (std::chrono::steady_clock::now() < until) {
            drawFrame();
            seen.pressed += IsKeyPressed(code);
            seen.down += IsKeyDown(code);
            seen.closeRequests += WindowShouldClose();
            while (GetKeyPressed() != 0) seen.characters++;
        }
        display.xdotool("keyup " + key);
        return seen;
    };

    // The control for the cases below: several characters prove that the key repeats here, and the
    // single press shows that a repeat is not a new press.
    const Seen letter = hold("a", KEYCODE_A);
    EXPECT_GT(letter.characters, 1); // The display repeats.
    EXPECT_EQ(letter.pressed, 1);
    // Takes in the release that the hold left behind, so that the next hold starts with the letter
    // up.
    ASSERT_TRUE(framesUntil([] { return IsKeyUp(KEYCODE_A); }));

    const Seen exit = hold("Escape", KEYCODE_ESCAPE);
    EXPECT_EQ(exit.closeRequests, 1);
    EXPECT_EQ(exit.pressed, 0);
    EXPECT_EQ(exit.down, 0);

    const Seen screenshot = hold("F12", KEYCODE_F12);
    EXPECT_EQ(screenshot.closeRequests, 0);
    EXPECT_EQ(screenshot.down, 0);
    // The screenshot counter is the process's, so the pictures are counted rather than named.
    const auto screenshots = [] {
        // The working directory is this test's scratch directory, so it holds no pictures of other
        // tests.
        const std::filesystem::directory_iterator files(".");
        return std::count_if(begin(files), end(files), [](const auto& file) {
            return file.path().filename().string().starts_with("screenshot") && file.file_size() > 0;
        });
    };
    ASSERT_TRUE(framesUntil([&] { return screenshots() == 1; }));
    // Gives a second picture, if a repeat had asked for one, time to reach the disk.
    for (int i = 0; i < 10; i++) drawFrame();
    EXPECT_EQ(screenshots(), 1);

    SetExitKey(0);
    const Seen ordinary = hold("Escape", KEYCODE_ESCAPE);
    EXPECT_EQ(ordinary.closeRequests, 0);
    EXPECT_EQ(ordinary.pressed, 1);
    EXPECT_GT(ordinary.down, 1);
    ASSERT_TRUE(framesUntil([] { return IsKeyUp(KEYCODE_ESCAPE); }));
}

TEST_F(RealInput, TheMouseMovesClicksAndScrolls)
{
    display.xdotool("mousemove --window " + window + " 30 40");
    ASSERT_TRUE(framesUntil([] { return GetMouseX() == 30 && GetMouseY() == 40; }));
    EXPECT_TRUE(IsCursorOnScreen());
    EXPECT_EQ(GetTouchX(), 30);
    // The offset is added before the scale: (30 + 10) * 2 = 80, where scaling first would give 70.
    // In y both are neutral and 40 stays. The mouse stands in for touch point 0; point 1 does not
    // exist and reads -1.
    SetMouseOffset(10, 0);
    SetMouseScale(2, 1);
    EXPECT_FLOAT_EQ(GetMousePosition().x, 80);
    EXPECT_FLOAT_EQ(GetTouchPosition(0).y, 40);
    EXPECT_FLOAT_EQ(GetTouchPosition(1).x, -1);

    display.xdotool("mousedown 1");
    ASSERT_TRUE(framesUntil([] { return IsMouseButtonDown(MOUSEBTN_LEFT); }));
    EXPECT_TRUE(IsMouseButtonPressed(MOUSEBTN_LEFT));
    EXPECT_TRUE(IsGestureDetected(GEST_TAP));
    display.xdotool("mouseup 1");
    ASSERT_TRUE(framesUntil([] { return IsMouseButtonUp(MOUSEBTN_LEFT); }));
    EXPECT_TRUE(IsMouseButtonReleased(MOUSEBTN_LEFT));

    // X reports the wheel as buttons, and 4 is one step up. The movement belongs to one frame and
    // is back at 0 in the next.
    display.xdotool("click 4");
    ASSERT_TRUE(framesUntil([] { return GetMouseWheelMove() == 1; }));
    drawFrame();
    EXPECT_EQ(GetMouseWheelMove(), 0);
}

TEST_F(RealInput, AResizeShowsForOneFrameAndChangesTheScreen)
{
    display.xdotool("windowsize " + window + " 400 300");
    // Stops at the frame that reports the resize, in which the screen size must already be the new
    // one.
    ASSERT_TRUE(framesUntil([] { return IsWindowResized(); }));
    EXPECT_EQ(GetScreenWidth(), 400);
    EXPECT_EQ(GetScreenHeight(), 300);
    drawFrame();
    EXPECT_FALSE(IsWindowResized());
}

TEST_F(RealInput, WhileMinimisedTheLoopWaitsForTheRestore)
{
    display.xdotool("windowminimize --sync " + window);
    ASSERT_TRUE(framesUntil([] { return IsWindowMinimized(); }));
    // WindowShouldClose blocks while the window is minimised, so the command that restores it has
    // to come from another thread.
    std::thread restorer([&] { display.xdotool("windowactivate " + window); });
    EXPECT_FALSE(WindowShouldClose());
    EXPECT_FALSE(IsWindowMinimized());
    // The thread uses the display and the window id by reference, so it must end before the
    // fixture goes. No ASSERT stands between start and join, as leaving the test with the thread
    // unjoined would end the program.
    restorer.join();
}

// With a window manager the way back is its choice, so this runs on the shared display, which has none.
TEST(WindowControl, TogglingFullscreenTwiceGoesBackToTheWindow)
{
    InitWindow(320, 240, "zorvik fullscreen");
    ASSERT_TRUE(IsWindowReady());
    // A position is known only after the window has been placed, and the one to come back to must
    // be read after that.
    ASSERT_TRUE(framesUntil([] { return GetWindowPosition().x > 0; }));
    const Vector2 before = GetWindowPosition();
    ToggleFullscreen();
    EXPECT_TRUE(IsWindowFullscreen());
    // Where it then stands is the window library's business; the 32-bit one reports nonsense there.
    ASSERT_TRUE(framesUntil([&] { return GetWindowPosition().x != before.x || GetWindowPosition().y != before.y; }));
    ToggleFullscreen();
    EXPECT_FALSE(IsWindowFullscreen());
    // The move back is also reported some frames later, so the old position is waited for in both
    // coordinates.
    EXPECT_TRUE(framesUntil([&] { return GetWindowPosition().x == before.x && GetWindowPosition().y == before.y; }))
        << before.x << "," << before.y << " became " << GetWindowPosition().x << "," << GetWindowPosition().y;
    CloseWindow();
}
