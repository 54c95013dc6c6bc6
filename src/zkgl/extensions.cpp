/*
 * Finds out what the driver can do and records it in ZKGL. The extension scan splits the driver's
 * space-separated list, sets a flag for each name it knows, and then logs the result. The size
 * limits are read separately. Both go through `gl`, so the entry points must be connected first;
 * otherwise the list is empty and the limits keep their former values.
 */
#include "zkgl/state.h"

#include <algorithm>
#include <string_view>

namespace zorvik {
namespace {

// Several names may set the same flag; one of them is enough.
constexpr struct {
    std::string_view name;
    bool Extensions::*flag;
} kKnownExtensions[] = {
    {"GL_EXT_texture_compression_s3tc", &Extensions::dxt},
    {"GL_WEBGL_compressed_texture_s3tc", &Extensions::dxt},
    {"GL_WEBKIT_WEBGL_compressed_texture_s3tc", &Extensions::dxt},
    {"GL_OES_compressed_ETC1_RGB8_texture", &Extensions::etc1},
    {"GL_WEBGL_compressed_texture_etc1", &Extensions::etc1},
    {"GL_ARB_ES3_compatibility", &Extensions::etc2},
    {"GL_IMG_texture_compression_pvrtc", &Extensions::pvrtc},
    {"GL_KHR_texture_compression_astc_hdr", &Extensions::astc},
    {"GL_EXT_texture_filter_anisotropic", &Extensions::anisotropy},
    {"GL_EXT_texture_mirror_clamp", &Extensions::mirrorClamp},
    {"GL_EXT_debug_marker", &Extensions::debugMarkers},
};

void logSupport(const Extensions& found)
{
    if (found.dxt) TraceLog(LOG_INFO, "GL: DXT compressed textures supported");
    if (found.etc1) TraceLog(LOG_INFO, "GL: ETC1 compressed textures supported");
    if (found.etc2) TraceLog(LOG_INFO, "GL: ETC2/EAC compressed textures supported");
    if (found.pvrtc) TraceLog(LOG_INFO, "GL: PVRT compressed textures supported");
    if (found.astc) TraceLog(LOG_INFO, "GL: ASTC compressed textures supported");
    if (found.anisotropy)
        TraceLog(LOG_INFO, "GL: Anisotropic textures filtering supported (max: %.0fX)", found.maxAnisotropy);
    if (found.mirrorClamp) TraceLog(LOG_INFO, "GL: Mirror clamp wrap texture mode supported");
    if (found.debugMarkers) TraceLog(LOG_INFO, "GL: Debug Marker supported");
}

} // namespace

void scanExtensions()
{
    // Flags are set here but not cleared, so those from an earlier scan would remain.
    Extensions& found = ZKGL.extensions;
    int count = 0;
    for (std::string_view rest = driverString(GL_EXTENSIONS); !rest.empty(); count++) {
        const std::string_view name = rest.substr(0, rest.find(' '));
        // Whole names are compared, so a longer name that merely begins with a known one doesn't
        // match.
        for (const auto& known : kKnownExtensions)
            if (name == known.name) found.*known.flag = true;
        // The last name may have no space after it, and remove_prefix() must not go past the end.
        // For "A B" this removes 2 characters, then 1.
        rest.remove_prefix(std::min(name.size() + 1, rest.size()));
    }
    TraceLog(LOG_INFO, "GL: Supported extensions count: %i", count);

    // The query is valid only with the extension, and must precede logSupport(), which prints the
    // value.
    if (found.anisotropy) gl.GetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &found.maxAnisotropy);
    logSupport(found);
}

void readLimits()
{
    Limits& limits = ZKGL.limits;
    gl.GetIntegerv(GL_MAX_TEXTURE_SIZE, &limits.textureSide);
    gl.GetIntegerv(GL_MAX_CUBE_MAP_TEXTURE_SIZE, &limits.cubemapSide);
    gl.GetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &limits.renderbufferSide);
}

} // namespace zorvik
