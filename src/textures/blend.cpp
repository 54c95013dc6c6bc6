#include "textures/blend.h"

#include "textures/channels.h"
#include "textures/vectorized.h"

#include <cstring>

namespace zorvik {
namespace {

enum Channel { kRed = 0, kGreen = 8, kBlue = 16, kAlpha = 24 };

int channelOf(uint32_t word, Channel channel) { return static_cast<int>(word >> channel & kFull); }

// Works on whole words, so that one pixel fills one lane of a vector.
inline uint32_t blendWord(uint32_t under, uint32_t over, uint32_t tint)
{
    const auto tinted = [=](Channel channel) { return channelOf(over, channel) * channelOf(tint, channel) >> 8; };
    const int overWeight = tinted(kAlpha) + 1;
    const int underWeight = channelOf(under, kAlpha) * (256 - overWeight);
    const int alpha = overWeight + (underWeight >> 8);

    // Vectors have no integer division. Adding a half keeps the quotient at least 1/510 from a whole number,
    // far more than the reciprocal's error, so truncating gives exactly the integer quotient.
    const float reciprocal = 1.0f / static_cast<float>(alpha);
    const auto mixed = [=](Channel channel) {
        const int sum = tinted(channel) * overWeight + (channelOf(under, channel) * underWeight >> 8);
        const int quotient = static_cast<int>((static_cast<float>(sum) + 0.5f) * reciprocal);
        return static_cast<uint32_t>(std::min<int>(quotient, kFull)) << channel;
    };
    const uint32_t blended = mixed(kRed) | mixed(kGreen) | mixed(kBlue) | static_cast<uint32_t>(alpha) << kAlpha;
    const uint32_t invisible = overWeight == 1 ? ~0U : 0U;
    return (under & invisible) | (blended & ~invisible);
}

void blendLoop(Color* __restrict destination, const Color* __restrict source, size_t count, uint32_t tint)
{
    for (size_t i = 0; i < count; i++) {
        uint32_t under = 0, over = 0;
        std::memcpy(&under, &destination[i], sizeof under);
        std::memcpy(&over, &source[i], sizeof over);
        const uint32_t blended = blendWord(under, over, tint);
        std::memcpy(&destination[i], &blended, sizeof blended);
    }
}

} // namespace

void blendColors(Color* destination, const Color* source, size_t count, Color tint)
{
    vectorized<blendLoop>(destination, source, count, toWord(tint));
}

} // namespace zorvik

using namespace zorvik;

Color ColorAlphaBlend(Color dst, Color src, Color tint)
{
    return std::bit_cast<Color>(blendWord(toWord(dst), toWord(src), toWord(tint)));
}
