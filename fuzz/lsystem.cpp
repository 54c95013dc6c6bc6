/*
 * Reads a slice count and a depth from the front of the input, builds a mesh from the L-system
 * program in the rest, and computes its normals.
 */
#include "input.h"

#include <zorvik/qvx_shapes.h>

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zorvik::fuzz::Input input(data, size);
    const int slices = input.takeInt(-1, 16);
    const int depth = input.takeInt(-1, 12);
    const std::string program(input.rest().begin(), input.rest().end());
    qvx_shapes_mesh* mesh = qvx_shapes_create_lsystem(program.c_str(), slices, depth);
    if (mesh != nullptr) {
        qvx_shapes_compute_normals(mesh);
        qvx_shapes_free_mesh(mesh);
    }
    return 0;
}
