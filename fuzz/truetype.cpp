// A TrueType or OpenType file after a few bytes that choose the size, the kind of glyphs, the atlas and the
// codepoints. The rasterizer is a dependency's: this holds our checks of the file in front of it.
#include "input.h"

#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zorvik::fuzz::startDriver(true);
    zorvik::fuzz::Input input(data, size);
    const int fontSize = input.take<uint8_t>() % 72 - 2;
    const uint8_t choice = input.take<uint8_t>();
    const int type = choice % 4, method = choice / 4 % 2, padding = choice / 8 % 4;
    std::vector<int> codepoints(input.take<uint8_t>() % 8);
    for (int& codepoint : codepoints) codepoint = input.takeInt(-1, 0x10FFFF);
    int* wanted = codepoints.empty() ? nullptr : codepoints.data();
    const std::string path = zorvik::fuzz::writeFile(input.rest(), ".ttf");

    const int count = int(codepoints.size());
    if (Glyph* glyphs = LoadFontData(path.c_str(), fontSize, wanted, count, type)) {
        const int loaded = count > 0 ? count : 95;
        Rectangle* recs = nullptr;
        UnloadImage(GenImageFontAtlas(glyphs, &recs, loaded, fontSize, padding, method));
        std::free(recs);
        for (int i = 0; i < loaded; i++) UnloadImage(glyphs[i].image);
        std::free(glyphs);
    }
    const Font font = LoadFontEx(path.c_str(), fontSize, wanted, count);
    zorvik::fuzz::useFont(font);
    UnloadFont(font);
    zorvik::fuzz::expectNoLiveObjects();
    return 0;
}
