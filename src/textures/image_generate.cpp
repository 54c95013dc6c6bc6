// Images made from a formula.
#include "textures/channels.h"
#include "textures/image.h"
#include "utils/numbers.h"

#include <stb/stb_perlin.h>

using namespace zorvik;

namespace {

// The noise has three dimensions, and a fixed depth cuts one flat slice out of it.
constexpr float kPerlinDepth = 1.0f;
// Each octave has twice the frequency of the one before and half its strength, so the later ones
// add ever finer and fainter detail.
constexpr float kPerlinLacunarity = 2.0f;
constexpr float kPerlinGain = 0.5f;
constexpr int kPerlinOctaves = 6;
constexpr int kPercent = 100;

// Asks `colorAt(x, y)` for each pixel, in row order.
Image generate(int width, int height, auto colorAt)
{
    Block<Color> colors = allocate<Color>(width, height);
    if (!colors) return {};
    // The row pointer moves on by the width, so no index is multiplied out and none can overflow
    // an int.
    Color* row = colors.data();
    for (int y = 0; y < height; y++, row += width)
        for (int x = 0; x < width; x++) row[x] = colorAt(x, y);
    return toImage(std::move(colors), width, height, PIXFMT_R8G8B8A8);
}

// The share must lie within 0 to 1, or a channel could leave the range of a byte before the cast.
// Fractions are cut off: 10 and 20 with a share of 0.25 give 12.5, stored as 12.
Color mix(Color first, Color second, float share)
{
    const auto channel = [share](uint8_t a, uint8_t b) { return static_cast<uint8_t>(a * (1 - share) + b * share); };
    return {channel(first.r, second.r), channel(first.g, second.g), channel(first.b, second.b),
            channel(first.a, second.a)};
}

struct Seed {
    int x, y;
};

/// One seed in each whole tile of an image.
struct SeedGrid {
    // The seeds are stored row by row, so the one for a tile is at row * columns + column.
    int tileSize, columns, rows;
    Block<Seed> seeds;
};

// The tile may not be larger than either side, so that there is at least one column and one row.
// GenImageCellular() sees to that.
SeedGrid scatterSeeds(int width, int height, int tileSize)
{
    // Tiles cut off by the edge get no seed: a width of 70 with tiles of 32 gives 2 columns.
    const int columns = width / tileSize, rows = height / tileSize;
    Block<Seed> seeds = allocate<Seed>(columns, rows);
    for (int i = 0; std::cmp_less(i, seeds.size()); i++) {
        // With 2 columns and tiles of 32, seed 5 belongs to row 2 and column 1, so y falls in 64
        // to 95 and x in 32 to 63. Drawing y before x is part of the result, since another order
        // would give other pictures from the same random sequence.
        seeds[i].y = i / columns * tileSize + GetRandomValue(0, tileSize - 1);
        seeds[i].x = i % columns * tileSize + GetRandomValue(0, tileSize - 1);
    }
    return {tileSize, columns, rows, std::move(seeds)};
}

// Even a pixel beyond the last whole tile has that tile for a neighbour, so some seed is always in reach.
double distanceToSeed(const SeedGrid& grid, int x, int y)
{
    const int ownColumn = x / grid.tileSize, ownRow = y / grid.tileSize;
    int64_t leastSquare = INT64_MAX;
    // Only the pixel's tile and its neighbours are searched, cut to the grid. At x = 69 with 2
    // columns of 32, the own column is 2, which doesn't exist, and the loop visits column 1 alone.
    for (int row = std::max(ownRow - 1, 0); row <= std::min(ownRow + 1, grid.rows - 1); row++) {
        for (int column = std::max(ownColumn - 1, 0); column <= std::min(ownColumn + 1, grid.columns - 1); column++) {
            const Seed seed = grid.seeds[row * grid.columns + column];
            const int64_t dx = x - seed.x, dy = y - seed.y;
            leastSquare = std::min(leastSquare, dx * dx + dy * dy);
        }
    }
    // Squares are enough to find the nearest seed, so the root is taken just once.
    return std::sqrt(static_cast<double>(leastSquare));
}

} // namespace

Image GenImageColor(int width, int height, Color color)
{
    return generate(width, height, [=](int, int) { return color; });
}

Image GenImageGradientV(int width, int height, Color top, Color bottom)
{
    // The last row stops short of the bottom colour: with 4 rows the shares are 0, 0.25, 0.5 and
    // 0.75.
    return generate(width, height, [=](int, int y) { return mix(top, bottom, static_cast<float>(y) / height); });
}

Image GenImageGradientH(int width, int height, Color left, Color right)
{
    return generate(width, height, [=](int x, int) { return mix(left, right, static_cast<float>(x) / width); });
}

Image GenImageGradientRadial(int width, int height, float density, Color inner, Color outer)
{
    const float radius = std::min(width, height) / 2.0f;
    return generate(width, height, [=](int x, int y) {
        const double dx = x - width / 2.0f, dy = y - height / 2.0f;
        const auto distance = static_cast<float>(std::sqrt(dx * dx + dy * dy));
        // Density is the part of the radius that stays purely inner. For 100x100 and density 0.5
        // the radius is 50: up to 25 the share is 0, at 37.5 it is 12.5 / 25 = 0.5, and from 50 on
        // it is 1. The corners lie beyond the radius, so the share has to be clamped for mix().
        return mix(inner, outer, saturate((distance - radius * density) / (radius * (1 - density))));
    });
}

Image GenImageChecked(int width, int height, int checksX, int checksY, Color col1, Color col2)
{
    if (checksX <= 0 || checksY <= 0) return {};
    // The check values are sizes in pixels, not counts. With 10 for both, the pixel at 25, 10
    // gives 2 + 1 = 3, which is odd, so it takes the second colour.
    return generate(width, height, [=](int x, int y) { return (x / checksX + y / checksY) % 2 == 0 ? col1 : col2; });
}

Image GenImageWhiteNoise(int width, int height, float factor)
{
    // The draw is one of 0 to 99, so a factor of 0.25 makes 25 of the 100 values white, 0 makes
    // none and 1 makes all.
    return generate(width, height, [whitePercent = toInt(factor * kPercent)](int, int) {
        return opaqueGray(GetRandomValue(0, kPercent - 1) < whitePercent ? kFull : 0);
    });
}

Image GenImagePerlinNoise(int width, int height, int offsetX, int offsetY, float scale)
{
    // The coordinates are taken as 64-bit so that adding a large offset can't overflow.
    return generate(width, height, [=](int64_t x, int64_t y) {
        const float noise = stb_perlin_fbm_noise3((x + offsetX) * scale / width, (y + offsetY) * scale / height,
                                                  kPerlinDepth, kPerlinLacunarity, kPerlinGain, kPerlinOctaves);
        return opaqueGray(toWrappedByte((noise + 1) * 0.5f));
    });
}

Image GenImageCellular(int width, int height, int tileSize)
{
    if (tileSize <= 0 || !checkedSize(width, height, sizeof(Color))) return {};
    // A tile larger than the shorter side would leave the grid without a row or column, so the
    // image is plain black.
    if (tileSize > std::min(width, height)) return GenImageColor(width, height, opaqueGray(0));

    const SeedGrid grid = scatterSeeds(width, height, tileSize);
    if (!grid.seeds) return {};
    return generate(width, height, [&](int x, int y) {
        // Brightness grows with the distance measured in tiles: with tiles of 32, a distance of 8
        // gives 64. At a whole tile the value would be 256, so it is capped before the cast, which
        // would otherwise go out of range.
        return opaqueGray(static_cast<uint8_t>(std::min<double>(distanceToSeed(grid, x, y) * 256 / tileSize, kFull)));
    });
}
