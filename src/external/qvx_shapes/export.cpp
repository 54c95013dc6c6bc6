/*
 * Writes a mesh as Wavefront OBJ text: first the points, each with its texture coordinate and
 * normal if the mesh has them, then the faces that refer to them by number.
 */
#include "external/qvx_shapes/mesh.h"

#include <charconv>
#include <cstdio>

using namespace qvx_shapes;

namespace {

constexpr int kDecimals = 6;

// Not with "%f", whose decimal point is the locale's.
void writeNumbers(FILE* file, const char* keyword, std::span<const float> numbers)
{
    std::fputs(keyword, file);
    for (const float number : numbers) {
        char text[64] = " "; // The largest float has 39 digits.
        // A sign, 39 digits, the point and 6 decimals take 47 characters, so the buffer always
        // suffices. The text starts after the space that separates the numbers.
        const char* end = std::to_chars(text + 1, std::end(text), number, std::chars_format::fixed, kDecimals).ptr;
        std::fwrite(text, 1, end - text, file);
    }
    std::fputc('\n', file);
}

void writeFace(FILE* file, const Mesh& mesh, Triangle face)
{
    std::fputc('f', file);
    // OBJ counts from 1. Point 7 is written as 7/7/7 with both extras, 7//7 with normals alone and
    // 7/7 with texture coordinates alone.
    for (const int index : {face.a + 1, face.b + 1, face.c + 1}) {
        std::fprintf(file, " %d", index);
        if (mesh.tcoords) std::fprintf(file, "/%d", index);
        if (mesh.normals) std::fprintf(file, mesh.tcoords ? "/%d" : "//%d", index);
    }
    std::fputc('\n', file);
}

} // namespace

void qvx_shapes_export(const qvx_shapes_mesh* mesh, const char* path)
{
    FILE* file = mesh && path ? std::fopen(path, "wt") : nullptr;
    if (!file) return;
    for (size_t i = 0; i < pointsOf(*mesh).size(); i++) {
        writeNumbers(file, "v", {mesh->points + 3 * i, 3});
        if (mesh->tcoords) writeNumbers(file, "vt", {mesh->tcoords + 2 * i, 2});
        if (mesh->normals) writeNumbers(file, "vn", {mesh->normals + 3 * i, 3});
    }
    for (const Triangle& face : trianglesOf(*mesh)) writeFace(file, *mesh, face);
    std::fclose(file);
}
