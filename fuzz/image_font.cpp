// An image font: either a PNG file on magenta, or raw pixels of any size and format with a key colour and a
// first codepoint.
#include "input.h"

#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zorvik::fuzz::startDriver(true);
    zorvik::fuzz::Input input(data, size);
    Font font{};
    if (input.take<uint8_t>() % 2 == 0) {
        font = LoadFont(zorvik::fuzz::writeFile(input.rest(), ".png").c_str());
    } else {
        Image image{};
        image.width = input.takeInt(0, 300);
        image.height = input.takeInt(0, 300);
        image.format = input.takeInt(PIXFMT_GRAY8, PIXFMT_R32G32B32A32F);
        image.mipmaps = 1;
        const Color key = input.take<Color>();
        const int firstCodepoint = input.takeInt(-2, 0x110001);
        const size_t bytes = size_t(GetPixelDataSize(image.width, image.height, image.format));
        image.data = std::calloc(bytes + 1, 1);
        const auto pixels = input.takeBytes(bytes);
        std::copy(pixels.begin(), pixels.end(), static_cast<uint8_t*>(image.data));
        font = LoadFontFromImage(image, key, firstCodepoint);
        UnloadImage(image);
    }
    zorvik::fuzz::useFont(font);
    UnloadFont(font);
    zorvik::fuzz::expectNoLiveObjects();
    return 0;
}
