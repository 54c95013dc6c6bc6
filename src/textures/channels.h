// Arithmetic on the channels of a colour, without branches so that loops over it vectorise.
#pragma once

#include "utils/colors.h"
#include "utils/numbers.h"

#include <zorvik/zorvik.h>

#include <algorithm>
#include <bit>
#include <cstdint>

namespace zorvik {

constexpr uint8_t kFull = 255;

constexpr float toUnit(uint8_t channel) { return channel / 255.0f; }

constexpr Quaternion toUnits(Color c) { return {toUnit(c.r), toUnit(c.g), toUnit(c.b), toUnit(c.a)}; }

/// Clamps to 0..limit; NaN gives 0.
constexpr float saturate(float value, float limit = 1.0f) { return std::min(std::max(0.0f, value), limit); }

/// From 0..1 to a byte, truncating and saturating.
constexpr uint8_t toByte(float unit) { return static_cast<uint8_t>(saturate(unit * 255.0f, 255.0f)); }

/// From 0..1 to a byte, truncating; a value outside that range keeps its low eight bits.
inline uint8_t toWrappedByte(float unit) { return static_cast<uint8_t>(toInt(unit * 255.0f)); }

// The luminance weights 0.299, 0.587 and 0.114 in thousandths. Summed exactly, they give a gray colour back its
// own level, which a sum in floats misses for some levels (45 came back as 44); other colours truncate as before.
constexpr int kRedWeight = 299, kGreenWeight = 587, kBlueWeight = 114, kWeightTotal = 1000;

/// The gray level of a colour, truncated.
constexpr uint8_t grayLevel(Color c)
{
    return static_cast<uint8_t>((kRedWeight * c.r + kGreenWeight * c.g + kBlueWeight * c.b) / kWeightTotal);
}

/// The luminance of a colour of floats. In double precision each product and their sum are exact for floats of
/// like size, so three equal channels give back that channel.
constexpr float luminance(Quaternion c)
{
    const double sum = kRedWeight * double{c.x} + kGreenWeight * double{c.y} + kBlueWeight * double{c.z};
    return static_cast<float>(sum / kWeightTotal);
}

/// The gray level of a colour of floats in 0..1, truncated.
constexpr uint8_t grayLevel(Quaternion c) { return toByte(luminance(c)); }

constexpr Color opaqueGray(uint8_t level) { return {level, level, level, kFull}; }

/// A colour's four bytes as they lie in memory, red lowest.
constexpr uint32_t toWord(Color color) { return std::bit_cast<uint32_t>(color); }

} // namespace zorvik
