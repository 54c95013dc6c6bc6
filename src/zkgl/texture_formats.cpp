/*
 * Translates PixelFormat codes into the names that OpenGL wants, by way of one constant table. A
 * code goes through rowOf(), which checks its range; glFormatOf() then hands out the row unless
 * missingCompression() finds that the driver lacks the row's compression family. The driver's
 * abilities are read from ZKGL.extensions at every call, so the answers are right only once those
 * flags have been filled in.
 */
#include "zkgl/texture_formats.h"

namespace zorvik {
namespace {

// These belong to OpenGL ES, so the desktop headers lack them.
constexpr GLenum kEtc1Rgb = 0x8D64, kPvrtcRgb = 0x8C00, kPvrtcRgba = 0x8C02;

struct Compression {
    const char* name;
    // Points to a member rather than a value: the table can be constant while the flag itself is
    // looked up at run time.
    bool Extensions::*flag;
};

constexpr Compression kDxt{"DXT", &Extensions::dxt}, kEtc1{"ETC1", &Extensions::etc1}, kEtc2{"ETC2", &Extensions::etc2},
    kPvrtc{"PVRT", &Extensions::pvrtc}, kAstc{"ASTC", &Extensions::astc};

struct FormatRow {
    // Unnamed fields stay kNoFormat. Compressed rows name only the internal format, so they are
    // supported() but not addressable(); the float rows name no internal format, so they are not
    // supported() at all.
    GlFormat gl;
    const Compression* compression = nullptr;
};

// In the order of PixelFormat.
constexpr FormatRow kFormats[] = {
    {{GL_LUMINANCE, GL_LUMINANCE, GL_UNSIGNED_BYTE}},
    {{GL_LUMINANCE_ALPHA, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE}},
    {{GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5}},
    {{GL_RGB, GL_RGB, GL_UNSIGNED_BYTE}},
    {{GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_5_5_5_1}},
    {{GL_RGBA, GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4}},
    {{GL_RGBA, GL_RGBA, GL_UNSIGNED_BYTE}},
    {{kNoFormat, GL_LUMINANCE, GL_FLOAT}},
    {{kNoFormat, GL_RGB, GL_FLOAT}},
    {{kNoFormat, GL_RGBA, GL_FLOAT}},
    {{GL_COMPRESSED_RGB_S3TC_DXT1_EXT}, &kDxt},
    {{GL_COMPRESSED_RGBA_S3TC_DXT1_EXT}, &kDxt},
    {{GL_COMPRESSED_RGBA_S3TC_DXT3_EXT}, &kDxt},
    {{GL_COMPRESSED_RGBA_S3TC_DXT5_EXT}, &kDxt},
    {{kEtc1Rgb}, &kEtc1},
    {{GL_COMPRESSED_RGB8_ETC2}, &kEtc2},
    {{GL_COMPRESSED_RGBA8_ETC2_EAC}, &kEtc2},
    {{kPvrtcRgb}, &kPvrtc},
    {{kPvrtcRgba}, &kPvrtc},
    {{GL_COMPRESSED_RGBA_ASTC_4x4_KHR}, &kAstc},
    {{GL_COMPRESSED_RGBA_ASTC_8x8_KHR}, &kAstc},
};
// With codes that start at 1, the last code equals the number of rows, so a row added or dropped
// without its code stops the build. The order of the rows is not checked.
static_assert(std::size(kFormats) == PIXFMT_ASTC_8X8_RGBA);

const FormatRow* rowOf(int format)
{
    // The range test must come before the subtraction is used as an index; a code of 0, for
    // instance, gives null.
    return format >= PIXFMT_GRAY8 && format <= PIXFMT_ASTC_8X8_RGBA ? &kFormats[format - PIXFMT_GRAY8] : nullptr;
}

} // namespace

GlFormat glFormatOf(int format)
{
    const FormatRow* row = rowOf(format);
    // A compression that the driver lacks looks the same as an unknown code here; callers tell
    // them apart with missingCompression() or isPixelFormat().
    return row && !missingCompression(format) ? row->gl : GlFormat();
}

bool isPixelFormat(int format) { return rowOf(format) != nullptr; }

void warnUnsupportedFormat(int format) { TraceLog(LOG_WARNING, "TEXTURE: Current format not supported (%i)", format); }

const char* missingCompression(int format)
{
    const FormatRow* row = rowOf(format);
    // Null has three causes: an unknown code, an uncompressed format, or a compression that the
    // driver has. It alone does not prove a format usable.
    return row && row->compression && !(ZKGL.extensions.*row->compression->flag) ? row->compression->name : nullptr;
}

} // namespace zorvik

using namespace zorvik;

void zkGetGlTextureFormats(int format, unsigned int* internalFormat, unsigned int* pixelFormat, unsigned int* type)
{
    // Warns only about codes without a row. A missing compression fills the results with kNoFormat
    // and logs nothing. Each of the result pointers may be null.
    if (!isPixelFormat(format)) warnUnsupportedFormat(format);
    const GlFormat names = glFormatOf(format);
    if (internalFormat) *internalFormat = names.internal;
    if (pixelFormat) *pixelFormat = names.format;
    if (type) *type = names.type;
}
