/*
 * Draws real frames in a hidden window and checks the pacing, the measured frame time and the
 * averaged rate. The fixture opens a window before a test and closes it after, and its helper
 * sleeps between BeginDrawing and EndDrawing to stand for the frame's work. Most checks on time
 * are lower bounds, because a sleep may last longer than asked.
 */
#include "core/core.h"

#include "support/log_capture.h"

#include <gmock/gmock.h>

#include <chrono>
#include <thread>

using namespace zorvik;
using namespace zorvik::test;
using namespace testing;

namespace {

class Frames : public Test {
protected:
    void SetUp() override
    {
        SetConfigFlags(CONFIG_HIDDEN);
        InitWindow(160, 120, "frames");
        ASSERT_TRUE(IsWindowReady());
    }
    void TearDown() override
    {
        // A rate of 0 means no target, so the pace a test set is gone before the next window
        // opens.
        SetTargetFPS(0);
        CloseWindow();
    }

    static void frame(std::chrono::milliseconds work = {})
    {
        BeginDrawing();
        std::this_thread::sleep_for(work);
        EndDrawing();
    }
};

} // namespace

TEST(FrameTarget, IsLoggedInMilliseconds)
{
    LogCapture log;
    // 1000 / 60 gives 16.667; a zero or negative rate must log 0.000 and not divide.
    for (const int fps : {60, 0, -5}) SetTargetFPS(fps);
    EXPECT_THAT(log.take(), ElementsAre("INFO: TIMER: Target time per frame: 16.667 milliseconds",
                                        "INFO: TIMER: Target time per frame: 0.000 milliseconds",
                                        "INFO: TIMER: Target time per frame: 0.000 milliseconds"));
}

TEST_F(Frames, APacedFrameLastsTheTargetAndASlowOneItsOwnTime)
{
    SetTargetFPS(50);
    // Not measured: it puts the loop's first start right after the end of a paced frame.
    frame();
    for (int i = 0; i < 3; i++) {
        const auto start = std::chrono::steady_clock::now();
        // 5 ms of work against a target of 1 / 50 s leaves about 15 ms for EndDrawing to wait.
        frame(std::chrono::milliseconds(5));
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        EXPECT_GE(GetFrameTime(), 0.02f);
        // Slightly under 0.02, as this clock is started a little after the previous frame ended.
        EXPECT_GE(took.count(), 0.0195);
    }
    // Work beyond the 20 ms target is reported at its own length.
    frame(std::chrono::milliseconds(35));
    EXPECT_GE(GetFrameTime(), 0.035f);
    EXPECT_LT(GetFrameTime(), 0.1f);
}

TEST_F(Frames, TheFpsAverageWarmsUpOverThirtySamples)
{
    EXPECT_EQ(GetFPS(), 0);
    SetTargetFPS(50);
    frame();
    frame();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    // One sample in thirty slots: thirty times the rate.
    EXPECT_NEAR(GetFPS(), 30 / GetFrameTime(), 60);
    // Each call now comes more than a sixtieth of a second after the last, so each takes a sample.
    double sum = 0;
    // Thirty new samples push the first one out of the slots, leaving the plain mean: frames of 20
    // ms sum to 0.6 s, and 30 / 0.6 = 50.
    for (int i = 0; i < 30; i++) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(17));
        sum += GetFrameTime();
        GetFPS();
    }
    EXPECT_NEAR(GetFPS(), 30 / sum, 1);
}
