// Prints a digest of each kind of result for a fixed set of inputs. Both word sizes must print the same lines:
// exactly where the work is integer or plain arithmetic, and after rounding where the C library's sines enter.
#include <zorvik/qtr_mod.h>
#include <zorvik/qtr_xm.h>
#include <zorvik/qvx_shapes.h>
#include <zorvik/zkmath.h>
#include <zorvik/zkobj_loader.h>
#include <zorvik/zorvik.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace {

// A running 64-bit hash of the bytes in the order they are added. No lengths or boundaries go in,
// so the same bytes split over several calls give the same result.
class Digest {
public:
    void add(std::span<const std::byte> bytes)
    {
        // Unsigned 64-bit arithmetic wraps the same way on both word sizes. Each byte is mixed in
        // before the multiplication, so the order of the bytes counts.
        for (std::byte b : bytes) hash_ = (hash_ ^ static_cast<uint8_t>(b)) * 0x100000001b3ULL;
    }
    template <typename T>
    void add(std::span<const T> values)
    {
        // Hashes the memory as it lies, so T must have no padding and the same size on both
        // builds. Floats are compared to the last bit: 0.0 and -0.0 differ.
        add(std::as_bytes(values));
    }
    template <typename T>
    void addValue(const T& value)
    {
        add(std::span<const T>(&value, 1));
    }
    /// Floats that went through sines, to about five significant digits.
    void addRounded(std::span<const float> values)
    {
        // Steps of 1/8192, so 0.5 becomes 4096. The result of lround is a long, whose size depends
        // on the build, and the cast makes it 8 bytes everywhere. Where long has 32 bits, values
        // must stay below 262144 in size.
        for (float v : values) addValue(static_cast<int64_t>(std::lround(v * 8192.0)));
    }
    void print(const char* name) const { std::printf("%s %016llx\n", name, static_cast<unsigned long long>(hash_)); }

private:
    // Also what is printed when nothing was added, as after a module that failed to load.
    uint64_t hash_ = 0xcbf29ce484222325ULL;
};

// A file that can't be opened gives an empty vector, not an error.
std::vector<char> readFile(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

void plainMath()
{
    Digest digest;
    Vector3 v = {0.25f, -1.5f, 3.0f};
    Matrix m = MatrixIdentity();
    Quaternion q = QuaternionIdentity();
    for (int i = 0; i < 200; i++) {
        // For i = 0 this is (-2.5, 1, 0). The y part is always above zero, so w has a length and
        // can be normalized.
        const Vector3 w = {std::fmod(i * 0.37f, 5.0f) - 2.5f, 1.0f / (i + 1), i * 0.01f};
        // Each result feeds the next, so a difference in one last bit carries on into the later
        // steps. The added half unit keeps v from dying out when the cross product is near zero.
        v = Vector3Add(Vector3CrossProduct(v, w), Vector3Scale(Vector3Normalize(w), 0.5f));
        m = MatrixMultiply(m, MatrixTranslate(w.x, w.y, w.z));
        m = MatrixMultiply(m, MatrixScale(1.01f, 0.99f, 1.0f));
        q = QuaternionNormalize(QuaternionMultiply(q, QuaternionFromVector3ToVector3(Vector3Normalize(v), {0, 1, 0})));
        digest.addValue(v);
        digest.addValue(Vector3Length(v));
    }
    // The matrix enters only here, after 400 multiplications, and through its inverse.
    digest.addValue(MatrixInvert(m));
    digest.addValue(q);
    digest.print("math.plain");
}

void turningMath()
{
    Digest digest;
    Matrix m = MatrixIdentity();
    for (int i = 0; i < 100; i++) {
        // The angles grow from 0 to 4.95 and add up in m, so the quaternions and Euler angles are
        // taken from many different orientations.
        m = MatrixMultiply(m, MatrixRotate(Vector3Normalize({1, 2, 3}), i * 0.05f));
        const Quaternion q = QuaternionFromMatrix(m);
        const Vector3 euler = QuaternionToEuler(q);
        // Reads x, y, z and w as four floats in a row, so it depends on the order of the struct's
        // members, as do the two spans like it.
        digest.addRounded(std::span<const float>(&q.x, 4));
        digest.addRounded(std::span<const float>(&euler.x, 3));
    }
    digest.addRounded(std::span<const float>(&m.m0, 16));
    digest.print("math.turning");
}

void imageOperations()
{
    Digest digest;
    // Odd sizes, and squares of 7 by 5 that don't divide 40 by 30 evenly, bring in the rounding
    // and the cut-off cells.
    Image image = GenImageGradientRadial(61, 47, 0.3f, {250, 20, 90, 255}, {10, 200, 40, 128});
    Image checked = GenImageChecked(40, 30, 7, 5, {230, 41, 55, 255}, {0, 121, 241, 255});
    // Scales a 30 by 20 part to 45 by 33 and starts 5 pixels left of the image, so scaling,
    // clipping and blending all take part.
    ImageDraw(&image, checked, {3, 2, 30, 20}, {-5, 4, 45, 33}, {255, 255, 255, 200});
    ImageColorContrast(&image, 35);
    ImageColorBrightness(&image, -20);
    ImageResize(&image, 77, 31);
    ImageRotateCW(&image);
    // The chain goes through 16 bits, floats and back to 8 bits a channel, so the rounding of each
    // conversion ends up in the digest.
    ImageFormat(&image, PIXFMT_R5G6B5);
    ImageFormat(&image, PIXFMT_R32G32B32A32F);
    ImageFormat(&image, PIXFMT_R8G8B8A8);
    ImageDither(&image, 4, 4, 4, 4);
    ImageFormat(&image, PIXFMT_R8G8B8A8);
    ImageMipmaps(&image);
    digest.add(
        std::span(static_cast<const uint8_t*>(image.data), GetPixelDataSize(image.width, image.height, image.format)));
    Image noise = GenImagePerlinNoise(64, 64, 3, 7, 2.5f);
    digest.add(std::span(static_cast<const uint8_t*>(noise.data), 64 * 64 * 4));
    UnloadImage(noise);
    UnloadImage(checked);
    UnloadImage(image);
    digest.print("images");
}

// Takes over the mesh and frees it. A null mesh adds -1, so a failed generator changes the digest
// instead of going unseen.
void addMesh(Digest& digest, qvx_shapes_mesh* mesh, bool rounded)
{
    if (mesh == nullptr) return digest.addValue(-1);
    const std::span<const float> points(mesh->points, 3 * mesh->npoints);
    rounded ? digest.addRounded(points) : digest.add(points);
    // Indices are integers and stay exact even when the points are rounded.
    digest.add(std::span<const uint16_t>(mesh->triangles, 3 * mesh->ntriangles));
    qvx_shapes_free_mesh(mesh);
}

void generatedMeshes()
{
    // Two digests, so that meshes built without sines are still compared exactly.
    Digest plain, turning;
    addMesh(plain, qvx_shapes_create_dodecahedron(), false);
    addMesh(plain, qvx_shapes_create_subdivided_sphere(3), false);
    addMesh(plain, qvx_shapes_create_rock(42, 3), false);
    qvx_shapes_mesh* cube = qvx_shapes_create_cube();
    qvx_shapes_mesh* welded = qvx_shapes_weld(cube, 0.01f, nullptr);
    // Welding returns a mesh of its own and leaves the cube to be freed here; addMesh frees the
    // welded one.
    qvx_shapes_free_mesh(cube);
    addMesh(plain, welded, false);
    plain.print("meshes.plain");

    addMesh(turning, qvx_shapes_create_parametric_sphere(24, 16), true);
    addMesh(turning, qvx_shapes_create_torus(30, 20, 0.4f), true);
    addMesh(turning, qvx_shapes_create_trefoil_knot(40, 12, 1.5f), true);
    addMesh(turning,
            qvx_shapes_create_lsystem("sa 0.9 call branch rule branch shape tube tz 1 rx 25 sa 0.8 call branch", 8, 10),
            true);
    turning.print("meshes.turning");
}

void objText(const char* path)
{
    const std::vector<char> text = readFile(path);
    zkobj_attrib attrib;
    zkobj_shape* shapes = nullptr;
    zkobj_material* materials = nullptr;
    unsigned int shapeCount = 0, materialCount = 0;
    // Must come before the parse, so that the free calls below have valid fields whatever the
    // parse returns.
    zkobj_attrib_init(&attrib);
    Digest digest;
    // The return code goes in first, which tells a failed parse from an empty model.
    digest.addValue(zkobj_parse_obj(&attrib, &shapes, &shapeCount, &materials, &materialCount, text.data(), text.size(),
                                    ZKOBJ_FLAG_TRIANGULATE));
    digest.add(std::span<const float>(attrib.positions, 3 * attrib.positionCount));
    digest.add(std::span<const float>(attrib.normals, 3 * attrib.normalCount));
    digest.add(std::span<const float>(attrib.texcoords, 2 * attrib.texcoordCount));
    digest.add(std::span<const zkobj_corner>(attrib.corners, attrib.cornerCount));
    digest.addValue(shapeCount);
    zkobj_attrib_free(&attrib);
    zkobj_shapes_free(shapes, shapeCount);
    zkobj_materials_free(materials, materialCount);
    digest.print("obj");
}

void xmRender(const char* path)
{
    const std::vector<char> file = readFile(path);
    XmContext* context = nullptr;
    Digest digest;
    // Zero means success here, but in modRender the loader returns nonzero for success.
    if (qtr_xm_create_context_safe(&context, file.data(), file.size(), 48000) == 0) {
        // Two channels for 4 seconds at 48000 a second make 384000 samples. The renderer counts
        // frames, hence size() / 2.
        std::vector<short> frames(2 * 48000 * 4);
        qtr_xm_generate_samples_16bit(context, frames.data(), frames.size() / 2);
        digest.add(std::span<const short>(frames));
        qtr_xm_free_context(context);
    }
    digest.print("xm");
}

void modRender(const char* path)
{
    const auto context = std::make_unique<ModContext>();
    qtr_mod_init(context.get());
    Digest digest;
    if (qtr_mod_load_file(context.get(), path) != 0) {
        std::vector<short> frames(2 * 48000 * 4);
        qtr_mod_fillbuffer(context.get(), frames.data(), frames.size() / 2, nullptr);
        digest.add(std::span<const short>(frames));
        // The cast fixes the width at 8 bytes, whatever the size of the returned type on each
        // build.
        digest.addValue(static_cast<uint64_t>(qtr_mod_max_samples(context.get())));
    }
    // Runs after a failed load too, which the qtr_mod_init above allows for.
    qtr_mod_unload(context.get());
    digest.print("mod");
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: digests OBJ XM MOD\n");
        return 2;
    }
    // Keeps the library's informational lines from mixing with the digests.
    SetTraceLogLevel(LOG_WARNING);
    plainMath();
    turningMath();
    imageOperations();
    generatedMeshes();
    objText(argv[1]);
    xmRender(argv[2]);
    modRender(argv[3]);
}
