// Meshes made from a few numbers or from an image, uploaded as soon as they are built.
#include "models/models.h"
#include "utils/colors.h"

#include <zorvik/qvx_shapes.h>
#include <zorvik/zkgl.h>
#include <zorvik/zorvik.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

using namespace zorvik;

namespace {

constexpr float kQuarterTurn = 1.5707964f;

constexpr Vector3 kUp{0, 1, 0};
constexpr float kXAxis[] = {1, 0, 0}, kYAxis[] = {0, 1, 0};

// Working arrays, one element a vertex.
struct Vertices {
    // The three arrays grow together through add(), so one index names the same vertex in each.
    // uploaded() relies on this when it takes the vertex count from positions alone.
    std::vector<Vector3> positions, normals;
    std::vector<Vector2> texcoords;

    void add(Vector3 position, Vector2 texcoord, Vector3 normal)
    {
        positions.push_back(position);
        texcoords.push_back(texcoord);
        normals.push_back(normal);
    }
};

// A copy from malloc() of elements that are each `scalars` values of T.
template <typename T, size_t scalars, typename Element>
T* copyOut(const std::vector<Element>& elements)
{
    // The bytes are copied as they lie, so padding inside an element would shift every value after
    // it. Vector3 must be exactly three floats, and Vector2 two.
    static_assert(sizeof(Element) == scalars * sizeof(T));
    T* copy = zeroed<T>(elements.size(), scalars);
    if (copy) std::memcpy(copy, elements.data(), elements.size() * sizeof(Element));
    return copy;
}

// The arrays of a mesh, uploaded; the empty mesh if there are none or they can't be had.
Mesh uploaded(const Vertices& vertices, const std::vector<uint16_t>& indices = {})
{
    Mesh mesh = newMesh();
    // The limit keeps the byte size of the positions within an int: at 12 bytes each, 178,956,970
    // vertices pass and one more doesn't.
    if (!mesh.bufferIds || vertices.positions.empty() || vertices.positions.size() > INT_MAX / sizeof(Vector3))
        return mesh;
    mesh.positions = copyOut<float, 3>(vertices.positions);
    mesh.texcoords = copyOut<float, 2>(vertices.texcoords);
    mesh.normals = copyOut<float, 3>(vertices.normals);
    if (!indices.empty()) mesh.indices = copyOut<unsigned short, 1>(indices);
    // Missing indices are a failure only if some were given; a plain vertex list leaves
    // mesh.indices null on purpose. discardMesh() frees whichever copies did succeed.
    if (!mesh.positions || !mesh.texcoords || !mesh.normals || (!indices.empty() && !mesh.indices)) {
        discardMesh(mesh);
        return newMesh();
    }
    mesh.vertexCount = static_cast<int>(vertices.positions.size());
    // Six indices make two triangles however many vertices they share. Without indices every three
    // vertices make one, so 36 vertices give 12.
    mesh.triangleCount = static_cast<int>(indices.empty() ? vertices.positions.size() / 3 : indices.size() / 3);
    // The counts and arrays must be set by now, since the upload works from the mesh itself. It
    // takes a pointer, so the mesh is returned only afterwards.
    zkLoadMesh(&mesh, false);
    return mesh;
}

// Runs a generator; running out of memory gives the empty mesh.
template <typename Body>
Mesh generated(Body body)
{
    // The vectors of a body throw when they can't grow, and unwinding frees them. Other exceptions
    // pass through.
    try {
        return body();
    } catch (const std::bad_alloc&) {
        return newMesh();
    }
}

struct FreeShape {
    void operator()(qvx_shapes_mesh* shape) const { qvx_shapes_free_mesh(shape); }
};
using Shape = std::unique_ptr<qvx_shapes_mesh, FreeShape>;

// One vertex for each corner of the shape's triangles.
Mesh fromShape(const Shape& shape)
{
    // The loop below reads a normal and a texture coordinate for each corner, so a shape without
    // either becomes the empty mesh.
    if (!shape || !shape->normals || !shape->tcoords) return newMesh();
    return generated([&] {
        Vertices vertices;
        for (int corner = 0; corner < 3 * shape->ntriangles; corner++) {
            // The triangles hold point numbers. Point 4 starts at float 12 of points and normals,
            // but at float 8 of tcoords, which has two values a point. A point shared by several
            // triangles is copied once for each, so the result needs no 16-bit indices.
            const int i = shape->triangles[corner];
            const float *p = shape->points + 3 * i, *n = shape->normals + 3 * i, *t = shape->tcoords + 2 * i;
            vertices.add({p[0], p[1], p[2]}, {t[0], t[1]}, {n[0], n[1], n[2]});
        }
        return uploaded(vertices);
    });
}

// Takes ownership of the shape: the returned pointer frees it once fromShape() has copied its
// data.
Shape scaled(qvx_shapes_mesh* shape, float factor)
{
    qvx_shapes_scale(shape, factor, factor, factor);
    return Shape(shape);
}

// Gives a disk texture coordinates that are all `value`.
void paint(qvx_shapes_mesh* disk, float value)
{
    if (!disk) return;
    std::free(disk->tcoords);
    // If this fails, tcoords stays null, and GenMeshCylinder() notices that before it merges the
    // disk.
    disk->tcoords = zeroed<float>(disk->npoints, 2);
    if (disk->tcoords) std::fill_n(disk->tcoords, 2 * disk->npoints, value);
}

// The unit normal of a triangle; a zero one is divided by 1 and stays zero.
Vector3 faceNormal(Vector3 a, Vector3 b, Vector3 c)
{
    // The order of the corners decides the side the normal points to. With a = (0,0,0), b =
    // (0,0,1) and c = (1,0,0) the product is (0,1,0), which is up; swapping b and c would turn it
    // down.
    const Vector3 n = Vector3CrossProduct(Vector3Subtract(b, a), Vector3Subtract(c, a));
    const float length = Vector3Length(n), divisor = length == 0 ? 1 : length;
    return {n.x / divisor, n.y / divisor, n.z / divisor};
}

// Alpha counts too, so a white pixel with another alpha than kWhite is not a white cell.
bool same(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// A face of a cubicmap cell: two triangles whose corners pick the cell's low or high side on each axis.
struct CellFace {
    Vector3 normal;
    // True picks the high side: {0, 1, 1} is the corner at low x, high y and high z. emit() in
    // GenMeshCubicmap() turns these choices into positions.
    struct Corner {
        bool x, y, z;
        Vector2 texcoord;
    } corners[6];
};

constexpr CellFace kTop{{0, 1, 0},
                        {{0, 1, 0, {0, .5f}},
                         {0, 1, 1, {0, 1}},
                         {1, 1, 1, {.5f, 1}},
                         {0, 1, 0, {0, .5f}},
                         {1, 1, 1, {.5f, 1}},
                         {1, 1, 0, {.5f, .5f}}}};
constexpr CellFace kBottom{{0, -1, 0},
                           {{0, 0, 0, {1, .5f}},
                            {1, 0, 1, {.5f, 1}},
                            {0, 0, 1, {1, 1}},
                            {0, 0, 0, {1, .5f}},
                            {1, 0, 0, {.5f, .5f}},
                            {1, 0, 1, {.5f, 1}}}};
constexpr CellFace kFront{{0, 0, 1},
                          {{0, 1, 1, {0, 0}},
                           {0, 0, 1, {0, .5f}},
                           {1, 1, 1, {.5f, 0}},
                           {1, 1, 1, {.5f, 0}},
                           {0, 0, 1, {0, .5f}},
                           {1, 0, 1, {.5f, .5f}}}};
constexpr CellFace kBack{{0, 0, -1},
                         {{0, 1, 0, {1, 0}},
                          {1, 0, 0, {.5f, .5f}},
                          {0, 0, 0, {1, .5f}},
                          {0, 1, 0, {1, 0}},
                          {1, 1, 0, {.5f, 0}},
                          {1, 0, 0, {.5f, .5f}}}};
constexpr CellFace kRight{{1, 0, 0},
                          {{1, 1, 1, {0, 0}},
                           {1, 0, 1, {0, .5f}},
                           {1, 1, 0, {.5f, 0}},
                           {1, 1, 0, {.5f, 0}},
                           {1, 0, 1, {0, .5f}},
                           {1, 0, 0, {.5f, .5f}}}};
constexpr CellFace kLeft{{-1, 0, 0},
                         {{0, 1, 0, {.5f, 0}},
                          {0, 0, 1, {1, .5f}},
                          {0, 1, 1, {1, 0}},
                          {0, 1, 0, {.5f, 0}},
                          {0, 0, 0, {.5f, .5f}},
                          {0, 0, 1, {1, .5f}}}};
// This is kTop seen from below: the same corners and texture coordinates, with the last two
// corners of each triangle swapped and the normal reversed. Winding and normal have to change
// together.
constexpr CellFace kCeiling{{0, -1, 0},
                            {{0, 1, 0, {0, .5f}},
                             {1, 1, 1, {.5f, 1}},
                             {0, 1, 1, {0, 1}},
                             {0, 1, 0, {0, .5f}},
                             {1, 1, 0, {.5f, .5f}},
                             {1, 1, 1, {.5f, 1}}}};
// Relates to kBottom as kCeiling does to kTop, so it faces up into the cell.
constexpr CellFace kFloor{{0, 1, 0},
                          {{0, 0, 0, {1, .5f}},
                           {0, 0, 1, {1, 1}},
                           {1, 0, 1, {.5f, 1}},
                           {0, 0, 0, {1, .5f}},
                           {1, 0, 1, {.5f, 1}},
                           {1, 0, 0, {.5f, .5f}}}};

using GridTriangle = std::array<std::pair<int, int>, 3>;

} // namespace

Mesh GenMeshPoly(int sides, float radius)
{
    // Fewer than three sides enclose no area. The size check turns away counts whose vertices,
    // three a side, would not fit.
    if (sides < 3 || !checkedSize(sides, 3 * sizeof(Vector3))) return newMesh();
    return generated([&] {
        Vertices vertices;
        const float step = 360.0f / static_cast<float>(sides);
        float angle = 0;
        // A triangle's far angle is the same sum that becomes the next one's near angle, so
        // neighbours meet on the rim. With 6 sides the step is 60 degrees, and the first triangle
        // runs from (0, 0, radius) to about (0.87 radius, 0, 0.5 radius).
        for (int k = 0; k < sides; k++, angle += step) {
            const float from = angle * ZKMATH_DEG_TO_RAD, to = (angle + step) * ZKMATH_DEG_TO_RAD;
            vertices.add({0, 0, 0}, {0, 0}, kUp);
            vertices.add({radius * std::sin(from), 0, radius * std::cos(from)}, {0, 0}, kUp);
            vertices.add({radius * std::sin(to), 0, radius * std::cos(to)}, {0, 0}, kUp);
        }
        return uploaded(vertices);
    });
}

// resX and resZ count cells, not vertices: 2 by 3 cells have 3 by 4 = 12 vertices and 36 indices.
Mesh GenMeshPlane(float width, float length, int resX, int resZ)
{
    // The indices are 16-bit.
    if (resX < 1 || resZ < 1 || (resX + uint64_t{1}) * (resZ + uint64_t{1}) > kMaxIndexedVertices) return newMesh();
    return generated([&] {
        Vertices vertices;
        for (int j = 0; j <= resZ; j++)
            for (int i = 0; i <= resX; i++) {
                // u and v run from 0 to 1 and serve as texture coordinates; less a half, they
                // centre the plane on the origin. A width of 4 with resX 2 puts the columns at x =
                // -2, 0 and 2.
                const float u = static_cast<float>(i) / static_cast<float>(resX);
                const float v = static_cast<float>(j) / static_cast<float>(resZ);
                vertices.add({(u - 0.5f) * width, 0, (v - 0.5f) * length}, {u, v}, kUp);
            }
        std::vector<uint16_t> indices;
        for (int face = 0; face < resX * resZ; face++) {
            // A row has one more vertex than it has cells, hence resX + 1. With resX 2, face 3 is
            // in row 1 and starts at vertex 4.
            const int row = face / resX, first = row * (resX + 1) + face % resX;
            // For that face the triangles are 7, 5, 4 and 7, 8, 5, both wound to face up like kUp.
            for (const int index : {first + resX + 1, first + 1, first, first + resX + 1, first + resX + 2, first + 1})
                indices.push_back(static_cast<uint16_t>(index));
        }
        return uploaded(vertices, indices);
    });
}

Mesh GenMeshCube(float width, float height, float length)
{
    const float w = width / 2, h = height / 2, l = length / 2;
    // Faces can't share vertices because each has its own normal and texture coordinates, so the
    // cube has 24 vertices, not 8. The four positions go round the face, which lets corners 0, 1,
    // 2 and 0, 2, 3 cover it.
    const struct {
        Vector3 normal, positions[4];
        Vector2 texcoords[4];
    } faces[] = {
        {{0, 0, 1}, {{-w, -h, l}, {w, -h, l}, {w, h, l}, {-w, h, l}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {{0, 0, -1}, {{-w, -h, -l}, {-w, h, -l}, {w, h, -l}, {w, -h, -l}}, {{1, 0}, {1, 1}, {0, 1}, {0, 0}}},
        {{0, 1, 0}, {{-w, h, -l}, {-w, h, l}, {w, h, l}, {w, h, -l}}, {{0, 1}, {0, 0}, {1, 0}, {1, 1}}},
        {{0, -1, 0}, {{-w, -h, -l}, {w, -h, -l}, {w, -h, l}, {-w, -h, l}}, {{1, 1}, {0, 1}, {0, 0}, {1, 0}}},
        {{1, 0, 0}, {{w, -h, -l}, {w, h, -l}, {w, h, l}, {w, -h, l}}, {{1, 0}, {1, 1}, {0, 1}, {0, 0}}},
        {{-1, 0, 0}, {{-w, -h, -l}, {-w, -h, l}, {-w, h, l}, {-w, h, -l}}, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
    };
    return generated([&] {
        Vertices vertices;
        std::vector<uint16_t> indices;
        for (const auto& face : faces) {
            // Taken before the four vertices are added, so it is the number of the first one. The
            // third face starts at 8 and gets the indices 8, 9, 10, 8, 10, 11.
            const auto first = static_cast<uint16_t>(vertices.positions.size());
            for (int k = 0; k < 4; k++) vertices.add(face.positions[k], face.texcoords[k], face.normal);
            for (const int corner : {0, 1, 2, 0, 2, 3}) indices.push_back(static_cast<uint16_t>(first + corner));
        }
        return uploaded(vertices, indices);
    });
}

Mesh GenMeshSphere(float radius, int rings, int slices)
{
    // The creator takes slices before rings, the reverse of this function's parameters.
    return fromShape(scaled(qvx_shapes_create_parametric_sphere(slices, rings), radius));
}

Mesh GenMeshHemiSphere(float radius, int rings, int slices)
{
    return fromShape(scaled(qvx_shapes_create_hemisphere(slices, rings), radius));
}

Mesh GenMeshCylinder(float radius, float height, int slices)
{
    constexpr int kStacks = 8;
    constexpr float kOrigin[] = {0, 0, 0}, kPlusZ[] = {0, 0, 1}, kMinusZ[] = {0, 0, -1};
    constexpr float kBottomTexcoord = 0.95f;

    // The tube stands along z; two quarter turns stand it along y.
    Shape body(qvx_shapes_create_cylinder(slices, kStacks));
    if (!body) return newMesh();
    // The height goes on z because the tube hasn't been turned yet; after the turns this would
    // stretch it sideways.
    qvx_shapes_scale(body.get(), radius, radius, height);
    qvx_shapes_rotate(body.get(), -kQuarterTurn, kXAxis);
    qvx_shapes_rotate(body.get(), kQuarterTurn, kYAxis);

    qvx_shapes_mesh* top = qvx_shapes_create_disk(radius, slices, kOrigin, kPlusZ);
    paint(top, 0);
    qvx_shapes_rotate(top, -kQuarterTurn, kXAxis);
    // Moving up along y works only after the disk has been laid flat. The bottom disk isn't moved,
    // so the cylinder stands on y = 0 rather than being centred on it.
    qvx_shapes_translate(top, 0, height, 0);

    // The disk facing -z is only mirrored, and still faces +z: the turn about x puts it face down.
    qvx_shapes_mesh* bottom = qvx_shapes_create_disk(radius, slices, kOrigin, kMinusZ);
    paint(bottom, kBottomTexcoord);
    qvx_shapes_rotate(bottom, kQuarterTurn, kXAxis);

    // Turned up, the top disk's points run the other way round from the tube's: with an odd number of slices they
    // would stand half a slice off its rim, with gaps between them. A half turn about y puts them on it.
    if (slices % 2 != 0) qvx_shapes_rotate(top, 2 * kQuarterTurn, kYAxis);

    // This has to be decided before the merges, which free both disks.
    const bool whole = top && top->tcoords && bottom && bottom->tcoords;
    qvx_shapes_merge_and_free(body.get(), top);
    qvx_shapes_merge_and_free(body.get(), bottom);
    // body stays the owner on either path, so the merged shape is freed when the function returns.
    return whole ? fromShape(body) : newMesh();
}

Mesh GenMeshTorus(float radius, float size, int radSeg, int sides)
{
    // Only the clamped radius shapes the ring, and size sets the scale: a radius of 0.05 with a
    // size of 4 is built with 0.1 and scaled by 2.
    return fromShape(scaled(qvx_shapes_create_torus(radSeg, sides, std::clamp(radius, 0.1f, 1.0f)), size / 2));
}

Mesh GenMeshKnot(float radius, float size, int radSeg, int sides)
{
    // Here size is the whole scale factor, not half of it as for the torus. A radius of 5 is built
    // with 3.
    return fromShape(scaled(qvx_shapes_create_trefoil_knot(radSeg, sides, std::clamp(radius, 0.5f, 3.0f)), size));
}

Mesh GenMeshHeightmap(Image heightmap, Vector3 size)
{
    const int width = heightmap.width, depth = heightmap.height;
    const Block<Color> pixels(GetImageData(heightmap), checkedSize(width, depth).value_or(0));
    // Cells lie between pixels, so at least two are needed each way. An image of 3 by 3 pixels
    // gives 4 cells, each with two triangles and so 24 vertices in all.
    if (!pixels || width < 2 || depth < 2 || !checkedSize(width - 1, depth - 1, 6 * 2 * sizeof(Vector3)))
        return newMesh();
    return generated([&] {
        // The spacing divides by the number of pixels: with a width of 4 and size.x of 8, the
        // columns are at 0, 2, 4 and 6. Texture coordinates divide by one less, so they do reach 1
        // at the last column.
        const float sx = size.x / static_cast<float>(width), sz = size.z / static_cast<float>(depth);
        const float sy = size.y / 255;
        const auto point = [&](int x, int z) {
            const Color c = pixels[static_cast<size_t>(z) * width + x];
            // The channels are added as int, so the sum can't wrap, and the average drops its
            // fraction: 10, 20 and 31 give 20. Alpha has no effect. The highest average, 255,
            // becomes size.y.
            const int height = (c.r + c.g + c.b) / 3;
            return Vector3{static_cast<float>(x) * sx, static_cast<float>(height) * sy, static_cast<float>(z) * sz};
        };
        const auto texcoord = [&](int x, int z) {
            return Vector2{static_cast<float>(x) / static_cast<float>(width - 1),
                           static_cast<float>(z) / static_cast<float>(depth - 1)};
        };
        Vertices vertices;
        for (int z = 0; z < depth - 1; z++)
            for (int x = 0; x < width - 1; x++)
                for (const GridTriangle& triangle : {GridTriangle{{{x, z}, {x, z + 1}, {x + 1, z}}},
                                                     GridTriangle{{{x + 1, z}, {x, z + 1}, {x + 1, z + 1}}}}) {
                    const Vector3 a = point(triangle[0].first, triangle[0].second);
                    const Vector3 b = point(triangle[1].first, triangle[1].second);
                    const Vector3 c = point(triangle[2].first, triangle[2].second);
                    // All three corners take the normal of their own triangle, which gives flat
                    // shading. MeshNormalsSmooth() can blend them later, since it matches vertices
                    // by position.
                    const Vector3 normal = faceNormal(a, b, c);
                    for (const auto& [i, j] : triangle) vertices.add(point(i, j), texcoord(i, j), normal);
                }
        return uploaded(vertices);
    });
}

Mesh GenMeshCubicmap(Image cubicmap, Vector3 cubeSize)
{
    const int width = cubicmap.width, depth = cubicmap.height;
    const Block<Color> pixels(GetImageData(cubicmap), checkedSize(width, depth).value_or(0));
    // A white cell walled on all sides has six faces of six vertices, so 36 is the most a cell can
    // add.
    if (!pixels || !checkedSize(width, depth, 36 * sizeof(Vector3))) return newMesh();
    const float w = cubeSize.x, h = cubeSize.y, l = cubeSize.z;
    // The row offset is computed in size_t so that a large map can't overflow an int. Coordinates
    // aren't checked here.
    const auto at = [&](int x, int z) { return pixels[static_cast<size_t>(z) * width + x]; };
    // A white cell's side is a wall where the neighbour that way is black, or where the map ends.
    const auto wallToward = [&](int x, int z) {
        // The bounds come first because at() must not be called outside the map. A neighbour that
        // is neither black nor white gives no wall.
        return x < 0 || z < 0 || x >= width || z >= depth || same(at(x, z), kBlack);
    };

    return generated([&] {
        Vertices vertices;
        for (int z = 0; z < depth; z++)
            for (int x = 0; x < width; x++) {
                // Cells are centred on multiples of the cube size: with w = 2, column 3 runs from
                // x = 5 to 7. Heights run from 0 to h.
                const float low[] = {(x - 0.5f) * w, 0, (z - 0.5f) * l}, high[] = {(x + 0.5f) * w, h, (z + 0.5f) * l};
                const auto emit = [&](const CellFace& face) {
                    for (const auto& c : face.corners)
                        vertices.add({c.x ? high[0] : low[0], c.y ? high[1] : low[1], c.z ? high[2] : low[2]},
                                     c.texcoord, face.normal);
                };
                // White cells are solid blocks seen from outside, and black ones are open space
                // with a ceiling and floor seen from within. The side between two white cells is
                // left out. Other colours add nothing.
                if (same(at(x, z), kWhite)) {
                    emit(kTop);
                    emit(kBottom);
                    // High z is the front, so the neighbour at z + 1 decides this face; the other
                    // three follow the same pairing of normal and neighbour.
                    if (wallToward(x, z + 1)) emit(kFront);
                    if (wallToward(x, z - 1)) emit(kBack);
                    if (wallToward(x + 1, z)) emit(kRight);
                    if (wallToward(x - 1, z)) emit(kLeft);
                } else if (same(at(x, z), kBlack)) {
                    emit(kCeiling);
                    emit(kFloor);
                }
            }
        // A map without white or black cells leaves no vertices, for which uploaded() returns the
        // empty mesh.
        return uploaded(vertices);
    });
}
