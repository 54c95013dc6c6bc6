// Starts and stops the layer, and hands out its default objects.
#include "zkgl/state.h"
#include "zkgl/uniforms.h"

using namespace zorvik;

namespace {

void logDevice()
{
    TraceLog(LOG_INFO, "GL: OpenGL device information:");
    TraceLog(LOG_INFO, "    > Vendor:   %s", driverString(GL_VENDOR));
    TraceLog(LOG_INFO, "    > Renderer: %s", driverString(GL_RENDERER));
    TraceLog(LOG_INFO, "    > Version:  %s", driverString(GL_VERSION));
    TraceLog(LOG_INFO, "    > GLSL:     %s", driverString(GL_SHADING_LANGUAGE_VERSION));
}

// The default shader multiplies the texel by the colours, so one texel of kWhite lets an
// untextured shape keep its own colour and still go through the same shader as a textured one.
void loadDefaultTexture()
{
    ZKGL.defaultTexture = zkLoadTexture(&kWhite, 1, 1, PIXFMT_R8G8B8A8, 1);
    if (ZKGL.defaultTexture != 0)
        TraceLog(LOG_INFO, "TEXTURE: [ID %i] Default texture loaded successfully", ZKGL.defaultTexture);
    else
        TraceLog(LOG_WARNING, "TEXTURE: Failed to load default texture");
}

void setDefaultState()
{
    gl.DepthFunc(GL_LEQUAL);
    gl.Disable(GL_DEPTH_TEST);
    gl.BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    gl.Enable(GL_BLEND);
    gl.CullFace(GL_BACK);
    gl.FrontFace(GL_CCW);
    gl.Enable(GL_CULL_FACE);
    gl.ClearColor(0, 0, 0, 1);
    gl.ClearDepth(1);
    // The clear values come first, since a clear writes whatever values are current at that
    // moment.
    zkClearScreenBuffers();
}

} // namespace

void zkglInit(int width, int height)
{
    // A restart must not see object names from an earlier context. The later steps write into this
    // record, so the reset comes before them.
    ZKGL = kStartState;
    forgetSamplers();
    // Every step below calls through the `gl` table, so the table is filled first.
    connectEntryPoints();

    logDevice();
    scanExtensions();
    readLimits();
    loadDefaultTexture();
    loadDefaultShader();
    loadBatch();
    resetMatrices();
    setDefaultState();
    ZKGL.framebufferWidth = width;
    ZKGL.framebufferHeight = height;
    // Needs the texture loaded above. The rectangle covers its single texel.
    SetShapesTexture(GetTextureDefault(), {0, 0, 1, 1});
    TraceLog(LOG_INFO, "ZKGL: Default state initialized successfully");
}

void zkglClose()
{
    // The releases go through `gl` and need the context, so they all come before the table is
    // emptied.
    closeStereo();
    unloadBatch();
    unloadDefaultShader();
    zkDeleteTextures(ZKGL.defaultTexture);
    TraceLog(LOG_INFO, "TEXTURE: [ID %i] Unloaded default texture data from VRAM (GPU)", ZKGL.defaultTexture);
    gl = {}; // The driver's code may be unmapped along with the context.
}

Texture GetTextureDefault() { return {ZKGL.defaultTexture, 1, 1, 1, PIXFMT_R8G8B8A8}; }

Shader GetShaderDefault() { return ZKGL.defaultShader; }

Texture GetShapesTexture() { return ZKGL.shapesTexture; }

Rectangle GetShapesTextureRec() { return ZKGL.shapesRec; }

void SetShapesTexture(Texture texture, Rectangle source)
{
    ZKGL.shapesTexture = texture;
    ZKGL.shapesRec = source;
}
