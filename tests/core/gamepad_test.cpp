// No display has gamepads, so this program stands in for the window library's three joystick functions.
#include "core/core.h"

#include <GLFW/glfw3.h>
#include <gmock/gmock.h>

#include <map>

using namespace zorvik;
using namespace testing;

namespace {

// The plugged-in pads by joystick id. An entry is what makes a pad present, whatever its state
// holds; pollInput sees the map through the three functions below.
std::map<int, GLFWgamepadstate> pads;

} // namespace

extern "C" {
// C linkage and the library's exact names make these the definitions that the program links to, so
// the signatures must stay those of GLFW.
int glfwJoystickPresent(int jid) { return pads.count(jid) ? GLFW_TRUE : GLFW_FALSE; }
const char* glfwGetJoystickName(int jid) { return pads.count(jid) ? "Test Pad" : nullptr; }
int glfwGetGamepadState(int jid, GLFWgamepadstate* state)
{
    // Asked before the lookup below, because operator[] would insert an entry and so plug the pad
    // in.
    if (!pads.count(jid)) return GLFW_FALSE;
    *state = pads[jid];
    return GLFW_TRUE;
}
}

namespace {

// The gamepads are read while there is a window.
class Gamepads : public Test {
protected:
    void SetUp() override
    {
        SetConfigFlags(CONFIG_HIDDEN);
        InitWindow(100, 100, "gamepads");
        ASSERT_TRUE(IsWindowReady());
    }
    void TearDown() override { CloseWindow(); }
    // Runs after TearDown, so the window is closed before the pads go and the next test starts
    // with none.
    ~Gamepads() override { pads.clear(); }
    // First use of an id plugs that pad in with a zeroed state: all buttons released, all axes at
    // 0.
    GLFWgamepadstate& pad(int id) { return pads[id]; }
};

} // namespace

// A has GLFW index 0 and the D-pad's up 11, so up is the answer in whatever order they were set.
// Changes to a pad show after the next pollInput, which also moves the state just read into the
// past.
TEST_F(Gamepads, ButtonsAreMappedAndTheLastPressedIsTheHighestGlfwIndex)
{
    pad(1).buttons[GLFW_GAMEPAD_BUTTON_A] = GLFW_PRESS;
    pad(1).buttons[GLFW_GAMEPAD_BUTTON_DPAD_UP] = GLFW_PRESS;
    pollInput();
    EXPECT_FALSE(IsGamepadAvailable(0));
    ASSERT_TRUE(IsGamepadAvailable(1));
    EXPECT_TRUE(IsGamepadName(1, "Test Pad"));
    EXPECT_FALSE(IsGamepadName(1, nullptr));
    EXPECT_EQ(GetGamepadName(0), nullptr);
    EXPECT_TRUE(IsGamepadButtonPressed(1, PADBTN_FACE_DOWN));
    EXPECT_TRUE(IsGamepadButtonDown(1, PADBTN_DPAD_UP));
    EXPECT_TRUE(IsGamepadButtonUp(1, PADBTN_FACE_UP));
    EXPECT_EQ(GetGamepadButtonPressed(), PADBTN_DPAD_UP);

    // The same state polled twice: "pressed" compares two polls, so it ends here while "down"
    // stays.
    pollInput();
    EXPECT_FALSE(IsGamepadButtonPressed(1, PADBTN_FACE_DOWN)); // Still down, no longer new.
    EXPECT_EQ(GetGamepadButtonPressed(), PADBTN_DPAD_UP);      // Down, if not new.

    pad(1).buttons[GLFW_GAMEPAD_BUTTON_A] = GLFW_RELEASE;
    pad(1).buttons[GLFW_GAMEPAD_BUTTON_DPAD_UP] = GLFW_RELEASE;
    pollInput();
    EXPECT_TRUE(IsGamepadButtonReleased(1, PADBTN_FACE_DOWN));
    // -1 stands for no button held, as 0 or above could be taken for a button.
    EXPECT_EQ(GetGamepadButtonPressed(), -1);
}

TEST_F(Gamepads, SticksHaveADeadZoneAndTriggersAlsoActAsButtons)
{
    // A button of -1 marks an axis that has none. The stick at 0.15 falls in the dead zone and
    // reads 0, while -0.25 comes through unscaled. A trigger has no dead zone, so 0.05 is read as
    // it is, but it takes more than that to count as a button.
    const struct {
        int axis;
        float value, read;
        int button;
        bool down;
    } cases[] = {
        {GLFW_GAMEPAD_AXIS_LEFT_X, 0.15f, 0, -1, false},
        {GLFW_GAMEPAD_AXIS_LEFT_X, -0.25f, -0.25f, -1, false},
        {GLFW_GAMEPAD_AXIS_LEFT_TRIGGER, 0.05f, 0.05f, PADBTN_LEFT_TRIGGER, false},
        {GLFW_GAMEPAD_AXIS_LEFT_TRIGGER, 0.2f, 0.2f, PADBTN_LEFT_TRIGGER, true},
        {GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER, 0.5f, 0.5f, PADBTN_RIGHT_TRIGGER, true},
    };
    for (const auto& c : cases) {
        // Starts each case from a fresh pad, so an axis set by the case before can't hold its
        // trigger down.
        pads.clear();
        pad(0).axes[c.axis] = c.value;
        pollInput();
        EXPECT_FLOAT_EQ(GetGamepadAxisMovement(0, c.axis), c.read) << c.axis << " at " << c.value;
        if (c.button >= 0) {
            EXPECT_EQ(IsGamepadButtonDown(0, c.button), c.down) << c.axis << " at " << c.value;
        }
    }
    EXPECT_EQ(GetGamepadAxisCount(0), 6);
}

TEST_F(Gamepads, OutOfRangeQueriesAnswerNeutrally)
{
    pad(0).buttons[GLFW_GAMEPAD_BUTTON_B] = GLFW_PRESS;
    pollInput();
    // Ids off both ends, buttons off both ends, then a pad that isn't plugged in. Such a button is
    // neither down nor up. The factor 9 turns the index into an axis: -1 becomes -9, 32 becomes
    // 288 and 1 becomes 9, while 0 stays 0.
    for (const auto& [gamepad, index] : {std::pair{-1, 0}, {4, 0}, {0, -1}, {0, 32}, {3, 1}}) {
        EXPECT_FALSE(IsGamepadButtonDown(gamepad, index));
        EXPECT_FALSE(IsGamepadButtonUp(gamepad, index));
        EXPECT_FALSE(IsGamepadButtonPressed(gamepad, index));
        EXPECT_EQ(GetGamepadAxisMovement(gamepad, index * 9), 0);
    }
    EXPECT_EQ(GetGamepadAxisCount(3), 0);
    // Unplugging a pad that was already seen must take back its availability and its axis count at
    // the next poll.
    pads.clear();
    pollInput();
    EXPECT_FALSE(IsGamepadAvailable(0));
    EXPECT_EQ(GetGamepadAxisCount(0), 0);
}

// Needs no window. Unlike a gamepad's button, a key or mouse button out of range counts as up.
TEST(Keys, OutOfRangeKeysAndButtonsAreUp)
{
    for (const int key : {-1, 512, 100000}) {
        EXPECT_FALSE(IsKeyDown(key));
        EXPECT_TRUE(IsKeyUp(key));
        EXPECT_FALSE(IsKeyPressed(key));
        EXPECT_FALSE(IsKeyReleased(key));
    }
    for (const int button : {-1, 3}) {
        EXPECT_FALSE(IsMouseButtonDown(button));
        EXPECT_TRUE(IsMouseButtonUp(button));
        EXPECT_FALSE(IsMouseButtonPressed(button));
    }
}
