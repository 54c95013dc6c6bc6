/*
 * Pins down zkmath's scalar and vector helpers where their behaviour is easiest to change by
 * accident: reversed ranges, steps past a target, zero lengths, ties, NaN and signed zeros. Each
 * test stands alone on literal values. Results that involve rounding go through near(), while NaN,
 * which is unequal even to itself, is checked with isnan().
 */
#include "support/records.h"

#include <zorvik/zkmath.h>

#include <bit>
#include <cstdint>

using namespace zorvik::test;

TEST(Scalars, ClampLetsTheMaximumWinAndPassesNaN)
{
    EXPECT_EQ(Clamp(5, 1, 3), 3);
    EXPECT_EQ(Clamp(0, 1, 3), 1);
    // With the limits reversed, 2 is raised to 3 and then lowered to 1, so the maximum has the
    // last word.
    EXPECT_EQ(Clamp(2, 3, 1), 1);
    EXPECT_TRUE(std::isnan(Clamp(NAN, 0, 1)));
}

TEST(Scalars, RemapExtrapolates)
{
    EXPECT_EQ(Remap(15, 10, 20, 100, 300), 200);
    // 30 lies two ranges above 10, so the result is 1 + 2 * (0 - 1) = -1; nothing is clamped.
    EXPECT_EQ(Remap(30, 10, 20, 1, 0), -1);
}

TEST(Vector2, AnglesAreDegreesFromZeroTo360)
{
    EXPECT_FLOAT_EQ(Vector2Angle({1, 1}, {1, 2}), 90);
    // The arguments are points, not directions: from the first to the second is straight down, -90
    // degrees, brought into range by adding 360.
    EXPECT_FLOAT_EQ(Vector2Angle({1, 1}, {1, 0}), 270);
    EXPECT_EQ(Vector2Angle({1, 1}, {1, 1}), 0);
    EXPECT_THAT(Vector2Rotate({2, 1}, 90), near(Vector2{-1, 2}));
}

TEST(Vector2, MoveTowardsTakesAWholeStepButStaysOnTheTarget)
{
    // The distance is 5 and the step 10, so the point goes twice as far as the target: 1 + 3 / 5 *
    // 10 = 7. A caller who wants to stop there must limit the step.
    EXPECT_THAT(Vector2MoveTowards({1, 1}, {4, 5}, 10), near(Vector2{7, 9}));
    EXPECT_THAT(Vector2MoveTowards({4, 5}, {4, 5}, 10), near(Vector2{4, 5}));
}

TEST(Vectors, OnlyVector3GuardsNormalisingZero)
{
    EXPECT_THAT(Vector2Normalize({3, 4}), near(Vector2{0.6f, 0.8f}));
    EXPECT_TRUE(std::isnan(Vector2Normalize(Vector2Zero()).x));
    EXPECT_THAT(Vector3Normalize({0, 3, 4}), near(Vector3{0, 0.6f, 0.8f}));
    EXPECT_THAT(Vector3Normalize(Vector3Zero()), near(Vector3Zero()));
}

TEST(Vector3, PerpendicularCrossesWithTheShortestAxis)
{
    const struct {
        Vector3 v, perpendicular;
    } cases[] = {
        {{1, 1, 1}, {0, 1, -1}},
        {{2, 2, 1}, {2, -2, 0}},
        {{1, 2, 2}, {0, 2, -2}},
        {{-3, 1, 2}, {-2, 0, -3}},
    };
    // Sizes are compared without sign: in (-3, 1, 2) the shortest is y, and v x (0, 1, 0) = (-2,
    // 0, -3). On a tie with x, the x axis is taken.
    for (const auto& c : cases) EXPECT_THAT(Vector3Perpendicular(c.v), near(c.perpendicular));

    // With x NaN, y is the smaller of x and y, and z is smaller still: the z axis.
    EXPECT_EQ(Vector3Perpendicular({NAN, 2, 1}).x, 2);
    // With y NaN, y is the smaller, and no z is smaller than NaN: the y axis.
    EXPECT_EQ(Vector3Perpendicular({1, NAN, 0.5f}).y, 0);
}

TEST(Vector3, MinAndMaxOrderSignedZerosAndPassOverNaN)
{
    const struct {
        float a, b, min, max;
    } cases[] = {
        {0.0f, -0.0f, -0.0f, 0.0f},
        {-0.0f, 0.0f, -0.0f, 0.0f},
        {-0.0f, -0.0f, -0.0f, -0.0f},
        {0.0f, 0.0f, 0.0f, 0.0f},
        {NAN, 3, 3, 3},
        {3, NAN, 3, 3},
        {-1, 2, -1, 2},
        {INFINITY, -INFINITY, -INFINITY, INFINITY},
    };
    // 0.0f == -0.0f is true, so only the bits tell the two zeros apart.
    const auto bits = [](float value) { return std::bit_cast<uint32_t>(value); };
    for (const auto& c : cases) {
        const Vector3 a{c.a, 1, c.a}, b{c.b, 1, c.b};
        EXPECT_EQ(bits(Vector3Min(a, b).x), bits(c.min)) << c.a << " " << c.b;
        EXPECT_EQ(bits(Vector3Min(a, b).z), bits(c.min)) << c.a << " " << c.b;
        EXPECT_EQ(bits(Vector3Max(a, b).x), bits(c.max)) << c.a << " " << c.b;
    }
    EXPECT_TRUE(std::isnan(Vector3Min({NAN, 0, 0}, {NAN, 0, 0}).x));
}

TEST(Vector3, OrthoNormalizeStraightensTheSecondVector)
{
    Vector3 a{2, 0, 0}, b{3, 0, 5}, parallel{4, 0, 0};
    Vector3OrthoNormalize(&a, &b);
    // Nothing of this vector is left at right angles to a, and it becomes zero instead of NaN. By
    // now a has been normalised in place by the first call.
    Vector3OrthoNormalize(&a, &parallel);
    EXPECT_THAT(a, near(Vector3{1, 0, 0}));
    EXPECT_THAT(b, near(Vector3{0, 0, 1}));
    EXPECT_THAT(parallel, near(Vector3Zero()));
}

TEST(Vector3, ReflectsAndFindsBarycentricWeights)
{
    EXPECT_THAT(Vector3Reflect({1, -2, 3}, {0, 1, 0}), near(Vector3{1, 2, 3}));
    // 0.25 * (1, 1) + 0.25 * (5, 1) + 0.5 * (1, 5) = (2, 3): the weights come in the order of the
    // corners and add up to 1.
    EXPECT_THAT(Vector3Barycenter({2, 3, 1}, {1, 1, 1}, {5, 1, 1}, {1, 5, 1}), near(Vector3{0.25f, 0.25f, 0.5f}));
}
