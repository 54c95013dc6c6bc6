// A Color to and from its other notations.
#include "textures/channels.h"

using namespace zorvik;

namespace {

constexpr float kDegreesPerSector = 60.0f;
constexpr float kSectors = 6.0f;
constexpr float kLeastChroma = 0.00001f;

} // namespace

Color Fade(Color color, float alpha) { return {color.r, color.g, color.b, toByte(alpha)}; }

Color ColorAlpha(Color color, float alpha) { return Fade(color, alpha); }

// With red lowest in the word, the swap puts it on top: {0x11, 0x22, 0x33, 0x44} gives 0x11223344.
int ColorToInt(Color color) { return static_cast<int>(__builtin_bswap32(toWord(color))); }

Color GetColor(int hexValue) { return std::bit_cast<Color>(__builtin_bswap32(static_cast<uint32_t>(hexValue))); }

Quaternion ColorNormalize(Color color) { return toUnits(color); }

Color ColorFromNormalized(Quaternion normalized)
{
    return {toWrappedByte(normalized.x), toWrappedByte(normalized.y), toWrappedByte(normalized.z),
            toWrappedByte(normalized.w)};
}

Vector3 ColorToHSV(Color color)
{
    const float r = toUnit(color.r), g = toUnit(color.g), b = toUnit(color.b);
    const float value = std::max({r, g, b});
    const float chroma = value - std::min({r, g, b});
    // A gray has no hue, and stopping here also keeps black from dividing by a zero value below.
    if (chroma < kLeastChroma) return {0, 0, value};

    // The largest channel picks the base sector: 0 for red, 2 for green, 4 for blue. Magenta gives
    // (0 - 1) / 1 = -1, so -60 degrees, which becomes 300.
    const float sector = r >= value ? (g - b) / chroma : g >= value ? 2 + (b - r) / chroma : 4 + (r - g) / chroma;
    const float hue = sector * kDegreesPerSector;
    return {hue < 0 ? hue + kSectors * kDegreesPerSector : hue, chroma / value, value};
}

Color ColorFromHSV(Vector3 hsv)
{
    // At hue 120 the sectors are 1, 5 and 3 for red, green and blue: red and blue lose saturation
    // times value, green loses nothing.
    const auto channel = [hsv](float sectorOffset) {
        const float sector = std::fmod(sectorOffset + hsv.x / kDegreesPerSector, kSectors);
        return toWrappedByte(hsv.z - saturate(std::min(sector, 4 - sector)) * (hsv.y * hsv.z));
    };
    return {channel(5), channel(3), channel(1), kFull};
}
