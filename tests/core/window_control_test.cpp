/*
 * Exercises the window calls around drawing: monitor queries, cursor, visibility, clipboard, icon,
 * sizes and dropped files. The fixture opens a hidden window for each of its tests and then
 * empties the log, so the lines a test reads are its own. The video mode query is defined here in
 * place of the library's, with a flag that makes it fail while a window is opened or already open.
 * The remaining tests open their own window or need none.
 */
#include "core/core.h"

#include "support/log_capture.h"

#include <GLFW/glfw3.h>
#include <gmock/gmock.h>

#include <dlfcn.h>

#include <string>

using namespace zorvik;
using namespace zorvik::test;
using namespace testing;

namespace {

// Shared by the whole process: left true, it would make the windows of later tests fail to open.
bool videoModeFails = false;

} // namespace

// The monitor query fails when the test says so; otherwise the window library answers.
extern "C" const GLFWvidmode* glfwGetVideoMode(GLFWmonitor* monitor)
{
    using Query = const GLFWvidmode* (*)(GLFWmonitor*);
    // RTLD_NEXT looks past this definition to the next one in the search order; a plain call by
    // name would come back here for ever.
    static const auto real = reinterpret_cast<Query>(dlsym(RTLD_NEXT, "glfwGetVideoMode"));
    return videoModeFails ? nullptr : real(monitor);
}

namespace {

class WindowControls : public Test {
protected:
    void SetUp() override
    {
        SetConfigFlags(CONFIG_HIDDEN);
        InitWindow(200, 100, "controls");
        ASSERT_TRUE(IsWindowReady());
        // Opening the window logs lines of its own, which would upset the exact counts below.
        log.take();
    }
    void TearDown() override { CloseWindow(); }

    LogCapture log;
};

} // namespace

TEST_F(WindowControls, MonitorQueriesWarnOfABadIndex)
{
    const int count = GetMonitorCount();
    ASSERT_EQ(count, 1);
    EXPECT_EQ(GetMonitorWidth(0), 1280);
    EXPECT_EQ(GetMonitorHeight(0), 720);
    EXPECT_STRNE(GetMonitorName(0), "");
    // The valid indices run from 0 to count - 1, so these are the nearest bad ones on either side:
    // -1 and 1.
    for (const int bad : {-1, count}) {
        EXPECT_EQ(GetMonitorWidth(bad), 0);
        EXPECT_EQ(GetMonitorHeight(bad), 0);
        EXPECT_EQ(GetMonitorPhysicalWidth(bad), 0);
        EXPECT_EQ(GetMonitorRefreshRate(bad), 0);
        EXPECT_STREQ(GetMonitorName(bad), "");
        SetWindowMonitor(bad);
    }
    // Six calls for each of two bad indices make 12 lines; the queries of monitor 0 add none.
    EXPECT_THAT(log.take(), AllOf(SizeIs(12), Each("WARNING: GLFW: Failed to find selected monitor")));
}

TEST_F(WindowControls, TheCursorFlagFollowsTheMode)
{
    const struct {
        void (*call)();
        // Hiding and showing alternate, so a call that left the flag alone would fail at its step.
        bool hidden;
    } steps[] = {{DisableCursor, true}, {EnableCursor, false}, {HideCursor, true}, {ShowCursor, false}};
    for (const auto& step : steps) {
        step.call();
        EXPECT_EQ(IsCursorHidden(), step.hidden);
    }
}

TEST_F(WindowControls, TheWindowIsHiddenRetitledAndGivenTheClipboard)
{
    EXPECT_TRUE(IsWindowHidden());
    UnhideWindow();
    EXPECT_FALSE(IsWindowHidden());
    HideWindow();
    EXPECT_TRUE(IsWindowHidden());

    SetClipboardText("zorvik clip");
    EXPECT_STREQ(GetClipboardText(), "zorvik clip");
    EXPECT_EQ(GetWindowHandle(), nullptr);
    EXPECT_FLOAT_EQ(GetWindowScaleDPI().x, 1);
}

TEST_F(WindowControls, AnIconMustBeRgbaAndBadSizesAreIgnored)
{
    unsigned char pixels[4 * 4 * 4] = {};
    SetWindowIcon({pixels, 4, 4, 1, PIXFMT_R8G8B8});
    SetWindowIcon({pixels, 4, 4, 1, PIXFMT_R8G8B8A8});
    SetWindowIcon({nullptr, 4, 4, 1, PIXFMT_R8G8B8A8}); // A failed load: the window library would stop here.
    SetWindowSize(-5, 10);
    // Four calls, one warning: the null pixels and the negative width are passed over without a
    // word.
    EXPECT_THAT(log.takeWarnings(), ElementsAre("WARNING: GLFW: Window icon image must be in R8G8B8A8 pixel format"));
}

TEST(Monitors, AVideoModeThatCantBeHadIsAMonitorFailure)
{
    LogCapture log;
    SetConfigFlags(CONFIG_HIDDEN);
    videoModeFails = true;
    InitWindow(200, 100, "no video mode");
    EXPECT_FALSE(IsWindowReady());
    EXPECT_THAT(log.takeWarnings(), ElementsAre("WARNING: GLFW: Failed to get primary monitor"));

    videoModeFails = false;
    InitWindow(200, 100, "video mode lost");
    ASSERT_TRUE(IsWindowReady());
    videoModeFails = true;
    SetWindowMinSize(50, 50);
    SetWindowMonitor(0);
    ToggleFullscreen();
    EXPECT_FALSE(IsWindowFullscreen());
    EXPECT_EQ(GetMonitorWidth(0), 0);
    videoModeFails = false;
    // Four calls follow the loss of the video mode and three of them warn, in this order.
    EXPECT_THAT(log.takeWarnings(),
                ElementsAre("WARNING: GLFW: Failed to get primary monitor",
                            "WARNING: GLFW: Failed to find selected monitor", "WARNING: GLFW: Failed to get monitor"));
    CloseWindow();
}

TEST(DroppedFiles, ANewDropReplacesTheLastUntilCleared)
{
    const char* first[] = {"/tmp/a.png", "/tmp/b.png"};
    // Longer than the 4096 bytes of Linux's PATH_MAX, so a fixed path buffer would cut it short or
    // overflow.
    const std::string longPath(5000, 'x');
    const char* second[] = {longPath.c_str()};
    EXPECT_FALSE(IsFileDropped());
    WindowDropCallback(nullptr, 2, first);
    // No clear comes between the drops. The count must be 1, not the 3 that appending would give.
    WindowDropCallback(nullptr, 1, second);
    ASSERT_TRUE(IsFileDropped());
    int count = 0;
    char** paths = GetDroppedFiles(&count);
    ASSERT_EQ(count, 1);
    EXPECT_EQ(paths[0], longPath);
    ClearDroppedFiles();
    EXPECT_FALSE(IsFileDropped());
    // The count still holds 1 from before, so the call has to write the 0 itself.
    GetDroppedFiles(&count);
    EXPECT_EQ(count, 0);
}
