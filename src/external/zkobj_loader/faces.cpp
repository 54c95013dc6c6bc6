/*
 * Turns the corner list of a face line into zero-based indices and appends them to a Faces. Both
 * entry points walk the line through forEachCorner(), which reads one corner at a time with
 * takeCorner() and hands it to a callback, so polygons and fans differ only in what they push.
 */
#include "external/zkobj_loader/faces.h"

#include "external/zkobj_loader/scan.h"

namespace zkobj {
namespace {

bool endsCorners(char c) { return isLineBreak(c) || c == '#'; }

bool endsIndex(char c) { return c == '/' || isSpace(c) || endsCorners(c); }

// OBJ counts from 1, so 3 becomes 2; -1 with 8 entries read becomes 7.
int resolve(int index, unsigned int count)
{
    if (index > 0) return index - 1;
    return index == 0 || index == ZKOBJ_MISSING_INDEX ? index : static_cast<int>(count) + index;
}

int takeIndex(const char*& cursor, unsigned int count)
{
    // Whatever follows the digits of an index is skipped, so 2.5 reads as 2.
    const int index = my_atoi(cursor);
    while (!endsIndex(*cursor)) cursor++;
    return resolve(index, count);
}

// One of p, p/t, p//n and p/t/n.
zkobj_corner takeCorner(const char*& cursor, EntryCounts counts)
{
    zkobj_corner corner{takeIndex(cursor, counts.positions), ZKOBJ_MISSING_INDEX, ZKOBJ_MISSING_INDEX};
    if (*cursor != '/') return corner;
    // In 3//5 the second slash follows at once, so texcoord stays missing and 5 is the normal.
    if (*++cursor != '/') corner.texcoord = takeIndex(cursor, counts.texcoords);
    if (*cursor == '/') corner.normal = takeIndex(++cursor, counts.normals);
    return corner;
}

// Gives the number of corners.
int forEachCorner(const char* cursor, EntryCounts counts, auto visit)
{
    int number = 0;
    for (skip_space(cursor); !endsCorners(*cursor); skip_space(cursor)) visit(number++, takeCorner(cursor, counts));
    return number;
}

} // namespace

void parsePolygon(Faces& faces, const char* cursor, EntryCounts counts)
{
    faces.sizes.push(forEachCorner(cursor, counts, [&](int, zkobj_corner corner) { faces.corners.push(corner); }));
}

void parseFan(Faces& faces, const char* cursor, EntryCounts counts)
{
    zkobj_corner first{}, previous{};
    // Corners 0 1 2 3 give the triangles 0 1 2 and 0 2 3.
    forEachCorner(cursor, counts, [&](int number, zkobj_corner corner) {
        if (number == 0) first = corner;
        if (number >= 2) {
            faces.corners.push(first);
            faces.corners.push(previous);
            faces.corners.push(corner);
            faces.sizes.push(3);
        }
        previous = corner;
    });
}

} // namespace zkobj
