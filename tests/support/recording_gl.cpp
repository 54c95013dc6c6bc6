/*
 * Stands in for the GL driver by giving each listed entry point a function that logs its call and
 * then runs an optional lambda. The constructor clears and installs the lambdas before the layer
 * loads its pointers through loader(), and starts the log only after initialisation. Binds,
 * uniforms and attribute pointers go into maps and members, and a draw call reads its vertices
 * back through that state into a GlDraw. The lambdas and the log pointer are static while the
 * lambdas capture one object, so a second RecordingGl alive at the same time would take over the
 * first one's entry points.
 */
#include "support/recording_gl.h"

#include <zorvik/zkmath.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <numeric>
#include <stdexcept>
#include <utility>

namespace zorvik::test {
namespace {

constexpr float kMaxAnisotropy = 8;

// Null means that calls aren't logged, which is the case during construction, during destruction
// and whenever recording is off.
std::vector<GlCall>* callLog;

template <typename T>
double numberOf(T argument)
{
    // A pointer has no direct conversion to double, so it goes through an integer. Buffer offsets
    // that are passed as pointers stay readable this way: an offset of 12 is logged as 12.
    if constexpr (std::is_pointer_v<T>)
        return static_cast<double>(reinterpret_cast<uintptr_t>(argument));
    else
        return static_cast<double>(argument);
}

// One entry point: it logs the call, and then does what it has been given to do, if anything.
template <auto Entry, typename Function = std::remove_reference_t<decltype(gl.*Entry)>>
struct Fake;

// Splits the pointer type of the entry into its result and arguments, so that call() has exactly
// the signature that the layer expects. Entry is part of the type, which gives two entries of
// equal signature their own name and behavior.
template <auto Entry, typename Result, typename... Arguments>
struct Fake<Entry, Result (*)(Arguments...)> {
    static inline const char* name;
    static inline std::function<Result(Arguments...)> behavior;

    static Result call(Arguments... arguments)
    {
        // Logged before the behavior runs, so a call that throws or queues an error is in the log
        // as well.
        if (callLog) callLog->push_back({name, {numberOf(arguments)...}});
        // Without a behavior the result is a zero value, and Result() is also valid when Result is
        // void.
        return behavior ? behavior(arguments...) : Result();
    }

    // Besides making the map entry it sets the name that call() logs, so it has to run before the
    // first logged call. Keeping the bare pointer works because NAMED passes a string literal.
    static std::pair<const std::string, void*> named(const char* text)
    {
        name = text;
        return {text, reinterpret_cast<void*>(call)};
    }
};

#define FAKE(entry) Fake<&EntryPoints::entry>::behavior

void* loader(const char* name)
{
#define NAMED(entry) Fake<&EntryPoints::entry>::named("gl" #entry),
    // Built on the first lookup and then shared by later instances, since the addresses of the
    // fakes don't change. A name that isn't in the list makes at() throw.
    static const std::map<std::string, void*> entries{ZKGL_ENTRY_POINTS(NAMED)};
    return entries.at(name);
}

size_t pixelSize(GLenum format, GLenum type)
{
    // Types other than bytes and floats count as two bytes for the whole pixel, whatever the
    // format. Otherwise the channels decide: GL_RGB with GL_FLOAT gives 3 * 4 = 12 bytes, and
    // GL_RGBA with bytes gives 4.
    if (type != GL_UNSIGNED_BYTE && type != GL_FLOAT) return 2;
    const size_t channels = format == GL_RGBA ? 4 : format == GL_RGB ? 3 : format == GL_LUMINANCE_ALPHA ? 2 : 1;
    return channels * (type == GL_FLOAT ? sizeof(float) : 1);
}

// Reads every byte even when none is kept, as a driver would, so that a sanitizer sees a block that is too short.
std::vector<uint8_t> bytesAt(const void* data, size_t size)
{
    const auto* first = static_cast<const uint8_t*>(data);
    return {first, first + (data ? size : 0)};
}

template <typename T>
T readAt(const std::vector<uint8_t>& bytes, size_t offset)
{
    // The whole value must fit: a read of 4 bytes at offset 8 needs a buffer of at least 12. The
    // copy below uses memcpy because the offset needn't be aligned for T.
    if (offset + sizeof(T) > bytes.size()) throw std::out_of_range("A draw reads outside a buffer");
    T value;
    std::memcpy(&value, &bytes[offset], sizeof value);
    return value;
}

} // namespace

std::ostream& operator<<(std::ostream& out, const GlCall& call)
{
    out << call.name << "(";
    // The separator is empty for the first argument and a comma from then on, which gives
    // glViewport(0, 0, 640, 480).
    for (const char* separator = ""; const double argument : call.arguments)
        out << std::exchange(separator, ", ") << argument;
    return out << ")";
}

RecordingGl::RecordingGl(GlOptions options) : options_(std::move(options))
{
// The behaviors are static and outlast the object that they captured. Without this reset, an entry
// that a non-recording instance leaves alone would still call into an earlier, destroyed one.
#define CLEAR(entry) FAKE(entry) = nullptr;
    ZKGL_ENTRY_POINTS(CLEAR)
    fakeDevice();
    fakeObjects();
    fakeTextures();
    fakeBuffers();
    fakeShaders();
    if (options_.record) fakeDrawing();

    // Must follow the fakes, because initialisation already calls the driver for its limits,
    // textures, buffers and shaders.
    zkLoadExtensions(reinterpret_cast<void*>(loader));
    zkglInit(options_.width, options_.height);
    zkMatrixMode(GL_MODELVIEW);
    // Whatever lives at this point was made by the layer itself, and liveObjects() subtracts it.
    layerObjects_ = static_cast<int>(live.size());
    callLog = options_.record ? &calls : nullptr;
}

RecordingGl::~RecordingGl()
{
    // Keeps the layer's cleanup out of the log. Closing here, in the body, lets the lambdas still
    // reach the maps, which are destroyed only afterwards.
    callLog = nullptr;
    zkglClose();
}

std::vector<GlDraw> RecordingGl::takeDraws()
{
    // The flush issues the pending draw calls, and those append to draws through recordDraw().
    zkglDraw();
    return std::exchange(draws, {});
}

std::vector<GlCall> RecordingGl::takeCalls(const std::string& name)
{
    if (!name.empty()) std::erase_if(calls, [&](const GlCall& call) { return call.name != name; });
    return std::exchange(calls, {});
}

std::vector<float> RecordingGl::uniform(Shader shader, const std::string& name)
{
    // Looks the name up without inserting it, because GetUniformLocation numbers new names by the
    // size of this map. A known name that this program was never given a value for yields an empty
    // vector.
    const auto location = uniformLocations_.find(name);
    return location != uniformLocations_.end() ? uniforms_[{shader.id, location->second}] : std::vector<float>();
}

void RecordingGl::fakeDevice()
{
    FAKE(GetString) = [this](GLenum name) {
        const char* text = name == GL_EXTENSIONS ? options_.extensions.c_str() : name == GL_VERSION ? "2.1" : "fake";
        return reinterpret_cast<const GLubyte*>(text);
    };
    FAKE(GetFloatv) = [](GLenum, GLfloat* value) { *value = kMaxAnisotropy; };
    FAKE(GetIntegerv) = [this](GLenum name, GLint* value) {
        // A query for anything but the two names below gets the texture side.
        const GlLimits& limits = options_.limits;
        *value = name == GL_MAX_CUBE_MAP_TEXTURE_SIZE ? limits.cubemapSide
                 : name == GL_MAX_RENDERBUFFER_SIZE   ? limits.renderbufferSide
                                                      : limits.textureSide;
    };
    FAKE(GetError) = [this] {
        // Hands out one error per call, oldest first, and GL_NO_ERROR once the queue is empty.
        const GLenum error = errors.empty() ? GL_NO_ERROR : errors.front();
        if (!errors.empty()) errors.pop_front();
        return error;
    };
    FAKE(Enable) = [this](GLenum feature) { enabled.insert(feature); };
    FAKE(Disable) = [this](GLenum feature) { enabled.erase(feature); };
    FAKE(Viewport) = [this](int x, int y, int width, int height) { viewport_ = {x, y, width, height}; };
    FAKE(PolygonMode) = [this](GLenum, GLenum mode) { wires_ = mode == GL_LINE; };
    // The target isn't looked at, so there is a single current framebuffer for reading and
    // drawing.
    FAKE(BindFramebuffer) = [this](GLenum, GLuint id) { framebuffer_ = id; };
    FAKE(CheckFramebufferStatus) = [](GLenum) { return GL_FRAMEBUFFER_COMPLETE; };
}

// Counts before use, so names start at 1 and 0 stays free for GL's "no object". One counter serves
// all kinds of object and names aren't reused, so an id belongs to one object only.
GLuint RecordingGl::newObject() { return *live.insert(++lastName_).first; }

void RecordingGl::fakeObjects()
{
    const auto destroy = [this](GLuint id) {
        live.erase(id);
        textures.erase(id);
        buffers.erase(id);
        // Long runs make and delete objects by the thousand: nothing of a deleted one stays.
        sources_.erase(id);
        attributes_.erase(id);
        std::erase_if(uniforms_, [id](const auto& entry) { return entry.first.first == id; });
    };
    // Each call makes one object, and the deletes below take one; the count isn't read.
    FAKE(GenBuffers) = FAKE(GenFramebuffers) = FAKE(GenRenderbuffers) = FAKE(GenTextures) =
        FAKE(GenVertexArrays) = [this](GLsizei, GLuint* id) { *id = newObject(); };
    FAKE(DeleteBuffers) = FAKE(DeleteFramebuffers) = FAKE(DeleteRenderbuffers) = FAKE(DeleteTextures) =
        FAKE(DeleteVertexArrays) = [=](GLsizei, const GLuint* id) { destroy(*id); };
    FAKE(CreateShader) = [this](GLenum) { return newObject(); };
    FAKE(CreateProgram) = [this] { return newObject(); };
    FAKE(DeleteShader) = FAKE(DeleteProgram) = destroy;
}

GlTexture& RecordingGl::boundTexture(GLenum target)
{
    // An upload names a single cube face as its target, but the binding is that of the whole cube
    // map, so every target other than GL_TEXTURE_2D is looked up as GL_TEXTURE_CUBE_MAP.
    return textures[boundTextures_[{unit_, target == GL_TEXTURE_2D ? target : GL_TEXTURE_CUBE_MAP}]];
}

void RecordingGl::fakeTextures()
{
    const auto addLevel = [this](GLenum target, int width, int height, GLenum format, const void* data, size_t size) {
        const GLint limit = target == GL_TEXTURE_2D ? options_.limits.textureSide : options_.limits.cubemapSide;
        // A rejected upload queues an error and adds no level. With a limit of 16384, a side of
        // 16384 passes and 16385 doesn't.
        if (std::min(width, height) < 0 || std::max(width, height) > limit) return errors.push_back(GL_INVALID_VALUE);
        std::vector<uint8_t> bytes = bytesAt(data, size);
        boundTexture(target).levels.push_back({width, height, format, options_.record ? bytes : decltype(bytes)()});
    };
    FAKE(ActiveTexture) = [this](GLenum unit) { unit_ = unit; };
    FAKE(BindTexture) = [this](GLenum target, GLuint id) { boundTextures_[{unit_, target}] = id; };
    FAKE(TexImage2D) = [=](GLenum target, int, int internal, int width, int height, int, GLenum format, GLenum type,
                           const void* data) {
        // Counts rows as tightly packed. A negative side can wrap this product, but addLevel()
        // checks the sides before it uses the size.
        addLevel(target, width, height, internal, data, pixelSize(format, type) * width * height);
    };
    FAKE(CompressedTexImage2D) = [=](GLenum target, int, GLenum internal, int width, int height, int, int size,
                                     const void* data) { addLevel(target, width, height, internal, data, size); };
    FAKE(GetTexLevelParameteriv) = [this](GLenum target, int level, GLenum side, GLint* value) {
        const auto& levels = boundTexture(target).levels;
        // Levels are stored in upload order, so a 2D texture is indexed by level and a cube map by
        // face: the target right after POSITIVE_X gives 1. A level that was refused or not
        // uploaded reports a size of 0.
        const size_t index = target == GL_TEXTURE_2D ? level : target - GL_TEXTURE_CUBE_MAP_POSITIVE_X;
        *value = index >= levels.size() ? 0 : side == GL_TEXTURE_WIDTH ? levels[index].width : levels[index].height;
    };
    FAKE(GetTexImage) = [this](GLenum target, int level, GLenum, GLenum, void* pixels) {
        std::ranges::copy(boundTexture(target).levels.at(level).bytes, static_cast<uint8_t*>(pixels));
    };
    FAKE(TexParameterf) = [this](GLenum target, GLenum name, float value) {
        boundTexture(target).parameters[name] = value;
    };
    // Copies the behavior that was just set, so it has to come after it; the integer converts to
    // float on the way.
    FAKE(TexParameteri) = FAKE(TexParameterf);
}

void RecordingGl::fakeBuffers()
{
    FAKE(BindBuffer) = [this](GLenum target, GLuint id) { boundBuffers_[target] = id; };
    FAKE(BufferData) = [this](GLenum target, GLsizeiptr size, const void* data, GLenum) {
        // Null data still allocates, here as zeros, so that later partial writes and draws find a
        // buffer of the full size.
        buffers[boundBuffers_[target]] = data ? bytesAt(data, size) : std::vector<uint8_t>(size);
    };
    if (!options_.record) return;
    FAKE(BufferSubData) = [this](GLenum target, GLintptr offset, GLsizeiptr size, const void* data) {
        std::vector<uint8_t>& bytes = buffers[boundBuffers_[target]];
        if (size < 0 || offset + size > std::ssize(bytes)) return errors.push_back(GL_INVALID_VALUE);
        std::ranges::copy(bytesAt(data, size), bytes.begin() + offset);
    };
}

void RecordingGl::fakeShaders()
{
    FAKE(ShaderSource) = [this](GLuint stage, int, const char* const* text, const int*) { sources_[stage] = *text; };
    // A program's source is the text of its stages joined together. It is a copy, so the stages
    // can be deleted after they are attached.
    FAKE(AttachShader) = [this](GLuint program, GLuint stage) { sources_[program] += sources_[stage]; };
    FAKE(GetShaderiv) = FAKE(GetProgramiv) = [](GLuint, GLenum, GLint* status) { *status = GL_TRUE; };
    FAKE(BindAttribLocation) = [this](GLuint, GLuint location, const char* name) {
        attributeLocations_[name] = location;
    };
    const auto declares = [this](GLuint program, const std::string& name) {
        // A plain text search for the name between a space and a semicolon. It finds mvp in
        // "uniform mat4 mvp;", but not an array such as "uniform vec4 lights[4];".
        return sources_[program].find(" " + name + ";") != std::string::npos;
    };
    FAKE(GetAttribLocation) = [=, this](GLuint program, const char* name) {
        // Locations come from BindAttribLocation and are shared by all programs. A declared
        // attribute that was not bound to one before makes at() throw.
        return declares(program, name) ? attributeLocations_.at(name) : -1;
    };
    FAKE(GetUniformLocation) = [=, this](GLuint program, const char* name) {
        // A new name gets the current size of the map, so 0, 1, 2 and so on, and a known name
        // keeps its number. Programs share the numbering, which lets uniform() find a location by
        // name alone.
        return declares(program, name) ? uniformLocations_.emplace(name, uniformLocations_.size()).first->second : -1;
    };

    FAKE(UseProgram) = [this](GLuint program) { program_ = program; };
    if (!options_.record) return;
    const auto setter = [this](int width) {
        return [=, this](GLint location, GLsizei count, const auto* values) {
            // Replaces the whole value, converting integers to float: width 3 with a count of 2
            // stores 6 numbers. A value for location -1 lands under a key that no name leads to.
            uniforms_[{program_, location}].assign(values, values + width * count);
        };
    };
    FAKE(Uniform1fv) = setter(1), FAKE(Uniform2fv) = setter(2), FAKE(Uniform3fv) = setter(3);
    FAKE(Uniform1iv) = setter(1), FAKE(Uniform2iv) = setter(2), FAKE(Uniform3iv) = setter(3);
    FAKE(Uniform4fv) = setter(4), FAKE(Uniform4iv) = setter(4);
    FAKE(Uniform1f) = [this](GLint location, float value) { uniforms_[{program_, location}] = {value}; };
    FAKE(Uniform1i) = FAKE(Uniform1f);
    FAKE(Uniform4f) = [this](GLint location, float x, float y, float z, float w) {
        uniforms_[{program_, location}] = {x, y, z, w};
    };
    FAKE(UniformMatrix4fv) = [=](GLint location, GLsizei count, GLboolean, const float* values) {
        setter(16)(location, count, values);
    };
}

void RecordingGl::fakeDrawing()
{
    FAKE(EnableVertexAttribArray) = [this](GLuint location) { attributes_[location].enabled = true; };
    FAKE(DisableVertexAttribArray) = [this](GLuint location) { attributes_[location].enabled = false; };
    FAKE(VertexAttribPointer) = [this](GLuint location, int size, GLenum type, GLboolean, int stride, const void* at) {
        AttributeArray& array = attributes_[location];
        // The buffer bound at this moment stays with the attribute, as in GL, so later binds don't
        // redirect it.
        array.buffer = boundBuffers_[GL_ARRAY_BUFFER];
        // A stride of 0 means tightly packed: three floats give 12 bytes, four unsigned bytes give
        // 4.
        array.stride = stride != 0 ? stride : size * (type == GL_FLOAT ? sizeof(float) : 1);
        array.offset = reinterpret_cast<uintptr_t>(at);
    };
    FAKE(DrawArrays) = [this](GLenum mode, int first, int count) {
        std::vector<GLuint> vertices(count);
        std::iota(vertices.begin(), vertices.end(), first);
        recordDraw(mode, vertices);
    };
    FAKE(DrawElements) = [this](GLenum mode, int count, GLenum type, const void* at) {
        const std::vector<uint8_t>& indices = buffers[boundBuffers_[GL_ELEMENT_ARRAY_BUFFER]];
        const auto offset = reinterpret_cast<uintptr_t>(at);
        // Index width tells the two users apart: 32-bit indices are taken for the batch's quads,
        // 16-bit ones for a mesh that keeps its mode. Indices 0, 1, 2, 0, 2, 3 become the vertices
        // 0, 1, 2, 3.
        const bool quads = type == GL_UNSIGNED_INT;
        std::vector<GLuint> vertices;
        for (int i = 0; i < count; i++) {
            if (!quads)
                vertices.push_back(readAt<GLushort>(indices, offset + i * sizeof(GLushort)));
            else if (i % 6 != 3 && i % 6 != 4) // The second triangle repeats the diagonal.
                vertices.push_back(readAt<GLuint>(indices, offset + i * sizeof(GLuint)));
        }
        recordDraw(quads ? GL_QUADS : mode, vertices);
    };
}

template <typename T>
std::vector<T> RecordingGl::fetch(GLuint location, const std::vector<GLuint>& vertices, T constant)
{
    // A location that was not set up yet is created here as disabled, so its vertices get the
    // constant.
    const AttributeArray& array = attributes_[location];
    std::vector<T> values(vertices.size(), constant);
    // A buffer that has been deleted belongs to an attribute that this draw's shader doesn't read.
    if (const auto buffer = buffers.find(array.buffer); array.enabled && buffer != buffers.end())
        for (size_t i = 0; i < vertices.size(); i++)
            values[i] = readAt<T>(buffer->second, array.offset + vertices[i] * array.stride);
    return values;
}

void RecordingGl::recordDraw(int mode, const std::vector<GLuint>& vertices)
{
    // Leaves no record for an empty draw, and keeps front() below valid.
    if (vertices.empty()) return;
    GlDraw& draw = draws.emplace_back(GlDraw{.mode = mode,
                                             .positions = fetch(MESHBUF_POSITION, vertices, Vector3{}),
                                             .texcoords = fetch(MESHBUF_TEXCOORD, vertices, Vector2{}),
                                             .colors = fetch(MESHBUF_COLOR, vertices, Color{255, 255, 255, 255}),
                                             .first = static_cast<int>(vertices.front()),
                                             .texture = boundTextures_[{GL_TEXTURE0, GL_TEXTURE_2D}],
                                             .program = program_,
                                             .framebuffer = framebuffer_,
                                             .viewport = viewport_,
                                             .wires = wires_});
    // A program without a colDiffuse value copies nothing and leaves the four zeros from the
    // initialisation above.
    std::ranges::copy(uniform({program_}, "colDiffuse"), draw.diffuse.begin());
    if (const std::vector<float> mvp = uniform({program_}, "mvp"); !mvp.empty()) {
        std::memcpy(&draw.mvp, mvp.data(), sizeof draw.mvp);
        // The uniform holds the matrix column by column and the copy keeps that order, so the
        // transpose is what turns it back into a Matrix.
        draw.mvp = MatrixTranspose(draw.mvp);
    }
}

} // namespace zorvik::test
