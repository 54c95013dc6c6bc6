// The six vertex attributes, which the batch, meshes and shaders must agree on.
#pragma once

#include "zkgl/state.h"

namespace zorvik {

struct Attribute {
    const char* name;
    LocationSlot slot;
    GLint components;
    GLenum type;
    std::array<float, 4> constant; ///< What a shader reads when there is no buffer.

    constexpr size_t elementSize() const { return components * (type == GL_FLOAT ? sizeof(float) : 1); }
};

/// Indexed by MeshBuffer, which is also the location that every program is linked with.
constexpr std::array<Attribute, MESHBUF_INDICES> kAttributes{{
    {"vertexPosition", LOCSLOT_POSITION, 3, GL_FLOAT, {0, 0, 0, 1}},
    {"vertexTexCoord", LOCSLOT_TEXCOORD, 2, GL_FLOAT, {0, 0, 0, 1}},
    {"vertexNormal", LOCSLOT_NORMAL, 3, GL_FLOAT, {1, 1, 1, 1}},
    {"vertexColor", LOCSLOT_COLOR, 4, GL_UNSIGNED_BYTE, {1, 1, 1, 1}},
    {"vertexTangent", LOCSLOT_TANGENT, 4, GL_FLOAT, {0, 0, 0, 0}},
    {"vertexTexCoord2", LOCSLOT_TEXCOORD2, 2, GL_FLOAT, {0, 0, 0, 1}},
}};

/// Makes a buffer, and leaves it bound. Null `data` leaves its contents open.
GLuint loadBuffer(GLenum target, const void* data, size_t size, GLenum usage);

/// Feeds a location from a buffer, or with the attribute's constant if the buffer is 0. Ignores a location of -1.
void feedAttribute(int location, const Attribute& attribute, GLuint buffer);

/// Feeds every attribute that a shader reads, from buffers indexed by MeshBuffer.
void feedAttributes(Shader shader, const GLuint* buffers);

/// An offset into the bound buffer, as OpenGL takes it.
inline const void* bufferOffset(size_t bytes)
{
    return reinterpret_cast<const void*>(bytes); // NOLINT(performance-no-int-to-ptr)
}

} // namespace zorvik
