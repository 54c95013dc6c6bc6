/*
 * Times XM and MOD playback: refilling a buffer from an open module, and opening one. The render
 * benchmarks open the module once and let the context carry its place in the song from one
 * iteration to the next, while the open benchmarks load, measure and release it each time. The
 * modules are read from fixed paths, and a benchmark whose module does not load is skipped with an
 * error.
 */
#include <zorvik/qtr_mod.h>
#include <zorvik/qtr_xm.h>

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int kRate = 48000;
// At 48,000 frames a second this is about 85 ms of sound.
constexpr size_t kFrames = 4096;

const char* const kXm = "/usr/share/games/frozen-bubble/snd/frozen-mainzik-2p.xm";
const char* const kMod = "/usr/share/games/circuslinux/data/music/klovninarki.mod";

// A music stream's refill: one sub-buffer of 16-bit stereo at a time, through the song and round again.
void renderXm(benchmark::State& state)
{
    XmContext* ctx = nullptr;
    // Here any result but 0 is a failure, while qtr_mod_load_file() reports failure with 0.
    if (qtr_xm_create_context_from_file(&ctx, kRate, kXm) != 0) return state.SkipWithError("no module");
    // Two values, left and right, for each frame: 8192 in all.
    std::vector<short> output(2 * kFrames);
    for (auto _ : state) {
        qtr_xm_generate_samples_16bit(ctx, output.data(), kFrames);
        benchmark::DoNotOptimize(output.data());
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    qtr_xm_free_context(ctx);
}

void renderMod(benchmark::State& state)
{
    ModContext ctx;
    qtr_mod_init(&ctx);
    if (qtr_mod_load_file(&ctx, kMod) == 0) return state.SkipWithError("no module");
    std::vector<short> output(2 * kFrames);
    for (auto _ : state) {
        qtr_mod_fillbuffer(&ctx, output.data(), kFrames, nullptr);
        benchmark::DoNotOptimize(output.data());
    }
    state.SetItemsProcessed(state.iterations() * kFrames);
    qtr_mod_unload(&ctx);
}

// What opening a music stream costs: the load and the measuring of the song's length.
void openXm(benchmark::State& state)
{
    for (auto _ : state) {
        XmContext* ctx = nullptr;
        qtr_xm_create_context_from_file(&ctx, kRate, kXm);
        if (!ctx) return state.SkipWithError("no module");
        benchmark::DoNotOptimize(qtr_xm_get_remaining_samples(ctx));
        // The reset after the measuring is timed as part of opening.
        qtr_xm_reset(ctx);
        qtr_xm_free_context(ctx);
    }
}

void openMod(benchmark::State& state)
{
    ModContext ctx;
    for (auto _ : state) {
        // The one context is used again and again, so it is initialised before each load.
        qtr_mod_init(&ctx);
        if (qtr_mod_load_file(&ctx, kMod) == 0) return state.SkipWithError("no module");
        benchmark::DoNotOptimize(qtr_mod_max_samples(&ctx));
        qtr_mod_unload(&ctx);
    }
}

} // namespace

BENCHMARK(renderXm)->Unit(benchmark::kMicrosecond);
BENCHMARK(renderMod)->Unit(benchmark::kMicrosecond);
BENCHMARK(openXm)->Unit(benchmark::kMillisecond);
BENCHMARK(openMod)->Unit(benchmark::kMillisecond);
