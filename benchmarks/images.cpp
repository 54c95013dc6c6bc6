/*
 * Times edits, conversions and blends of 1024 x 1024 images filled with noise. The wrappers
 * blendImage(), convertImage() and editImage() each turn their case into a function on an image
 * and pass it to edit(), which runs it on a new copy in each iteration.
 */
#include "textures/image.h"

#include <benchmark/benchmark.h>

#include <functional>
#include <random>

using namespace zorvik;

namespace {

constexpr int kSide = 1024;
constexpr Rectangle kWhole = {0, 0, kSide, kSide};
constexpr Color kTint = {255, 240, 220, 255};

Image noise(int format, unsigned seed = 1)
{
    Image image = GenImageColor(kSide, kSide, {});
    std::mt19937 random(seed);
    // This writes one 32-bit value for each pixel, so it needs the four-byte pixels of
    // GenImageColor() and must come before ImageFormat(), which may leave smaller ones: three
    // bytes each for PIXFMT_R8G8B8.
    std::generate_n(static_cast<uint32_t*>(image.data), pixelCount(image), random);
    ImageFormat(&image, format);
    return image;
}

// Times an edit on a fresh copy of the image; making the copy is not counted.
void edit(benchmark::State& state, int format, const std::function<void(Image*)>& change)
{
    const ScopedImage source(noise(format));
    for (auto _ : state) {
        state.PauseTiming();
        // The changes work in place, so without a new copy a conversion would find its work
        // already done from the second iteration on.
        ScopedImage image(ImageCopy(source));
        state.ResumeTiming();
        change(&image);
    }
    state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

void blendImage(benchmark::State& state, int from, int to)
{
    // Seed 2 differs from the seed 1 that edit() uses, so the two images hold different pixels.
    const ScopedImage over(noise(from, 2));
    // Both rectangles are the whole image, so nothing is scaled.
    edit(state, to, [&](Image* image) { ImageDraw(image, over, kWhole, kWhole, kTint); });
}

void convertImage(benchmark::State& state, int from, int to)
{
    edit(state, from, [=](Image* image) { ImageFormat(image, to); });
}

// Lambdas without captures convert to this pointer type, so they fit as well as the library's own
// functions.
void editImage(benchmark::State& state, void (*change)(Image*)) { edit(state, PIXFMT_R8G8B8A8, change); }

BENCHMARK_CAPTURE(blendImage, rgba_over_rgba, PIXFMT_R8G8B8A8, PIXFMT_R8G8B8A8);
BENCHMARK_CAPTURE(blendImage, rgba_over_rgb, PIXFMT_R8G8B8A8, PIXFMT_R8G8B8);
BENCHMARK_CAPTURE(convertImage, rgba_to_rgb, PIXFMT_R8G8B8A8, PIXFMT_R8G8B8);
BENCHMARK_CAPTURE(convertImage, rgb_to_rgba, PIXFMT_R8G8B8, PIXFMT_R8G8B8A8);
BENCHMARK_CAPTURE(convertImage, rgba_to_gray, PIXFMT_R8G8B8A8, PIXFMT_GRAY8);
BENCHMARK_CAPTURE(convertImage, rgba_to_565, PIXFMT_R8G8B8A8, PIXFMT_R5G6B5);
BENCHMARK_CAPTURE(convertImage, float_to_rgba, PIXFMT_R32G32B32F, PIXFMT_R8G8B8A8);
BENCHMARK_CAPTURE(editImage, clear, [](Image* image) { ImageClearBackground(image, kTint); });
BENCHMARK_CAPTURE(editImage, tint, [](Image* image) { ImageColorTint(image, kTint); });
BENCHMARK_CAPTURE(editImage, contrast, [](Image* image) { ImageColorContrast(image, 30); });
BENCHMARK_CAPTURE(editImage, flip, ImageFlipHorizontal);
BENCHMARK_CAPTURE(editImage, rotate, ImageRotateCW);
BENCHMARK_CAPTURE(editImage, mipmaps, ImageMipmaps);

} // namespace
