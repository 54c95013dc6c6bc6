/*
 * Times drawing lines of text, wrapping them in a box, measuring them, drawing them into an image
 * and loading a font. Each benchmark creates the driver first, then its font, and releases the
 * font while the driver still exists. The rates count characters, except in LoadTrueType(), which
 * reports only the time of a load. Two benchmarks build fonts of a chosen number of glyphs, to
 * show whether the time depends on it.
 */
#include "support/recording_gl.h"

#include <zorvik/zkgl.h>

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace zorvik::test;

namespace {

const char* const kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const kLine = "The quick brown fox jumps over the lazy dog, 0123456789 times.";
constexpr int kLines = 2000;

// Lines of text in a frame, flushed at its end as EndDrawing() would.
void TextLines(benchmark::State& state)
{
    const RecordingGl driver({.record = false});
    const Font font = LoadFontEx(kDejaVu, 14, nullptr, 0);
    for (auto _ : state) {
        // The remainders spread the lines over the frame: n = 1234 starts at 34, 34.
        for (int n = 0; n < kLines; n++)
            DrawTextEx(font, kLine, {static_cast<float>(n % 100), static_cast<float>(n % 400)}, 14, 0,
                       {20, 20, 20, 255});
        zkglDraw();
    }
    // The line has 62 characters, so a frame counts 124,000.
    state.SetItemsProcessed(state.iterations() * kLines * static_cast<int64_t>(TextLength(kLine)));
    UnloadFont(font);
}

void DefaultFontLines(benchmark::State& state)
{
    const RecordingGl driver({.record = false});
    // No window is opened here, so the benchmark loads the default font itself and releases it at
    // the end.
    LoadFontDefault();
    for (auto _ : state) {
        for (int n = 0; n < kLines; n++) DrawText(kLine, n % 100, n % 400, 20, {20, 20, 20, 255});
        zkglDraw();
    }
    state.SetItemsProcessed(state.iterations() * kLines * static_cast<int64_t>(TextLength(kLine)));
    UnloadFontDefault();
}

void BoxedText(benchmark::State& state)
{
    const RecordingGl driver({.record = false});
    LoadFontDefault();
    for (auto _ : state) {
        // A tenth of the lines, 200 in a frame, and the count of items below is divided to match.
        for (int n = 0; n < kLines / 10; n++)
            DrawTextRec(GetFontDefault(), kLine, {0, 0, 120, 400}, 10, 1, true, {20, 20, 20, 255});
        zkglDraw();
    }
    state.SetItemsProcessed(state.iterations() * kLines / 10 * static_cast<int64_t>(TextLength(kLine)));
    UnloadFontDefault();
}

void Measure(benchmark::State& state)
{
    const RecordingGl driver({.record = false});
    const Font font = LoadFontEx(kDejaVu, 14, nullptr, 0);
    // Nothing is drawn, so there is no flush; the result is handed over so that the call cannot be
    // dropped as unused.
    for (auto _ : state) benchmark::DoNotOptimize(MeasureTextEx(font, kLine, 14, 1));
    state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(TextLength(kLine)));
    UnloadFont(font);
}

// Lines in a font of many glyphs cost about what they cost in one of 95: a text looks only as far into the
// glyph array as its own codepoints lie.
void LinesInLargeFonts(benchmark::State& state)
{
    const RecordingGl driver({.record = false});
    LoadFontDefault();
    const int count = static_cast<int>(state.range(0));
    std::vector<Glyph> glyphs(static_cast<size_t>(count));
    std::vector<Rectangle> recs(static_cast<size_t>(count), Rectangle{1, 1, 5, 10});
    // The codepoints follow one another from 32, the space: 95 glyphs end at 126, the last
    // printable ASCII character, and 20,000 at 20,031.
    for (int i = 0; i < count; i++) glyphs[static_cast<size_t>(i)].codepoint = 32 + i;
    // This font borrows the vectors' storage and the default font's texture, so it must not go to
    // UnloadFont(). Only the default font is unloaded below.
    const Font font{10, count, GetFontDefault().texture, recs.data(), glyphs.data()};
    for (auto _ : state) {
        for (int n = 0; n < kLines; n++)
            DrawTextEx(font, kLine, {static_cast<float>(n % 100), static_cast<float>(n % 400)}, 10, 1,
                       {20, 20, 20, 255});
        zkglDraw();
    }
    state.SetItemsProcessed(state.iterations() * kLines * static_cast<int64_t>(TextLength(kLine)));
    UnloadFontDefault();
}

// A text in an image costs about as much in a font of many glyphs as in one of 96, wherever its codepoints lie
// in the font: the glyph order is learnt once for the call, not once for each glyph.
void ImageTextInLargeFonts(benchmark::State& state)
{
    constexpr int kCharacters = 1000, kStride = 7919;
    const RecordingGl driver({.record = false});
    LoadFontDefault();
    const Font builtIn = GetFontDefault();
    const int count = static_cast<int>(state.range(0));
    // 'A' - 32 is 33, the place of A in a font whose glyphs start at the space. Its copy fills
    // each entry, so the characters all cost the same to draw and only the codepoints set below
    // differ.
    std::vector<Glyph> glyphs(static_cast<size_t>(count), builtIn.glyphs['A' - 32]);
    std::vector<Rectangle> recs(static_cast<size_t>(count), builtIn.recs['A' - 32]);
    for (int i = 0; i < count; i++) glyphs[static_cast<size_t>(i)].codepoint = 32 + i;
    const Font font{10, count, builtIn.texture, recs.data(), glyphs.data()};
    std::string text;
    for (int k = 0; k < kCharacters; k++) {
        int bytes = 0;
        // The stride scatters the codepoints over the font, and the remainder keeps them between
        // 33 and the last one, 31 + count, leaving out the space. With 96 glyphs, k = 1 gives 7919
        // % 95 = 34, so codepoint 67.
        const char* encoded = CodepointToUtf8(33 + k * kStride % (count - 1), &bytes);
        // The length comes from the encoder, as a codepoint beyond ASCII takes more than one byte.
        text.append(encoded, static_cast<size_t>(bytes));
    }
    for (auto _ : state) UnloadImage(ImageTextEx(font, text.c_str(), 10, 1, {20, 20, 20, 255}));
    state.SetItemsProcessed(state.iterations() * kCharacters);
    UnloadFontDefault();
}

void LoadTrueType(benchmark::State& state)
{
    const RecordingGl driver({.record = false});
    // The argument is the font size. Loading from the path and releasing are both timed.
    for (auto _ : state) UnloadFont(LoadFontEx(kDejaVu, static_cast<int>(state.range(0)), nullptr, 0));
}

} // namespace

BENCHMARK(TextLines);
BENCHMARK(DefaultFontLines);
BENCHMARK(BoxedText);
BENCHMARK(Measure);
BENCHMARK(LinesInLargeFonts)->Arg(95)->Arg(20000);
BENCHMARK(ImageTextInLargeFonts)->Arg(96)->Arg(20000);
BENCHMARK(LoadTrueType)->Arg(20)->Arg(72);
