// How a fullscreen program's screen maps onto the display. A plain function, so that it needs no monitor.
#pragma once

#include "core/core.h"

#include <span>

namespace zorvik {

struct VideoMode {
    int width, height;
};

enum class Scaling { None, Down, Up };

struct DisplayFit {
    Size display; ///< The video mode chosen.
    Size render;
    Point renderOffset; ///< The total width of the empty bars on each axis.
    Matrix screenScale;
    Scaling scaling;
};

/// Takes the first mode at least as large as the screen, or the current one when none is.
DisplayFit fitFullscreen(Size screen, std::span<const VideoMode> modes, VideoMode current);

/// Where a window of the screen's size goes to stand in the middle of the display; never left of or above it.
Point centredPosition(Size display, Size screen);

} // namespace zorvik
