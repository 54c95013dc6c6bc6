// The frame bracket and the clock.
#include "core/core.h"

#include <zorvik/zkgl.h>

#include <GLFW/glfw3.h>

#include <cerrno>
#include <cmath>
#include <ctime>

using namespace zorvik;

namespace {

constexpr float kFpsSampleInterval = 1.0f / 60;
// The last few milliseconds of a wait are spun, since a sleep may overshoot by about that much.
constexpr float kSpinMs = 4;

void sleepMs(float ms)
{
    const int seconds = static_cast<int>(ms / 1000);
    timespec request{seconds, static_cast<long>((ms - static_cast<float>(seconds) * 1000) * 1000000.0)};
    timespec remaining{};
    while (nanosleep(&request, &remaining) != 0 && errno == EINTR) request = remaining;
}

void waitForTarget()
{
    Timing& timing = CORE.timing;
    float waitMs = static_cast<float>(timing.target - timing.frame) * 1000.0f;
    const double destination = GetTime() + waitMs / 1000;
    if (waitMs > kSpinMs) waitMs -= kSpinMs;
    sleepMs(waitMs);
    while (GetTime() < destination) {
    }
    timing.current = GetTime();
    timing.frame += timing.current - timing.previous;
    timing.previous = timing.current;
}

} // namespace

void zorvik::applyScreenScale()
{
    zkLoadIdentity();
    zkMultMatrixf(MatrixToFloatV(CORE.screenScale).v);
}

void BeginDrawing()
{
    Timing& timing = CORE.timing;
    if (CORE.window) {
        timing.current = GetTime();
        timing.update = timing.current - timing.previous;
        timing.previous = timing.current;
    }
    applyScreenScale();
}

void EndDrawing()
{
    zkglDraw();
    if (CORE.window) glfwSwapBuffers(CORE.window);
    pollInput();
    CORE.resized = false;
    // Without a window there is no clock to pace by, and the program gets its frame back at once.
    Timing& timing = CORE.timing;
    if (!CORE.window) {
        timing.update = timing.draw = timing.frame = 0;
        return;
    }
    glfwPollEvents();

    timing.current = GetTime();
    timing.draw = timing.current - timing.previous;
    timing.previous = timing.current;
    timing.frame = timing.update + timing.draw;
    if (timing.frame < timing.target) waitForTarget();
}

void SetTargetFPS(int fps)
{
    CORE.timing.target = fps < 1 ? 0.0 : 1.0 / fps;
    TraceLog(LOG_INFO, "TIMER: Target time per frame: %02.03f milliseconds",
             static_cast<double>(static_cast<float>(CORE.timing.target) * 1000));
}

float GetFrameTime() { return static_cast<float>(CORE.timing.frame); }

// Only a running window library has a clock; asked without one, it would log a complaint every time.
double GetTime() { return CORE.window ? glfwGetTime() : 0; }

int GetFPS()
{
    const float frameTime = GetFrameTime();
    if (frameTime == 0) return 0;
    FpsAverage& fpsAverage = CORE.timing.fps;
    if (GetTime() - fpsAverage.last > kFpsSampleInterval) {
        fpsAverage.last = static_cast<float>(GetTime());
        fpsAverage.index = (fpsAverage.index + 1) % kFpsSamples;
        fpsAverage.average -= fpsAverage.history[fpsAverage.index];
        fpsAverage.history[fpsAverage.index] = frameTime / kFpsSamples;
        fpsAverage.average += fpsAverage.history[fpsAverage.index];
    }
    // Within the first sixtieth of a second there is no sample yet.
    return fpsAverage.average > 0 ? static_cast<int>(std::round(1.0f / fpsAverage.average)) : 0;
}
