#pragma once

#include "zkgl/state.h"

namespace zorvik {

/// What a shader holds in a LocationSlot; -1 for a record that was never loaded.
inline int locationOf(Shader shader, int slot) { return shader.locs ? shader.locs[slot] : -1; }

/// Sets a matrix of the program in use.
inline void sendMatrix(int location, const Matrix& matrix)
{
    gl.UniformMatrix4fv(location, 1, GL_FALSE, MatrixToFloatV(matrix).v);
}

/// Binds the textures that SetShaderValueTexture() gave the program in use. Changes the active unit.
void bindSamplers(GLuint program);

/// OpenGL reuses names, so samplers must not outlast their program, their texture or the context.
void forgetSamplersOfProgram(GLuint program);
void forgetSamplersOfTexture(GLuint texture);
void forgetSamplers();

} // namespace zorvik
