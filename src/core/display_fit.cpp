/*
 * Chooses a video mode for a fullscreen screen size and works out the render area, the bars and
 * the scale that fit one into the other. fitFullscreen picks the mode, then hands the half-filled
 * result to scaleDown or scaleUp, or leaves it alone on an exact match. The sizes go in as
 * arguments and nothing here reads or writes CORE, so the caller has to store the result.
 */
#include "core/display_fit.h"

#include <algorithm>
#include <cmath>

namespace zorvik {
namespace {

int rounded(float value) { return static_cast<int>(std::round(value)); }

float ratio(unsigned int numerator, unsigned int denominator)
{
    // Both sides are converted first, since 800 / 600 in whole numbers would give 1. The
    // denominator must not be 0.
    return static_cast<float>(numerator) / static_cast<float>(denominator);
}

// A screen larger than the display is drawn smaller, through the screen scale, with bars on one axis.
void scaleDown(Size screen, DisplayFit& fit)
{
    const Size display = fit.display;
    const float widthRatio = ratio(display.width, screen.width);
    const float heightRatio = ratio(display.height, screen.height);
    int scaledWidth = 0;
    // The smaller ratio decides, so that both sides fit. A 1920x1080 screen on a 1280x1024 display
    // has ratios 0.667 and 0.948: the width fills the display, the height becomes 720, and 304
    // rows are left for the bars.
    if (heightRatio >= widthRatio) {
        scaledWidth = static_cast<int>(display.width);
        fit.renderOffset = {0,
                            static_cast<int>(display.height) - rounded(widthRatio * static_cast<float>(screen.height))};
    } else {
        scaledWidth = rounded(static_cast<float>(screen.width) * heightRatio);
        fit.renderOffset = {static_cast<int>(display.width) - scaledWidth, 0};
    }
    const float scale = static_cast<float>(scaledWidth) / static_cast<float>(screen.width);
    fit.screenScale = MatrixScale(scale, scale, 1);
    fit.render = display;
    fit.scaling = Scaling::Down;
}

// A smaller screen keeps its size, in a render area of the display's aspect ratio.
void scaleUp(Size screen, DisplayFit& fit)
{
    const float displayRatio = ratio(fit.display.width, fit.display.height);
    const float screenRatio = ratio(screen.width, screen.height);
    // A screen wider in shape than the display gets extra rows, any other extra columns. 640x480
    // on 1920x1080 renders at 853x480, with 213 columns of bars.
    if (screenRatio >= displayRatio) {
        fit.render = {screen.width,
                      static_cast<unsigned int>(rounded(static_cast<float>(screen.width) / displayRatio))};
        fit.renderOffset = {0, static_cast<int>(fit.render.height) - static_cast<int>(screen.height)};
    } else {
        fit.render = {static_cast<unsigned int>(rounded(displayRatio * static_cast<float>(screen.height))),
                      screen.height};
        fit.renderOffset = {static_cast<int>(fit.render.width) - static_cast<int>(screen.width), 0};
    }
    fit.scaling = Scaling::Up;
}

} // namespace

DisplayFit fitFullscreen(Size screen, std::span<const VideoMode> modes, VideoMode current)
{
    const auto fits = [&](const VideoMode& mode) {
        return static_cast<unsigned int>(mode.width) >= screen.width &&
               static_cast<unsigned int>(mode.height) >= screen.height;
    };
    const auto found = std::find_if(modes.begin(), modes.end(), fits);
    const VideoMode chosen = found != modes.end() ? *found : current;

    DisplayFit fit{};
    fit.display = {static_cast<unsigned int>(chosen.width), static_cast<unsigned int>(chosen.height)};
    fit.render = screen;
    fit.screenScale = MatrixIdentity();
    // One side too small is enough to scale down, so this test comes before the one for a larger
    // display. With equal sizes neither branch runs, and scaling stays None from the empty
    // initializer.
    if (fit.display.width < screen.width || fit.display.height < screen.height)
        scaleDown(screen, fit);
    else if (fit.display.height > screen.height || fit.display.width > screen.width)
        scaleUp(screen, fit);
    return fit;
}

Point centredPosition(Size display, Size screen)
{
    const auto centred = [](unsigned int outer, unsigned int inner) {
        // The subtraction is signed, because unsigned halves would wrap when the window is the
        // larger. 1920 and 800 give 560; 800 and 1000 give -100, which becomes 0.
        return static_cast<int>(std::max<int64_t>(int64_t{outer / 2} - int64_t{inner / 2}, 0));
    };
    return {centred(display.width, screen.width), centred(display.height, screen.height)};
}

} // namespace zorvik
