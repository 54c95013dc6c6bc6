/*
 * Checks zkmath's matrices and quaternions against results worked out by hand or reached by a
 * second route through the library. Much of it fixes conventions that could go either way: a
 * matrix product applies its first argument first, a quaternion product its second, and the
 * single-axis matrices turn against MatrixRotate(). The tests share two constants and no changing
 * state, so their order doesn't matter.
 */
#include "support/records.h"

#include <zorvik/zkmath.h>

#include <numbers>

using namespace zorvik::test;

namespace {

constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;
// Written row by row: 2, 1, 3, 4 is the first row and 2, 7, 3, -1 the first column. It isn't
// symmetric, so swapping rows and columns shows.
constexpr Matrix kDense{2, 1, 3, 4, 7, -1, 2, 1, 3, 2, 9, 5, -1, 3, 2, 1};

} // namespace

TEST(Matrix, MultiplyAppliesItsFirstArgumentFirst)
{
    const Matrix other = MatrixSubtract(MatrixTranspose(kDense), MatrixTranslate(1, 2, 3));
    const Quaternion point{1, -2, 3, 4};
    EXPECT_THAT(QuaternionTransform(point, MatrixMultiply(kDense, other)),
                near(QuaternionTransform(QuaternionTransform(point, kDense), other)));
    // Moving first gives (1, 1, 0), then scaling gives (2, 3, 0); the other order would end at (1,
    // 3, 0).
    EXPECT_THAT(Vector3Transform({0, 1, 0}, MatrixMultiply(MatrixTranslate(1, 0, 0), MatrixScale(2, 3, 4))),
                near(Vector3{2, 3, 0}));
}

TEST(Matrix, InverseUndoesADenseMatrix)
{
    EXPECT_THAT(MatrixMultiply(kDense, MatrixInvert(kDense)), near(MatrixIdentity()));
    // The determinant is 0 here, and the caller learns of it only from elements that aren't
    // finite.
    EXPECT_FALSE(std::isfinite(MatrixInvert(Matrix{}).m0));
    // Every element is divided by the determinant, 8: 2 / 8 = .25 and 1 / 8 = .125.
    EXPECT_THAT(MatrixNormalize(MatrixScale(2, 2, 2)), near(Matrix{.m0 = .25f, .m5 = .25f, .m10 = .25f, .m15 = .125f}));
}

TEST(Matrix, GoesToOpenGLColumnByColumn)
{
    EXPECT_THAT(MatrixToFloatV(kDense).v, testing::ElementsAre(2, 7, 3, -1, 1, -1, 2, 3, 3, 2, 9, 2, 4, 1, 5, 1));
}

TEST(Matrix, SingleAxisRotationsTurnAgainstMatrixRotate)
{
    EXPECT_THAT(Vector3Transform({1, 0, 0}, MatrixRotate({0, 0, 2}, kQuarterTurn)), near(Vector3{0, 1, 0}));
    EXPECT_THAT(MatrixRotateX(0.3f), near(MatrixRotate({1, 0, 0}, -0.3f)));
    EXPECT_THAT(MatrixRotateY(0.5f), near(MatrixRotate({0, 1, 0}, -0.5f)));
    EXPECT_THAT(MatrixRotateZ(0.7f), near(MatrixRotate({0, 0, 1}, -0.7f)));
    EXPECT_THAT(MatrixRotateXYZ({0.3f, 0.5f, 0.7f}),
                near(MatrixMultiply(MatrixMultiply(MatrixRotateX(0.3f), MatrixRotateY(0.5f)), MatrixRotateZ(0.7f))));
}

TEST(Matrix, ProjectionsTakeTheirCornersToTheClipCube)
{
    EXPECT_THAT(MatrixPerspective(kQuarterTurn, 2, 1, 3),
                near(Matrix{.m0 = 0.5f, .m5 = 1, .m10 = -2, .m14 = -3, .m11 = -1}));
    // This is the left, top, near corner: (-2, 2, -2) divided by its w of 2 is (-1, 1, -1).
    EXPECT_THAT(QuaternionTransform({1, 5, -2, 1}, MatrixFrustum(1, 4, 2, 5, 2, 9)), near(Quaternion{-2, 2, -2, 2}));
    EXPECT_THAT(Vector3Transform({800, 600, -1}, MatrixOrtho(0, 800, 600, 0, 0, 1)), near(Vector3{1, -1, 1}));
}

TEST(Matrix, LookAtPutsTheTargetDownNegativeZ)
{
    EXPECT_THAT(MatrixLookAt({0, 0, 5}, {0, 0, 0}, {0, 1, 0}), near(MatrixTranslate(0, 0, -5)));
    EXPECT_THAT(Vector3Transform({4, 6, 3}, MatrixLookAt({1, 2, 3}, {4, 6, 3}, {0, 1, 0})), near(Vector3{0, 0, -5}));
}

TEST(Quaternion, AgreesWithTheMatrixOfTheSameRotation)
{
    // One case for each branch of QuaternionFromMatrix().
    const struct {
        Vector3 axis;
        float angle;
    } cases[] = {
        {{1, 0, 0}, 0}, {{1, 2, 3}, 1}, {{5, 1, 2}, 3}, {{1, 5, 2}, 3}, {{1, 2, 5}, 3},
    };
    // The trace is 1 + 2 cos(angle), about 2.08 at angle 1 but -0.98 at angle 3, where the largest
    // diagonal element follows the largest part of the axis. A zero turn has no axis to recover,
    // so that case uses x, the one that comes back.
    for (const auto& c : cases) {
        const Quaternion q = QuaternionFromAxisAngle(c.axis, c.angle);
        const Matrix matrix = MatrixRotate(c.axis, c.angle);
        EXPECT_THAT(QuaternionFromMatrix(matrix), near(q));
        // The transpose turns the other way, so feeding this matrix to QuaternionFromMatrix()
        // would give the inverse of q.
        EXPECT_THAT(QuaternionToMatrix(q), near(MatrixTranspose(matrix)));
        EXPECT_THAT(Vector3RotateByQuaternion({1, -2, 3}, q), near(Vector3Transform({1, -2, 3}, matrix)));

        Vector3 axis;
        float angle;
        QuaternionToAxisAngle(q, &axis, &angle);
        EXPECT_THAT(axis, near(Vector3Normalize(c.axis)));
        EXPECT_NEAR(angle, c.angle, 1e-5);
    }
}

TEST(Quaternion, ScalesInvertsAndComposes)
{
    const Quaternion q{1, 2, 3, 4};
    EXPECT_THAT(QuaternionScale(q, 2), near(Quaternion{2, 4, 6, 8}));
    EXPECT_THAT(QuaternionMultiply(q, QuaternionInvert(q)), near(QuaternionIdentity()));
    EXPECT_THAT(QuaternionInvert({}), near(Quaternion{}));
    EXPECT_THAT(QuaternionFromVector3ToVector3({1, 0, 0}, {0, 1, 0}),
                near(QuaternionFromAxisAngle({0, 0, 1}, kQuarterTurn)));
}

TEST(Quaternion, EulerAnglesGoInAsRadiansAndComeOutAsDegrees)
{
    const Quaternion q = QuaternionFromEuler(0.3f, -0.5f, 0.7f);
    const Quaternion aboutXThenY =
        QuaternionMultiply(QuaternionFromAxisAngle({0, 1, 0}, -0.5f), QuaternionFromAxisAngle({1, 0, 0}, 0.3f));
    EXPECT_THAT(q, near(QuaternionMultiply(QuaternionFromAxisAngle({0, 0, 1}, 0.7f), aboutXThenY)));
    EXPECT_THAT(QuaternionToEuler(q), near(Vector3Scale({0.3f, -0.5f, 0.7f}, ZKMATH_RAD_TO_DEG), 1e-4f));
    // This quaternion isn't of unit length: 2(wy - zx) is 2, and has to be held to 1 for its
    // arcsine to be 90 degrees.
    EXPECT_THAT(QuaternionToEuler({0, 1, 0, 1}), near(Vector3{180, 90, 180}, 1e-4f));
}

TEST(Quaternion, SlerpFollowsTheArcItIsGiven)
{
    const auto aboutX = [](float angle) { return QuaternionFromAxisAngle({1, 0, 0}, angle); };
    // At 5 radians the dot product is negative, yet a quarter of the way is 1.25: the long arc is
    // kept, not swapped for the short one.
    for (const float angle : {0.05f, 2.0f, 5.0f})
        EXPECT_THAT(QuaternionSlerp(aboutX(0), aboutX(angle), 0.25f), near(aboutX(angle / 4))) << angle;
    // Opposite signs are half a turn apart in quaternion space, where the sine to divide by is 0;
    // the first argument comes back.
    EXPECT_THAT(QuaternionSlerp({0, 0, 0, 1}, {0, 0, 0, -1}, 0.5f), near(QuaternionIdentity()));
}
