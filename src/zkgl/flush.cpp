// The batch's buffers on the GPU, and the flush that draws from them.
#include "utils/memory.h"
#include "zkgl/attributes.h"
#include "zkgl/batch.h"
#include "zkgl/uniforms.h"

#include <span>

namespace zorvik {
namespace {

// Splits a quad into two triangles along the diagonal from corner 0 to corner 2.
constexpr std::array<GLuint, 6> kQuadIndices{0, 1, 2, 0, 2, 3};

// Only the attributes that the batch stores; the GPU buffers of the others stay 0.
const struct {
    MeshBuffer buffer;
    const void* data;
} kArrays[] = {
    {MESHBUF_POSITION, &batch.buffer.positions},
    {MESHBUF_TEXCOORD, &batch.buffer.texcoords},
    {MESHBUF_COLOR, &batch.buffer.colors},
};

GLuint loadQuadIndices()
{
    const Block<GLuint> indices = allocate<GLuint>(kBatchVertices / 4, kQuadIndices.size());
    // Every six indices move on by four vertices: index 7 belongs to quad 1 and becomes 4 + 1 = 5.
    for (size_t i = 0; i < indices.size(); i++)
        indices[i] = i / kQuadIndices.size() * 4 + kQuadIndices[i % kQuadIndices.size()];
    return loadBuffer(GL_ELEMENT_ARRAY_BUFFER, indices.data(), indices.size() * sizeof(GLuint), GL_STATIC_DRAW);
}

void resetBatch()
{
    batch.buffer.vertexCount = batch.buffer.texcoordCount = batch.buffer.colorCount = 0;
    batch.closedCount = 0;
    // The members not named here, `first` and `count`, become 0.
    batch.open = {GL_QUADS, ZKGL.defaultTexture};
    // endRun() raises the depth from here by kDepthStep for each shape, so the steps start over
    // with every flush.
    batch.depth = -1;
}

// Sends only the part in use: 100 vertices take 1200 bytes of positions, 800 of coordinates and
// 400 of colours. The buffers were made for kBatchVertices, so this fits without resizing them.
void upload()
{
    for (const auto& array : kArrays) {
        const size_t size = batch.buffer.vertexCount * kAttributes[array.buffer].elementSize();
        gl.BindBuffer(GL_ARRAY_BUFFER, batch.gpuBuffers[array.buffer]);
        gl.BufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(size), array.data);
    }
}

// Lines and triangles are drawn straight from the vertices, quads through the index buffer. A quad
// entry with first 8 and count 12 draws 18 indices from byte 48, which is right only because
// `first` is a multiple of four.
void issue(const BatchDraw& draw)
{
    gl.BindTexture(GL_TEXTURE_2D, draw.texture);
    if (draw.mode == GL_LINES || draw.mode == GL_TRIANGLES) return gl.DrawArrays(draw.mode, draw.first, draw.count);
    gl.DrawElements(GL_TRIANGLES, draw.count / 4 * std::ssize(kQuadIndices), GL_UNSIGNED_INT,
                    bufferOffset(draw.first / 4 * sizeof kQuadIndices));
}

void DrawRenderBatch(const Matrix& mvp)
{
    const Shader shader = ZKGL.currentShader;
    // The program must be current before its uniforms are set.
    gl.UseProgram(shader.id);
    sendMatrix(locationOf(shader, LOCSLOT_MVP), mvp);
    gl.Uniform4f(locationOf(shader, LOCSLOT_DIFFUSE), 1, 1, 1, 1);
    gl.Uniform1i(locationOf(shader, LOCSLOT_SAMPLER0), 0);
    bindSamplers(shader.id);
    feedAttributes(shader, batch.gpuBuffers.data());
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, batch.gpuBuffers[MESHBUF_INDICES]);

    // issue() binds to whichever unit is active, and sampler 0 was set to read unit 0.
    gl.ActiveTexture(GL_TEXTURE0);
    // Closed entries come before the open one, which keeps the order in which the shapes were
    // given.
    for (const BatchDraw& draw : std::span(batch.closed).first(batch.closedCount)) issue(draw);
    issue(batch.open);

    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    gl.BindTexture(GL_TEXTURE_2D, 0);
}

} // namespace

// Needs the OpenGL context, ZKGL.defaultTexture and ZKGL.currentShader in place, as it reads both.
// Each buffer gets its full size here, so that a flush only has to overwrite contents.
void loadBatch()
{
    resetBatch();
    TraceLog(LOG_INFO, "ZKGL: Internal vertex buffers initialized successfully in RAM (CPU)");

    for (const auto& array : kArrays) {
        const size_t size = kBatchVertices * kAttributes[array.buffer].elementSize();
        batch.gpuBuffers[array.buffer] = loadBuffer(GL_ARRAY_BUFFER, array.data, size, GL_DYNAMIC_DRAW);
    }
    feedAttributes(ZKGL.currentShader, batch.gpuBuffers.data());
    batch.gpuBuffers[MESHBUF_INDICES] = loadQuadIndices();
    TraceLog(LOG_INFO, "ZKGL: Render batch vertex buffers loaded successfully");
}

void unloadBatch()
{
    for (GLuint location = 0; location <= MESHBUF_COLOR; location++) gl.DisableVertexAttribArray(location);
    gl.BindBuffer(GL_ARRAY_BUFFER, 0);
    gl.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    // The names are zeroed as they are taken, so a second call deletes nothing.
    for (const GLuint buffer : std::exchange(batch.gpuBuffers, {}))
        if (buffer != 0) gl.DeleteBuffers(1, &buffer);
}

} // namespace zorvik

using namespace zorvik;

// Draws everything gathered so far and empties the batch. The open entry needs no closing, only
// its count. Afterwards the mode and texture are the defaults, so a caller in the middle of a
// shape uses flushAndResume().
void zkglDraw()
{
    const bool hasVertices = batch.buffer.vertexCount > 0;
    batch.open.count = batch.buffer.vertexCount - batch.open.first;
    if (hasVertices) upload();
    // Each eye draws the same uploaded vertices, so the reset has to wait until after the last
    // one. The program is unbound even when there is nothing to draw.
    forEachEye(matrices.modelview, [&](const Matrix& mvp) {
        if (hasVertices) DrawRenderBatch(mvp);
        gl.UseProgram(0);
    });
    resetBatch();
}
