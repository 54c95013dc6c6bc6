// The controller driven by real keys, mouse and wheel, on a display of the test's own.
#include "support/private_display.h"
#include "support/records.h"

#include <zorvik/zkmath.h>

#include <gmock/gmock.h>

#include <functional>

using namespace zorvik::test;
using namespace testing;

namespace {

// Opens a real window for each test and feeds it input through xdotool, so that the camera is
// moved by events that pass through the display.
class RealCamera : public Test {
protected:
    void SetUp() override
    {
        InitWindow(320, 240, "zorvik camera");
        ASSERT_TRUE(IsWindowReady());
        // Waits until the window is there; the pattern is anchored so that only this exact title
        // matches.
        std::string window = display.xdotool("search --sync --name '^zorvik camera$'");
        // Cuts the line end off the window id, which is pasted into further commands. If the
        // output held nothing else, the whole string would be erased.
        window.erase(window.find_last_not_of(" \n") + 1);
        // Key events go to the focused window, so it has to be active before a test presses
        // anything.
        display.xdotool("windowactivate --sync " + window);
        // Puts the pointer in the middle of the 320x240 window, so every test starts from a known
        // place.
        display.xdotool("mousemove --window " + window + " 160 120");
        frame();
    }

    void TearDown() override { CloseWindow(); }

    void frame()
    {
        UpdateCamera(&camera);
        drawFrame();
    }

    /// Runs frames, the camera updated before each, until the condition holds after one of them.
    bool cameraFramesUntil(const std::function<bool()>& condition)
    {
        return framesUntil(condition, [&] { UpdateCamera(&camera); });
    }

    // A member, so it is set up before SetUp() opens the window and outlives the CloseWindow() in
    // TearDown().
    PrivateDisplay display;
    Camera camera{{0, 1.85f, 0}, {0, 1.85f, -10}, {0, 1, 0}, 60, PROJ_PERSPECTIVE};
};

} // namespace

TEST_F(RealCamera, FirstPersonWalksWithTheKeysAndLooksWithTheMouse)
{
    SetCameraMode(camera, CAMMODE_FIRST_PERSON);
    EXPECT_TRUE(IsCursorHidden());
    // The first update turns by the whole way the mouse has come from (0, 0); let the cursor settle.
    for (int i = 0; i < 5; i++) frame();

    const auto walked = [this](const char* key) {
        const Vector3 start = camera.position;
        display.xdotool(std::string("keydown ") + key);
        // Leaves out the height, which sways while walking in first person.
        const auto away = [&] { return Vector2{camera.position.x - start.x, camera.position.z - start.z}; };
        // Waits for a distance rather than a number of frames, as the time until the key arrives
        // varies.
        EXPECT_TRUE(cameraFramesUntil([&] { return Vector2Length(away()) > 0.2f; })) << key;
        display.xdotool(std::string("keyup ") + key);
        // Only the direction is comparable between walks, since their lengths differ.
        return Vector2Normalize(away());
    };
    const Vector2 forward = walked("w");
    // Replaces the keys between the walks, so the second one also proves that the new controls are
    // in effect.
    SetCameraMoveControls(KEYCODE_UP, KEYCODE_DOWN, KEYCODE_RIGHT, KEYCODE_LEFT, KEYCODE_PAGE_UP, KEYCODE_PAGE_DOWN);
    const Vector2 backward = walked("Down");
    // For unit vectors, a dot product under -0.99 means opposite to within about 8 degrees.
    EXPECT_LT(Vector2DotProduct(forward, backward), -0.99f);

    const Vector3 look = Vector3Subtract(camera.target, camera.position);
    display.xdotool("mousemove_relative -- 100 0");
    ASSERT_TRUE(cameraFramesUntil([&] {
        const Vector3 now = Vector3Subtract(camera.target, camera.position);
        return Vector3Distance(now, look) > 0.1f;
    }));
}

TEST_F(RealCamera, FreeModeZoomsWithTheWheel)
{
    camera = {{0, 0, 10}, {0, 0, 0}, {0, 1, 0}, 60, PROJ_PERSPECTIVE};
    SetCameraMode(camera, CAMMODE_FREE);
    EXPECT_FALSE(IsCursorHidden());
    frame();
    // Button 5 is the wheel turned down by one notch in X11.
    display.xdotool("click 5");
    ASSERT_TRUE(cameraFramesUntil([&] { return camera.position.z > 11; }));
    // One notch adds 1.5 to the distance of 10. The wait above ends past 11, which only the whole
    // step can reach.
    EXPECT_THAT(camera.position, near(Vector3{0, 0, 11.5f}, 1e-3f));
}
