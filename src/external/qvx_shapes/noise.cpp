/*
 * Turns a seed into a shuffled table, then evaluates noise at a point by reading it. The
 * evaluation moves the point onto a square lattice to find its cell, then sums the fading shares
 * of four nearby vertices. The table is the only state, so equal tables and coordinates give equal
 * noise.
 */
#include "external/qvx_shapes/noise.h"

#include <cmath>
#include <numeric>

namespace qvx_shapes {
namespace {

// They carry the plane of triangles to a square lattice, and back.
constexpr double kStretch = -0.211324865405187;
constexpr double kSquish = 0.366025403784439;

// Vertex (1, 0) lies at (1.366, 0.366) in the plane, and 1.866 + 0.134 = 2, so a vertex's share
// fades out just where its neighbours stand.
constexpr double kSquaredReach = 2;
constexpr double kNormalizer = 47;
constexpr int8_t gradients2D[] = {5, 2, 2, 5, -5, 2, -2, 5, 5, -2, 2, -5, -5, -2, -2, -5};

struct Vertex {
    int x, y;
};

uint64_t nextRandom(uint64_t state) { return state * 6364136223846793005u + 1442695040888963407u; }

double extrapolate2(const Permutation& permutation, int xsb, int ysb, double dx, double dy)
{
    // The masks wrap negative coordinates too, as -1 & 255 is 255, and 14 leaves an even k, so k +
    // 1 stays within the table.
    const int k = permutation[(permutation[xsb & 255] + ysb) & 255] & 14;
    return gradients2D[k] * dx + gradients2D[k + 1] * dy;
}

// The one vertex outside its own triangle that reaches the point (x, y) of a lattice cell.
Vertex extraVertex(double x, double y)
{
    // For example, (0.5, 0.1) has z = 0.4 > y and x > y, which gives (1, -1), while (0.4, 0.4)
    // gives (1, 1).
    if (x + y <= 1) {
        const double z = 1 - (x + y);
        if (z > x || z > y) return x > y ? Vertex{1, -1} : Vertex{-1, 1};
        return {1, 1};
    }
    const double z = 2 - (x + y);
    if (x > z || y > z) return x > y ? Vertex{2, 0} : Vertex{0, 2};
    return {0, 0};
}

} // namespace

Permutation simplex_noise(int64_t seed)
{
    Permutation source, permutation;
    std::iota(source.begin(), source.end(), 0);
    uint64_t state = nextRandom(nextRandom(nextRandom(seed)));
    for (int left = source.size(); left > 0; left--) {
        state = nextRandom(state);
        const int remainder = static_cast<int>(static_cast<int64_t>(state + 31) % left);
        // The signed remainder can be negative: with 256 left, -3 becomes 253.
        const int pick = remainder < 0 ? remainder + left : remainder;
        permutation[left - 1] = source[pick];
        source[pick] = source[left - 1];
    }
    return permutation;
}

double simplex_noise2(const Permutation& permutation, double x, double y)
{
    const double stretch = (x + y) * kStretch, xs = x + stretch, ys = y + stretch;
    const Vertex cell{static_cast<int>(std::floor(xs)), static_cast<int>(std::floor(ys))};
    const double xInCell = xs - cell.x, yInCell = ys - cell.y;
    const double squish = (cell.x + cell.y) * kSquish;
    const double dx0 = x - (cell.x + squish), dy0 = y - (cell.y + squish);
    const Vertex base = xInCell + yInCell <= 1 ? Vertex{0, 0} : Vertex{1, 1};

    double value = 0;
    for (const Vertex vertex : {Vertex{1, 0}, Vertex{0, 1}, base, extraVertex(xInCell, yInCell)}) {
        const double shift = (vertex.x + vertex.y) * kSquish;
        const double dx = dx0 - vertex.x - shift, dy = dy0 - vertex.y - shift;
        const double a = kSquaredReach - dx * dx - dy * dy;
        // The fourth power of a negative a is positive as well, so without this test far vertices
        // would count.
        if (a > 0) value += (a * a) * (a * a) * extrapolate2(permutation, cell.x + vertex.x, cell.y + vertex.y, dx, dy);
    }
    return value / kNormalizer;
}

} // namespace qvx_shapes
