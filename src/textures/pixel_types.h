// One small type for each uncompressed PixelFormat, laid out as the pixel is.
//
// decode() and encode() go to and from a Color, decodeUnits() and encodeUnits() to and from four floats.
// All are packed, since a caller's pixels may lie at any address.
#pragma once

#include "textures/channels.h"

namespace zorvik {

/// A format whose channels are bytes loses nothing on the way through a Color.
template <typename Pixel>
concept HasByteChannels = !requires(Pixel pixel)
{
    pixel.decodeUnits();
};

struct Gray8 {
    uint8_t gray;

    Color decode() const { return opaqueGray(gray); }
    static Gray8 encode(Color c) { return {grayLevel(c)}; }
    static Gray8 encodeUnits(Quaternion c) { return {grayLevel(c)}; }
};

struct Gray8Alpha8 {
    uint8_t gray, alpha;

    Color decode() const { return {gray, gray, gray, alpha}; }
    static Gray8Alpha8 encode(Color c) { return {grayLevel(c), c.a}; }
    static Gray8Alpha8 encodeUnits(Quaternion c) { return {grayLevel(c), toByte(c.w)}; }
};

struct Rgb8 {
    uint8_t r, g, b;

    Color decode() const { return {r, g, b, kFull}; }
    static Rgb8 encode(Color c) { return {c.r, c.g, c.b}; }
    static Rgb8 encodeUnits(Quaternion c) { return {toByte(c.x), toByte(c.y), toByte(c.z)}; }
};

struct Rgba8 {
    uint8_t r, g, b, a;

    Color decode() const { return {r, g, b, a}; }
    static Rgba8 encode(Color c) { return {c.r, c.g, c.b, c.a}; }
    static Rgba8 encodeUnits(Quaternion c) { return {toByte(c.x), toByte(c.y), toByte(c.z), toByte(c.w)}; }
};

/// One channel of a 16-bit pixel. A channel of no bits is an alpha that is always opaque.
template <int kBits, int kShift>
struct BitField {
    static constexpr int kMax = (1 << kBits) - 1;

    static int of(uint16_t word) { return word >> kShift & kMax; }
    static uint8_t multiplied(uint16_t word) { return kBits ? of(word) * (kFull / std::max(kMax, 1)) : kFull; }
    static uint8_t stretched(uint16_t word) { return kBits ? of(word) * kFull / std::max(kMax, 1) : kFull; }
    static float unit(uint16_t word) { return kBits ? of(word) * (1.0f / std::max(kMax, 1)) : 1.0f; }

    static int nearest(float unit)
    {
        constexpr uint8_t kLastClearAlpha = 50;
        if (kBits == 1) return (unit > toUnit(kLastClearAlpha)) << kShift;
        const float scaled = saturate(unit * kMax, kMax);
        const int whole = static_cast<int>(scaled);
        return (whole + (scaled - whole >= 0.5f)) << kShift;
    }

    static int truncated(uint8_t channel)
    {
        return (kBits == 1 ? channel > kFull / 2 : static_cast<int>(toUnit(channel) * kMax)) << kShift;
    }
};

template <int kRedBits, int kGreenBits, int kBlueBits, int kAlphaBits>
struct [[gnu::packed]] Packed16 {
    using R = BitField<kRedBits, kGreenBits + kBlueBits + kAlphaBits>;
    using G = BitField<kGreenBits, kBlueBits + kAlphaBits>;
    using B = BitField<kBlueBits, kAlphaBits>;
    using A = BitField<kAlphaBits, 0>;

    uint16_t word;

    /// Multiplies by a whole number, so that five full bits give 248.
    Color decode() const
    {
        return {R::multiplied(word), G::multiplied(word), B::multiplied(word), A::multiplied(word)};
    }
    /// Five full bits give 255.
    Color decodeStretched() const
    {
        return {R::stretched(word), G::stretched(word), B::stretched(word), A::stretched(word)};
    }
    Quaternion decodeUnits() const { return {R::unit(word), G::unit(word), B::unit(word), A::unit(word)}; }

    static Packed16 encode(Color c) { return encodeUnits(toUnits(c)); }
    static Packed16 encodeUnits(Quaternion c)
    {
        return {static_cast<uint16_t>(R::nearest(c.x) | G::nearest(c.y) | B::nearest(c.z) | A::nearest(c.w))};
    }
    static Packed16 encodeTruncated(Color c)
    {
        return {static_cast<uint16_t>(R::truncated(c.r) | G::truncated(c.g) | B::truncated(c.b) | A::truncated(c.a))};
    }
};

using Rgb565 = Packed16<5, 6, 5, 0>;
using Rgba5551 = Packed16<5, 5, 5, 1>;
using Rgba4444 = Packed16<4, 4, 4, 4>;

/// Takes in a colour's luminance, but gives it back as red.
struct [[gnu::packed]] RedFloat {
    float r;

    Color decode() const { return {toByte(r), 0, 0, kFull}; }
    Quaternion decodeUnits() const { return {r, 0, 0, 1}; }
    static RedFloat encode(Color c) { return encodeUnits(toUnits(c)); }
    static RedFloat encodeUnits(Quaternion c) { return {luminance(c)}; }
};

struct [[gnu::packed]] RgbFloat {
    float r, g, b;

    Color decode() const { return {toByte(r), toByte(g), toByte(b), kFull}; }
    Quaternion decodeUnits() const { return {r, g, b, 1}; }
    static RgbFloat encode(Color c) { return encodeUnits(toUnits(c)); }
    static RgbFloat encodeUnits(Quaternion c) { return {c.x, c.y, c.z}; }
};

struct [[gnu::packed]] RgbaFloat {
    float r, g, b, a;

    Color decode() const { return {toByte(r), toByte(g), toByte(b), toByte(a)}; }
    Quaternion decodeUnits() const { return {r, g, b, a}; }
    static RgbaFloat encode(Color c) { return encodeUnits(toUnits(c)); }
    static RgbaFloat encodeUnits(Quaternion c) { return {c.x, c.y, c.z, c.w}; }
};

/// Calls `visit` with `pixels` as a pointer to the format's type; for any other format, does nothing.
void visitPixels(void* pixels, int format, auto&& visit)
{
    switch (format) {
    case PIXFMT_GRAY8: return visit(static_cast<Gray8*>(pixels));
    case PIXFMT_GRAY8_ALPHA8: return visit(static_cast<Gray8Alpha8*>(pixels));
    case PIXFMT_R5G6B5: return visit(static_cast<Rgb565*>(pixels));
    case PIXFMT_R8G8B8: return visit(static_cast<Rgb8*>(pixels));
    case PIXFMT_R5G5B5A1: return visit(static_cast<Rgba5551*>(pixels));
    case PIXFMT_R4G4B4A4: return visit(static_cast<Rgba4444*>(pixels));
    case PIXFMT_R8G8B8A8: return visit(static_cast<Rgba8*>(pixels));
    case PIXFMT_R32F: return visit(static_cast<RedFloat*>(pixels));
    case PIXFMT_R32G32B32F: return visit(static_cast<RgbFloat*>(pixels));
    case PIXFMT_R32G32B32A32F: return visit(static_cast<RgbaFloat*>(pixels));
    default: return;
    }
}

} // namespace zorvik
