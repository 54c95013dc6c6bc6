// A stand-in for the OpenGL driver that needs no display. It has no part of GoogleTest in it.
#pragma once

#include "zkgl/entry_points.h"

#include <zorvik/zkgl.h>

#include <array>
#include <cstdint>
#include <deque>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <vector>

namespace zorvik::test {

/// A call of the driver, such as {"glViewport", {0, 0, 640, 480}}. A pointer counts as its address.
struct GlCall {
    std::string name;
    std::vector<double> arguments;

    bool operator==(const GlCall&) const = default;
};
std::ostream& operator<<(std::ostream& out, const GlCall& call);

/// A draw call that drew something, with the vertices that it read, in their order.
struct GlDraw {
    int mode; ///< The batch's pairs of indexed triangles count as GL_QUADS, of four vertices each.
    std::vector<Vector3> positions;
    std::vector<Vector2> texcoords;
    std::vector<Color> colors;
    int first;      ///< Where in the buffers the vertices start.
    GLuint texture; ///< The 2D texture on unit 0.
    GLuint program, framebuffer;
    Matrix mvp;
    std::array<float, 4> diffuse;
    std::array<int, 4> viewport;
    bool wires;
};

struct GlTexture {
    struct Level {
        int width, height;
        GLenum internalFormat;
        std::vector<uint8_t> bytes; ///< Empty if none were given.
    };
    std::vector<Level> levels; ///< In the order of upload; for a cube map, its faces.
    std::map<GLenum, float> parameters;
};

/// The largest sides that the driver takes.
struct GlLimits {
    int textureSide = 16384, cubemapSide = 16384, renderbufferSide = 16384;
};

struct GlOptions {
    int width = 800, height = 450;
    std::string extensions = "GL_EXT_texture_compression_s3tc GL_ARB_ES3_compatibility "
                             "GL_EXT_texture_filter_anisotropic GL_EXT_texture_mirror_clamp";
    /// False keeps no calls, draws or contents, so that a fuzz target or a benchmark runs in constant memory.
    bool record = true;
    GlLimits limits;
};

/// Runs the GL layer on the stand-in for as long as this lives, in modelview mode with identity matrices.
/// Every shader builds, and has the attributes and uniforms that its source names. A draw that reads outside
/// its buffers throws.
class RecordingGl {
public:
    explicit RecordingGl(GlOptions options = {});
    RecordingGl(const RecordingGl&) = delete;
    ~RecordingGl();

    /// Flushes the batch, and gives the draws since the last take.
    std::vector<GlDraw> takeDraws();
    /// The calls since the start or the last take. With a name, only those of that name; the others are dropped.
    std::vector<GlCall> takeCalls(const std::string& name = "");
    /// The last value that a uniform was given; a matrix comes column by column.
    std::vector<float> uniform(Shader shader, const std::string& name);
    /// How many objects of any kind live beyond the layer's own.
    int liveObjects() const { return static_cast<int>(live.size()) - layerObjects_; }

    /// A buffer's bytes as an array of T.
    template <typename T>
    std::vector<T> contents(GLuint buffer) const
    {
        const std::vector<uint8_t>& bytes = buffers.at(buffer);
        const T* first = reinterpret_cast<const T*>(bytes.data());
        return {first, first + bytes.size() / sizeof(T)};
    }

    std::vector<GlCall> calls;
    std::vector<GlDraw> draws; ///< Only what has been flushed so far.
    std::map<GLuint, GlTexture> textures;
    std::map<GLuint, std::vector<uint8_t>> buffers;
    std::set<GLuint> live;
    std::set<GLenum> enabled;
    std::deque<GLenum> errors; ///< What glGetError() has yet to give.

private:
    struct AttributeArray {
        bool enabled;
        GLuint buffer;
        size_t stride, offset;
    };

    void fakeDevice();
    void fakeObjects();
    void fakeTextures();
    void fakeBuffers();
    void fakeShaders();
    void fakeDrawing();
    GLuint newObject();
    GlTexture& boundTexture(GLenum target);
    void recordDraw(int mode, const std::vector<GLuint>& vertices);
    template <typename T>
    std::vector<T> fetch(GLuint location, const std::vector<GLuint>& vertices, T constant);

    GlOptions options_;
    int layerObjects_ = 0;
    GLuint lastName_ = 0, program_ = 0, framebuffer_ = 0;
    GLenum unit_ = GL_TEXTURE0;
    std::map<std::pair<GLenum, GLenum>, GLuint> boundTextures_;
    std::map<GLenum, GLuint> boundBuffers_;
    std::map<GLuint, AttributeArray> attributes_;
    std::map<GLuint, std::string> sources_;
    std::map<std::string, GLint> attributeLocations_, uniformLocations_;
    std::map<std::pair<GLuint, GLint>, std::vector<float>> uniforms_;
    std::array<int, 4> viewport_{};
    bool wires_ = false;
};

} // namespace zorvik::test
