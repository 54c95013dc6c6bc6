// Changes each pixel's colour by a rule that looks at no other pixel.
#include "textures/channels.h"
#include "textures/image_convert.h"
#include "textures/vectorized.h"

#include <array>

using namespace zorvik;

namespace {

constexpr float kMaxContrast = 100.0f;

template <typename Rule>
void applyRule(Color* colors, size_t count, Rule rule)
{
    for (size_t i = 0; i < count; i++) colors[i] = rule(colors[i]);
}

// R8G8B8A8 pixels already are Colors and change in place; other formats go through a buffer of
// kRunLength colours, run by run, so the buffer doesn't grow with the image. The first path drops
// the smaller levels, the second makes them again.
template <typename Rule>
void adjust(Image* image, Rule rule)
{
    const PixelCodec* codec = beginEdit(image);
    if (!codec) return;
    if (image->format == PIXFMT_R8G8B8A8) {
        vectorized<applyRule<Rule>>(static_cast<Color*>(image->data), pixelCount(*image), rule);
        keepBaseLevel(*image);
        return;
    }

    warnOfColorConversion(image->format);
    std::array<Color, kRunLength> run;
    forEachRun(pixelCount(*image), [&](size_t first, size_t count) {
        uint8_t* pixels = pixelAt(*image, *codec, first);
        codec->decode(pixels, count, run.data());
        vectorized<applyRule<Rule>>(run.data(), count, rule);
        codec->encode(run.data(), count, pixels);
    });
    // The count is copied for the call, before keepBaseLevel() sets the field to 1.
    rebuildMipmaps(*image, image->mipmaps);
}

// Alpha stays as it is.
void adjustChannels(Image* image, auto rule)
{
    adjust(image, [rule](Color c) { return Color{rule(c.r), rule(c.g), rule(c.b), c.a}; });
}

} // namespace

void ImageAlphaPremultiply(Image* image)
{
    adjust(image, [](Color c) {
        // Truncates: a channel of 200 at alpha 128 gives 200 * 0.502 = 100.4, so 100.
        const auto scaled = [alpha = toUnit(c.a)](uint8_t channel) { return static_cast<uint8_t>(channel * alpha); };
        return Color{scaled(c.r), scaled(c.g), scaled(c.b), c.a};
    });
}

void ImageColorTint(Image* image, Color color)
{
    adjust(image, [tint = toUnits(color)](Color c) {
        const auto tinted = [](uint8_t channel, float by) {
            return static_cast<uint8_t>(toUnit(channel) * by * 255.0f);
        };
        return Color{tinted(c.r, tint.x), tinted(c.g, tint.y), tinted(c.b, tint.z), tinted(c.a, tint.w)};
    });
}

void ImageColorInvert(Image* image)
{
    adjustChannels(image, [](uint8_t channel) { return static_cast<uint8_t>(kFull - channel); });
}

// Goes through a change of format instead of adjust(), and the gray format has no room for alpha.
void ImageColorGrayscale(Image* image) { ImageFormat(image, PIXFMT_GRAY8); }

void ImageColorContrast(Image* image, float contrast)
{
    // The clamp keeps the gain within 0..2 and its square within 0..4. A contrast of 50 gives 1.5
    // and 2.25, which moves a channel of 150 from 0.588 to 0.699, so 178; -100 turns each colour
    // channel to 127.
    const float gain = (kMaxContrast + std::clamp(contrast, -kMaxContrast, kMaxContrast)) / kMaxContrast;
    adjustChannels(
        image, [factor = gain * gain](uint8_t channel) { return toByte((toUnit(channel) - 0.5f) * factor + 0.5f); });
}

void ImageColorBrightness(Image* image, int brightness)
{
    adjustChannels(image, [offset = std::clamp<int>(brightness, -kFull, kFull)](uint8_t channel) {
        const int sum = channel + offset;
        return static_cast<uint8_t>(sum < 0 ? 1 : std::min<int>(sum, kFull));
    });
}

void ImageColorReplace(Image* image, Color color, Color replace)
{
    // Comparing words makes the match exact in all four channels, alpha included. In formats other
    // than R8G8B8A8 it is the decoded colour that must match.
    adjust(image, [=](Color c) { return toWord(c) == toWord(color) ? replace : c; });
}
