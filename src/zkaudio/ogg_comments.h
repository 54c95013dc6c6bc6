#pragma once

#include <cstdio>

namespace zorvik {

/// Whether every count and length in an Ogg Vorbis file's comment header stays within that header.
/// stb_vorbis trusts them, and writes outside its tables when they lie. Moves the file's position.
bool hasIntactOggComments(std::FILE* file);

} // namespace zorvik
