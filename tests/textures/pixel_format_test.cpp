#include <zorvik/zorvik.h>

#include <gmock/gmock.h>

#include <climits>

namespace {

TEST(PixelDataSize, FollowsTheFormatAndIsZeroWhenItCannotBeCounted)
{
    const struct {
        int width, height, format, bytes;
    } cases[] = {
        {1, 1, PIXFMT_R8G8B8, 3},
        {5, 3, PIXFMT_R32G32B32F, 180},
        {2, 2, PIXFMT_DXT1_RGB, 8},
        {2, 2, PIXFMT_DXT5_RGBA, 16},
        {2, 2, PIXFMT_ETC1_RGB, 16},
        {4, 2, PIXFMT_DXT1_RGB, 4},
        {3, 3, PIXFMT_ASTC_8X8_RGBA, 2},
        {10, 10, 0, 0},
        {10, 10, 22, 0},
        {16384, 16384, PIXFMT_R8G8B8A8, 1 << 30},
        {32768, 16384, PIXFMT_R8G8B8A8, 0},
        {INT_MAX, INT_MAX, PIXFMT_R32G32B32A32F, 0},
        {-2, -2, PIXFMT_R8G8B8A8, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(GetPixelDataSize(c.width, c.height, c.format), c.bytes)
            << c.width << "x" << c.height << " in format " << c.format;
}

} // namespace
