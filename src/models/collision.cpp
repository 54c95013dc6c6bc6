// Intersection tests in 3D. A ray's direction need not be a unit vector: distances are measured in its length.
#include <zorvik/zkmath.h>

#include <array>
#include <cmath>
#include <cstddef>

namespace {

constexpr double kEpsilon = 1e-6;

Vector3 pointAlong(Ray ray, float t) { return Vector3Add(ray.position, Vector3Scale(ray.direction, t)); }

float squared(float x) { return x * x; }

// The part of the ray's line from the foot of the perpendicular through the centre, squared, when it
// crosses the sphere: negative when the line passes outside it.
struct SphereCrossing {
    float insideSquared; ///< radius² − (L² − s²)
    float along;         ///< s, the distance to the foot of the perpendicular
    float centreSquared; ///< L²
};

SphereCrossing crossSphere(Ray ray, Vector3 center, float radius)
{
    const Vector3 toCentre = Vector3Subtract(center, ray.position);
    const float centreSquared = Vector3DotProduct(toCentre, toCentre);
    const float along = Vector3DotProduct(toCentre, ray.direction);
    return {radius * radius - (centreSquared - along * along), along, centreSquared};
}

// A triangle's corner: position k of the mesh, placed by the model's transform.
Vector3 corner(const Mesh& mesh, int k, const Matrix& transform)
{
    const float* p = mesh.positions + static_cast<std::ptrdiff_t>(k) * 3;
    return Vector3Transform({p[0], p[1], p[2]}, transform);
}

} // namespace

bool CheckCollisionSpheres(Vector3 centerA, float radiusA, Vector3 centerB, float radiusB)
{
    const Vector3 d = Vector3Subtract(centerB, centerA);
    return squared(radiusA + radiusB) >= Vector3DotProduct(d, d);
}

bool CheckCollisionBoxes(BoundingBox box1, BoundingBox box2)
{
    return box1.max.x >= box2.min.x && box1.min.x <= box2.max.x && box1.max.y >= box2.min.y &&
           box1.min.y <= box2.max.y && box1.max.z >= box2.min.z && box1.min.z <= box2.max.z;
}

bool CheckCollisionBoxSphere(BoundingBox box, Vector3 center, float radius)
{
    const std::array<float, 3> c{center.x, center.y, center.z}, low{box.min.x, box.min.y, box.min.z},
        high{box.max.x, box.max.y, box.max.z};
    float d = 0;
    for (size_t axis = 0; axis < c.size(); axis++) {
        if (c[axis] < low[axis])
            d += squared(c[axis] - low[axis]);
        else if (c[axis] > high[axis])
            d += squared(c[axis] - high[axis]);
    }
    return d <= radius * radius;
}

bool CheckCollisionRaySphere(Ray ray, Vector3 center, float radius)
{
    return crossSphere(ray, center, radius).insideSquared >= 0;
}

bool CheckCollisionRaySphereEx(Ray ray, Vector3 center, float radius, Vector3* collisionPoint)
{
    const SphereCrossing crossing = crossSphere(ray, center, radius);
    const float root = sqrtf(crossing.insideSquared);
    // From inside, the ray leaves through the far side.
    const bool inside = radius > sqrtf(crossing.centreSquared);
    const float t = inside ? crossing.along + root : crossing.along - root;
    if (collisionPoint != nullptr) *collisionPoint = pointAlong(ray, t);
    return crossing.insideSquared >= 0;
}

bool CheckCollisionRayBox(Ray ray, BoundingBox box)
{
    const std::array<float, 3> position{ray.position.x, ray.position.y, ray.position.z};
    const std::array<float, 3> direction{ray.direction.x, ray.direction.y, ray.direction.z};
    const std::array<float, 3> low{box.min.x, box.min.y, box.min.z}, high{box.max.x, box.max.y, box.max.z};
    double entry = 0, exit = 0;
    for (size_t axis = 0; axis < position.size(); axis++) {
        // A zero direction gives infinite bounds; fmin and fmax pass over a NaN.
        const double a = (low[axis] - position[axis]) / direction[axis];
        const double b = (high[axis] - position[axis]) / direction[axis];
        entry = axis == 0 ? std::fmin(a, b) : std::fmax(entry, std::fmin(a, b));
        exit = axis == 0 ? std::fmax(a, b) : std::fmin(exit, std::fmax(a, b));
    }
    const auto tmin = static_cast<float>(entry), tmax = static_cast<float>(exit);
    return !(tmax < 0) && tmin <= tmax;
}

RayHit GetCollisionRayTriangle(Ray ray, Vector3 p1, Vector3 p2, Vector3 p3)
{
    const Vector3 e1 = Vector3Subtract(p2, p1), e2 = Vector3Subtract(p3, p1);
    const Vector3 pv = Vector3CrossProduct(ray.direction, e2);
    const float det = Vector3DotProduct(e1, pv);
    if (det > -kEpsilon && det < kEpsilon) return {}; // parallel to the triangle

    const float inv = 1 / det;
    const Vector3 tv = Vector3Subtract(ray.position, p1);
    const float u = Vector3DotProduct(tv, pv) * inv;
    if (u < 0 || u > 1) return {};
    const Vector3 qv = Vector3CrossProduct(tv, e1);
    const float v = Vector3DotProduct(ray.direction, qv) * inv;
    if (v < 0 || u + v > 1) return {};

    const float t = Vector3DotProduct(e2, qv) * inv;
    if (!(t > kEpsilon)) return {};
    // The normal follows the winding, whichever side the ray comes from.
    return {true, t, pointAlong(ray, t), Vector3Normalize(Vector3CrossProduct(e1, e2))};
}

RayHit GetCollisionRayModel(Ray ray, Model model)
{
    RayHit nearest{};
    for (int m = 0; model.meshes != nullptr && m < model.meshCount; m++) {
        const Mesh& mesh = model.meshes[m];
        if (mesh.positions == nullptr) continue;
        const bool indexed = mesh.indices != nullptr;
        const int triangles = indexed ? mesh.triangleCount : mesh.vertexCount / 3;
        for (int k = 0; k < triangles; k++) {
            std::array<int, 3> ids{3 * k, 3 * k + 1, 3 * k + 2};
            if (indexed) {
                for (int& id : ids) id = mesh.indices[id];
                // A triangle that names no vertex of its mesh is passed over, not read.
                if (ids[0] >= mesh.vertexCount || ids[1] >= mesh.vertexCount || ids[2] >= mesh.vertexCount) continue;
            }
            const RayHit hit =
                GetCollisionRayTriangle(ray, corner(mesh, ids[0], model.transform),
                                        corner(mesh, ids[1], model.transform), corner(mesh, ids[2], model.transform));
            if (hit.hit && (!nearest.hit || hit.distance < nearest.distance)) nearest = hit;
        }
    }
    return nearest;
}

RayHit GetCollisionRayGround(Ray ray, float groundHeight)
{
    if (!(std::fabs(static_cast<double>(ray.direction.y)) > kEpsilon)) return {};
    const float t = (ray.position.y - groundHeight) / -ray.direction.y;
    if (!(t >= 0)) return {};
    return {
        true, t, {ray.position.x + t * ray.direction.x, groundHeight, ray.position.z + t * ray.direction.z}, {0, 1, 0}};
}
