/*
 * Checks how a screen of a requested size is fitted to a display, and where a window is placed on
 * one. These are plain calculations on sizes and lists of modes, so no display is opened; each
 * case gives the input and the whole expected result.
 */
#include "core/display_fit.h"

#include <gmock/gmock.h>

using namespace zorvik;
using namespace testing;

// A mode must be large enough on both sides: for 800x450, 640x480 is too narrow and 800x600 is the
// first that fits. When no mode is, as for 2560x1440, the current one is used and the screen is
// scaled down.
TEST(DisplayFit, FullscreenPicksTheFirstLargeEnoughModeAndFitsTheScreenIntoIt)
{
    const struct {
        Size screen;
        std::vector<VideoMode> modes;
        VideoMode current;
        Size display, render;
        // The whole space left over, not the bar on one side: 600 - 450 gives 150. For 2560x1440
        // at 0.75, the height of 1080 leaves 120 of 1200.
        Point offset;
        float scale;
        Scaling scaling;
    } cases[] = {
        {{800, 450},
         {{640, 480}, {800, 600}, {1024, 768}},
         {1920, 1080},
         {800, 600},
         {800, 600},
         {0, 150},
         1,
         Scaling::Up},
        {{600, 600}, {{640, 480}, {800, 600}}, {1920, 1080}, {800, 600}, {800, 600}, {200, 0}, 1, Scaling::Up},
        {{2560, 1440},
         {{1280, 800}, {1920, 1200}},
         {1920, 1200},
         {1920, 1200},
         {1920, 1200},
         {0, 120},
         0.75f,
         Scaling::Down},
        // Wider than the display: the bars are at the sides.
        {{1000, 1000}, {}, {1000, 500}, {1000, 500}, {1000, 500}, {500, 0}, 0.5f, Scaling::Down},
        {{1024, 768}, {{800, 600}, {1024, 768}}, {1920, 1080}, {1024, 768}, {1024, 768}, {0, 0}, 1, Scaling::None},
    };
    for (const auto& c : cases) {
        const DisplayFit fit = fitFullscreen(c.screen, c.modes, c.current);
        SCOPED_TRACE(testing::Message() << c.screen.width << "x" << c.screen.height);
        EXPECT_EQ(fit.display.width, c.display.width);
        EXPECT_EQ(fit.display.height, c.display.height);
        EXPECT_EQ(fit.render.width, c.render.width);
        EXPECT_EQ(fit.render.height, c.render.height);
        EXPECT_EQ(fit.renderOffset.x, c.offset.x);
        EXPECT_EQ(fit.renderOffset.y, c.offset.y);
        // Both axes of the picture share one scale, which keeps its proportions; depth stays at 1.
        EXPECT_FLOAT_EQ(fit.screenScale.m0, c.scale);
        EXPECT_FLOAT_EQ(fit.screenScale.m5, c.scale);
        EXPECT_FLOAT_EQ(fit.screenScale.m10, 1);
        EXPECT_EQ(fit.scaling, c.scaling);
    }
}

TEST(DisplayFit, AWindowIsCentredButNeverPushedOffTheDisplay)
{
    // Half of what is left on each axis: (1920 - 1280) / 2 = 320 and (1080 - 720) / 2 = 180.
    const Point centred = centredPosition({1920, 1080}, {1280, 720});
    EXPECT_EQ(centred.x, 320);
    EXPECT_EQ(centred.y, 180);
    // Centring would give -320 and -180, so both are held at 0.
    const Point larger = centredPosition({1920, 1080}, {2560, 1440});
    EXPECT_EQ(larger.x, 0);
    EXPECT_EQ(larger.y, 0);
}
