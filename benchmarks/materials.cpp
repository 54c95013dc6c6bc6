/*
 * Times the loading and the releasing of a glTF model with a great many materials. Both benchmarks
 * write a file with emptyMaterials(), then load and release it in each iteration, and differ in
 * which of the two steps runs while the clock is stopped. The argument is the number of materials,
 * and its tenfold step shows how the time grows.
 */
#include "support/recording_gl.h"

#include <zorvik/zorvik.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

using namespace zorvik::test;

namespace {

// A glTF file of nothing but `count` empty materials, in the temporary folder.
std::string emptyMaterials(int64_t count)
{
    std::string text = R"({"asset": {"version": "2.0"}, "materials": [)";
    // The comma goes before each material but the first: a count of 3 gives {},{},{}.
    for (int64_t i = 0; i < count; i++) text += i == 0 ? "{}" : ",{}";
    text += "]}";
    const std::string path =
        (std::filesystem::temp_directory_path() / ("materials" + std::to_string(count) + ".gltf")).string();
    SaveFileText(path.c_str(), text.data());
    return path;
}

void release(Model model)
{
    // The materials go first, while the model's array of them can still be read.
    for (int i = 0; i < model.materialCount; i++) UnloadMaterial(model.materials[i]);
    UnloadModel(model);
}

void loadManyMaterials(benchmark::State& state)
{
    const RecordingGl driver({.record = false});
    const std::string path = emptyMaterials(state.range(0));
    for (auto _ : state) {
        const Model model = LoadModel(path.c_str());
        state.PauseTiming();
        // Released in each iteration, so that models do not pile up in memory.
        release(model);
        state.ResumeTiming();
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// Each material with UnloadMaterial(), then the model, as a program releases what it loaded.
void releaseManyMaterials(benchmark::State& state)
{
    const RecordingGl driver({.record = false});
    const std::string path = emptyMaterials(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        // A model can be released only once, so each iteration needs a new one.
        const Model model = LoadModel(path.c_str());
        state.ResumeTiming();
        release(model);
    }
    std::filesystem::remove(path);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

BENCHMARK(loadManyMaterials)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);
BENCHMARK(releaseManyMaterials)->Arg(20000)->Arg(200000)->Unit(benchmark::kMillisecond);

} // namespace
