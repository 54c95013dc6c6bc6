// The snapshot of keyboard, characters, mouse and gamepads that the program queries during a frame.
#include "core/core.h"

#include <GLFW/glfw3.h>

#include <cmath>
#include <cstring>

using namespace zorvik;

namespace {

// Stick values closer to 0 than this read as 0; triggers are exempt.
constexpr float kStickDeadZone = 0.2f;
// GLFW's trigger axes run from -1 at rest to 1, so a trigger counts as a button a little past half
// of its travel.
constexpr double kTriggerThreshold = 0.1;
constexpr int kLeftTriggerAxis = 4, kRightTriggerAxis = 5;

// GLFW's gamepad buttons, in its order, as the library numbers them.
constexpr std::array<int, GLFW_GAMEPAD_BUTTON_LAST + 1> kGamepadButtonOf{
    PADBTN_FACE_DOWN,    PADBTN_FACE_RIGHT, PADBTN_FACE_LEFT,  PADBTN_FACE_UP,   PADBTN_LEFT_BUMPER,
    PADBTN_RIGHT_BUMPER, PADBTN_BACK,       PADBTN_START,      PADBTN_GUIDE,     PADBTN_LEFT_THUMB,
    PADBTN_RIGHT_THUMB,  PADBTN_DPAD_UP,    PADBTN_DPAD_RIGHT, PADBTN_DPAD_DOWN, PADBTN_DPAD_LEFT,
};

int screenshotCounter = 0;

InputState& input() { return CORE.input; }

// These checks guard the array accesses below. GLFW reports a key it doesn't know as -1, which
// fails here.
bool isKey(int key) { return key >= 0 && key < kKeyCount; }
bool isButton(int button) { return button >= 0 && button < kMouseButtons; }
// Readiness is as of the last pollInput, so a pad plugged in since then is not available yet.
bool isPad(int pad) { return pad >= 0 && pad < kGamepads && input().gamepadReady[pad]; }
bool isPadButton(int pad, int button) { return isPad(pad) && button >= 0 && button < kGamepadButtons; }

// The exit key and the screenshot key act once for each press. They never read as down, also while they repeat; a
// release still counts, for a key that was down when it became the exit key.
void KeyCallback(GLFWwindow* window, int key, int, int action, int)
{
    const bool isExitKey = key == input().exitKey;
    if (isExitKey || key == KEYCODE_F12) {
        if (action == GLFW_PRESS && isExitKey) {
            glfwSetWindowShouldClose(window, GLFW_TRUE);
        } else if (action == GLFW_PRESS) {
            // The first press writes screenshot000.png, the next screenshot001.png.
            TakeScreenshot(TextFormat("screenshot%03i.png", screenshotCounter));
            screenshotCounter++;
        } else if (action == GLFW_RELEASE && isKey(key)) {
            input().keys[key] = 0;
        }
        return;
    }
    // A repeat is not a release, so a held key stays down.
    if (isKey(key)) input().keys[key] = action != GLFW_RELEASE;
}

void CharCallback(GLFWwindow*, unsigned int codepoint)
{
    // Once the queue holds 16 characters, further ones are dropped until GetKeyPressed takes one
    // or pollInput empties it.
    if (input().characterCount < kCharacterQueue)
        input().characters[input().characterCount++] = static_cast<int>(codepoint);
}

// The horizontal offset is ignored. The value waits in wheel until pollInput moves it to
// previousWheel, where GetMouseWheelMove finds it.
void ScrollCallback(GLFWwindow*, double, double yOffset) { input().wheel = static_cast<int>(yOffset); }

void CursorEnterCallback(GLFWwindow*, int entered) { input().cursorOnScreen = entered == GLFW_TRUE; }

Vector2 relativeToScreen(Vector2 position)
{
    // Gestures work in fractions of the screen: x = 400 on a screen 800 wide gives 0.5.
    return {position.x / static_cast<float>(CORE.screen.width), position.y / static_cast<float>(CORE.screen.height)};
}

void MouseButtonCallback(GLFWwindow*, int button, int action, int)
{
    if (!isButton(button)) return;
    input().buttons[button] = static_cast<uint8_t>(action == GLFW_PRESS);

    GestureEvent event{};
    // previousButtons dates from the last pollInput, so a press counts as a touch down only if the
    // button was up then.
    event.action = action == GLFW_PRESS && !input().previousButtons[button] ? TOUCHACT_DOWN : TOUCHACT_UP;
    event.pointCount = 1;
    event.positions[0] = relativeToScreen(GetMousePosition());
    ProcessGestureEvent(event);
}

void MouseCursorPosCallback(GLFWwindow*, double x, double y)
{
    input().mousePosition = {static_cast<float>(x), static_cast<float>(y)};

    GestureEvent event{};
    event.action = TOUCHACT_MOVE;
    event.pointCount = 1;
    event.positions[0] = relativeToScreen(input().mousePosition);
    ProcessGestureEvent(event);
}

void pollGamepad(int pad)
{
    InputState& state = input();
    // Saved before the loop overwrites it, since the pressed and released queries compare the two.
    state.previousGamepadButtons[pad] = state.gamepadButtons[pad];
    // Starts zeroed, so a joystick without a gamepad mapping reads as no buttons down and axes at
    // 0.
    GLFWgamepadstate gamepad{};
    glfwGetGamepadState(pad, &gamepad);

    for (size_t k = 0; k < kGamepadButtonOf.size(); k++) {
        const bool down = gamepad.buttons[k] == GLFW_PRESS;
        state.gamepadButtons[pad][kGamepadButtonOf[k]] = down;
        // With several buttons down, the last in table order wins, and a later pad overrides an
        // earlier one. A held button counts too, not just a new press.
        if (down) state.lastGamepadButton = kGamepadButtonOf[k];
    }
    for (int axis = 0; axis <= GLFW_GAMEPAD_AXIS_LAST; axis++) state.gamepadAxes[pad][axis] = gamepad.axes[axis];
    // The triggers are axes in GLFW, so their button entries are derived here. They don't set
    // lastGamepadButton.
    state.gamepadButtons[pad][PADBTN_LEFT_TRIGGER] = gamepad.axes[kLeftTriggerAxis] > kTriggerThreshold;
    state.gamepadButtons[pad][PADBTN_RIGHT_TRIGGER] = gamepad.axes[kRightTriggerAxis] > kTriggerThreshold;
    state.gamepadAxisCount = GLFW_GAMEPAD_AXIS_LAST + 1;
}

} // namespace

void zorvik::registerInputCallbacks(GLFWwindow* window)
{
    glfwSetCursorEnterCallback(window, CursorEnterCallback);
    glfwSetKeyCallback(window, KeyCallback);
    glfwSetMouseButtonCallback(window, MouseButtonCallback);
    glfwSetCursorPosCallback(window, MouseCursorPosCallback);
    glfwSetCharCallback(window, CharCallback);
    glfwSetScrollCallback(window, ScrollCallback);
}

// EndDrawing calls this just before glfwPollEvents. The copies must be made before the callbacks
// bring new events, or a press would show up in both snapshots and IsKeyPressed would miss it.
void zorvik::pollInput()
{
    InputState& state = input();
    UpdateGestures();
    state.characterCount = 0;
    state.lastGamepadButton = -1;
    state.gamepadAxisCount = 0;
    state.previousKeys = state.keys;
    state.previousButtons = state.buttons;
    state.previousWheel = state.wheel;
    // The scroll callback runs only on movement, so without this reset the last movement would
    // repeat in later frames.
    state.wheel = 0;
    // The window library reads the gamepads only while it runs, which it does while there is a window.
    for (int pad = 0; pad < kGamepads; pad++) state.gamepadReady[pad] = CORE.window && glfwJoystickPresent(pad) != 0;
    // An absent pad keeps its old arrays, but isPad hides them from the button and axis queries.
    for (int pad = 0; pad < kGamepads; pad++)
        if (state.gamepadReady[pad]) pollGamepad(pad);
}

bool IsKeyPressed(int key) { return isKey(key) && !input().previousKeys[key] && input().keys[key]; }

bool IsKeyDown(int key) { return isKey(key) && input().keys[key]; }

bool IsKeyReleased(int key) { return isKey(key) && input().previousKeys[key] && !input().keys[key]; }

// Also true for a key out of range, since IsKeyDown is false for it.
bool IsKeyUp(int key) { return !IsKeyDown(key); }

// Takes the oldest typed character, a Unicode codepoint rather than a key code, or returns 0 when
// none is left. Call it until it returns 0 to read a frame's typing in order.
int GetKeyPressed()
{
    InputState& state = input();
    if (state.characterCount == 0) return 0;
    const int oldest = state.characters[0];
    state.characterCount--;
    // The count is already reduced, so just the remaining characters move: with three queued, two
    // shift down. The ranges overlap, which memmove allows and memcpy doesn't.
    std::memmove(state.characters.data(), state.characters.data() + 1, state.characterCount * sizeof(int));
    return oldest;
}

void SetExitKey(int key) { input().exitKey = key; }

bool IsMouseButtonPressed(int button)
{
    return isButton(button) && input().buttons[button] && !input().previousButtons[button];
}

bool IsMouseButtonDown(int button) { return isButton(button) && input().buttons[button]; }

bool IsMouseButtonReleased(int button)
{
    return isButton(button) && !input().buttons[button] && input().previousButtons[button];
}

bool IsMouseButtonUp(int button) { return !IsMouseButtonDown(button); }

Vector2 GetMousePosition()
{
    const InputState& state = input();
    // The offset is added before scaling: x = 100 with offset -10 and scale 2 gives 180. A scale
    // of 0 would pin the result to 0.
    return {(state.mousePosition.x + state.mouseOffset.x) * state.mouseScale.x,
            (state.mousePosition.y + state.mouseOffset.y) * state.mouseScale.y};
}

int GetMouseX() { return static_cast<int>(GetMousePosition().x); }

int GetMouseY() { return static_cast<int>(GetMousePosition().y); }

void SetMousePosition(int x, int y)
{
    // Stored at once, so queries in this frame already see it, also without a window. It is the
    // raw position, to which GetMousePosition still applies offset and scale.
    input().mousePosition = {static_cast<float>(x), static_cast<float>(y)};
    if (CORE.window) glfwSetCursorPos(CORE.window, x, y);
}

void SetMouseOffset(int x, int y) { input().mouseOffset = {static_cast<float>(x), static_cast<float>(y)}; }

void SetMouseScale(float x, float y) { input().mouseScale = {x, y}; }

int GetMouseWheelMove() { return input().previousWheel; }

int GetTouchX() { return GetMouseX(); }

int GetTouchY() { return GetMouseY(); }

// The mouse stands in for the first touch point; other indices give (-1, -1).
Vector2 GetTouchPosition(int index) { return index == 0 ? GetMousePosition() : Vector2{-1, -1}; }

bool IsGamepadAvailable(int pad) { return isPad(pad); }

const char* GetGamepadName(int pad) { return isPad(pad) ? glfwGetJoystickName(pad) : nullptr; }

bool IsGamepadName(int pad, const char* name)
{
    const char* actual = GetGamepadName(pad);
    return actual && name && std::strcmp(actual, name) == 0;
}

int GetGamepadAxisCount(int pad) { return isPad(pad) ? input().gamepadAxisCount : 0; }

float GetGamepadAxisMovement(int pad, int axis)
{
    if (!isPad(pad) || axis < 0 || axis >= kGamepadAxes) return 0;
    const float value = input().gamepadAxes[pad][axis];
    const bool isTrigger = axis == kLeftTriggerAxis || axis == kRightTriggerAxis;
    // A stick at 0.15 gives 0, while one at -0.5 passes unchanged. Triggers skip the dead zone, as
    // their values near 0 are the middle of their travel.
    return isTrigger || std::fabs(value) >= kStickDeadZone ? value : 0;
}

bool IsGamepadButtonPressed(int pad, int button)
{
    return isPadButton(pad, button) && input().gamepadButtons[pad][button] &&
           !input().previousGamepadButtons[pad][button];
}

bool IsGamepadButtonDown(int pad, int button)
{
    return isPadButton(pad, button) && input().gamepadButtons[pad][button];
}

bool IsGamepadButtonReleased(int pad, int button)
{
    return isPadButton(pad, button) && !input().gamepadButtons[pad][button] &&
           input().previousGamepadButtons[pad][button];
}

// False for an absent pad or a bad button, so it isn't simply the opposite of IsGamepadButtonDown.
bool IsGamepadButtonUp(int pad, int button) { return isPadButton(pad, button) && !input().gamepadButtons[pad][button]; }

// Is -1 when the last poll found no mapped button down on a ready pad.
int GetGamepadButtonPressed() { return input().lastGamepadButton; }
