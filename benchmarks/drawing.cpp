/*
 * Times frames of 50,000 small items drawn as sprites, turned sprites, rectangles or circles.
 * frameOf() owns what they share: the driver, the texture, the scattered items, the loop and the
 * flush. Each benchmark hands it only a lambda that draws one item, so the results differ by that
 * call alone.
 */
#include "support/recording_gl.h"

#include <zorvik/zkgl.h>

#include <benchmark/benchmark.h>

#include <random>
#include <vector>

using namespace zorvik::test;

namespace {

constexpr int kWidth = 800, kHeight = 450, kSide = 4, kItems = 50000;

struct Item {
    int x, y;
    float degrees;
    Color tint;
};

std::vector<Item> scatter()
{
    // A fixed seed, so the four benchmarks draw the same items.
    std::mt19937 random(1);
    const auto byte = [&] { return static_cast<unsigned char>(random()); };
    std::vector<Item> items(kItems);
    // The remainders keep an item inside the frame: x goes up to 795 and y to 445, leaving room
    // for a side of 4.
    for (Item& item : items)
        item = {static_cast<int>(random() % (kWidth - kSide)),
                static_cast<int>(random() % (kHeight - kSide)),
                static_cast<float>(random() % 360),
                {byte(), byte(), byte(), 255}};
    return items;
}

// A frame of many small items, flushed at its end as EndDrawing() would.
template <typename Draw>
void frameOf(benchmark::State& state, Draw draw)
{
    const RecordingGl driver({.record = false});
    // The default texture's id, described as 4 x 4 so that sprites match the rectangles' side.
    const Texture texture{GetTextureDefault().id, kSide, kSide, 1, PIXFMT_R8G8B8A8};
    const std::vector<Item> items = scatter();
    for (auto _ : state) {
        for (const Item& item : items) draw(texture, item);
        zkglDraw();
    }
    state.SetItemsProcessed(state.iterations() * kItems);
}

void Sprites(benchmark::State& state)
{
    frameOf(state, [](const Texture& texture, const Item& item) { DrawTexture(texture, item.x, item.y, item.tint); });
}

void RotatedSprites(benchmark::State& state)
{
    frameOf(state, [](const Texture& texture, const Item& item) {
        DrawTextureEx(texture, {static_cast<float>(item.x), static_cast<float>(item.y)}, item.degrees, 1, item.tint);
    });
}

void Rectangles(benchmark::State& state)
{
    frameOf(state, [](const Texture&, const Item& item) { DrawRectangle(item.x, item.y, kSide, kSide, item.tint); });
}

void Circles(benchmark::State& state)
{
    // kSide is the radius here, so a circle is 8 across.
    frameOf(state, [](const Texture&, const Item& item) {
        DrawCircleV({static_cast<float>(item.x), static_cast<float>(item.y)}, kSide, item.tint);
    });
}

} // namespace

BENCHMARK(Sprites)->Unit(benchmark::kMicrosecond);
BENCHMARK(RotatedSprites)->Unit(benchmark::kMicrosecond);
BENCHMARK(Rectangles)->Unit(benchmark::kMicrosecond);
BENCHMARK(Circles)->Unit(benchmark::kMicrosecond);
