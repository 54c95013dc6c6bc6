/*
 * Creates GPU buffers and feeds a shader's vertex inputs from them, attribute by attribute, with a
 * constant wherever a buffer is absent.
 */
#include "zkgl/attributes.h"

#include "zkgl/uniforms.h"

namespace zorvik {

GLuint loadBuffer(GLenum target, const void* data, size_t size, GLenum usage)
{
    const GLuint id = generate(gl.GenBuffers);
    gl.BindBuffer(target, id);
    gl.BufferData(target, static_cast<GLsizeiptr>(size), data, usage);
    return id;
}

void feedAttribute(int location, const Attribute& attribute, GLuint buffer)
{
    if (location < 0) return;
    if (buffer == 0) {
        gl.VertexAttrib4fv(location, attribute.constant.data());
        // An enabled array would take precedence over the constant.
        gl.DisableVertexAttribArray(location);
        return;
    }
    gl.BindBuffer(GL_ARRAY_BUFFER, buffer);
    // Types other than float are normalized, so a colour byte of 255 reads as 1.0. Stride 0 means
    // tightly packed elements.
    gl.VertexAttribPointer(location, attribute.components, attribute.type, attribute.type != GL_FLOAT, 0, nullptr);
    gl.EnableVertexAttribArray(location);
}

void feedAttributes(Shader shader, const GLuint* buffers)
{
    for (size_t i = 0; i < kAttributes.size(); i++)
        feedAttribute(locationOf(shader, kAttributes[i].slot), kAttributes[i], buffers[i]);
}

} // namespace zorvik
