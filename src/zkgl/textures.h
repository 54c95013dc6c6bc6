#pragma once

#include "zkgl/entry_points.h"

namespace zorvik {

/// Gives the texture that is bound to `target` linear filters, and clamps it on every axis.
void sampleSmoothlyToEdge(GLenum target);

/// Whether the driver takes a 2D texture, a cube map or a renderbuffer of these sides; a side of 0 makes an empty
/// one. Past its limits a driver may overrun its own arithmetic instead of refusing, and end the process.
bool takesTexture(int width, int height);
bool takesCubemap(int size);
bool takesRenderbuffer(int width, int height);
/// Logs the warning of a texture that could not be made, and gives its id, 0.
GLuint failedLoad();

} // namespace zorvik
