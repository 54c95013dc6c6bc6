// The layer's start-up and texture refusals, on the stand-in driver.
#include "support/log_capture.h"
#include "support/recording_gl.h"

#include <zorvik/zkgl.h>

#include <gmock/gmock.h>

#include <climits>
#include <functional>
#include <string>
#include <vector>

using namespace zorvik;
using namespace zorvik::test;
using namespace testing;

// The list holds 700 fillers and three names that matter, hence the count of 703. The matchers
// accept their lines anywhere in the log, so other start-up messages do not disturb the test.
TEST(Extensions, EveryNameIsExaminedWholeHoweverManyThereAre)
{
    std::string names;
    for (int i = 0; i < 700; i++) names += "GL_EXT_filler_" + std::to_string(i) + " ";
    // The first name only begins with GL_EXT_texture_compression_s3tc, so a prefix comparison
    // would announce DXT support and fail the last matcher. The other two stand behind all the
    // fillers and are found only if the scan goes on to the end.
    names += "GL_EXT_texture_compression_s3tc_more GL_EXT_texture_filter_anisotropic GL_EXT_debug_marker ";
    // The capture has to exist before the driver, since the extension messages are logged while
    // the driver is being constructed.
    LogCapture log;
    RecordingGl driver({.extensions = names});
    EXPECT_THAT(log.take(), AllOf(Contains("INFO: GL: Supported extensions count: 703"),
                                  Contains("INFO: GL: Anisotropic textures filtering supported (max: 8X)"),
                                  Contains("INFO: GL: Debug Marker supported"),
                                  Not(Contains("INFO: GL: DXT compressed textures supported"))));
}

TEST(Textures, FloatAndUnknownFormatsAreRefused)
{
    RecordingGl driver;
    LogCapture log;
    const float pixels[16] = {};
    // The int{} conversions give the list a single element type, which the loop over a braced list
    // needs.
    for (const int format : {int{PIXFMT_R32F}, int{PIXFMT_R32G32B32F}, int{PIXFMT_R32G32B32A32F}, 0, 22, -3}) {
        EXPECT_EQ(zkLoadTexture(pixels, 1, 1, format, 1), 0u) << format;
        // Matching the exact list in each round relies on take() leaving the log empty for the
        // next format.
        EXPECT_THAT(log.take(),
                    ElementsAre("WARNING: TEXTURE: Current format not supported (" + std::to_string(format) + ")",
                                "WARNING: TEXTURE: Failed to load texture"))
            << format;
    }
    EXPECT_EQ(driver.liveObjects(), 0);
}

TEST(Textures, AnUnknownFormatIsReportedOncePerFailure)
{
    RecordingGl driver;
    const unsigned char pixel[4] = {};
    // The texture is valid and loaded before the capture starts, so the log holds only what the
    // two calls with format 0 report.
    const unsigned int id = zkLoadTexture(pixel, 1, 1, PIXFMT_R8G8B8A8, 1);
    LogCapture log;
    zkUpdateTexture(id, 0, 0, 1, 1, 0, pixel);
    EXPECT_THAT(log.take(), ElementsAre("WARNING: TEXTURE: [ID " + std::to_string(id) +
                                        "] Failed to update for current texture format (0)"));
    EXPECT_EQ(zkReadTexturePixels({id, 1, 1, 1, 0}), nullptr);
    EXPECT_THAT(log.take(), ElementsAre("WARNING: TEXTURE: [ID " + std::to_string(id) +
                                        "] Data retrieval not suported for pixel format (0)"));
    zkDeleteTextures(id);
}

TEST(Textures, ASidePastTheDriversLimitIsRefusedBeforeItReachesTheDriver)
{
    // Three different limits make a check against the wrong one visible.
    RecordingGl driver({.limits = {.textureSide = 4096, .cubemapSide = 2048, .renderbufferSide = 1024}});
    const Shader shader = LoadShaderCode(nullptr, "void main() { gl_FragColor = vec4(1.0); }");
    const Texture source{zkLoadTexture(nullptr, 8, 8, PIXFMT_R8G8B8A8, 1), 8, 8, 1, PIXFMT_R8G8B8A8};
    // Each row gives the smallest and largest side that must succeed, and whether a refusal logs a
    // warning. Rows with 0 as the smallest accept an empty side, while the generated maps start at
    // 1. A plain cube map may reach 2048, but the panorama one stops at 1024, the renderbuffer
    // limit.
    const struct {
        const char* name;
        std::function<unsigned int(int)> make;
        int smallest, largest;
        bool warns;
    } makers[] = {
        {"wide texture", [](int side) { return zkLoadTexture(nullptr, side, 1, PIXFMT_R8G8B8A8, 1); }, 0, 4096, true},
        {"tall texture", [](int side) { return zkLoadTexture(nullptr, 1, side, PIXFMT_R8G8B8A8, 1); }, 0, 4096, true},
        {"cube map", [](int side) { return zkLoadTextureCubemap(nullptr, side, PIXFMT_R8G8B8A8); }, 0, 2048, false},
        {"depth", [](int side) { return zkLoadTextureDepth(1, side, 24, true); }, 0, 1024, false},
        {"render texture", [](int side) { return LoadRenderTexture(side, 1).id; }, 0, 1024, true},
        {"colour target", [](int side) { return zkLoadRenderTexture(1, side, PIXFMT_R8G8B8A8, 0, false).id; }, 0, 4096,
         true},
        {"depth target", [](int side) { return zkLoadRenderTexture(side, 1, -1, 16, false).id; }, 0, 1024, true},
        {"panorama cube map", [&](int side) { return GenTextureCubemap(shader, source, side).id; }, 1, 1024, true},
        {"irradiance", [&](int side) { return GenTextureIrradiance(shader, source, side).id; }, 1, 1024, true},
        {"prefilter", [&](int side) { return GenTexturePrefilter(shader, source, side).id; }, 1, 1024, true},
        {"BRDF", [&](int side) { return GenTextureBRDF(shader, side).id; }, 1, 4096, true},
    };
    LogCapture log;
    for (const auto& maker : makers) {
        for (const int side : {maker.smallest, maker.largest}) EXPECT_NE(maker.make(side), 0u) << maker.name << side;
        log.take();
        driver.takeCalls();
        // The count is taken after the accepted sides, because the objects they created are still
        // alive.
        const int live = driver.liveObjects();
        // For the wide texture this gives -1 and 4097, for the BRDF 0 and 4097. At the two ends of
        // int, a size multiplied before the check would overflow.
        for (const int side : {maker.smallest - 1, maker.largest + 1, INT_MAX, INT_MIN}) {
            EXPECT_EQ(maker.make(side), 0u) << maker.name << " " << side;
            const std::vector<std::string> warnings = log.takeWarnings();
            if (maker.warns)
                EXPECT_THAT(warnings, ElementsAre("WARNING: TEXTURE: Failed to load texture")) << maker.name << side;
            else
                EXPECT_THAT(warnings, IsEmpty()) << maker.name << " " << side;
        }
        EXPECT_EQ(driver.liveObjects(), live) << maker.name;
        // Other driver calls are allowed during a refusal; only the two that allocate storage must
        // be absent.
        EXPECT_THAT(driver.takeCalls(), Each(Field(&GlCall::name, Not(AnyOf("glTexImage2D", "glRenderbufferStorage")))))
            << maker.name;
    }
    UnloadShader(shader);
}
