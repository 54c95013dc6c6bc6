/*
 * Times MeshNormalsSmooth() on a generated terrain, built once for each run and not reset between
 * iterations.
 */
#include <zorvik/zorvik.h>

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

namespace {

// A terrain as a plain list of triangles: each inner position is shared by six vertices. Not uploaded.
struct Terrain {
    explicit Terrain(int vertices)
    {
        // Makes the grid about square: 10,000 vertices give sqrt(1666.7) = 40.8, so 41 squares in
        // a row.
        const int side = static_cast<int>(std::sqrt(vertices / 6.0)) + 1;
        // Whole squares of 18 floats are added until there are enough: 10,000 vertices take 1667
        // squares, or 30,006 floats, and the resize below cuts them to 30,000.
        for (int square = 0; static_cast<int>(positions.size()) < 3 * vertices; square++) {
            const float x = static_cast<float>(square % side), z = static_cast<float>(square / side);
            for (const auto& [dx, dz] : {std::pair{0, 0}, {0, 1}, {1, 0}, {1, 0}, {0, 1}, {1, 1}}) {
                const float px = x + dx, pz = z + dz;
                positions.insert(positions.end(), {px * 0.1f, std::sin(px) * std::cos(pz), pz * 0.1f});
                normals.insert(normals.end(), {std::sin(pz), 1, std::cos(px)});
            }
        }
        positions.resize(3 * vertices);
        normals.resize(3 * vertices);
        mesh.vertexCount = vertices;
        mesh.triangleCount = vertices / 3;
        // The mesh borrows the vectors' storage, so the pointers are taken only after the last
        // change of size, which could move it.
        mesh.positions = positions.data();
        mesh.normals = normals.data();
    }

    std::vector<float> positions, normals;
    Mesh mesh{};
};

void smoothNormals(benchmark::State& state)
{
    Terrain terrain(static_cast<int>(state.range(0)));
    for (auto _ : state) MeshNormalsSmooth(&terrain.mesh);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(smoothNormals)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

} // namespace
