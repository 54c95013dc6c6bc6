/*
 * Checks stereo drawing from the headset's numbers to the pixels in the window. The StereoSettings
 * tests mostly use the recording driver and look at uniforms, draws and live objects, while the
 * Stereo fixture opens a hidden window and reads back real pixels. A stereo frame is drawn between
 * BeginVrDrawing and EndVrDrawing, with the simulator initialised beforehand and closed
 * afterwards. The simulator is shared state outside the test objects, so each test leaves it
 * closed.
 */
#include "support/log_capture.h"
#include "support/recording_gl.h"
#include "support/records.h"

#include <zorvik/zkgl.h>
#include <zorvik/zkmath.h>

#include <memory>
#include <string>

using namespace zorvik::test;
using namespace testing;

namespace {

// The path is joined from adjacent string literals, so ZORVIK_SOURCE_DIR must expand to a literal.
const std::string kShaders = ZORVIK_SOURCE_DIR "/examples/resources/shaders/";
constexpr Color kRed{230, 41, 55, 255}, kWhite{255, 255, 255, 255};

// A headset of 1280 by 800 pixels, with lenses 0.07 apart on a screen 0.15 wide.
VrDeviceParams headset()
{
    // The values are matched to the fields by position, so their order must follow the declaration
    // of VrDeviceParams.
    return {
        1280, 800, 0.15f, 0.0936f, 0.04678f, 0.041f, 0.07f, 0.064f, {1, 0.22f, 0.24f, 0}, {0.996f, -0.004f, 1.014f, 0}};
}

} // namespace

TEST(StereoSettings, TheHeadsetGivesTheLensUniformsAndEyeOffsets)
{
    LogCapture log;
    RecordingGl driver;
    const Shader lens = LoadShader(nullptr, (kShaders + "distortion.fs").c_str());
    SetVrConfiguration(headset(), lens);
    // The left lens sits half the lens distance from the screen's middle: 0.075 - 0.035 = 0.04,
    // and 0.04 / 0.15 = 0.266667 of the width. The right one mirrors it at 0.11 / 0.15 = 0.733333.
    EXPECT_THAT(driver.uniform(lens, "leftLensCenter"), ElementsAre(FloatNear(0.266667f, 1e-5), 0.5f));
    EXPECT_THAT(driver.uniform(lens, "rightLensCenter"), ElementsAre(FloatNear(0.733333f, 1e-5), 0.5f));
    EXPECT_THAT(driver.uniform(lens, "scaleIn"), ElementsAre(4, 2.5f));
    EXPECT_THAT(driver.uniform(lens, "hmdWarpParam"), ElementsAre(1, 0.22f, 0.24f, 0));

    // Each eye draws into its half, moved by half the distance between the pupils.
    InitVrSimulator();
    BeginVrDrawing();
    zkBegin(GL_LINES);
    zkVertex3f(0, 0, 0);
    zkVertex3f(1, 0, 0);
    zkEnd();
    const std::vector<GlDraw> draws = driver.takeDraws();
    ASSERT_THAT(draws, SizeIs(2));
    EXPECT_THAT(draws[0].viewport, ElementsAre(0, 0, 400, 450));
    EXPECT_THAT(draws[1].viewport, ElementsAre(400, 0, 400, 450));
    // The inverse matrix carries the origin of clip space back into the scene. Without an offset
    // between the eyes both results would have the same x.
    const Vector3 left = Vector3Transform({}, MatrixInvert(draws[0].mvp));
    EXPECT_NE(left.x, Vector3Transform({}, MatrixInvert(draws[1].mvp)).x);

    // What is still queued at the end goes with the picture, through the lens, into the window.
    zkBegin(GL_LINES);
    zkVertex3f(0, 0, 0);
    zkVertex3f(1, 0, 0);
    zkEnd();
    EndVrDrawing();
    const std::vector<GlDraw> shown = driver.takeDraws();
    // One draw is the queued pair of lines, the other the quad that carries the stereo picture.
    // Both reach framebuffer 0, the window, at its full 800 by 450.
    ASSERT_THAT(shown, SizeIs(2));
    for (const GlDraw& draw : shown) {
        EXPECT_EQ(draw.program, lens.id);
        EXPECT_EQ(draw.framebuffer, 0u);
        EXPECT_THAT(draw.viewport, ElementsAre(0, 0, 800, 450));
    }
    EXPECT_EQ(shown[1].mode, GL_QUADS);

    // Switched off, the simulator reports not ready and the lines are drawn once instead of once
    // per eye. Switching back needs no new initialisation.
    ToggleVrMode();
    EXPECT_FALSE(IsVrSimulatorReady());
    zkBegin(GL_LINES);
    zkVertex3f(0, 0, 0);
    zkVertex3f(1, 0, 0);
    zkEnd();
    EXPECT_THAT(driver.takeDraws(), SizeIs(1));
    ToggleVrMode();
    EXPECT_TRUE(IsVrSimulatorReady());
    CloseVrSimulator();
    UnloadShader(lens);
}

TEST(StereoSettings, ClosingTwiceUnloadsTheTargetOnce)
{
    RecordingGl driver;
    InitVrSimulator();
    // Capturing starts after the target is created, so the single expected line can only come from
    // closing. A second unload would add another line.
    LogCapture log;
    CloseVrSimulator();
    CloseVrSimulator();
    EXPECT_THAT(log.take(), ElementsAre(AllOf(StartsWith("INFO: FBO: [ID "), Not(HasSubstr("[ID 0]")),
                                              EndsWith("] Unloaded render texture data from VRAM (GPU)"))));
    EXPECT_EQ(driver.liveObjects(), 0);
}

TEST(StereoSettings, TheTargetGoesWithTheWindow)
{
    SetConfigFlags(CONFIG_HIDDEN);
    InitWindow(320, 200, "stereo closed");
    ASSERT_TRUE(IsWindowReady());
    InitVrSimulator();
    LogCapture log;
    CloseWindow();
    EXPECT_THAT(log.take(), Contains(EndsWith("Unloaded render texture data from VRAM (GPU)")));
    EXPECT_FALSE(IsVrSimulatorReady());
    // The target went with the window, so these calls must do nothing, and the empty log shows
    // that they report nothing either.
    CloseVrSimulator();
    BeginVrDrawing();
    EndVrDrawing();
    EXPECT_THAT(log.take(), IsEmpty());
}

TEST(StereoSettings, StartingAgainReplacesTheTarget)
{
    RecordingGl driver;
    InitVrSimulator();
    // A target left behind by a second start would raise this count. The same holds when stereo
    // was toggled off in between.
    const int live = driver.liveObjects();
    InitVrSimulator();
    EXPECT_EQ(driver.liveObjects(), live);
    ToggleVrMode(); // Off.
    InitVrSimulator();
    EXPECT_EQ(driver.liveObjects(), live);
    CloseVrSimulator();
    EXPECT_EQ(driver.liveObjects(), 0);
}

// The log is a member, so it already records when SetUp opens the window and still does when
// TearDown closes it.
class Stereo : public Test {
protected:
    void SetUp() override
    {
        SetConfigFlags(CONFIG_HIDDEN);
        InitWindow(320, 200, "stereo");
        ASSERT_TRUE(IsWindowReady());
    }
    void TearDown() override { CloseWindow(); }

    /// Draws a red cube before the eyes, then the stereo picture through a lens, and reads the window.
    std::unique_ptr<unsigned char, decltype(&std::free)> drawScene(Shader lens)
    {
        InitVrSimulator();
        SetVrConfiguration(headset(), lens);
        BeginDrawing();
        ClearBackground(kWhite);
        BeginVrDrawing();
        BeginMode3D({{0, 0, 3}, {0, 0, 0}, {0, 1, 0}, 60});
        DrawCube({0, 0, 0}, 1, 1, 1, kRed);
        EndMode3D();
        EndVrDrawing();
        // The pixels are read before EndDrawing, because the back buffer's contents are not
        // guaranteed once the buffers are swapped. The caller owns the memory, and std::free
        // releases it.
        std::unique_ptr<unsigned char, decltype(&std::free)> pixels(zkReadScreenPixels(320, 200), std::free);
        EndDrawing();
        CloseVrSimulator();
        return pixels;
    }

    static Color at(const unsigned char* pixels, int x, int y)
    {
        // Four bytes make a pixel and 320 pixels a row, so (80, 100) starts at byte 128320.
        // Nothing checks the range; x must stay below 320 and y below 200.
        const unsigned char* p = pixels + (y * 320 + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    LogCapture log;
};

TEST_F(Stereo, EachEyeSeesTheSceneInItsHalfThroughTheLens)
{
    const Shader lens = LoadShader(nullptr, (kShaders + "distortion.fs").c_str());
    const auto pixels = drawScene(lens);
    // These are the middles of the two halves, each 160 pixels wide. The bounds leave room around
    // kRed, yet the white background fails the green one with 255.
    for (const int x : {80, 240}) {
        const Color middle = at(pixels.get(), x, 100);
        EXPECT_GT(middle.r, 150) << x;
        EXPECT_LT(middle.g, 100) << x;
    }
    // Outside its lens an eye shows black; between them the picture is the white of the scene.
    EXPECT_EQ(at(pixels.get(), 2, 2), (Color{0, 0, 0, 255}));
    EXPECT_EQ(at(pixels.get(), 160, 100).g, 255);
    EXPECT_THAT(log.takeWarnings(), IsEmpty());
    UnloadShader(lens);
}

// A default Shader stands for no lens. The corner that is black behind the lens must then keep the
// white of the scene, while the cube still appears in the left half.
TEST_F(Stereo, WithoutALensThePictureIsShownAsItIs)
{
    const auto pixels = drawScene({});
    EXPECT_GT(at(pixels.get(), 80, 100).r, 150);
    EXPECT_LT(at(pixels.get(), 80, 100).g, 100);
    EXPECT_EQ(at(pixels.get(), 2, 2), kWhite);
}
