// An OBJ file and, after the first NUL, the material library that it names as "input.mtl", loaded as a model.
#include "input.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zorvik::fuzz::startDriver(false);
    const uint8_t* end = data + size;
    const uint8_t* split = std::find(data, end, 0);
    zorvik::fuzz::writeFile({split == end ? end : split + 1, end}, ".mtl");
    const Model model = LoadModel(zorvik::fuzz::writeFile({data, split}, ".obj").c_str());
    zorvik::fuzz::useModel(model);
    zorvik::fuzz::unloadModel(model);
    zorvik::fuzz::expectNoLiveObjects();
    return 0;
}
