// The way into the vertex batch for everything that the library draws:
//
//     Lines2D lines(6);                              // reserves six vertices
//     lines.add({a, b}, color);
//     ...
//     Quads3D(texture.id).add({a, b, c, d}, texcoords, tint);
#pragma once

#include "zkgl/matrix_stack.h"

#include <zorvik/zkgl.h>
#include <zorvik/zkmath.h>

#include <array>
#include <cmath>
#include <cstdint>

namespace zorvik {

constexpr int kBatchVertices = 32768;
constexpr int kBatchDraws = 256;
constexpr float kDepthStep = 5e-5f;

/// Vertices that share a mode and a texture, and so one draw call.
struct BatchDraw {
    int mode;
    unsigned int texture;
    int first;
    int count; ///< Known once the entry is closed.
};

/// A program gives positions, coordinates and colours by separate calls, so each array has its own count.
struct BatchBuffer {
    int vertexCount, texcoordCount, colorCount;
    alignas(16) std::array<Vector3, kBatchVertices> positions;
    std::array<Vector2, kBatchVertices> texcoords;
    std::array<Color, kBatchVertices> colors;
};

struct RenderBatch {
    BatchDraw open;
    float depth; ///< The z of 2D vertices.
    int closedCount;
    std::array<BatchDraw, kBatchDraws - 1> closed;
    /// The buffer's arrays on the GPU, indexed by MeshBuffer, and its quads' indices. An attribute that the batch
    /// lacks stays 0, so that a shader can't read a mesh's buffer for it.
    std::array<unsigned int, MESHBUF_INDICES + 1> gpuBuffers;
    BatchBuffer buffer;
};

/// For src/zkgl alone. It is in this header so that a Run compiles to a few stores in its caller.
inline constinit RenderBatch batch{};

/// Closes the open entry if it has vertices, and goes on with this mode and texture.
void openDraw(int mode, unsigned int texture);
/// Flushes, and goes on with the same mode and texture.
void flushAndResume();
/// Applies the pushed transform to stored positions.
void transformVertices(int first, int count);

inline bool reachesBatchLimit(int64_t vertices) { return vertices >= kBatchVertices - batch.buffer.vertexCount; }

/// Steps the depth, and leaves room for at least one more quad.
inline void endRun()
{
    batch.depth += kDepthStep;
    if (reachesBatchLimit(4)) zkglDraw();
}

/// One shape, as between zkBegin() and zkEnd(): its primitives share a depth and follow a program's pushed
/// transform. It may be of any size, since a full batch is flushed between two primitives. One at a time.
template <int Mode, typename Point>
class Run {
public:
    static constexpr int kCorners = Mode == GL_LINES ? 2 : Mode == GL_TRIANGLES ? 3 : 4;
    using Corners = std::array<Point, kCorners>;
    using Texcoords = std::array<Vector2, kCorners>;
    using Colors = std::array<Color, kCorners>;

    /// Lines and triangles are untextured. Flushes first unless `reserve` more vertices fit.
    explicit Run(int64_t reserve = 0) requires(Mode != GL_QUADS)
    {
        if (reachesBatchLimit(reserve)) zkglDraw();
        if (batch.open.mode != Mode) zkBegin(Mode);
    }

    /// Quads always name their texture; plain ones take GetTextureDefault().id.
    explicit Run(unsigned int texture, int64_t reserve = 0) requires(Mode == GL_QUADS)
    {
        if (reachesBatchLimit(reserve)) zkglDraw();
        if (batch.open.mode != Mode || batch.open.texture != texture) openDraw(Mode, texture);
    }

    Run(const Run&) = delete;
    ~Run() { endRun(); }

    [[gnu::always_inline]] void add(const Corners& corners, const Texcoords& texcoords, const Colors& colors)
    {
        BatchBuffer& buffer = batch.buffer;
        if (buffer.vertexCount > kBatchVertices - kCorners) flushAndResume();
        const int first = buffer.vertexCount;
        const float depth = batch.depth;
#pragma GCC unroll 4
        for (int i = 0; i < kCorners; i++) {
            buffer.positions[first + i] = positionOf(corners[i], depth);
            buffer.texcoords[first + i] = texcoords[i];
            buffer.colors[first + i] = colors[i];
        }
        buffer.vertexCount = buffer.texcoordCount = buffer.colorCount = first + kCorners;
        if (matrices.transformActive) transformVertices(first, kCorners);
    }

    [[gnu::always_inline]] void add(const Corners& corners, const Texcoords& texcoords, Color color)
    {
        Colors colors;
        colors.fill(color);
        add(corners, texcoords, colors);
    }

    void add(const Corners& corners, const Colors& colors) { add(corners, Texcoords{}, colors); }
    void add(const Corners& corners, Color color) { add(corners, Texcoords{}, color); }

private:
    static Vector3 positionOf(Vector2 point, float depth) { return {point.x, point.y, depth}; }
    static Vector3 positionOf(Vector3 point, float) { return point; }
};

using Lines2D = Run<GL_LINES, Vector2>;
using Lines3D = Run<GL_LINES, Vector3>;
using Triangles2D = Run<GL_TRIANGLES, Vector2>;
using Triangles3D = Run<GL_TRIANGLES, Vector3>;
using Quads2D = Run<GL_QUADS, Vector2>;
using Quads3D = Run<GL_QUADS, Vector3>;

/// The corners of a box, on the screen or in a texture, in the order that makes a quad face the viewer.
constexpr std::array<Vector2, 4> quadCorners(float left, float top, float right, float bottom)
{
    return {{{left, top}, {left, bottom}, {right, bottom}, {right, top}}};
}

/// Where the points of a shape go when its point `pivot` is put on `at` and turned there by `degrees`, as
/// zkTranslatef(at), zkRotatef(degrees) and zkTranslatef(-pivot) would put them. Unturned, it costs no sine.
class Placement {
public:
    Placement(Vector2 at, Vector2 pivot, float degrees) : at_(at), pivot_(pivot), turned_(degrees != 0)
    {
        if (!turned_) return;
        const float radians = degrees * ZKMATH_DEG_TO_RAD;
        sine_ = std::sin(radians);
        cosine_ = std::cos(radians);
    }

    Vector2 operator()(float x, float y) const
    {
        if (!turned_) return {x + (at_.x - pivot_.x), y + (at_.y - pivot_.y)};
        x -= pivot_.x;
        y -= pivot_.y;
        return {at_.x + x * cosine_ - y * sine_, at_.y + x * sine_ + y * cosine_};
    }

    /// The corners of a box of this size with its top left at (0, 0), in the order of quadCorners().
    std::array<Vector2, 4> box(float width, float height) const
    {
        return {{(*this)(0, 0), (*this)(0, height), (*this)(width, height), (*this)(width, 0)}};
    }

private:
    Vector2 at_, pivot_;
    bool turned_;
    float sine_ = 0, cosine_ = 1;
};

} // namespace zorvik
