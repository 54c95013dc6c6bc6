// Gathers vertices into draw entries. flush.cpp takes them to the GPU.
#include "zkgl/batch.h"

#include "utils/numbers.h"
#include "zkgl/state.h"

#include <algorithm>
#include <span>

namespace zorvik {
namespace {

// Quads are drawn through one fixed index buffer, so every entry must start on a multiple of four.
int alignmentAfter(const BatchDraw& draw)
{
    // A count of 6 gives a gap of 2 in either mode. A count of 12 gives 4 for triangles, but 0 for
    // lines and quads.
    const int gap = 4 - draw.count % 4;
    return draw.mode == GL_TRIANGLES ? gap : gap % 4;
}

// Starts from white if no colour has been given yet. Does nothing if there are already `end`
// colours or more.
void repeatColorUpTo(int end)
{
    BatchBuffer& buffer = batch.buffer;
    const Color last = buffer.colorCount > 0 ? buffer.colors[buffer.colorCount - 1] : kWhite;
    while (buffer.colorCount < end) buffer.colors[buffer.colorCount++] = last;
}

bool openDrawIsEmpty() { return batch.open.first == batch.buffer.vertexCount; }

// Ends the open entry and starts the next one behind the alignment gap. If the gap doesn't fit, or
// 254 entries are already closed, it flushes instead, which draws the open entry too and resets
// the batch.
void closeDraw()
{
    BatchBuffer& buffer = batch.buffer;
    batch.open.count = buffer.vertexCount - batch.open.first;
    const int alignment = alignmentAfter(batch.open);
    if (reachesBatchLimit(alignment) || batch.closedCount + 1 == kBatchDraws - 1) return zkglDraw();

    buffer.vertexCount += alignment;
    // Coordinates have their own count, which can run ahead of the vertices, so it is capped
    // separately.
    buffer.texcoordCount = std::min(buffer.texcoordCount + alignment, kBatchVertices);
    // The last colour is carried over the gap, for a next run that gives none.
    repeatColorUpTo(std::min(buffer.colorCount + alignment, kBatchVertices));
    batch.closed[batch.closedCount++] = batch.open;
    batch.open.first = buffer.vertexCount;
}

uint8_t toByte(float channel) { return static_cast<uint8_t>(toInt(channel * 255)); }

} // namespace

void openDraw(int mode, unsigned int texture)
{
    // This must come before the new mode and texture are set: closing reads the old mode for the
    // alignment, and a flush puts back the default mode and texture. An entry without vertices is
    // simply reused.
    if (!openDrawIsEmpty()) closeDraw();
    batch.open.mode = mode;
    batch.open.texture = texture;
}

void flushAndResume()
{
    // A copy, because zkglDraw() resets the open entry to quads with the default texture.
    const BatchDraw interrupted = batch.open;
    zkglDraw();
    openDraw(interrupted.mode, interrupted.texture);
}

// For positions that Run::add() has stored untransformed. zkVertex3f() transforms its point before
// storing it, so its vertices must not pass through here again.
void transformVertices(int first, int count)
{
    for (Vector3& position : std::span(batch.buffer.positions).subspan(first, count))
        position = Vector3Transform(position, matrices.transform);
}

} // namespace zorvik

using namespace zorvik;

void zkBegin(int mode)
{
    // A change of mode also drops the current texture for the default one; the same mode keeps it.
    if (batch.open.mode != mode) openDraw(mode, ZKGL.defaultTexture);
}

void zkEnd()
{
    BatchBuffer& buffer = batch.buffer;
    // Colours and coordinates must catch up with the vertices before endRun(), which may flush.
    // They pair with vertices by index, so a shortfall here would shift those of the next run.
    repeatColorUpTo(buffer.vertexCount);
    while (buffer.texcoordCount < buffer.vertexCount) buffer.texcoords[buffer.texcoordCount++] = {0, 0};
    endRun();
}

void zkEnableTexture(unsigned int id)
{
    // An entry that already holds vertices is closed, and the new one starts as quads whatever its
    // mode was.
    if (batch.open.texture != id) openDraw(openDrawIsEmpty() ? batch.open.mode : GL_QUADS, id);
}

void zkDisableTexture()
{
    // The open entry keeps its texture; only a completely full batch is flushed.
    if (reachesBatchLimit(0)) zkglDraw();
}

bool zkCheckBufferLimit(int vertexCount) { return reachesBatchLimit(vertexCount); }

void zkVertex3f(float x, float y, float z)
{
    // True once all 32768 places are taken. The vertex is dropped rather than flushed.
    if (reachesBatchLimit(0)) return TraceLog(LOG_ERROR, "ZKGL: Batch elements overflow");
    const Vector3 point{x, y, z};
    BatchBuffer& buffer = batch.buffer;
    buffer.positions[buffer.vertexCount++] =
        matrices.transformActive ? Vector3Transform(point, matrices.transform) : point;
}

void zkVertex2f(float x, float y) { zkVertex3f(x, y, batch.depth); }

void zkVertex2i(int x, int y) { zkVertex2f(static_cast<float>(x), static_cast<float>(y)); }

void zkTexCoord2f(float u, float v)
{
    BatchBuffer& buffer = batch.buffer;
    if (buffer.texcoordCount < kBatchVertices) buffer.texcoords[buffer.texcoordCount++] = {u, v};
}

// The batch stores no normals, so a shader that reads them gets the constant from kAttributes.
void zkNormal3f(float, float, float) {}

void zkColor4ub(unsigned char r, unsigned char g, unsigned char b, unsigned char a)
{
    BatchBuffer& buffer = batch.buffer;
    if (buffer.colorCount < kBatchVertices) buffer.colors[buffer.colorCount++] = {r, g, b, a};
}

void zkColor4f(float r, float g, float b, float a) { zkColor4ub(toByte(r), toByte(g), toByte(b), toByte(a)); }

void zkColor3f(float r, float g, float b) { zkColor4f(r, g, b, 1); }
