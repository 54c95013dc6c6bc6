// An OBJ text, and after the first NUL the material library that its mtllib lines name as input.mtl.
#include "input.h"

#include <zorvik/zkobj_loader.h>

#include <algorithm>
#include <filesystem>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const uint8_t* end = data + size;
    // Without a NUL, the whole input is the OBJ text and the library is empty.
    const uint8_t* split = std::find(data, end, 0);
    const std::string library = zorvik::fuzz::writeFile({split == end ? end : split + 1, end}, ".mtl");
    // A static initialiser runs once, so the working directory changes on the first input only.
    // The relative name input.mtl is then found in the folder that writeFile() uses.
    static const bool inFolder = (std::filesystem::current_path(std::filesystem::path(library).parent_path()), true);
    (void)inFolder;

    for (unsigned int flags : {0U, unsigned(ZKOBJ_FLAG_TRIANGULATE)}) {
        zkobj_attrib attrib;
        // Null and zero to begin with, so the frees below get defined values even if the parser
        // sets none.
        zkobj_shape* shapes = nullptr;
        zkobj_material* materials = nullptr;
        unsigned int shapeCount = 0, materialCount = 0;
        zkobj_attrib_init(&attrib);
        zkobj_parse_obj(&attrib, &shapes, &shapeCount, &materials, &materialCount, reinterpret_cast<const char*>(data),
                        split - data, flags);
        zkobj_attrib_free(&attrib);
        zkobj_shapes_free(shapes, shapeCount);
        zkobj_materials_free(materials, materialCount);
    }
    return 0;
}
