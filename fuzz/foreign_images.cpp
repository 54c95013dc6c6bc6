// The decoders of the image dependency, behind our checks of what they give back.
#include "input.h"

#include <array>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr std::array kExtensions = {".png", ".bmp", ".tga", ".gif", ".hdr"};
    zorvik::fuzz::Input input(data, size);
    const char* extension = kExtensions[input.take<uint8_t>() % kExtensions.size()];
    const std::string path = zorvik::fuzz::writeFile(input.rest(), extension);
    zorvik::fuzz::useImage(LoadImage(path.c_str()));
    int frames = 0;
    if (extension == kExtensions[3]) zorvik::fuzz::useImage(LoadImageAnim(path.c_str(), &frames));
    return 0;
}
