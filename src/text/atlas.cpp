#include "text/font.h"

#include "utils/memory.h"

#include <stb/stb_rect_pack.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

using namespace zorvik;

namespace {

constexpr float kAreaMargin = 1.3f;
constexpr float kLn2 = 0.6931472f;
/// A gray-alpha atlas of twice the largest side would pass what an int can count in bytes.
constexpr int kLargestPower = 14;
constexpr int kLargestSide = 1 << kLargestPower;

enum PackMethod { Rows = 0, Skyline = 1 };

int widthOf(const Glyph& glyph) { return std::max(glyph.image.width, 0); }
int heightOf(const Glyph& glyph) { return std::max(glyph.image.height, 0); }

/// The side of the smallest power-of-two square whose area is 1.3 times that of the padded glyphs.
int sideFor(std::span<const Glyph> glyphs, int padding)
{
    float area = 0;
    for (const Glyph& glyph : glyphs)
        // In double: the padded sides each fit 64 bits, their product need not.
        area += static_cast<float>(static_cast<double>(widthOf(glyph) + int64_t{2} * padding) *
                                   static_cast<double>(heightOf(glyph) + int64_t{2} * padding));
    if (area <= 0) return 1;
    const float power = std::ceil(std::log(std::sqrt(area) * kAreaMargin) / kLn2);
    return power >= static_cast<float>(kLargestPower) ? kLargestSide
                                                      : std::max(static_cast<int>(std::pow(2.0f, power)), 1);
}

/// Copies a glyph's gray image into the atlas at its rectangle. Images of another layout are left out.
void copyGlyph(std::span<uint8_t> atlas, int side, const Glyph& glyph, const Rectangle& rec)
{
    const Image& image = glyph.image;
    const int width = widthOf(glyph), height = heightOf(glyph);
    if (!image.data || image.format != PIXFMT_GRAY8 || width == 0 || height == 0) return;
    const int x = static_cast<int>(rec.x), y = static_cast<int>(rec.y);
    if (x < 0 || y < 0 || int64_t{x} + width > side || int64_t{y} + height > side) return;
    const auto* source = static_cast<const uint8_t*>(image.data);
    for (int row = 0; row < height; row++)
        std::memcpy(&atlas[size_t(y + row) * size_t(side) + size_t(x)], source + size_t(row) * size_t(width),
                    size_t(width));
}

bool packSkyline(std::span<const Glyph> glyphs, int padding, int side, std::span<Rectangle> recs)
{
    const int count = static_cast<int>(glyphs.size());
    Block<stbrp_node> nodes = allocate<stbrp_node>(count);
    Block<stbrp_rect> rects = allocateZeroed<stbrp_rect>(count);
    if (!nodes || !rects) return false;
    stbrp_context context;
    stbrp_init_target(&context, side, side, nodes.data(), count);
    // A box larger than the side can't be packed, and is given as one pixel larger, so that its sum stays an int.
    const auto padded = [&](int size) { return int(std::min<int64_t>(size + int64_t{2} * padding, side + 1)); };
    for (int i = 0; i < count; i++) rects[i] = {i, padded(widthOf(glyphs[i])), padded(heightOf(glyphs[i])), 0, 0, 0};
    stbrp_pack_rects(&context, rects.data(), count);
    for (int i = 0; i < count; i++) {
        if (rects[i].was_packed) {
            recs[i] = {float(rects[i].x + padding), float(rects[i].y + padding), float(widthOf(glyphs[i])),
                       float(heightOf(glyphs[i]))};
        } else {
            TraceLog(LOG_WARNING, "FONT: Failed to package character (%i)", i);
        }
    }
    return true;
}

} // namespace

size_t zorvik::packRows(std::span<const Glyph> glyphs, int fontSize, int padding, int side, std::span<Rectangle> recs)
{
    // Wide enough that no sum of glyph sizes, padding and font size a caller gives can overflow.
    const int64_t rowStep = int64_t{2} * padding;
    // A negative font size would move rows up, out of the atlas: rows are then as tall as their glyphs.
    const int64_t lowestRow = std::max(fontSize, 0);
    int64_t x = padding, y = padding, rowHeight = lowestRow;
    const auto nextRow = [&] {
        y += rowHeight + rowStep;
        rowHeight = lowestRow;
        x = padding;
    };
    for (size_t i = 0; i < glyphs.size(); i++) {
        const int64_t width = widthOf(glyphs[i]), height = heightOf(glyphs[i]);
        if (x + width > side) nextRow();
        if (x + width > side || y + height > side) return i;
        recs[i] = {float(x), float(y), float(width), float(height)};
        rowHeight = std::max(rowHeight, height);
        x += width + rowStep;
        // A row ends once a glyph as wide as this one would not fit after it.
        if (x >= side - width - rowStep) nextRow();
    }
    return glyphs.size();
}

namespace {

Image buildAtlas(const Glyph* glyphs, Rectangle** recs, int count, int fontSize, int padding, int method)
{
    if (!glyphs) {
        TraceLog(LOG_WARNING, "FONT: Provided chars info not valid, returning empty image atlas");
        return {};
    }
    *recs = nullptr;
    const int glyphCount = count > 0 ? count : kDefaultGlyphCount;
    padding = std::max(padding, 0);
    const std::span<const Glyph> all(glyphs, size_t(glyphCount));
    Block<Rectangle> rectangles = allocateZeroed<Rectangle>(glyphCount);
    if (!rectangles) return {};

    int side = sideFor(all, padding);
    if (method == Rows) {
        // The side grows only when some glyph would find no place, so a set that fits keeps its layout.
        size_t placed = 0;
        while ((placed = packRows(all, fontSize, padding, side, rectangles)) < all.size() && side < kLargestSide)
            side *= 2;
        std::fill(rectangles.begin() + placed, rectangles.end(), Rectangle{});
        if (placed == 0) TraceLog(LOG_WARNING, "FONT: No glyph fits in the font atlas");
    }
    Block<uint8_t> gray = allocateZeroed<uint8_t>(side, side);
    if (!gray) return {};
    if (method == Skyline && !packSkyline(all, padding, side, rectangles)) return {};
    if (method == Rows || method == Skyline)
        for (int i = 0; i < glyphCount; i++) copyGlyph(gray, side, glyphs[i], rectangles[i]);

    Block<uint16_t> pixels = allocate<uint16_t>(side, side);
    if (!pixels) return {};
    // White everywhere, with the coverage as alpha.
    for (size_t i = 0; i < pixels.size(); i++) pixels[i] = whiteWithAlpha(gray[i]);
    *recs = rectangles.release();
    return {pixels.release(), side, side, 1, PIXFMT_GRAY8_ALPHA8};
}

} // namespace

Image GenImageFontAtlas(const Glyph* glyphs, Rectangle** recs, int count, int fontSize, int padding, int method)
{
    if (recs) return buildAtlas(glyphs, recs, count, fontSize, padding, method);
    Rectangle* unwanted = nullptr;
    const Image atlas = buildAtlas(glyphs, &unwanted, count, fontSize, padding, method);
    std::free(unwanted);
    return atlas;
}
