// A font descriptor and, after the first NUL, the page image that it names as "input.png".
#include "input.h"

#include <algorithm>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zorvik::fuzz::startDriver(true);
    const uint8_t* end = data + size;
    const uint8_t* split = std::find(data, end, 0);
    zorvik::fuzz::writeFile({split == end ? end : split + 1, end}, ".png");
    const std::string descriptor = zorvik::fuzz::writeFile({data, split}, ".fnt");

    const Font font = LoadFont(descriptor.c_str());
    zorvik::fuzz::useFont(font);
    UnloadFont(font);
    zorvik::fuzz::expectNoLiveObjects();
    return 0;
}
