// 3D primitives as the driver draws them, read back from the window.
#include "support/records.h"

#include <zorvik/zkgl.h>

#include <gmock/gmock.h>

#include <cstdlib>
#include <memory>

using namespace testing;

namespace {

constexpr Color kBackground{245, 245, 245, 255}, kRed{230, 41, 55, 255}, kBlue{0, 121, 241, 255};

Color pixelAt(int x, int y)
{
    const std::unique_ptr<unsigned char, decltype(&std::free)> pixels(
        zkReadScreenPixels(GetScreenWidth(), GetScreenHeight()), std::free);
    const unsigned char* p = pixels.get() + (y * GetScreenWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

} // namespace

TEST(PrimitivesOnScreen, NearerShapesHideFartherOnes)
{
    SetConfigFlags(CONFIG_HIDDEN);
    InitWindow(320, 240, "primitives");
    ASSERT_TRUE(IsWindowReady());

    BeginDrawing();
    ClearBackground(kBackground);
    BeginMode3D({{0, 0, 10}, {0, 0, 0}, {0, 1, 0}, 45, PROJ_PERSPECTIVE});
    DrawCube({0, 0, 0}, 2, 2, 2, kRed);
    DrawSphereEx({3, 0, -2}, 1, 8, 8, kBlue);
    DrawSphere({0.5f, 0, -3}, 1, kBlue); // behind the cube
    EndMode3D();
    zkglDraw();
    EXPECT_EQ(pixelAt(160, 120), kRed);
    EXPECT_EQ(pixelAt(5, 5), kBackground);
    // The sphere to the right: x = 3 at depth 12 is 3 / (12 tan 22.5° × 4/3) of the half width.
    EXPECT_EQ(pixelAt(160 + static_cast<int>(160 * 3 / (12 * 0.41421f * 4 / 3)), 120), kBlue);
    EndDrawing();

    CloseWindow();
}
