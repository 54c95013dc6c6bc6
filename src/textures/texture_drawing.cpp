// Textures drawn as quads into the batch: plain, rotated, tiled and stretched by parts.
#include "utils/numbers.h"
#include "zkgl/batch.h"

#include <cmath>
#include <cstdint>

using namespace zorvik;

namespace {

constexpr std::array<Vector2, 4> kWholeTexture = quadCorners(0, 0, 1, 1);

/// The texture coordinates of a part of a texture, in the order of quadCorners().
std::array<Vector2, 4> texcoordsOf(const Texture& texture, Rectangle source)
{
    const float width = static_cast<float>(texture.width), height = static_cast<float>(texture.height);
    bool mirrored = false;
    // A negative width leaves source.x as the left edge of the part and only swaps the two
    // coordinates. On a texture 64 wide, x 16 and width -32 give 0.25 and 0.75, swapped to 0.75
    // and 0.25.
    if (source.width < 0) {
        mirrored = true;
        source.width = -source.width;
    }
    // A negative height keeps its sign, which turns the part upside down.
    if (source.height < 0) source.y -= source.height;
    float left = source.x / width, right = (source.x + source.width) / width;
    if (mirrored) std::swap(left, right);
    // With y 0 and height -16, source.y is 16 by now, so the top edge samples row 16 and the
    // bottom edge row 0.
    return quadCorners(left, source.y / height, right, (source.y + source.height) / height);
}

enum class Along { Columns, Rows };

/// One line of tiles, down a column at `offset` across or along a row at `offset` down. Each tile is `across`
/// wide (high, in a row) from a source part `sourceAcross` wide, and `tile` long but for a partial last one.
void drawTileLine(const Texture& texture, Rectangle source, Rectangle dest, Along along, int64_t offset, float across,
                  float sourceAcross, int tile, Vector2 origin, float rotation, Color tint)
{
    const bool down = along == Along::Columns;
    const float length = down ? dest.height : dest.width, sourceLength = down ? source.height : source.width;
    const float sideways = static_cast<float>(offset);
    // Places one tile `at` pixels along the line. A cut tile passes a smaller `size` and a
    // `sourceSize` cut in proportion, so it keeps the scale of the others.
    const auto draw = [&](int64_t at, float size, float sourceSize) {
        const float forward = static_cast<float>(at);
        const Rectangle part = down ? Rectangle{source.x, source.y, sourceAcross, sourceSize}
                                    : Rectangle{source.x, source.y, sourceSize, sourceAcross};
        const Rectangle place = down ? Rectangle{dest.x + sideways, dest.y + forward, across, size}
                                     : Rectangle{dest.x + forward, dest.y + sideways, size, across};
        DrawTexturePro(texture, part, place, origin, rotation, tint);
    };
    // The position is a 64-bit integer because a float sum would stop growing once a tile is
    // smaller than its rounding step, and the loop would never end.
    int64_t at = 0;
    // The comparison is strict, so the last tile is left to the code below even when it is whole.
    // Length 100 with tiles of 32 draws at 0, 32 and 64, then a rest of 4 from 4/32 of the source.
    // Length 96 draws at 0 and 32, then a rest of 32 from all of it.
    for (; static_cast<float>(at + tile) < length; at += tile) draw(at, static_cast<float>(tile), sourceLength);
    if (static_cast<float>(at) < length) {
        const float rest = length - static_cast<float>(at);
        draw(at, rest, rest / static_cast<float>(tile) * sourceLength);
    }
}

/// Shares out a length between two borders that together are at least as long. Borders of no width stay so.
void shrinkBorders(float& first, float& second, float length)
{
    // Relies on a length that isn't negative, so a sum of 0 means a length of 0 and both borders
    // end at 0. Borders of 30 and 10 in a length of 20 become 15 and 5.
    const float sum = first + second;
    first = sum > 0 ? first / sum * length : 0;
    second = length - first;
}

} // namespace

void DrawTexturePro(Texture texture, Rectangle source, Rectangle dest, Vector2 origin, float rotation, Color tint)
{
    // Returns before texcoordsOf() divides by the texture's size.
    if (texture.id == 0) return;
    Quads2D(texture.id)
        .add(Placement({dest.x, dest.y}, origin, rotation).box(dest.width, dest.height), texcoordsOf(texture, source),
             tint);
}

// The whole texture maps onto (0, 0) to (1, 1) exactly, so sprites need no coordinates worked out.
void DrawTextureEx(Texture texture, Vector2 position, float rotation, float scale, Color tint)
{
    if (texture.id == 0) return;
    const float width = static_cast<float>(texture.width) * scale, height = static_cast<float>(texture.height) * scale;
    Quads2D(texture.id).add(Placement(position, {0, 0}, rotation).box(width, height), kWholeTexture, tint);
}

void DrawTexture(Texture texture, int posX, int posY, Color tint)
{
    DrawTextureEx(texture, {static_cast<float>(posX), static_cast<float>(posY)}, 0, 1, tint);
}

void DrawTextureV(Texture texture, Vector2 position, Color tint) { DrawTextureEx(texture, position, 0, 1, tint); }

void DrawTextureRec(Texture texture, Rectangle source, Vector2 position, Color tint)
{
    // The sign of a source side only asks for a flip, which texcoordsOf() carries out, so the
    // destination takes the magnitude.
    DrawTexturePro(texture, source, {position.x, position.y, std::fabs(source.width), std::fabs(source.height)}, {0, 0},
                   0, tint);
}

void DrawTextureQuad(Texture texture, Vector2 tiling, Vector2 offset, Rectangle quad, Color tint)
{
    const float width = static_cast<float>(texture.width), height = static_cast<float>(texture.height);
    // `tiling` and `offset` count whole textures; texcoordsOf() divides the pixels back out. A
    // tiling of 3 with an offset of 0.5 runs from 0.5 to 3.5, and what shows past 1 depends on the
    // texture's wrap mode.
    DrawTexturePro(texture, {offset.x * width, offset.y * height, tiling.x * width, tiling.y * height}, quad, {0, 0}, 0,
                   tint);
}

void DrawTextureTiled(Texture texture, Rectangle source, Rectangle dest, Vector2 origin, float rotation, float scale,
                      Color tint)
{
    // An endless destination would take endless tiles.
    if (texture.id == 0 || !(scale > 0) || !std::isfinite(dest.width) || !std::isfinite(dest.height)) return;
    // Tiles have whole pixel sizes: a source 10 wide at scale 1.25 gives 12, and all 10 source
    // pixels are fitted into that. A negative source side gives a negative tile, so nothing is
    // drawn.
    const int tileWidth = toInt(source.width * scale), tileHeight = toInt(source.height * scale);
    // A tile that truncates to nothing would never fill the destination.
    if (tileWidth <= 0 || tileHeight <= 0) return;
    const float fullWidth = static_cast<float>(tileWidth), fullHeight = static_cast<float>(tileHeight);

    if (dest.width < fullWidth && dest.height < fullHeight) {
        DrawTexturePro(
            texture,
            {source.x, source.y, dest.width / fullWidth * source.width, dest.height / fullHeight * source.height}, dest,
            origin, rotation, tint);
    } else if (dest.width <= fullWidth) {
        // One column is enough, cut in width: a destination 20 wide, with tiles of 32 from a
        // source of 16, takes 20 / 32 * 16 = 10 of the source.
        drawTileLine(texture, source, dest, Along::Columns, 0, dest.width, dest.width / fullWidth * source.width,
                     tileHeight, origin, rotation, tint);
    } else if (dest.height <= fullHeight) {
        drawTileLine(texture, source, dest, Along::Rows, 0, dest.height, dest.height / fullHeight * source.height,
                     tileWidth, origin, rotation, tint);
    } else {
        // A grid, drawn column by column. As in drawTileLine(), the strict comparison leaves the
        // last column, whole or partial, to the code after the loop.
        int64_t dx = 0;
        for (; static_cast<float>(dx + tileWidth) < dest.width; dx += tileWidth)
            drawTileLine(texture, source, dest, Along::Columns, dx, fullWidth, source.width, tileHeight, origin,
                         rotation, tint);
        if (static_cast<float>(dx) < dest.width) {
            const float width = dest.width - static_cast<float>(dx);
            drawTileLine(texture, source, dest, Along::Columns, dx, width, width / fullWidth * source.width, tileHeight,
                         origin, rotation, tint);
        }
    }
}

void DrawTextureNPatch(Texture texture, NPatchDesc nPatch, Rectangle dest, Vector2 origin, float rotation, Color tint)
{
    if (texture.id == 0) return;
    const float width = static_cast<float>(texture.width), height = static_cast<float>(texture.height);
    // A negative or NaN size becomes 0, which shrinkBorders() relies on.
    float patchWidth = dest.width > 0 ? dest.width : 0, patchHeight = dest.height > 0 ? dest.height : 0;
    Rectangle source = nPatch.source;
    if (source.width < 0) source.x -= source.width;
    if (source.height < 0) source.y -= source.height;
    // The three-part kinds stretch one way only. The other side takes the size of the source, and
    // that side of `dest` is ignored.
    if (nPatch.kind == NPATCH_3_HORIZONTAL) patchHeight = source.height;
    if (nPatch.kind == NPATCH_3_VERTICAL) patchWidth = source.width;

    float left = static_cast<float>(nPatch.left), top = static_cast<float>(nPatch.top);
    float right = static_cast<float>(nPatch.right), bottom = static_cast<float>(nPatch.bottom);
    bool drawCenter = true, drawMiddle = true;
    // Borders that meet or overlap share the width, and the centre is dropped. The shrunk values
    // also set the texture coordinates below, so borders are cut at their inner edges, not
    // squeezed: in a width of 20, borders of 30 and 10 show their outer 15 and 5 pixels.
    if (nPatch.kind != NPATCH_3_VERTICAL && patchWidth <= left + right) {
        shrinkBorders(left, right, patchWidth);
        drawCenter = false;
    }
    if (nPatch.kind != NPATCH_3_HORIZONTAL && patchHeight <= top + bottom) {
        shrinkBorders(top, bottom, patchHeight);
        drawMiddle = false;
    }

    // Grid lines in the destination, and the texture coordinates that go with them.
    const std::array<float, 4> xs{0, left, patchWidth - right, patchWidth};
    const std::array<float, 4> ys{0, top, patchHeight - bottom, patchHeight};
    const std::array<float, 4> ss{source.x / width, (source.x + left) / width,
                                  (source.x + source.width - right) / width, (source.x + source.width) / width};
    const std::array<float, 4> ts{source.y / height, (source.y + top) / height,
                                  (source.y + source.height - bottom) / height, (source.y + source.height) / height};

    // One placement serves the whole patch, so its cells turn together about the same origin.
    const Placement at({dest.x, dest.y}, origin, rotation);
    Quads2D quads(texture.id);
    // `i` and `j` pick grid lines across, `k` and `l` grid lines down. Corners and coordinates
    // pair up by position, so both lists must keep the same order: bottom left, bottom right, top
    // right, top left.
    const auto cell = [&](int i, int j, int k, int l) {
        quads.add({{at(xs[i], ys[l]), at(xs[j], ys[l]), at(xs[j], ys[k]), at(xs[i], ys[k])}},
                  {{{ss[i], ts[l]}, {ss[j], ts[l]}, {ss[j], ts[k]}, {ss[i], ts[k]}}}, tint);
    };
    switch (nPatch.kind) {
    case NPATCH_9:
        for (int row = 0; row < 3; row++) {
            if (row == 1 && !drawMiddle) continue;
            cell(0, 1, row, row + 1);
            if (drawCenter) cell(1, 2, row, row + 1);
            cell(2, 3, row, row + 1);
        }
        break;
    case NPATCH_3_VERTICAL:
        // Cells span the full width, so the left and right borders have no effect. drawMiddle
        // needs no test, since a middle row that was squeezed out has no height.
        for (int row = 0; row < 3; row++) cell(0, 3, row, row + 1);
        break;
    case NPATCH_3_HORIZONTAL:
        cell(0, 1, 0, 3);
        if (drawCenter) cell(1, 2, 0, 3);
        cell(2, 3, 0, 3);
        break;
    default: break;
    }
}
