// The core's state: the window, the display, input, dropped files and the clock.
#pragma once

#include "core/name_list.h"

#include <zorvik/zkmath.h>
#include <zorvik/zorvik.h>

#include <array>
#include <cstdint>
#include <string>

struct GLFWwindow;

namespace zorvik {

constexpr int kKeyCount = 512;
constexpr int kMouseButtons = 3;
constexpr int kCharacterQueue = 16;
constexpr int kGamepads = 4;
constexpr int kGamepadButtons = 32;
constexpr int kGamepadAxes = 8;

struct Size {
    unsigned int width, height;
};

struct Point {
    int x, y;
};

struct InputState {
    int exitKey;
    std::array<uint8_t, kKeyCount> keys, previousKeys;
    std::array<int, kCharacterQueue> characters;
    int characterCount;

    Vector2 mousePosition, mouseOffset, mouseScale;
    bool cursorHidden, cursorOnScreen;
    std::array<uint8_t, kMouseButtons> buttons, previousButtons;
    int wheel, previousWheel;

    int lastGamepadButton;
    int gamepadAxisCount;
    std::array<bool, kGamepads> gamepadReady;
    std::array<std::array<float, kGamepadAxes>, kGamepads> gamepadAxes;
    std::array<std::array<uint8_t, kGamepadButtons>, kGamepads> gamepadButtons, previousGamepadButtons;
};

constexpr int kFpsSamples = 30;

/// The running average of GetFPS(), over samples of one frame time divided by their count.
struct FpsAverage {
    std::array<float, kFpsSamples> history;
    float average;
    int index;
    float last; ///< When the last sample was taken.
};

struct Timing {
    double current, previous, update, draw, frame, target;
    FpsAverage fps;
};

struct CoreState {
    GLFWwindow* window;
    unsigned int flags;
    std::string title; ///< The program's own copy; empty for none.
    bool ready, minimized, focused, resized, fullscreen, alwaysRun;
    Point windowedPosition;
    Size display, screen, framebuffer, render;
    Point renderOffset;
    Matrix screenScale;

    NameList droppedFiles;
    InputState input;
    Timing timing;
};

inline CoreState CORE{};

/// Whether X11 can hold a window of this size; it holds none with a side below 1.
bool fitsAWindow(int width, int height);
/// Sets the viewport and the 2D projection for a drawing area of this size, within the render offset.
void SetupViewport(int width, int height);
/// Makes the modelview matrix the screen scale, as each frame begins with.
void applyScreenScale();

/// The callbacks of the cursor, the keyboard and the mouse.
void registerInputCallbacks(GLFWwindow* window);
/// Replaces the list of dropped files.
void WindowDropCallback(GLFWwindow* window, int count, const char** paths);
/// Takes the state of the last frame as the previous one, and reads the gamepads.
void pollInput();

} // namespace zorvik
