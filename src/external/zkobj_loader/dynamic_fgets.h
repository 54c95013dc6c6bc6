// Whole lines of a file, however long.
#pragma once

#include <cstdio>

namespace zkobj {

/// Reads one line, with its line feed, into a buffer of `size` bytes from malloc() that doubles as needed.
/// False at the end of the file or on a read error; throws std::bad_alloc if the buffer cannot grow.
bool readWholeLine(char*& buffer, unsigned int& size, FILE* file);

/// The same for a line of OBJ or MTL text, which ends as endsLine() says. The line keeps its ending.
bool readTextLine(char*& buffer, unsigned int& size, FILE* file);

} // namespace zkobj
