/*
 * Creates, updates, samples, reads back and deletes OpenGL textures. A load checks the format and
 * the sides first, then generates a name, uploads level by level or face by face from one
 * contiguous block, and sets the sampling; a refused upload deletes the name again. Most helpers
 * act on whatever texture is bound to their target, so the binding must come before them. Failed
 * loads give 0, and deletion goes through zkDeleteTextures(), which also clears the texture from
 * the samplers remembered for shaders.
 */
#include "zkgl/textures.h"

#include "utils/memory.h"
#include "zkgl/texture_formats.h"
#include "zkgl/uniforms.h"

#include <bit>

namespace zorvik {
namespace {

// One level or face of a caller's block.
struct Surface {
    // May be null, in which case storage is allocated with undefined contents; skip() then leaves
    // it null.
    const uint8_t* data;
    int width, height, format;

    int size() const { return GetPixelDataSize(width, height, format); }
    // Steps over the present level or face. size() depends on the width and height, so this has to
    // run before they are changed.
    void skip() { data = data ? data + size() : nullptr; }
};

// Counts the halvings of the longer side down to 1, the full size included: 256x64 gives 9 levels.
// The 1 in the list makes an empty texture count as one level.
int fullChainLength(int width, int height) { return std::bit_width<unsigned>(std::max({width, height, 1})); }

bool levelHasSize(GLenum target, int level, int width, int height)
{
    // Preset to the wanted sides, so a query that writes nothing counts as a match.
    GLint actualWidth = width, actualHeight = height;
    gl.GetTexLevelParameteriv(target, level, GL_TEXTURE_WIDTH, &actualWidth);
    gl.GetTexLevelParameteriv(target, level, GL_TEXTURE_HEIGHT, &actualHeight);
    return actualWidth == width && actualHeight == height;
}

// Asks the level whether the driver took it. The error queue can't tell: it may hold errors of the program's.
bool upload(GLenum target, int level, const Surface& surface, const GlFormat& names)
{
    const auto [data, width, height, format] = surface;
    // Formats with a pixel type go up as plain pixels; compressed ones need their byte count
    // instead.
    if (names.addressable())
        gl.TexImage2D(target, level, names.internal, width, height, 0, names.format, names.type, data);
    else
        gl.CompressedTexImage2D(target, level, names.internal, width, height, 0, surface.size(), data);
    if (levelHasSize(target, level, width, height)) return true;
    // Takes one error off the queue, since the refusal is already reported through the result.
    gl.GetError();
    return false;
}

// Gives the number of levels that the driver took.
int uploadChain(Surface surface, const GlFormat& names, int levels)
{
    // Expects the levels back to back in the block, largest first. A base of 8x2 is followed by
    // 4x1, 2x1 and 1x1: a side stops at 1 while the other goes on halving. When level 2 is refused
    // the result is 2, for levels 0 and 1.
    for (int level = 0; level < levels; level++) {
        if (!upload(GL_TEXTURE_2D, level, surface, names)) return level;
        // Must precede the halving below, as the step is the size of the level just uploaded.
        surface.skip();
        surface.width = std::max(surface.width / 2, 1);
        surface.height = std::max(surface.height / 2, 1);
    }
    return levels;
}

bool uploadFaces(Surface face, const GlFormat& names)
{
    // The targets of the cube's faces are consecutive values from positive X on, so the faces must
    // lie in the block in that order, all of one size.
    for (int i = 0; i < kCubeFaces; i++, face.skip())
        if (!upload(GL_TEXTURE_CUBE_MAP_POSITIVE_X + i, 0, face, names)) return false;
    return true;
}

void swizzleGray(GLenum target, int format)
{
    if (format != PIXFMT_GRAY8 && format != PIXFMT_GRAY8_ALPHA8) return;
    const GLint channels[] = {GL_RED, GL_RED, GL_RED, format == PIXFMT_GRAY8 ? GL_ONE : GL_ALPHA};
    gl.TexParameteriv(target, GL_TEXTURE_SWIZZLE_RGBA, channels);
}

void setFilters(GLenum target, GLint magnifying, GLint minifying)
{
    gl.TexParameteri(target, GL_TEXTURE_MAG_FILTER, magnifying);
    gl.TexParameteri(target, GL_TEXTURE_MIN_FILTER, minifying);
}

// Works on the texture bound to GL_TEXTURE_2D. For 256x256 with 3 levels, the full length is 9, so
// level 2 is declared the last and the mipmap filter is used.
void setFirstSampling(int levels, int fullLength)
{
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
    gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    // A chain that stops short of one pixel samples as black under a mipmap filter, unless its end is declared.
    if (levels < fullLength) gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, levels - 1);
    if (levels > 1)
        setFilters(GL_TEXTURE_2D, GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR);
    else
        setFilters(GL_TEXTURE_2D, GL_NEAREST, GL_NEAREST);
}

void setWrap(GLenum axis, int mode)
{
    // Without the extension the texture keeps the wrap it had.
    if (mode == GL_MIRROR_CLAMP_EXT && !ZKGL.extensions.mirrorClamp)
        TraceLog(LOG_WARNING, "GL: Clamp mirror wrap mode not supported (GL_MIRROR_CLAMP_EXT)");
    else
        gl.TexParameteri(GL_TEXTURE_2D, axis, mode);
}

void setAnisotropy(float level)
{
    const float maximum = ZKGL.extensions.maxAnisotropy;
    if (level > maximum) {
        // A maximum of 0 or less stands for no support: asking for 4 then warns and leaves the
        // texture as it is.
        if (maximum <= 0) return TraceLog(LOG_WARNING, "GL: Anisotropic filtering not supported");
        TraceLog(LOG_WARNING, "GL: Maximum anisotropic filter level supported is %iX", static_cast<int>(maximum));
    }
    gl.TexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, level);
}

// The sign test is needed before the conversion: the smallest int has a single bit set once it is
// unsigned.
bool isPowerOfTwo(int side) { return side > 0 && std::has_single_bit<unsigned>(side); }

bool sidesWithin(int width, int height, GLint limit)
{
    // The limit itself is allowed: with a limit of 4096, a side of 4096 passes and 4097 does not.
    return width >= 0 && height >= 0 && width <= limit && height <= limit;
}

} // namespace

bool takesTexture(int width, int height) { return sidesWithin(width, height, ZKGL.limits.textureSide); }

bool takesCubemap(int size) { return sidesWithin(size, size, ZKGL.limits.cubemapSide); }

bool takesRenderbuffer(int width, int height) { return sidesWithin(width, height, ZKGL.limits.renderbufferSide); }

GLuint failedLoad()
{
    TraceLog(LOG_WARNING, "TEXTURE: Failed to load texture");
    return 0;
}

void sampleSmoothlyToEdge(GLenum target)
{
    setFilters(target, GL_LINEAR, GL_LINEAR);
    gl.TexParameteri(target, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl.TexParameteri(target, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Only cube maps are looked up with a third coordinate here, so only they have their R axis
    // clamped.
    if (target == GL_TEXTURE_CUBE_MAP) gl.TexParameteri(target, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
}

} // namespace zorvik

using namespace zorvik;

// Refuses before it generates a name wherever it can, so those paths have nothing to clean up. A
// chain that breaks off after its first level still makes a texture, with the levels that arrived;
// only a refused base level fails the load.
unsigned int zkLoadTexture(const void* data, int width, int height, int format, int mipmapCount)
{
    // Done ahead of the checks, so nothing stays bound to the active unit after an early return
    // either.
    gl.BindTexture(GL_TEXTURE_2D, 0);
    if (const char* family = missingCompression(format)) {
        TraceLog(LOG_WARNING, "GL: %s compressed texture format not supported", family);
        return 0;
    }
    const GlFormat names = glFormatOf(format);
    // The float formats are known codes with a type but no internal format, so they need their own
    // test to get this warning; the next line then refuses them.
    if (!isPixelFormat(format) || names.type == GL_FLOAT) warnUnsupportedFormat(format);
    if (!names.supported() || !takesTexture(width, height)) return failedLoad();

    // Rows in the block have no padding. Under OpenGL's default alignment of 4, a row of three RGB
    // pixels would be read as 12 bytes instead of 9.
    gl.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const GLuint id = generate(gl.GenTextures);
    if (id == 0) return failedLoad();
    gl.BindTexture(GL_TEXTURE_2D, id);
    const int fullLength = fullChainLength(width, height);
    const Surface base{static_cast<const uint8_t*>(data), width, height, format};
    // A count of 0 or less still uploads the base, and one too large is cut: 20 levels for 64x64
    // become 7.
    const int levels = uploadChain(base, names, std::clamp(mipmapCount, 1, fullLength));
    if (levels == 0) {
        zkDeleteTextures(id);
        return failedLoad();
    }
    swizzleGray(GL_TEXTURE_2D, format);
    setFirstSampling(levels, fullLength);
    gl.BindTexture(GL_TEXTURE_2D, 0);
    TraceLog(LOG_INFO, "TEXTURE: [ID %i] Texture created successfully (%ix%i - %i mipmaps)", id, width, height, levels);
    return id;
}

// The block holds the faces one after another, without mipmaps. Failure gives 0; only a code that
// is no PixelFormat is logged here, while a missing compression or a refused size stays silent.
unsigned int zkLoadTextureCubemap(const void* data, int size, int format)
{
    const GlFormat names = glFormatOf(format);
    if (!names.supported()) {
        if (!isPixelFormat(format)) warnUnsupportedFormat(format);
        return 0;
    }
    if (!takesCubemap(size)) return 0;

    const GLuint id = generate(gl.GenTextures);
    gl.BindTexture(GL_TEXTURE_CUBE_MAP, id);
    if (!uploadFaces({static_cast<const uint8_t*>(data), size, size, format}, names)) {
        zkDeleteTextures(id);
        return 0;
    }
    swizzleGray(GL_TEXTURE_CUBE_MAP, format);
    sampleSmoothlyToEdge(GL_TEXTURE_CUBE_MAP);
    gl.BindTexture(GL_TEXTURE_CUBE_MAP, 0);
    return id;
}

// Writes into level 0 only, so existing mipmaps keep their old content. The format describes the
// caller's data, and compressed ones are turned down. The texture stays bound afterwards.
void zkUpdateTexture(unsigned int id, int offsetX, int offsetY, int width, int height, int format, const void* data)
{
    gl.BindTexture(GL_TEXTURE_2D, id);
    const GlFormat names = glFormatOf(format);
    if (names.addressable())
        gl.TexSubImage2D(GL_TEXTURE_2D, 0, offsetX, offsetY, width, height, names.format, names.type, data);
    else
        TraceLog(LOG_WARNING, "TEXTURE: [ID %i] Failed to update for current texture format (%i)", id, format);
}

void zkTextureParameters(unsigned int id, int parameter, int value)
{
    gl.BindTexture(GL_TEXTURE_2D, id);
    // Wrap modes and anisotropy depend on extensions and go through their checks; filters are
    // passed on as they are, and unknown parameters are ignored.
    switch (parameter) {
    case GL_TEXTURE_WRAP_S:
    case GL_TEXTURE_WRAP_T: setWrap(parameter, value); break;
    case GL_TEXTURE_MAG_FILTER:
    case GL_TEXTURE_MIN_FILTER: gl.TexParameteri(GL_TEXTURE_2D, parameter, value); break;
    case ANISOTROPY_PARAM: setAnisotropy(static_cast<float>(value)); break;
    default: break;
    }
    gl.BindTexture(GL_TEXTURE_2D, 0);
}

void zkGenerateMipmaps(Texture* texture)
{
    if (!texture) return;
    gl.BindTexture(GL_TEXTURE_2D, texture->id);
    // Sides that are not powers of two, or a texture id of 0, change nothing but the binding and
    // log a warning.
    if (texture->id != 0 && isPowerOfTwo(texture->width) && isPowerOfTwo(texture->height)) {
        texture->mipmaps = fullChainLength(texture->width, texture->height);
        // Must come before the generation, which stops at the declared last level. A 64x64 texture
        // loaded with one level was capped at 0; its full chain of 7 needs 6.
        gl.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, texture->mipmaps - 1);
        gl.GenerateMipmap(GL_TEXTURE_2D);
        setFilters(GL_TEXTURE_2D, GL_LINEAR, GL_LINEAR_MIPMAP_LINEAR);
        TraceLog(LOG_INFO, "TEXTURE: [ID %i] Mipmaps generated automatically, total: %i", texture->id,
                 texture->mipmaps);
    } else {
        TraceLog(LOG_WARNING, "TEXTURE: [ID %i] Failed to generate mipmaps", texture->id);
    }
    gl.BindTexture(GL_TEXTURE_2D, 0);
}

void* zkReadTexturePixels(Texture texture)
{
    const GlFormat names = glFormatOf(texture.format);
    if (!names.addressable()) {
        TraceLog(LOG_WARNING, "TEXTURE: [ID %i] Data retrieval not suported for pixel format (%i)", texture.id,
                 texture.format);
        return nullptr;
    }

    gl.BindTexture(GL_TEXTURE_2D, texture.id);
    // Packs rows without padding, to match the size that GetPixelDataSize() gives for the buffer.
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    // The driver writes the whole level, whatever size the record claims.
    GLint width = 0, height = 0;
    gl.GetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
    gl.GetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &height);
    Block<uint8_t> pixels;
    if (width == texture.width && height == texture.height)
        pixels = allocateZeroed<uint8_t>(GetPixelDataSize(texture.width, texture.height, texture.format));
    else
        TraceLog(LOG_WARNING, "TEXTURE: [ID %i] Failed to retrieve pixel data: the texture is %ix%i, not %ix%i",
                 texture.id, width, height, texture.width, texture.height);
    if (pixels) gl.GetTexImage(GL_TEXTURE_2D, 0, names.format, names.type, pixels.data());
    gl.BindTexture(GL_TEXTURE_2D, 0);
    // Ownership passes out of the block to the caller, who has to free the memory.
    return pixels.release();
}

void zkDeleteTextures(unsigned int id)
{
    // Name 0 stands for no texture, so a failed load can be passed here without effect.
    if (id == 0) return;
    forgetSamplersOfTexture(id);
    gl.DeleteTextures(1, &id);
}

void zkUnloadTexture(unsigned int id) { zkDeleteTextures(id); }
