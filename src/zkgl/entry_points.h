// The library does not link OpenGL. It takes the types and constants from the headers, and calls through `gl`.
#pragma once

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>

// clang-format off
#define ZKGL_ENTRY_POINTS(X) \
    X(ActiveTexture) X(AttachShader) X(BindAttribLocation) X(BindBuffer) X(BindFramebuffer) X(BindRenderbuffer) \
    X(BindTexture) X(BindVertexArray) X(BlendFunc) X(BufferData) X(BufferSubData) X(CheckFramebufferStatus) X(Clear) \
    X(ClearColor) X(ClearDepth) X(CompileShader) X(CompressedTexImage2D) X(CreateProgram) X(CreateShader) X(CullFace) \
    X(DeleteBuffers) X(DeleteFramebuffers) X(DeleteProgram) X(DeleteRenderbuffers) X(DeleteShader) X(DeleteTextures) \
    X(DeleteVertexArrays) X(DepthFunc) X(DetachShader) X(Disable) X(DisableVertexAttribArray) X(DrawArrays) \
    X(DrawElements) X(Enable) X(EnableVertexAttribArray) X(FramebufferRenderbuffer) X(FramebufferTexture2D) \
    X(FrontFace) X(GenBuffers) X(GenFramebuffers) X(GenRenderbuffers) X(GenTextures) X(GenVertexArrays) \
    X(GenerateMipmap) X(GetAttribLocation) X(GetError) X(GetFloatv) X(GetIntegerv) X(GetProgramInfoLog) \
    X(GetProgramiv) X(GetShaderInfoLog) X(GetShaderiv) X(GetString) X(GetTexImage) X(GetTexLevelParameteriv) \
    X(GetUniformLocation) X(InsertEventMarkerEXT) X(LinkProgram) X(PixelStorei) X(PolygonMode) X(ReadPixels) \
    X(RenderbufferStorage) X(Scissor) X(ShaderSource) X(TexImage2D) X(TexParameterf) X(TexParameteri) \
    X(TexParameteriv) X(TexSubImage2D) X(Uniform1f) X(Uniform1fv) X(Uniform1i) X(Uniform1iv) X(Uniform2fv) \
    X(Uniform2iv) X(Uniform3fv) X(Uniform3iv) X(Uniform4f) X(Uniform4fv) X(Uniform4iv) X(UniformMatrix4fv) \
    X(UseProgram) X(VertexAttrib4fv) X(VertexAttribPointer) X(Viewport)
// clang-format on

namespace zorvik {

template <typename Result, typename... Arguments>
Result doNothing(Arguments...)
{
    return Result();
}

/// An entry point that is not resolved does nothing, so a program whose window failed to open fails softly.
struct EntryPoints {
#define ZKGL_DECLARE(name) decltype(&::gl##name) name = doNothing; // NOLINT(bugprone-macro-parentheses)
    ZKGL_ENTRY_POINTS(ZKGL_DECLARE)
#undef ZKGL_DECLARE
};

inline constinit EntryPoints gl;

/// Puts what zkLoadExtensions() resolved into `gl`.
void connectEntryPoints();

/// What the driver says of itself; "" if it says nothing.
const char* driverString(GLenum name);

/// The name of one new object, from one of the glGen functions.
inline GLuint generate(void (*generator)(GLsizei, GLuint*))
{
    GLuint id = 0;
    generator(1, &id);
    return id;
}

} // namespace zorvik
