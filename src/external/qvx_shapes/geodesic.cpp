// The subdivided sphere, and the rock that is made of it.
#include "external/qvx_shapes/noise.h"
#include "external/qvx_shapes/triangles.h"
#include "external/qvx_shapes/weld.h"

using namespace qvx_shapes;

namespace {

// One more step would pass kMaxPoints before the corners are welded.
constexpr int kMaxSubdivisions = 5;

// Quarters each triangle of a list of corners.
std::vector<Vec3> subdivide(std::span<const Vec3> corners)
{
    std::vector<Vec3> quarters;
    quarters.reserve(4 * corners.size());
    for (size_t i = 0; i < corners.size(); i += 3) {
        const Vec3 a = corners[i], b = corners[i + 1], c = corners[i + 2];
        const Vec3 ab = mix3(a, b, 0.5f), bc = mix3(b, c, 0.5f), ac = mix3(a, c, 0.5f);
        // The middle triangle, then the ones at a, b and c. All four go round in the same
        // direction as the original, so they face the same way.
        quarters.insert(quarters.end(), {ab, bc, ac, a, ab, ac, ab, b, bc, ac, bc, c});
    }
    return quarters;
}

OwnedMesh subdividedSphere(int subdivisions)
{
    const OwnedMesh icosahedron(qvx_shapes_create_icosahedron());
    if (!icosahedron) throw std::bad_alloc();
    // A plain list of corners lets subdivide() work without indices. The 20 faces become 20 * 4^5
    // = 20480 after five steps, which makes 61440 corners.
    std::vector<Vec3> corners = gather(pointsOf(*icosahedron), cornersOf(*icosahedron));
    for (int i = 0; i < subdivisions; i++) corners = subdivide(corners);
    // The points move out to the unit sphere only after the last step, so all the midpoints are
    // taken on the flat faces.
    for (Vec3& corner : corners) corner = normalize3(corner);
    // Neighbouring triangles each made their own copy of a shared corner, and welding joins these
    // again.
    return weld_points(*makeMesh(corners, separateTriangles(corners.size() / 3)), kSeamEpsilon).mesh;
}

Vec3 onRock(const Permutation& noise, Vec3 p)
{
    const double bump = simplex_noise2(noise, 2 * p.x, 2 * p.z) * 0.125 + simplex_noise2(noise, p.x, p.z) * 0.25;
    const double spread = 2 * bump + 1;
    const float y = static_cast<float>(p.y * (bump + 1));
    // The bump depends on x and z alone, and widens the rock twice as strongly as it raises it.
    // Below 0 the square root flattens the underside: -1 becomes -0.5, while -0.25 stays as it is.
    return {static_cast<float>(p.x * spread), y < 0 ? -0.5f * std::sqrt(-y) : y, static_cast<float>(p.z * spread)};
}

Mesh* createFromSphere(int subdivisions, auto displace)
{
    if (subdivisions < 0 || subdivisions > kMaxSubdivisions) return nullptr;
    return guarded([&] {
        OwnedMesh mesh = subdividedSphere(subdivisions);
        // Displacing comes after welding, so a shared point moves once and no gaps open. The
        // normals come last because they must follow the displaced surface.
        for (Vec3& point : pointsOf(*mesh)) point = displace(point);
        setNormals(*mesh, smoothNormals(*mesh));
        return mesh.release();
    });
}

} // namespace

qvx_shapes_mesh* qvx_shapes_create_subdivided_sphere(int nsubd)
{
    return createFromSphere(nsubd, [](Vec3 point) { return point; });
}

qvx_shapes_mesh* qvx_shapes_create_rock(int seed, int nsubd)
{
    const Permutation noise = simplex_noise(seed);
    return createFromSphere(nsubd, [&](Vec3 point) { return onRock(noise, point); });
}
