// An IQM file, loaded as a model and as animations, each of which poses the model at a few frames.
#include "input.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zorvik::fuzz::startDriver(false);
    const std::string path = zorvik::fuzz::writeFile({data, size}, ".iqm");
    const Model model = LoadModel(path.c_str());
    zorvik::fuzz::useModel(model);

    int count = 0;
    ModelAnimation* animations = LoadModelAnimations(path.c_str(), &count);
    for (int i = 0; i < count; i++) {
        if (IsModelAnimationValid(model, animations[i]))
            for (int frame : {0, 1, animations[i].frameCount - 1, animations[i].frameCount, -1})
                UpdateModelAnimation(model, animations[i], frame);
        UnloadModelAnimation(animations[i]);
    }
    std::free(animations);
    zorvik::fuzz::useModel(model);
    zorvik::fuzz::unloadModel(model);
    zorvik::fuzz::expectNoLiveObjects();
    return 0;
}
