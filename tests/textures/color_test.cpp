/*
 * Checks the colour functions against worked values: fading, packing into an int, normalizing, HSV
 * conversion and alpha blending. Blending is also compared with a reference written here in plain
 * integer steps, over every source alpha and a spread of destination alphas. Many expected values
 * depend on truncation, so a change from rounding down to rounding to nearest would fail them.
 */
#include "support/records.h"

#include <zorvik/zorvik.h>

#include <gmock/gmock.h>

#include <random>

using namespace zorvik::test;

namespace {

// The blend as plain integer steps, one channel at a time, with the sum saturated.
Color referenceBlend(Color dst, Color src, Color tint)
{
    const unsigned srcAlpha = src.a * tint.a >> 8;
    // Past this return alpha is at least 2, and so is outAlpha, so the division below never meets
    // zero.
    if (srcAlpha == 0) return dst;
    const unsigned alpha = srcAlpha + 1, rest = 256 - alpha;
    const unsigned outAlpha = (alpha * 256 + dst.a * rest) >> 8;
    const auto channel = [&](uint8_t s, uint8_t t, uint8_t d) {
        const unsigned tinted = s * t >> 8;
        // The cap matters when both alphas are low. For white of alpha 40 over white of alpha 20,
        // alpha is 40, rest 216 and outAlpha 56; the quotient 66117 shifts down to 258, which
        // would wrap to 2 without it.
        return static_cast<uint8_t>(std::min(((tinted * 256 * alpha + d * dst.a * rest) / outAlpha) >> 8, 255u));
    };
    return {channel(src.r, tint.r, dst.r), channel(src.g, tint.g, dst.g), channel(src.b, tint.b, dst.b),
            static_cast<uint8_t>(outAlpha)};
}

TEST(Colors, FadeClampsAlpha)
{
    // The given alpha replaces the colour's own 4 and is cut, not rounded: 0.5 * 255 = 127.5 gives
    // 127.
    const struct {
        float alpha;
        uint8_t a;
    } cases[] = {{-0.5f, 0}, {0, 0}, {0.5f, 127}, {1, 255}, {2, 255}};
    for (const auto& c : cases) {
        EXPECT_EQ(Fade({1, 2, 3, 4}, c.alpha), (Color{1, 2, 3, c.a})) << c.alpha;
        EXPECT_EQ(ColorAlpha({1, 2, 3, 4}, c.alpha), (Color{1, 2, 3, c.a})) << c.alpha;
    }
}

TEST(Colors, PackRedInTheTopByte)
{
    EXPECT_EQ(ColorToInt({255, 0, 0, 255}), static_cast<int>(0xFF0000FF));
    EXPECT_EQ(GetColor(static_cast<int>(0xFF0000FF)), (Color{255, 0, 0, 255}));
    EXPECT_EQ(GetColor(0x12345678), (Color{0x12, 0x34, 0x56, 0x78}));
    EXPECT_EQ(ColorToInt(GetColor(0x12345678)), 0x12345678);
}

TEST(Colors, NormalizeAndBackWrapsOutOfRange)
{
    EXPECT_THAT(ColorNormalize({255, 0, 51, 255}), near(Quaternion{1, 0, 0.2f, 1}));
    // Out of range values wrap instead of clamping: 1.5 * 255 is cut to 382, and 382 - 256 = 126.
    EXPECT_EQ(ColorFromNormalized({1.5f, 0, 0.5f, 1}), (Color{126, 0, 127, 255}));
}

TEST(Colors, ConvertToAndFromHsv)
{
    // Hue is in degrees, and a gray, which has none, reports 0.
    const struct {
        Color color;
        Vector3 hsv;
    } cases[] = {
        {{255, 0, 0, 255}, {0, 1, 1}},     {{0, 255, 0, 255}, {120, 1, 1}},   {{0, 0, 255, 255}, {240, 1, 1}},
        {{255, 0, 255, 255}, {300, 1, 1}}, {{51, 51, 51, 255}, {0, 0, 0.2f}},
    };
    for (const auto& c : cases) {
        EXPECT_THAT(ColorToHSV(c.color), near(c.hsv)) << c.color;
        EXPECT_EQ(ColorFromHSV(c.hsv), c.color) << c.color;
    }
    EXPECT_EQ(ColorFromHSV({60, 0.5f, 1}), (Color{255, 255, 127, 255}));
}

TEST(ColorAlphaBlend, RoundsDownAndSaturates)
{
    // In the last row the tint halves red, 200 * 128 >> 8 = 100, while a tint of 255 still takes
    // one off: 100 * 255 >> 8 = 99.
    const struct {
        Color dst, src, tint, blended;
    } cases[] = {
        {{0, 0, 0, 255}, {255, 255, 255, 255}, {255, 255, 255, 255}, {254, 254, 254, 255}},
        {{9, 8, 7, 6}, {255, 255, 255, 0}, {255, 255, 255, 255}, {9, 8, 7, 6}},
        {{9, 8, 7, 6}, {255, 255, 255, 255}, {255, 255, 255, 0}, {9, 8, 7, 6}},
        // White of alpha 40 over white of alpha 20 passes 255 before it is shifted.
        {{255, 255, 255, 20}, {255, 255, 255, 40}, {255, 255, 255, 255}, {255, 255, 255, 56}},
        {{0, 0, 0, 0}, {200, 100, 50, 255}, {128, 255, 255, 255}, {100, 99, 49, 255}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ColorAlphaBlend(c.dst, c.src, c.tint), c.blended) << c.src << " over " << c.dst;
}

TEST(ColorAlphaBlend, IsTheIntegerBlendForEveryAlpha)
{
    // A fixed seed repeats the same colours on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    const auto any = [&] { return static_cast<uint8_t>(byte(random)); };
    for (int srcAlpha = 0; srcAlpha < 256; srcAlpha++) {
        // Steps of 3 include both 0 and 255 and alternate between even and odd, which the tint
        // below uses: odd values keep it opaque, even ones give it a random alpha.
        for (int dstAlpha = 0; dstAlpha < 256; dstAlpha += 3) {
            const Color dst = {any(), any(), any(), static_cast<uint8_t>(dstAlpha)};
            const Color src = {any(), any(), any(), static_cast<uint8_t>(srcAlpha)};
            const Color tint = {any(), any(), any(), dstAlpha % 2 ? uint8_t{255} : any()};
            ASSERT_EQ(ColorAlphaBlend(dst, src, tint), referenceBlend(dst, src, tint))
                << src << " over " << dst << " tinted " << tint;
        }
    }
}

} // namespace
