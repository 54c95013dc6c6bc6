// UTF-8 text of any bytes, decoded, encoded again, measured and drawn in a box of any size, with any selection.
#include "input.h"

#include <zorvik/zkgl.h>

#include <cstdlib>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    zorvik::fuzz::startDriver(true);
    zorvik::fuzz::Input input(data, size);
    const Rectangle box{float(input.takeInt(-50, 50)), float(input.takeInt(-50, 50)), float(input.takeInt(-20, 400)),
                        float(input.takeInt(-20, 400))};
    // Halves from -2 to 30, so zero, negative and fractional sizes come up too.
    const float fontSize = float(input.takeInt(-4, 60)) / 2, spacing = float(input.takeInt(-8, 8));
    const bool wrapWords = input.take<uint8_t>() % 2 != 0;
    const int selectionStart = input.takeInt(-4, 200), selectionLength = input.takeInt(-4, 200);
    const std::string text(input.rest().begin(), input.rest().end()); // Cut at its first NUL, as C sees it.

    int count = 0;
    const int* decoded = GetCodepoints(text.c_str(), &count);
    // Copied, so that the calls below can't change the codepoints before they are encoded again.
    const std::vector<int> codepoints(decoded, decoded + count);
    GetCodepointsCount(text.c_str());
    // Steps through the text as a caller would, by the length that each call reports: a two-byte
    // "é" moves `at` on by 2. The walk ends only if it lands on the closing NUL.
    for (const char* at = text.c_str(); *at != '\0';) {
        int length = 0;
        GetNextCodepoint(at, &length);
        if (length <= 0) std::abort(); // No progress would never end.
        at += length;
    }
    for (int codepoint : codepoints) {
        int length = 0;
        CodepointToUtf8(codepoint, &length);
    }
    char* encoded = TextToUtf8(codepoints.data(), int(codepoints.size()));
    std::free(encoded);

    // startDriver() loaded this font as part of the baseline, and later inputs use it again, so it
    // isn't unloaded here.
    const Font font = GetFontDefault();
    MeasureTextEx(font, text.c_str(), fontSize, spacing);
    MeasureText(text.c_str(), int(fontSize));
    DrawTextRecEx(font, text.c_str(), box, fontSize, spacing, wrapWords, zorvik::fuzz::kWhite, selectionStart,
                  selectionLength, zorvik::fuzz::kBlack, zorvik::fuzz::kRed);
    DrawTextEx(font, text.c_str(), {box.x, box.y}, fontSize, spacing, zorvik::fuzz::kWhite);
    // Flushes the batch, so that nothing drawn for this input is carried over to the next.
    zkglDraw();
    return 0;
}
