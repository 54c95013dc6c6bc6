// Posing a skinned mesh on the CPU, each vertex following one of 64 bones.
#include <zorvik/zkmath.h>
#include <zorvik/zorvik.h>

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

namespace {

constexpr int kBones = 64;

void skinning(benchmark::State& state)
{
    const auto vertices = static_cast<int>(state.range(0));
    // The fixed seed repeats the same mesh and poses in each run.
    std::mt19937 random(1);
    std::uniform_real_distribution<float> coordinate(-1, 1);
    std::vector<float> positions(3 * vertices), normals(3 * vertices), posed(3 * vertices), posedNormals(3 * vertices);
    for (float& value : positions) value = coordinate(random);
    for (float& value : normals) value = coordinate(random);
    // Each vertex has four slots, so vertex 2 owns 8 to 11. Only the first is filled with a random
    // bone; the others stay 0.
    std::vector<int> boneIds(4 * vertices);
    for (int v = 0; v < vertices; v++) boneIds[4 * v] = static_cast<int>(random() % kBones);

    // Members not named here start as zero or null. The mesh only borrows the vectors' storage, so
    // they must outlive it and nothing here unloads it.
    Mesh mesh{vertices, 0, positions.data()};
    mesh.normals = normals.data();
    mesh.animatedPositions = posed.data();
    mesh.animatedNormals = posedNormals.data();
    mesh.boneIds = boneIds.data(); // No buffers: this times the posing, not the upload.

    std::vector<Bone> bones(kBones, Bone{"bone", -1});
    std::vector<BonePose> bind(kBones), frame(kBones);
    for (int b = 0; b < kBones; b++) {
        // The bind pose and the frame differ in translation, rotation and scale, so no part of the
        // change between them is trivial.
        bind[b] = {{coordinate(random), 0, 0}, QuaternionFromAxisAngle({0, 1, 0}, coordinate(random)), {1, 1, 1}};
        frame[b] = {{0, coordinate(random), 0}, QuaternionFromAxisAngle({1, 0, 0}, coordinate(random)), {1, 2, 1}};
    }
    // An animation holds one pointer to poses for each frame. There is one frame here, so 0 is the
    // only index to ask for.
    BonePose* frames[] = {frame.data()};
    const Model model{MatrixIdentity(), 1, &mesh, 0, nullptr, nullptr, kBones, bones.data(), bind.data()};
    const ModelAnimation anim{kBones, bones.data(), 1, frames};

    for (auto _ : state) {
        UpdateModelAnimation(model, anim, 0);
        // Keeps the compiler from treating the posed positions as unused.
        benchmark::DoNotOptimize(posed.data());
    }
    state.SetItemsProcessed(state.iterations() * vertices);
}
BENCHMARK(skinning)->Arg(10000)->Arg(100000);

} // namespace
