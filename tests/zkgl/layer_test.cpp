// The layer's start-up and texture refusals, on the stand-in driver.
#include "support/log_capture.h"
#include "support/recording_gl.h"

#include <zorvik/zkgl.h>

#include <gmock/gmock.h>

#include <string>

using namespace zorvik;
using namespace zorvik::test;
using namespace testing;

TEST(Extensions, EveryNameIsExaminedWholeHoweverManyThereAre)
{
    std::string names;
    for (int i = 0; i < 700; i++) names += "GL_EXT_filler_" + std::to_string(i) + " ";
    names += "GL_EXT_texture_compression_s3tc_more GL_EXT_texture_filter_anisotropic GL_EXT_debug_marker ";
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
    for (const int format : {int{PIXFMT_R32F}, int{PIXFMT_R32G32B32F}, int{PIXFMT_R32G32B32A32F}, 0, 22, -3}) {
        EXPECT_EQ(zkLoadTexture(pixels, 1, 1, format, 1), 0u) << format;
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
