/*
 * Checks the drawing modes against a recording GL driver and the camera mappings against known
 * numbers. The fixture fills the screen sizes in the global CORE and sets the viewport itself, so
 * no window is opened. Vertices are queued until a mode begins or ends; the tests then read the
 * recorded matrices, scissor boxes and bindings. The transform tests at the end use no driver, and
 * the one that depends on CORE sets it first.
 */
#include "core/core.h"

#include "support/recording_gl.h"

#include <gmock/gmock.h>

#include <cstring>

using namespace zorvik;
using namespace zorvik::test;
using namespace testing;

namespace {

constexpr float kTolerance = 0.01f;
// The eye is 10 units from the target. The fourth value is the field of view in degrees here, but
// the height of the view in world units for the orthographic camera below.
const Camera kPerspective{{0, 0, 10}, {0, 0, 0}, {0, 1, 0}, 45, PROJ_PERSPECTIVE};
const Camera kOrthographic{{0, 0, 10}, {0, 0, 0}, {0, 1, 0}, 20, PROJ_ORTHOGRAPHIC};

// The driver is a member, so it is in place before the constructor's body makes GL calls through
// SetupViewport.
class Modes : public Test {
protected:
    Modes()
    {
        CORE.screen = CORE.framebuffer = CORE.render = {800, 600};
        CORE.screenScale = MatrixIdentity();
        SetupViewport(800, 600);
    }

    // Queues one quad with all corners at the same point: the tests look at how it is drawn and
    // not at its shape.
    void quad()
    {
        zkBegin(GL_QUADS);
        zkColor4ub(255, 255, 255, 255);
        for (int i = 0; i < 4; i++) zkVertex2f(1, 2);
        zkEnd();
    }

    RecordingGl driver;
};

// Applies a matrix to a point and divides by w, which under a perspective matrix grows with the
// distance. With a draw's mvp the result runs from -1 to 1 across the view. A point whose w is 0
// has no answer here.
Vector3 transformed(const Matrix& m, Vector3 p)
{
    const Quaternion q = QuaternionTransform({p.x, p.y, p.z, 1}, m);
    return {q.x / q.w, q.y / q.w, q.z / q.w};
}

} // namespace

TEST_F(Modes, EachBeginAndEndDrawsWhatWasQueuedUnderItsOwnSettings)
{
    const Camera2D camera{{100, 50}, {10, 20}, 0, 2};
    // Each mode change has to draw what is waiting first. Left in the queue, the quads would share
    // one draw and one matrix, and the count of three below would fail.
    quad();
    BeginMode2D(camera);
    quad();
    EndMode2D();
    BeginScissorMode(10, 20, 100, 50);
    quad();
    EndScissorMode();

    const std::vector<GlDraw> draws = driver.takeDraws();
    ASSERT_EQ(draws.size(), 3u);
    // The projection maps the window's top left to (-1, 1); the 2D camera acts before it.
    const Vector3 plain = transformed(draws[0].mvp, {0, 0, 0});
    EXPECT_NEAR(plain.x, -1, kTolerance);
    EXPECT_NEAR(plain.y, 1, kTolerance);
    // The camera's target (10, 20) must land on its offset (100, 50): 100 / 400 - 1 = -0.75 and 1
    // - 50 / 300 = 0.833.
    const Vector3 viewed = transformed(draws[1].mvp, {10, 20, 0});
    EXPECT_NEAR(viewed.x, 100.0f / 400 - 1, kTolerance);
    EXPECT_NEAR(viewed.y, 1 - 50.0f / 300, kTolerance);
    // GL measures the box from the bottom of the window: 600 - (20 + 50) = 530.
    EXPECT_THAT(driver.takeCalls("glScissor"), ElementsAre(GlCall{"glScissor", {10, 530, 100, 50}}));
    EXPECT_EQ(driver.enabled.count(GL_SCISSOR_TEST), 0u);
}

TEST_F(Modes, ThreeDPushesTheProjectionAndTurnsOnTheDepthTest)
{
    const Matrix before = GetMatrixProjection();
    BeginMode3D(kPerspective);
    EXPECT_EQ(driver.enabled.count(GL_DEPTH_TEST), 1u);
    zkBegin(GL_LINES);
    zkColor4ub(255, 0, 0, 255);
    zkVertex3f(0, 0, 0);
    zkVertex3f(1, 0, 0);
    zkEnd();
    EndMode3D();
    EXPECT_EQ(driver.enabled.count(GL_DEPTH_TEST), 0u);
    const Matrix after = GetMatrixProjection();
    // Compared byte for byte: the projection must come back as it was saved, without rounding.
    EXPECT_EQ(std::memcmp(&before, &after, sizeof before), 0);

    const std::vector<GlDraw> draws = driver.takeDraws();
    ASSERT_EQ(draws.size(), 1u);
    // The origin is the camera's target, so it falls on the centre of the view.
    const Vector3 origin = transformed(draws[0].mvp, {0, 0, 0});
    EXPECT_NEAR(origin.x, 0, kTolerance);
    EXPECT_NEAR(origin.y, 0, kTolerance);
    // At 800x600, one unit to the right lands at x = 472.43 of the 800.
    EXPECT_NEAR(transformed(draws[0].mvp, {1, 0, 0}).x, 472.43f / 400 - 1, kTolerance);
}

TEST_F(Modes, TextureModeDrawsIntoTheTargetAtItsSize)
{
    // The viewport leaves half of the offset free on each side: it starts at 150 / 2 = 75 and is
    // 600 - 150 = 450 high, as expected at the end once the target is left.
    CORE.renderOffset = {0, 150};
    SetupViewport(800, 600);
    RenderTexture target{};
    target.id = 9;
    target.texture = {5, 64, 32, 1, PIXFMT_R8G8B8A8};
    // Drops the calls made by the setup, so that the lists below begin with this mode's own.
    driver.takeCalls();
    BeginTextureMode(target);
    BeginScissorMode(0, 0, 16, 8);
    EndScissorMode();
    EndTextureMode();

    EXPECT_THAT(driver.takeCalls("glBindFramebuffer"), ElementsAre(GlCall{"glBindFramebuffer", {GL_FRAMEBUFFER, 9}},
                                                                   GlCall{"glBindFramebuffer", {GL_FRAMEBUFFER, 0}}));
    driver.takeCalls();
    // The target's height must not stay behind, since later scissor boxes are measured from this
    // value.
    EXPECT_EQ(CORE.framebuffer.height, 600u);

    BeginTextureMode(target);
    BeginScissorMode(0, 0, 16, 8);
    // Measured from the target's height: 32 - (0 + 8) = 24, where the window's 600 would give 592.
    EXPECT_THAT(driver.takeCalls("glScissor"), ElementsAre(GlCall{"glScissor", {0, 24, 16, 8}}));
    EndScissorMode();
    driver.takeCalls();
    EndTextureMode();
    EXPECT_THAT(driver.takeCalls("glViewport"), ElementsAre(GlCall{"glViewport", {0, 75, 800, 450}}));
}

TEST(Transforms, TwoDCameraMapsBothWays)
{
    // Offset, target, rotation in degrees, zoom. One unit right of the target becomes 2 * (cos 30,
    // sin 30) = (1.732, 1), added to the offset (100, 50).
    const Camera2D camera{{100, 50}, {10, 20}, 30, 2};
    const struct {
        Vector2 world, screen;
    } cases[] = {{{10, 20}, {100, 50}}, {{11, 20}, {101.732f, 51.0f}}};
    for (const auto& c : cases) {
        const Vector2 screen = GetWorldToScreen2D(c.world, camera);
        EXPECT_NEAR(screen.x, c.screen.x, kTolerance);
        EXPECT_NEAR(screen.y, c.screen.y, kTolerance);
        const Vector2 world = GetScreenToWorld2D(c.screen, camera);
        EXPECT_NEAR(world.x, c.world.x, kTolerance);
        EXPECT_NEAR(world.y, c.world.y, kTolerance);
    }
    // A quarter turn takes the x axis to the y axis, which points down the screen.
    const Vector2 turned = GetWorldToScreen2D({1, 0}, {{0, 0}, {0, 0}, 90, 1});
    EXPECT_NEAR(turned.x, 0, kTolerance);
    EXPECT_NEAR(turned.y, 1, kTolerance);
}

TEST(Transforms, WorldToScreenForBothProjections)
{
    // At a distance of 10 half the perspective view is 10 * tan(22.5) = 4.142 units high, so one
    // unit is 300 / 4.142 = 72.43 pixels: 472.43 to the right, 227.57 upwards. The orthographic
    // scale follows the height alone: 600 / 20 = 30 pixels a unit, and 400 / 20 = 20 in the last
    // case.
    const struct {
        Camera camera;
        Vector3 world;
        int width, height;
        Vector2 screen;
    } cases[] = {
        {kPerspective, {0, 0, 0}, 800, 600, {400, 300}},     {kPerspective, {1, 0, 0}, 800, 600, {472.43f, 300}},
        {kPerspective, {0, 1, 0}, 800, 600, {400, 227.57f}}, {kOrthographic, {1, 1, 0}, 800, 600, {430, 270}},
        {kOrthographic, {1, 1, 0}, 400, 400, {220, 180}},
    };
    for (const auto& c : cases) {
        const Vector2 screen = GetWorldToScreenEx(c.world, c.camera, c.width, c.height);
        EXPECT_NEAR(screen.x, c.screen.x, kTolerance) << c.world.x << "," << c.world.y;
        EXPECT_NEAR(screen.y, c.screen.y, kTolerance) << c.world.x << "," << c.world.y;
    }
}

TEST(Transforms, TheMouseRayStartsAtTheCameraOrOnTheNearPlane)
{
    // GetMouseRay takes no size, so the screen must be set before it is called.
    CORE.screen = {800, 600};
    // Pixel 472.43 is where (1, 0, 0) appears, so the ray runs along (1, 0, -10) / sqrt(101) =
    // (0.0995, 0, -0.995). The orthographic ray starts 0.01 in front of the eye, at 9.99.
    const struct {
        Camera camera;
        Vector2 mouse;
        Vector3 position, direction;
    } cases[] = {
        {kPerspective, {400, 300}, {0, 0, 10}, {0, 0, -1}},
        {kPerspective, {472.43f, 300}, {0, 0, 10}, {0.0995f, 0, -0.995f}},
        {kOrthographic, {400, 300}, {0, 0, 9.99f}, {0, 0, -1}},
    };
    for (const auto& c : cases) {
        const Ray ray = GetMouseRay(c.mouse, c.camera);
        EXPECT_NEAR(ray.position.x, c.position.x, kTolerance);
        EXPECT_NEAR(ray.position.z, c.position.z, kTolerance);
        EXPECT_NEAR(ray.direction.x, c.direction.x, 0.001f);
        EXPECT_NEAR(ray.direction.z, c.direction.z, 0.001f);
    }
}
