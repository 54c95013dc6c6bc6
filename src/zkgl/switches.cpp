// The pieces of OpenGL state that the rest of the library and programs switch.
#include "zkgl/state.h"

using namespace zorvik;

namespace {

// Indexed by BlendMode.
constexpr struct {
    // Both factors apply to colour and alpha alike. With the first row, a source alpha of 0.25
    // gives 0.25 of the source plus 0.75 of what is already there.
    GLenum source, destination;
} kBlendFactors[] = {
    {GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA},
    {GL_SRC_ALPHA, GL_ONE},
    {GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA},
    {GL_ONE, GL_ONE},
};

// Gives null for a code it does not list, which makes zkCheckErrors() print the number in
// hexadecimal instead.
const char* errorName(GLenum error)
{
    switch (error) {
    case GL_INVALID_ENUM: return "GL_INVALID_ENUM";
    case GL_INVALID_VALUE: return "GL_INVALID_VALUE";
    case GL_INVALID_OPERATION: return "GL_INVALID_OPERATION";
    case GL_STACK_OVERFLOW: return "GL_STACK_OVERFLOW";
    case GL_STACK_UNDERFLOW: return "GL_STACK_UNDERFLOW";
    case GL_OUT_OF_MEMORY: return "GL_OUT_OF_MEMORY";
    case GL_INVALID_FRAMEBUFFER_OPERATION: return "GL_INVALID_FRAMEBUFFER_OPERATION";
    default: return nullptr;
    }
}

} // namespace

void BeginBlendMode(int mode)
{
    // A mode that is already set costs no flush, and one past the last row of the table is
    // ignored. A negative mode gets through this test.
    if (mode == ZKGL.blendMode || mode > BLENDMODE_ADD_COLORS) return;
    // Blend state acts on draw calls issued after it, so this has to run while the former mode is
    // still set.
    zkglDraw();
    // A negative mode has no row: the factors in OpenGL stay as they are and only the record
    // changes.
    if (mode >= 0) gl.BlendFunc(kBlendFactors[mode].source, kBlendFactors[mode].destination);
    ZKGL.blendMode = mode;
}

// Goes back to alpha blending, not to the mode before, so blend modes do not nest.
void EndBlendMode() { BeginBlendMode(BLENDMODE_ALPHA); }

void zkViewport(int x, int y, int width, int height) { gl.Viewport(x, y, width, height); }

void zkEnableRenderTexture(unsigned int id) { gl.BindFramebuffer(GL_FRAMEBUFFER, id); }

void zkDisableRenderTexture() { gl.BindFramebuffer(GL_FRAMEBUFFER, 0); }

void zkEnableDepthTest() { gl.Enable(GL_DEPTH_TEST); }

void zkDisableDepthTest() { gl.Disable(GL_DEPTH_TEST); }

void zkEnableBackfaceCulling() { gl.Enable(GL_CULL_FACE); }

void zkDisableBackfaceCulling() { gl.Disable(GL_CULL_FACE); }

void zkEnableScissorTest() { gl.Enable(GL_SCISSOR_TEST); }

void zkDisableScissorTest() { gl.Disable(GL_SCISSOR_TEST); }

void zkScissor(int x, int y, int width, int height) { gl.Scissor(x, y, width, height); }

void zkEnableWireMode() { gl.PolygonMode(GL_FRONT_AND_BACK, GL_LINE); }

void zkDisableWireMode() { gl.PolygonMode(GL_FRONT_AND_BACK, GL_FILL); }

void zkClearColor(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    // Maps 0..255 onto 0..1: 255 gives exactly 1 and 51 gives 0.2.
    gl.ClearColor(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

void zkClearScreenBuffers() { gl.Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT); }

void zkCheckErrors()
{
    // Each glGetError() call hands out one recorded error and clears it, so the loop runs until
    // the queue is empty.
    for (GLenum error = gl.GetError(); error != GL_NO_ERROR; error = gl.GetError()) {
        if (const char* name = errorName(error))
            TraceLog(LOG_WARNING, "GL: Error detected: %s", name);
        else
            TraceLog(LOG_WARNING, "GL: Error detected: unknown error code %x", error);
    }
}

void zkSetDebugMarker(const char* text)
{
    // The length of 0 tells the extension that the text ends at its null character.
    if (ZKGL.extensions.debugMarkers && text) gl.InsertEventMarkerEXT(0, text);
}
