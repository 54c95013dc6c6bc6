#pragma once

#include "zkgl/state.h"

namespace zorvik {

constexpr GLenum kNoFormat = -1;

/// How OpenGL takes a PixelFormat.
struct GlFormat {
    GLenum internal = kNoFormat, format = kNoFormat, type = kNoFormat;

    bool supported() const { return internal != kNoFormat; }
    /// Whether single pixels can be written and read back.
    bool addressable() const { return supported() && type != kNoFormat; }
};

/// Nothing for a code that is no PixelFormat, or a compression the driver lacks.
GlFormat glFormatOf(int format);

/// Whether the code names a PixelFormat at all.
bool isPixelFormat(int format);
/// The one warning for a code that names no PixelFormat.
void warnUnsupportedFormat(int format);

/// The name of a format's compression family if the driver lacks it; otherwise null.
const char* missingCompression(int format);

} // namespace zorvik
