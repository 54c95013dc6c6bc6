#pragma once

#include "external/zkobj_loader/storage.h"

#include <zorvik/zkobj_loader.h>

namespace zkobj {

/// How many entries of each kind precede a face line. Negative indices count back from there.
struct EntryCounts {
    unsigned int positions, texcoords, normals;
};

struct Faces {
    Array<zkobj_corner> corners;
    Array<int> sizes;
};

/// Reads the corners from `cursor` to the end of the line as one face, even if there are none.
void parsePolygon(Faces& faces, const char* cursor, EntryCounts counts);

/// Reads them as a fan of triangles, which is empty for fewer than three corners.
void parseFan(Faces& faces, const char* cursor, EntryCounts counts);

} // namespace zkobj
