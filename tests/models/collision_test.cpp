/*
 * Fixes the edge cases of the collision checks: touching counts as a collision, and a ray's
 * distance is measured in lengths of its direction. The checks differ in what lies behind a ray:
 * the sphere test takes the whole line, while boxes, triangles and the ground must lie ahead or
 * around the start. Tests that return a RayHit compare it through hitAt() and noHit(), which look
 * at every field the check fills in.
 */
#include "support/records.h"

#include <zorvik/zkmath.h>

#include <cmath>
#include <limits>

using namespace zorvik::test;
using namespace testing;

namespace {

constexpr BoundingBox kUnitBox{{0, 0, 0}, {1, 1, 1}};

auto hitAt(float distance, Vector3 position, Vector3 normal)
{
    return AllOf(Field("hit", &RayHit::hit, true), Field("distance", &RayHit::distance, FloatNear(distance, 1e-5f)),
                 Field("position", &RayHit::position, near(position)), Field("normal", &RayHit::normal, near(normal)));
}

// A miss must leave distance, position and normal at zero too, so a caller never sees values from
// a triangle that was tried and rejected.
auto noHit()
{
    return AllOf(Field("hit", &RayHit::hit, false), Field("distance", &RayHit::distance, 0.0f),
                 Field("position", &RayHit::position, near(Vector3{})),
                 Field("normal", &RayHit::normal, near(Vector3{})));
}

} // namespace

TEST(Collision, SpheresAndBoxesCollideWhenTheyTouch)
{
    EXPECT_TRUE(CheckCollisionSpheres({0, 0, 0}, 1, {2, 0, 0}, 1));
    EXPECT_FALSE(CheckCollisionSpheres({0, 0, 0}, 1, {2.001f, 0, 0}, 1));

    EXPECT_TRUE(CheckCollisionBoxes(kUnitBox, {{1, 0, 0}, {2, 1, 1}}));
    // The boxes meet in x and overlap in z, but y has a gap of 0.5, and one separate axis is
    // enough.
    EXPECT_FALSE(CheckCollisionBoxes(kUnitBox, {{1, 1.5f, 0}, {2, 2, 1}}));

    const struct {
        Vector3 center;
        float radius;
        bool collides;
    } cases[] = {
        {{2, 0.5f, 0.5f}, 1, true},    {{2, 0.5f, 0.5f}, 0.99f, false}, {{0.5f, 0.5f, 0.5f}, 0.01f, true},
        {{2, 2, 0.5f}, 1.4143f, true}, {{2, 2, 0.5f}, 1.414f, false},   {{-1, 0.5f, 2}, 1.415f, true},
    };
    // The centre (2, 2, 0.5) is nearest to an edge, at the square root of 2, about 1.41421: a
    // radius of 1.4143 reaches it and 1.414 doesn't. Measuring each axis by itself would wrongly
    // accept both.
    for (const auto& c : cases)
        EXPECT_EQ(CheckCollisionBoxSphere(kUnitBox, c.center, c.radius), c.collides) << c.center.x << "," << c.center.y;
}

TEST(Collision, RaySphereMeetsTheWholeLine)
{
    const Ray forward{{0, 0, -5}, {0, 0, 1}};
    Vector3 point{};
    EXPECT_TRUE(CheckCollisionRaySphereEx(forward, {0, 0, 0}, 1, &point));
    EXPECT_THAT(point, near(Vector3{0, 0, -1}));
    EXPECT_TRUE(CheckCollisionRaySphereEx({{0, 0, 0}, {0, 0, 1}}, {0, 0, 0}, 1, &point)); // from inside
    // From inside, the point is where the ray leaves the sphere, since the other crossing lies
    // behind it.
    EXPECT_THAT(point, near(Vector3{0, 0, 1}));

    EXPECT_TRUE(CheckCollisionRaySphere(forward, {0, 0, -10}, 1)); // behind the ray
    EXPECT_TRUE(CheckCollisionRaySphereEx(forward, {0, 0, -10}, 1, &point));
    EXPECT_FALSE(CheckCollisionRaySphere(forward, {0, 1.01f, 0}, 1));
    // At a height of 1 the line just touches the sphere, and that counts.
    EXPECT_TRUE(CheckCollisionRaySphere(forward, {0, 1, 0}, 1));
}

TEST(Collision, RayBoxIsTheSlabTest)
{
    const struct {
        Ray ray;
        bool hits;
    } cases[] = {
        {{{0.5f, 0.5f, -5}, {0, 0, 1}}, true},   {{{0.5f, 0.5f, -5}, {0, 0, -1}}, false}, // the box behind
        {{{0.5f, 0.5f, 0.5f}, {0, 0, 1}}, true}, {{{2, 0.5f, -5}, {0, 0, 1}}, false},
        {{{-1, -1, -1}, {1, 1, 1}}, true},       {{{-1, 2, -1}, {1, 1, 1}}, false},
        {{{0.5f, 0.5f, 0.5f}, {0, 0, 0}}, true}, // inside, no direction
    };
    // Each axis gives a span of the ray, and the spans must overlap. From (-1, 2, -1) along (1, 1,
    // 1), x is inside from 1 to 2 but y from -2 to -1, so it misses. A direction of 0 on an axis
    // makes the span endless if the start lies between the faces, and rules the box out if not.
    for (const auto& c : cases) {
        EXPECT_EQ(CheckCollisionRayBox(c.ray, kUnitBox), c.hits)
            << c.ray.position.x << "," << c.ray.position.y << "," << c.ray.position.z;
    }
}

TEST(Collision, RayTriangleHitsInFrontWithTheWindingsNormal)
{
    // (b - a) x (c - a) is (0, 0, 1) x (1, 0, 0) = (0, 1, 0): the order of the corners sets the
    // normal, whichever side the ray comes from.
    const Vector3 a{0, 0, 0}, b{0, 0, 1}, c{1, 0, 0};
    EXPECT_THAT(GetCollisionRayTriangle({{0.25f, 1, 0.25f}, {0, -1, 0}}, a, b, c),
                hitAt(1, {0.25f, 0, 0.25f}, {0, 1, 0}));
    EXPECT_THAT(GetCollisionRayTriangle({{0.25f, -1, 0.25f}, {0, 1, 0}}, a, b, c),
                hitAt(1, {0.25f, 0, 0.25f}, {0, 1, 0}));                                     // from below, same normal
    EXPECT_THAT(GetCollisionRayTriangle({{0.25f, 1, 0.25f}, {0, 2, 0}}, a, b, c), noHit());  // behind
    EXPECT_THAT(GetCollisionRayTriangle({{0.75f, 1, 0.75f}, {0, -1, 0}}, a, b, c), noHit()); // outside
    EXPECT_THAT(GetCollisionRayTriangle({{0.25f, 1, 0.25f}, {1, 0, 0}}, a, b, c), noHit());  // parallel
    // From a height of 2 it takes four steps of 0.5, so distances of two rays compare only if
    // their directions are equally long.
    EXPECT_THAT(GetCollisionRayTriangle({{0.25f, 2, 0.25f}, {0, -0.5f, 0}}, a, b, c),
                hitAt(4, {0.25f, 0, 0.25f}, {0, 1, 0})); // in lengths of the direction
}

TEST(Collision, RayModelFindsTheNearestTriangleOfAnyMesh)
{
    float quad[] = {0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0, 1};
    // The first triangle covers the half where z <= x and the second the rest. Both wind so that
    // their normal points down, unlike the triangle of the second mesh.
    unsigned short quadIndices[] = {0, 1, 2, 0, 2, 3};
    float triangle[] = {0, 0.5f, 0, 0, 0.5f, 1, 1, 0.5f, 0};
    Mesh meshes[3]{};
    meshes[0].vertexCount = 4;
    meshes[0].triangleCount = 2;
    meshes[0].positions = quad;
    meshes[0].indices = quadIndices;
    meshes[1].vertexCount = 3; // drawn without indices
    meshes[1].triangleCount = 1;
    meshes[1].positions = triangle;
    meshes[2].vertexCount = 3; // no positions at all
    Model model{};
    model.transform = MatrixIdentity();
    model.meshCount = 3;
    model.meshes = meshes;

    // At (0.3, 0.9) z is greater than x, which picks the quad's second triangle; x + z > 1 keeps
    // the ray clear of the triangle above.
    const Ray down{{0.3f, 1, 0.9f}, {0, -1, 0}};
    meshes[0].triangleCount = 1; // the first triangle alone misses
    EXPECT_THAT(GetCollisionRayModel(down, model), noHit());
    meshes[0].triangleCount = 2;
    EXPECT_THAT(GetCollisionRayModel(down, model), hitAt(1, {0.3f, 0, 0.9f}, {0, -1, 0}));

    // This ray crosses both meshes, the quad at 1 and the triangle at 0.5. The nearer one belongs
    // to the later mesh, so stopping at the first hit would fail.
    const Ray nearer{{0.2f, 1, 0.2f}, {0, -1, 0}};
    EXPECT_THAT(GetCollisionRayModel(nearer, model), hitAt(0.5f, {0.2f, 0.5f, 0.2f}, {0, 1, 0}));

    // The ray stays in world space while the model sinks by 2: the triangle is now at 0.5 - 2 =
    // -1.5, which is 2.5 below the start.
    model.transform = MatrixTranslate(0, -2, 0);
    EXPECT_THAT(GetCollisionRayModel(nearer, model), hitAt(2.5f, {0.2f, -1.5f, 0.2f}, {0, 1, 0}));

    unsigned short beyond[] = {0, 2, 4}; // vertex 4 does not exist
    meshes[0].indices = beyond;
    meshes[0].triangleCount = 1;
    // The triangle count is still 1, with no vertices behind it. Both meshes must be skipped, not
    // read past their arrays.
    meshes[1].vertexCount = 0;
    EXPECT_THAT(GetCollisionRayModel(down, model), noHit());
}

TEST(Collision, RayGroundHitsOnlyInFront)
{
    // Three steps of (1, -1, 0) from (1, 5, 1) reach (4, 2, 1): the distance is 3 steps, not the
    // length of the path.
    EXPECT_THAT(GetCollisionRayGround({{1, 5, 1}, {1, -1, 0}}, 2), hitAt(3, {4, 2, 1}, {0, 1, 0}));
    EXPECT_THAT(GetCollisionRayGround({{1, 5, 1}, {1, 1, 0}}, 2), noHit());
    EXPECT_THAT(GetCollisionRayGround({{1, 5, 1}, {1, 0, 0}}, 2), noHit());
    // Comparisons with NaN are false, so a test written as "not behind" would let this through as
    // a hit.
    EXPECT_THAT(GetCollisionRayGround({{1, 5, 1}, {0, -1, 0}}, std::numeric_limits<float>::quiet_NaN()), noHit());
}
