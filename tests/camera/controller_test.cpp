/*
 * Checks the camera controller's arithmetic without a window, with input made up by hand. Each
 * test points a camera, lets Start() derive the controller's distance and angles from it, then
 * feeds Step() one Input per update and compares the camera or the controller with worked values.
 * The controller carries state such as angles, distance and the last mouse position from one step
 * to the next, so the order of steps within a test matters.
 */
#include "camera/controller.h"

#include "support/records.h"

#include <cmath>

using namespace zorvik::camera;
using namespace zorvik::test;
using namespace testing;

namespace {

constexpr float kPi = 3.14159265f;

Camera looking(Vector3 from, Vector3 at) { return {from, at, {0, 1, 0}, 45, PROJ_PERSPECTIVE}; }

Input none() { return {}; }

Input walking(MoveKey key)
{
    Input input{};
    input.move[key] = true;
    return input;
}

Input wheel(int notches)
{
    Input input{};
    input.wheel = notches;
    return input;
}

// A position, not a movement: the controller turns by the difference from the position it saw
// before.
Input mouseAt(float x, float y)
{
    Input input{};
    input.mouse = {x, y};
    return input;
}

} // namespace

TEST(CameraController, StartTakesDistanceAndAnglesFromTheCamera)
{
    Controller c;
    Start(c, looking({0, 0, 10}, {0, 0, 0}), CAMMODE_FREE);
    EXPECT_FLOAT_EQ(c.targetDistance, 10);
    // The view runs along negative z, which is half a turn from the zero angle on positive z.
    EXPECT_NEAR(c.angle.x, kPi, 1e-6f);
    EXPECT_EQ(c.angle.y, 0);
    EXPECT_EQ(c.mode, CAMMODE_FREE);

    Start(c, looking({0, 3, 0}, {4, 0, 0}), CAMMODE_FREE);
    // Eyes 3 up and 4 away make a 3-4-5 triangle: the distance is 5, and the pitch is negative
    // because the view goes down.
    EXPECT_FLOAT_EQ(c.targetDistance, 5);
    EXPECT_NEAR(c.angle.x, kPi / 2, 1e-6f);
    EXPECT_NEAR(c.angle.y, -atan2f(3, 4), 1e-6f);
    EXPECT_EQ(c.playerEyesPosition, 3);
}

TEST(CameraController, FreeModeZoomsOutWithTheWheelAndNotInWhenLevel)
{
    const struct {
        Input input;
        Vector3 position;
    } cases[] = {
        {none(), {0, 0, 10}},
        {wheel(-1), {0, 0, 11.5f}},
        {wheel(1), {0, 0, 10}}, // level with the target, so the wheel has no rule to follow
    };
    for (const auto& c : cases) {
        // A fresh controller for each case, so no distance or mouse position carries over.
        Controller controller;
        Camera camera = looking({0, 0, 10}, {0, 0, 0});
        Start(controller, camera, CAMMODE_FREE);
        Step(controller, camera, c.input);
        EXPECT_THAT(camera.position, near(c.position, 1e-4f)) << c.input.wheel;
        EXPECT_THAT(camera.target, near(Vector3{0, 0, 0}));
    }
}

TEST(CameraController, FreeModeWheelFollowsTheSideOfTheTarget)
{
    Controller c;
    Camera camera = looking({0, 5, 5}, {0, 0, 0}); // above a target at ground level: the target moves
    Start(c, camera, CAMMODE_FREE);
    Step(c, camera, wheel(2));
    const float d = sqrtf(50);
    // Two notches of 1.5 move the target by 3 along the view. The direction is (0, -5, -5) /
    // 7.071, so y and z each change by about -2.121.
    EXPECT_THAT(camera.target, near(Vector3{0, -5 * 2 * 1.5f / d, -5 * 2 * 1.5f / d}, 1e-4f));

    camera = looking({0, 5, 5}, {0, -1, 0}); // above a target below ground: the distance shrinks
    Start(c, camera, CAMMODE_FREE);
    const float before = c.targetDistance;
    Step(c, camera, wheel(2));
    // The distance starts at the root of 61, about 7.81, and two notches take off 3, leaving about
    // 4.81.
    EXPECT_FLOAT_EQ(c.targetDistance, before - 3);
    // Further zooming in has to stop at the lower limit of 0.3.
    for (int i = 0; i < 10; i++) Step(c, camera, wheel(2));
    EXPECT_FLOAT_EQ(c.targetDistance, 0.3f);
    // A hundred notches out would add 150, well past the upper limit of 120.
    for (int i = 0; i < 100; i++) Step(c, camera, wheel(-1));
    EXPECT_FLOAT_EQ(c.targetDistance, 120);
}

TEST(CameraController, FreeModePansTurnsAndZoomsWithTheMiddleButton)
{
    Controller c;
    Camera camera = looking({0, 0, 10}, {0, 0, 0});
    Start(c, camera, CAMMODE_FREE);
    Input input{};
    input.pan = true;
    input.mouse = {10, 0};
    Step(c, camera, input); // pans sideways by 0.01 * 10 pixels * 10 / 5.1
    EXPECT_THAT(camera.target, near(Vector3{-1 / 5.1f, 0, 0}, 1e-4f));
    // The position shifts by as much as the target, so panning keeps the view direction.
    EXPECT_THAT(camera.position, near(Vector3{-1 / 5.1f, 0, 10}, 1e-4f));

    input.alt = true;
    // Keeps x at 10, the value of the last step, so that only the pitch changes.
    input.mouse = {10, -1000}; // turns, and the pitch stops at 85 degrees
    Step(c, camera, input);
    EXPECT_FLOAT_EQ(c.angle.y, 1.4835298f);

    input.smoothZoom = true;
    // Moves 20 pixels from the last position, which lengthens the distance from 10 to 11 while the
    // smooth zoom is on.
    input.mouse = {10, -980};
    Step(c, camera, input);
    EXPECT_FLOAT_EQ(c.targetDistance, 11);
}

TEST(CameraController, OrbitalAndThirdPersonMirrorThroughTheTarget)
{
    Controller c;
    Camera camera = looking({0, 0, 10}, {0, 0, 0});
    Start(c, camera, CAMMODE_ORBITAL);
    Step(c, camera, walking(kFront)); // keys do nothing here
    // One update adds 0.01 radians. At a distance of 10 that is about 0.1 sideways, and the camera
    // ends up on the far side of the target from where it started.
    EXPECT_NEAR(c.angle.x, kPi + 0.01f, 1e-6f);
    EXPECT_THAT(camera.position, near(Vector3{-0.1f, 0, -9.9995f}, 1e-3f));

    camera = looking({0, 0, 10}, {0, 0, 0});
    Start(c, camera, CAMMODE_THIRD_PERSON);
    Step(c, camera, walking(kFront));
    // The front key is held, yet the expected position is just the mirror image of the starting
    // one.
    EXPECT_THAT(camera.position, near(Vector3{0, 0, -10}, 1e-4f));
    // Far more notches than the distance of 10 allows, to reach this mode's lower limit of 1.2.
    for (int i = 0; i < 100; i++) Step(c, camera, wheel(1));
    EXPECT_FLOAT_EQ(c.targetDistance, 1.2f);
}

TEST(CameraController, FirstPersonWalksAndBobs)
{
    Controller c;
    Camera camera = looking({0, 1.85f, 0}, {0, 1.85f, -10});
    Start(c, camera, CAMMODE_FIRST_PERSON);
    // A copy takes the idle step, so the walk below starts from the original position with the
    // same controller.
    Camera still = camera;
    Step(c, still, none());
    // The target moves to the positive z side, 10 / 5.1 from the eyes, while the eyes stay.
    EXPECT_THAT(still.target, near(Vector3{0, 1.85f, 1.9608f}, 1e-3f));
    EXPECT_THAT(still.position, near(Vector3{0, 1.85f, 0}, 1e-6f));

    Step(c, camera, walking(kFront));
    EXPECT_NEAR(camera.position.z, 0.05f, 1e-6f);
    // The sway comes from the step count: after one step the eyes are lowered by sin(1/8) / 30,
    // about 0.0042.
    EXPECT_NEAR(camera.position.y, 1.85f - sinf(0.125f) / 30, 1e-6f);
    EXPECT_NEAR(camera.up.x, sinf(0.0625f) / 200, 1e-7f);
    EXPECT_NEAR(camera.up.z, -camera.up.x, 1e-7f);
    // Still 1 after two updates, so the idle one did not count as a step.
    EXPECT_EQ(c.swingCounter, 1);

    Step(c, camera, walking(kUp)); // rises for this update's target only
    // The height matches the sway of the second step alone, so nothing of the rise remains in the
    // position.
    EXPECT_NEAR(camera.position.y, 1.85f - sinf(0.25f) / 30, 1e-6f);
}

TEST(CameraController, LookingFollowsTheMouseSinceTheLastUpdate)
{
    Controller c;
    Camera camera = looking({0, 1.85f, 0}, {0, 1.85f, -10});
    Start(c, camera, CAMMODE_FIRST_PERSON);
    // Set by hand to give the next step a known movement of 100 pixels, worth 0.3 radians at 0.003
    // each.
    c.previousMousePosition = {200, 100};
    Step(c, camera, mouseAt(300, 100));
    EXPECT_NEAR(c.angle.x, kPi - 0.3f, 1e-5f);

    // Custom mode leaves the camera and the mouse reference alone.
    c.mode = CAMMODE_CUSTOM;
    const Camera before = camera;
    Step(c, camera, mouseAt(900, 900));
    // A tolerance of 0 asks for exact equality.
    EXPECT_THAT(camera.position, near(before.position, 0));
    EXPECT_THAT(c.previousMousePosition, near(Vector2{300, 100}, 0));
}

TEST(CameraController, PitchStaysWithinEachModesLimits)
{
    // In degrees, the limits are -89 to 89 in first person and -85 to 5 in third person.
    const struct {
        int mode;
        float low, high;
    } cases[] = {
        {CAMMODE_FIRST_PERSON, -1.553343f, 1.553343f},
        {CAMMODE_THIRD_PERSON, -1.4835298f, 0.08726646f},
    };
    for (const auto& c : cases) {
        Controller controller;
        // Eyes and target are at the same height, so the pitch starts at 0, inside both ranges.
        Camera camera = looking({0, 2, 5}, {0, 2, 0});
        Start(controller, camera, c.mode);
        // Moving the mouse down lowers the pitch; 5000 pixels overshoot the limit by far.
        Step(controller, camera, mouseAt(0, 5000));
        EXPECT_FLOAT_EQ(controller.angle.y, c.low) << c.mode;
        Step(controller, camera, mouseAt(0, -5000));
        EXPECT_FLOAT_EQ(controller.angle.y, c.high) << c.mode;
    }
}
