/// @file
/// The layer between libzorvik and OpenGL 2.1: a vertex batch, a matrix stack, and GPU textures and meshes.
///
/// InitWindow() starts it. Everything here belongs to the thread that holds the OpenGL context.
#ifndef ZKGL_H
#define ZKGL_H

#include "zorvik.h"

#ifdef __cplusplus
extern "C" {
#endif

/// @name Constants
/// OpenGL's own, spelt as its headers spell them, so that those may be included before or after this one.
/// @{

#define GL_LINES 0x0001
#define GL_TRIANGLES 0x0004
#define GL_QUADS 0x0007

#define GL_MODELVIEW 0x1700
#define GL_PROJECTION 0x1701

#define GL_TEXTURE_MAG_FILTER 0x2800
#define GL_TEXTURE_MIN_FILTER 0x2801
#define GL_NEAREST 0x2600
#define GL_LINEAR 0x2601
#define GL_NEAREST_MIPMAP_NEAREST 0x2700
#define GL_LINEAR_MIPMAP_NEAREST 0x2701
#define GL_LINEAR_MIPMAP_LINEAR 0x2703

#define GL_TEXTURE_WRAP_S 0x2802
#define GL_TEXTURE_WRAP_T 0x2803
#define GL_REPEAT 0x2901
#define GL_CLAMP_TO_EDGE 0x812F
#define GL_MIRRORED_REPEAT 0x8370
#define GL_MIRROR_CLAMP_EXT 0x8742

/// The library's own parameter of zkTextureParameters(); its value is the level of anisotropy.
#define ANISOTROPY_PARAM 0x3000

/// @}
/// @name Start-up
/// @{

/// Resolves OpenGL's entry points through `loader`, a function from a name to an address like glfwGetProcAddress().
ZORVIK_API void zkLoadExtensions(void* loader);
/// Starts the layer afresh in the current context, for a framebuffer of this size. Call zkLoadExtensions() first.
ZORVIK_API void zkglInit(int width, int height);
/// Releases the batch, the default shader, the default texture and the stereo target, and turns the simulator off.
/// No call reaches OpenGL until the next start.
ZORVIK_API void zkglClose(void);
/// Always 2, which stands for OpenGL 2.1.
ZORVIK_API int zkGetVersion(void);
/// Empties OpenGL's error queue, with a warning for each error.
ZORVIK_API void zkCheckErrors(void);
/// Leaves a note for a graphics debugger, if the driver takes them.
ZORVIK_API void zkSetDebugMarker(const char* text);

/// @}
/// @name Vertex batch
/// The batch holds 32768 vertices and draws them at a flush. The k-th position, the k-th texture coordinate and the
/// k-th colour make the k-th vertex, in whatever order the calls come.
/// @{

/// Starts a run of GL_LINES, GL_TRIANGLES or GL_QUADS. A change of mode goes back to the default texture.
ZORVIK_API void zkBegin(int mode);
/// Ends a run. Vertices that lack them get the last colour (white if none) and the coordinate (0, 0).
ZORVIK_API void zkEnd(void);
/// Adds a vertex, moved by the pushed transform. A full batch is an error: see zkCheckBufferLimit().
ZORVIK_API void zkVertex3f(float x, float y, float z);
/// Adds a vertex at the batch's depth, which starts at -1 and rises a little with each run.
ZORVIK_API void zkVertex2f(float x, float y);
/// As zkVertex2f().
ZORVIK_API void zkVertex2i(int x, int y);
/// Gives the next texture coordinate.
ZORVIK_API void zkTexCoord2f(float u, float v);
/// Does nothing: the batch keeps no normals.
ZORVIK_API void zkNormal3f(float x, float y, float z);
/// Gives the next colour.
ZORVIK_API void zkColor4ub(unsigned char r, unsigned char g, unsigned char b, unsigned char a);
/// Gives the next colour, from 0 to 1. Values outside wrap round.
ZORVIK_API void zkColor4f(float r, float g, float b, float a);
/// As zkColor4f(), opaque.
ZORVIK_API void zkColor3f(float r, float g, float b);
/// Chooses the texture for the quads that follow. Call it before zkBegin().
ZORVIK_API void zkEnableTexture(unsigned int id);
/// Flushes a full batch. The texture stays chosen until the next flush or change of mode.
ZORVIK_API void zkDisableTexture(void);
/// Whether that many more vertices would fill the batch; if so, call zkglDraw() before the run.
ZORVIK_API bool zkCheckBufferLimit(int vertexCount);
/// Flushes: draws the batch with the current shader and matrices, and empties it.
ZORVIK_API void zkglDraw(void);

/// @}
/// @name Matrix stack
/// One stack of 32 serves both modes.
/// @{

/// Makes GL_MODELVIEW or GL_PROJECTION the current matrix.
ZORVIK_API void zkMatrixMode(int mode);
/// Saves the current matrix. In modelview mode, what follows builds a transform that moves vertices as they are added.
ZORVIK_API void zkPushMatrix(void);
/// Restores the current matrix. The transform ends when a pop in modelview mode empties the stack.
ZORVIK_API void zkPopMatrix(void);
/// Resets the current matrix.
ZORVIK_API void zkLoadIdentity(void);
/// Adds a translation that acts before the current matrix.
ZORVIK_API void zkTranslatef(float x, float y, float z);
/// Adds a rotation about an axis, in degrees, that acts before the current matrix.
ZORVIK_API void zkRotatef(float angle, float x, float y, float z);
/// Adds a scaling that acts before the current matrix.
ZORVIK_API void zkScalef(float x, float y, float z);
/// Adds a matrix, given column by column, that acts after the current one. A null pointer does nothing.
ZORVIK_API void zkMultMatrixf(const float* elements);
/// Adds a perspective projection that acts after the current matrix.
ZORVIK_API void zkFrustum(double left, double right, double bottom, double top, double zNear, double zFar);
/// Adds an orthographic projection that acts after the current matrix.
ZORVIK_API void zkOrtho(double left, double right, double bottom, double top, double zNear, double zFar);
/// Turns normalised device coordinates into a world position.
ZORVIK_API Vector3 zkUnproject(Vector3 source, Matrix projection, Matrix view);

/// @}
/// @name OpenGL state
/// None of these flushes: call zkglDraw() first for what is queued to keep the old state.
/// @{

/// Sets the area that is drawn into, from the lower left corner.
ZORVIK_API void zkViewport(int x, int y, int width, int height);
/// Draws into a framebuffer object.
ZORVIK_API void zkEnableRenderTexture(unsigned int id);
/// Draws into the window.
ZORVIK_API void zkDisableRenderTexture(void);
/// Hides what lies behind something already drawn.
ZORVIK_API void zkEnableDepthTest(void);
/// Draws in call order, as at the start.
ZORVIK_API void zkDisableDepthTest(void);
/// Leaves out triangles that appear clockwise, as at the start.
ZORVIK_API void zkEnableBackfaceCulling(void);
/// Draws both sides of triangles.
ZORVIK_API void zkDisableBackfaceCulling(void);
/// Confines drawing and clearing to the area of zkScissor().
ZORVIK_API void zkEnableScissorTest(void);
/// Lifts that limit.
ZORVIK_API void zkDisableScissorTest(void);
/// Sets the scissor area, from the lower left corner.
ZORVIK_API void zkScissor(int x, int y, int width, int height);
/// Draws only the edges of triangles.
ZORVIK_API void zkEnableWireMode(void);
/// Fills triangles, as at the start.
ZORVIK_API void zkDisableWireMode(void);
/// Sets the colour of zkClearScreenBuffers().
ZORVIK_API void zkClearColor(unsigned char r, unsigned char g, unsigned char b, unsigned char a);
/// Clears colour and depth.
ZORVIK_API void zkClearScreenBuffers(void);
/// Deletes a shader program. Like the other deleters, it ignores an id of 0.
ZORVIK_API void zkDeleteShader(unsigned int id);

/// @}
/// @name Textures
/// A `format` is a PixelFormat, and rows have no gaps. Float formats are not supported.
/// @{

/// OpenGL's names for a format; each is (unsigned)-1 where there is none or the driver lacks it. A null
/// pointer is skipped.
ZORVIK_API void zkGetGlTextureFormats(int format, unsigned int* internalFormat, unsigned int* pixelFormat,
                                      unsigned int* type);
/// Makes a 2D texture; 0 on failure, with a warning, also for a side over the driver's limit. Null `data` leaves it
/// blank. The chain ends at the last level the driver takes.
ZORVIK_API unsigned int zkLoadTexture(const void* data, int width, int height, int format, int mipmapCount);
/// Makes a cube map from six faces in the order +x, -x, +y, -y, +z, -z; 0 on failure, also for a size over the
/// driver's limit. Nothing is logged.
ZORVIK_API unsigned int zkLoadTextureCubemap(const void* data, int size, int format);
/// Replaces a rectangle of the base level of an uncompressed texture.
ZORVIK_API void zkUpdateTexture(unsigned int id, int offsetX, int offsetY, int width, int height, int format,
                                const void* data);
/// Sets a wrap mode, a filter or ANISOTROPY_PARAM of a 2D texture.
ZORVIK_API void zkTextureParameters(unsigned int id, int parameter, int value);
/// Builds the levels of a texture whose sides are powers of two, and turns on trilinear filtering. A null
/// record does nothing.
ZORVIK_API void zkGenerateMipmaps(Texture* texture);
/// The base level of an uncompressed texture, in its own format; null with a warning on failure, also when the
/// record's size is not the texture's. Release with free().
ZORVIK_API void* zkReadTexturePixels(Texture texture);
/// Deletes one texture.
ZORVIK_API void zkDeleteTextures(unsigned int id);
/// As zkDeleteTextures().
ZORVIK_API void zkUnloadTexture(unsigned int id);

/// @}
/// @name Render targets
/// A depth attachment is always a renderbuffer, whatever the flags ask for.
/// @{

/// Makes a framebuffer. A format of -1 leaves out the colour, and 0 depth bits the depth. A side that the colour or
/// depth attachment can't have (negative, or over the driver's limit) gives an all-zero record, with a warning.
ZORVIK_API RenderTexture zkLoadRenderTexture(int width, int height, int format, int depthBits, bool useDepthTexture);
/// Makes a depth attachment of 24 or 32 bits, or else 16; 0 for a negative side or one over the driver's limit.
ZORVIK_API unsigned int zkLoadTextureDepth(int width, int height, int bits, bool useRenderbuffer);
/// Attaches a colour texture (kind 0) or a depth attachment (kind 1), and goes back to drawing into the window.
ZORVIK_API void zkRenderTextureAttach(RenderTexture target, unsigned int id, int kind);
/// Whether the target can be drawn into. Goes back to drawing into the window.
ZORVIK_API bool zkRenderTextureComplete(RenderTexture target);
/// Deletes a framebuffer and its attachments.
ZORVIK_API void zkDeleteRenderTextures(RenderTexture target);
/// The lower left of the framebuffer as opaque RGBA, top row first; null for an empty size. Release with free().
ZORVIK_API unsigned char* zkReadScreenPixels(int width, int height);

/// @}
/// @name Meshes
/// @{

/// Uploads a mesh's arrays. Its `bufferIds` must have room for 7 names; a null mesh, or one without them, is
/// left alone.
ZORVIK_API void zkLoadMesh(Mesh* mesh, bool dynamic);
/// Makes a buffer of `size` bytes for one more attribute, and gives its name. `vertexArrayId` is not used.
ZORVIK_API unsigned int zkLoadAttribBuffer(unsigned int vertexArrayId, int location, const void* data, int size,
                                           bool dynamic);
/// Uploads the first `count` vertices (or triangles) of an array into its MeshBuffer.
ZORVIK_API void zkUpdateMesh(Mesh mesh, int buffer, int count);
/// As zkUpdateMesh(), but they land at element `index` of the buffer. A range that doesn't fit is ignored.
ZORVIK_API void zkUpdateMeshAt(Mesh mesh, int buffer, int count, int index);
/// Overwrites the first `size` bytes of a vertex buffer.
ZORVIK_API void zkUpdateBuffer(int bufferId, const void* data, int size);
/// Draws at once, ahead of whatever the batch holds. A material with no slots draws as the default one.
ZORVIK_API void zkDrawMesh(Mesh mesh, Material material, Matrix transform);
/// Frees a mesh's arrays and deletes its buffers. The `bufferIds` array stays the caller's.
ZORVIK_API void zkUnloadMesh(Mesh mesh);
/// Deletes one buffer.
ZORVIK_API void zkDeleteBuffers(unsigned int id);
/// Does nothing: meshes have no vertex array objects.
ZORVIK_API void zkDeleteVertexArrays(unsigned int id);

/// @}

#ifdef __cplusplus
}
#endif

#endif
