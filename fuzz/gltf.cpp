// A glTF text or a GLB container, as the first byte chooses, loaded as a model.
#include "input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zorvik::fuzz::startDriver(false);
    zorvik::fuzz::Input input(data, size);
    const char* extension = input.take<uint8_t>() % 2 == 0 ? ".gltf" : ".glb";
    const Model model = LoadModel(zorvik::fuzz::writeFile(input.rest(), extension).c_str());
    zorvik::fuzz::useModel(model);
    zorvik::fuzz::unloadModel(model);
    zorvik::fuzz::expectNoLiveObjects();
    return 0;
}
