// Renders the textures of image-based lighting with shaders that the program supplies.
#include "zkgl/attributes.h"
#include "zkgl/textures.h"
#include "zkgl/uniforms.h"

#include <numbers>
#include <numeric>
#include <span>

using namespace zorvik;

namespace {

constexpr int kPrefilterLevels = 5;

// In the order of the cube map's faces.
constexpr struct {
    Vector3 target, up;
} kFaceViews[kCubeFaces] = {
    {{1, 0, 0}, {0, -1, 0}},  {{-1, 0, 0}, {0, -1, 0}}, {{0, 1, 0}, {0, 0, 1}},
    {{0, -1, 0}, {0, 0, -1}}, {{0, 0, 1}, {0, -1, 0}},  {{0, 0, -1}, {0, -1, 0}},
};

// clang-format off

// Position, normal and texture coordinate; a triangle to a line.
constexpr float kCube[] = {
    -1, -1, -1,  0,  0, -1, 0, 0,     1,  1, -1,  0,  0, -1, 1, 1,     1, -1, -1,  0,  0, -1, 1, 0,
     1,  1, -1,  0,  0, -1, 1, 1,    -1, -1, -1,  0,  0, -1, 0, 0,    -1,  1, -1,  0,  0, -1, 0, 1,
    -1, -1,  1,  0,  0,  1, 0, 0,     1, -1,  1,  0,  0,  1, 1, 0,     1,  1,  1,  0,  0,  1, 1, 1,
     1,  1,  1,  0,  0,  1, 1, 1,    -1,  1,  1,  0,  0,  1, 0, 1,    -1, -1,  1,  0,  0,  1, 0, 0,
    -1,  1,  1, -1,  0,  0, 1, 0,    -1,  1, -1, -1,  0,  0, 1, 1,    -1, -1, -1, -1,  0,  0, 0, 1,
    -1, -1, -1, -1,  0,  0, 0, 1,    -1, -1,  1, -1,  0,  0, 0, 0,    -1,  1,  1, -1,  0,  0, 1, 0,
     1,  1,  1,  1,  0,  0, 1, 0,     1, -1, -1,  1,  0,  0, 0, 1,     1,  1, -1,  1,  0,  0, 1, 1,
     1, -1, -1,  1,  0,  0, 0, 1,     1,  1,  1,  1,  0,  0, 1, 0,     1, -1,  1,  1,  0,  0, 0, 0,
    -1, -1, -1,  0, -1,  0, 0, 1,     1, -1, -1,  0, -1,  0, 1, 1,     1, -1,  1,  0, -1,  0, 1, 0,
     1, -1,  1,  0, -1,  0, 1, 0,    -1, -1,  1,  0, -1,  0, 0, 0,    -1, -1, -1,  0, -1,  0, 0, 1,
    -1,  1, -1,  0,  1,  0, 0, 1,     1,  1,  1,  0,  1,  0, 1, 0,     1,  1, -1,  0,  1,  0, 1, 1,
     1,  1,  1,  0,  1,  0, 1, 0,    -1,  1, -1,  0,  1,  0, 0, 1,    -1,  1,  1,  0,  1,  0, 0, 0,
};

// Position and texture coordinate, as a strip.
constexpr float kQuad[] = {
    -1, 1, 0, 0, 1,    -1, -1, 0, 0, 0,    1, 1, 0, 1, 1,    1, -1, 0, 1, 0,
};

// clang-format on

// Draws vertices whose attributes, of these widths, lie side by side. A vertex array object keeps the layout
// from disturbing that of the batch.
void drawInterleaved(GLenum mode, std::span<const float> floats, std::initializer_list<int> widths)
{
    const GLuint vertexArray = generate(gl.GenVertexArrays);
    gl.BindVertexArray(vertexArray);
    const GLuint buffer = loadBuffer(GL_ARRAY_BUFFER, floats.data(), floats.size_bytes(), GL_STATIC_DRAW);

    const size_t stride = std::reduce(widths.begin(), widths.end()) * sizeof(float);
    GLuint location = 0;
    size_t offset = 0;
    for (const int width : widths) {
        gl.EnableVertexAttribArray(location);
        gl.VertexAttribPointer(location++, width, GL_FLOAT, GL_FALSE, stride, bufferOffset(offset));
        offset += width * sizeof(float);
    }
    gl.DrawArrays(mode, 0, floats.size_bytes() / stride);

    gl.BindVertexArray(0);
    gl.DeleteBuffers(1, &buffer);
    gl.DeleteVertexArrays(1, &vertexArray);
}

void GenDrawCube() { drawInterleaved(GL_TRIANGLES, kCube, {3, 3, 2}); }

// One capture's depth buffer, sized anew for each level. It must outlive the framebuffer it is attached to.
class DepthBuffer {
public:
    // A renderbuffer's name can be attached only once it has been bound, so it takes its first size at once.
    explicit DepthBuffer(int size) { resize(size); }
    DepthBuffer(const DepthBuffer&) = delete;
    ~DepthBuffer() { gl.DeleteRenderbuffers(1, &id_); }

    void attach() const { gl.FramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, id_); }

    void resize(int size) const
    {
        gl.BindRenderbuffer(GL_RENDERBUFFER, id_);
        gl.RenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size, size);
        gl.BindRenderbuffer(GL_RENDERBUFFER, 0);
    }

private:
    GLuint id_ = generate(gl.GenRenderbuffers);
};

// A framebuffer that is drawn into for as long as this lives.
class Offscreen {
public:
    Offscreen() { zkEnableRenderTexture(framebuffer_); }
    Offscreen(const Offscreen&) = delete;
    ~Offscreen()
    {
        zkDisableRenderTexture();
        resetViewport();
        gl.DeleteFramebuffers(1, &framebuffer_);
    }

private:
    GLuint framebuffer_ = generate(gl.GenFramebuffers);
};

void attachAndClear(GLenum target, GLuint texture, int level)
{
    gl.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, target, texture, level);
    zkClearScreenBuffers();
}

// Leaves the new cube map bound.
GLuint makeCubemap(GLint internalFormat, int size)
{
    const GLuint id = generate(gl.GenTextures);
    gl.BindTexture(GL_TEXTURE_CUBE_MAP, id);
    for (int face = 0; face < kCubeFaces; face++)
        gl.TexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, 0, internalFormat, size, size, 0, GL_RGB, GL_FLOAT,
                      nullptr);
    sampleSmoothlyToEdge(GL_TEXTURE_CUBE_MAP);
    return id;
}

void beginCapture(Shader shader, GLenum sourceTarget, Texture source)
{
    const Matrix projection = MatrixPerspective(std::numbers::pi / 2, 1, kNearPlane, kFarPlane);
    SetShaderValueMatrix(shader, locationOf(shader, LOCSLOT_PROJECTION), projection);
    gl.ActiveTexture(GL_TEXTURE0);
    gl.BindTexture(sourceTarget, source.id);
}

// Renders the faces of the first `levels` levels of a cube map, as far as they have pixels. `beforeLevel` is
// told each level before it is drawn.
void capture(Shader shader, GLuint cubemap, int size, int levels, auto beforeLevel)
{
    const DepthBuffer depth(size);
    const Offscreen offscreen;
    depth.attach();
    for (int level = 0; level < levels && size >> level > 0; level++) {
        const int side = size >> level;
        if (level > 0) depth.resize(side);
        gl.Viewport(0, 0, side, side);
        beforeLevel(level);
        for (int face = 0; face < kCubeFaces; face++) {
            const Matrix view = MatrixLookAt({}, kFaceViews[face].target, kFaceViews[face].up);
            sendMatrix(locationOf(shader, LOCSLOT_VIEW), view);
            attachAndClear(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, cubemap, level);
            GenDrawCube();
        }
    }
}

void captureBase(Shader shader, GLuint cubemap, int size)
{
    capture(shader, cubemap, size, 1, [](int) {});
}

// Below a side of 1 the framebuffer has nothing to draw into, and past the driver's limits the driver may end the
// process.
bool capturable(int size) { return size > 0 && takesCubemap(size) && takesRenderbuffer(size, size); }

} // namespace

TextureCubemap GenTextureCubemap(Shader shader, Texture panorama, int size)
{
    if (!capturable(size)) return {failedLoad(), size, size, 1, PIXFMT_R32G32B32F};
    zkDisableBackfaceCulling(); // The cube is seen from inside.
    gl.Enable(GL_TEXTURE_CUBE_MAP_SEAMLESS);
    const GLuint id = makeCubemap(GL_RGB32F, size);
    beginCapture(shader, GL_TEXTURE_2D, panorama);
    captureBase(shader, id, size);
    return {id, size, size, 1, PIXFMT_R32G32B32F};
}

TextureCubemap GenTextureIrradiance(Shader shader, TextureCubemap cubemap, int size)
{
    if (!capturable(size)) return {failedLoad(), size, size, 1, 0};
    const GLuint id = makeCubemap(GL_RGB16F, size);
    beginCapture(shader, GL_TEXTURE_CUBE_MAP, cubemap);
    captureBase(shader, id, size);
    return {id, size, size, 1, 0};
}

TextureCubemap GenTexturePrefilter(Shader shader, TextureCubemap cubemap, int size)
{
    if (!capturable(size)) return {failedLoad(), size, size, 0, 0};
    const int roughness = GetShaderLocation(shader, "roughness");
    const GLuint id = makeCubemap(GL_RGB16F, size);
    gl.TexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    gl.GenerateMipmap(GL_TEXTURE_CUBE_MAP);

    beginCapture(shader, GL_TEXTURE_CUBE_MAP, cubemap);
    capture(shader, id, size, kPrefilterLevels,
            [&](int level) { gl.Uniform1f(roughness, static_cast<float>(level) / (kPrefilterLevels - 1)); });
    return {id, size, size, 0, 0};
}

Texture GenTextureBRDF(Shader shader, int size)
{
    if (size < 1 || !takesTexture(size, size)) return {failedLoad(), size, size, 1, PIXFMT_R32G32B32F};
    const GLuint id = generate(gl.GenTextures);
    gl.BindTexture(GL_TEXTURE_2D, id);
    gl.TexImage2D(GL_TEXTURE_2D, 0, GL_RGB32F, size, size, 0, GL_RGB, GL_FLOAT, nullptr);
    sampleSmoothlyToEdge(GL_TEXTURE_2D);

    const Offscreen offscreen;
    gl.Viewport(0, 0, size, size);
    gl.UseProgram(shader.id);
    attachAndClear(GL_TEXTURE_2D, id, 0);
    drawInterleaved(GL_TRIANGLE_STRIP, kQuad, {3, 2});
    return {id, size, size, 1, PIXFMT_R32G32B32F};
}
