/*
 * Creates and releases framebuffers to draw into, and reads the screen's pixels back.
 * zkLoadRenderTexture() makes the framebuffer and its colour and depth storage, attaches both and
 * then checks the result. Attaching and checking each bind the target for themselves and unbind it
 * again. A target's `depthTexture` flag says whether its depth id names a texture or a
 * renderbuffer, so attaching and deleting must see the same value, and it must fit how the id was
 * made.
 */
#include "utils/memory.h"
#include "zkgl/state.h"
#include "zkgl/textures.h"

using namespace zorvik;

namespace {

enum AttachmentKind { kColorAttachment, kDepthAttachment };

constexpr int kNoColor = -1;
// Stands in the format field of a depth record. It is not meant as a PixelFormat.
constexpr int kDepthRecordFormat = 19;

// Gives null for a complete framebuffer and also for statuses not listed. Those go unlogged,
// though zkRenderTextureComplete() still returns false for them.
const char* flawOf(GLenum status)
{
    switch (status) {
    case GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT: return "has incomplete attachment";
    case GL_FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT: return "has a missing attachment";
    case GL_FRAMEBUFFER_UNSUPPORTED: return "is unsupported";
    default: return nullptr;
    }
}

} // namespace

// Makes a renderbuffer whatever the last argument says, and returns 0 for a size that can't be
// taken. Depths other than 24 and 32 fall back to 16 bits, so asking for 8 gives 16.
unsigned int zkLoadTextureDepth(int width, int height, int bits, bool /*useRenderbuffer*/)
{
    if (!takesRenderbuffer(width, height)) return 0;
    const GLenum format = bits == 24 ? GL_DEPTH_COMPONENT24 : bits == 32 ? GL_DEPTH_COMPONENT32 : GL_DEPTH_COMPONENT16;
    const GLuint id = generate(gl.GenRenderbuffers);
    gl.BindRenderbuffer(GL_RENDERBUFFER, id);
    gl.RenderbufferStorage(GL_RENDERBUFFER, format, width, height);
    gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
    return id;
}

// Attaching id 0 detaches, which lets zkLoadRenderTexture() call this for both kinds even when one
// has no storage.
void zkRenderTextureAttach(RenderTexture target, unsigned int id, int kind)
{
    zkEnableRenderTexture(target.id);
    if (kind == kColorAttachment)
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, id, 0);
    else if (kind == kDepthAttachment && target.depthTexture)
        gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, id, 0);
    else if (kind == kDepthAttachment)
        gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, id);
    zkDisableRenderTexture();
}

bool zkRenderTextureComplete(RenderTexture target)
{
    zkEnableRenderTexture(target.id);
    const GLenum status = gl.CheckFramebufferStatus(GL_FRAMEBUFFER);
    if (const char* flaw = flawOf(status)) TraceLog(LOG_WARNING, "FBO: [ID %i] Framebuffer %s", target.id, flaw);
    zkDisableRenderTexture();
    return status == GL_FRAMEBUFFER_COMPLETE;
}

RenderTexture zkLoadRenderTexture(int width, int height, int format, int depthBits, bool useDepthTexture)
{
    // Formats from PIXFMT_DXT1_RGB on get no colour texture, just as kNoColor gets none.
    const bool hasColor = format != kNoColor && format < PIXFMT_DXT1_RGB;
    const bool hasDepth = depthBits > 0;
    // Checked before any GL object is made, so a refused size leaves nothing to release.
    if ((hasColor && !takesTexture(width, height)) || (hasDepth && !takesRenderbuffer(width, height))) {
        failedLoad();
        return {};
    }
    RenderTexture target{generate(gl.GenFramebuffers)};
    if (hasColor) target.texture = {zkLoadTexture(nullptr, width, height, format, 1), width, height, 1, format};
    if (hasDepth) {
        const GLuint depth = zkLoadTextureDepth(width, height, depthBits, !useDepthTexture);
        target.depth = {depth, width, height, 1, kDepthRecordFormat};
    }
    zkRenderTextureAttach(target, target.texture.id, kColorAttachment);
    zkRenderTextureAttach(target, target.depth.id, kDepthAttachment);
    // An incomplete target is returned all the same, with its ids, and the caller still has to
    // release it.
    if (zkRenderTextureComplete(target))
        TraceLog(LOG_INFO, "FBO: [ID %i] Framebuffer object created successfully", target.id);
    return target;
}

void zkDeleteRenderTextures(RenderTexture target)
{
    zkDeleteTextures(target.texture.id);
    if (target.depthTexture)
        zkDeleteTextures(target.depth.id);
    else if (target.depth.id != 0)
        gl.DeleteRenderbuffers(1, &target.depth.id);
    if (target.id != 0) gl.DeleteFramebuffers(1, &target.id);
    TraceLog(LOG_INFO, "FBO: [ID %i] Unloaded render texture data from VRAM (GPU)", target.id);
}

// Returns width * height RGBA pixels with the top row first, or null when the memory can't be had.
// The caller owns the block.
unsigned char* zkReadScreenPixels(int width, int height)
{
    Block<Color> pixels = allocateZeroed<Color>(width, height);
    if (!pixels) return nullptr;
    // GL gives the lowest row first. Four-byte pixels also fill each row to GL's default 4-byte
    // alignment, so no padding appears between rows.
    gl.ReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());

    // Swaps rows from the outside in. With four rows, 0 trades with 3 and 1 with 2; with five, row
    // 2 stays, as both pointers meet there.
    for (Color *top = pixels.begin(), *bottom = pixels.end() - width; top < bottom; top += width, bottom -= width)
        std::swap_ranges(top, top + width, bottom);
    // Blending also changes the alpha on screen, so the picture is made opaque.
    for (Color& pixel : pixels) pixel.a = 255;
    return reinterpret_cast<unsigned char*>(pixels.release());
}
