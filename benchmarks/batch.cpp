// The batch's own cost, with no driver behind it: every flush goes nowhere.
#include "zkgl/batch.h"

#include <benchmark/benchmark.h>

using namespace zorvik;

namespace {

constexpr int kQuads = 10000;
constexpr Color kTint{255, 240, 220, 255};
constexpr unsigned int kAtlas = 7;

void QuadsThroughARun(benchmark::State& state)
{
    // The same corners serve each quad, so they are worked out once, outside the timed loop.
    const auto texcoords = quadCorners(0, 0, 1, 1);
    for (auto _ : state) {
        for (int i = 0; i < kQuads; i++) {
            // The quads run along rows of 800: i = 1605 gives x = 5, y = 2, and the last one,
            // 9999, lands at 399, 12. Neighbours overlap, being 16 wide and one apart.
            const auto x = static_cast<float>(i % 800), y = static_cast<float>(i / 800);
            Quads2D(kAtlas).add(quadCorners(x, y, x + 16, y + 16), texcoords, kTint);
        }
        zkglDraw();
    }
    state.SetItemsProcessed(state.iterations() * kQuads);
}
BENCHMARK(QuadsThroughARun);

void QuadsFromAProgram(benchmark::State& state)
{
    for (auto _ : state) {
        for (int i = 0; i < kQuads; i++) {
            const auto x = static_cast<float>(i % 800), y = static_cast<float>(i / 800);
            // The texture is set and cleared again round each single quad, so the cost of 10,000
            // such changes is part of the time.
            zkEnableTexture(kAtlas);
            zkBegin(GL_QUADS);
            zkColor4ub(kTint.r, kTint.g, kTint.b, kTint.a);
            zkTexCoord2f(0, 0);
            zkVertex2f(x, y);
            zkTexCoord2f(0, 1);
            zkVertex2f(x, y + 16);
            zkTexCoord2f(1, 1);
            zkVertex2f(x + 16, y + 16);
            zkTexCoord2f(1, 0);
            zkVertex2f(x + 16, y);
            zkEnd();
            zkDisableTexture();
        }
        // The flush is timed with the quads it ends.
        zkglDraw();
    }
    state.SetItemsProcessed(state.iterations() * kQuads);
}
BENCHMARK(QuadsFromAProgram);

} // namespace
