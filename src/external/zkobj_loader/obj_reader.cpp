// Reads OBJ text in one pass, straight into the arrays that the caller receives.
#include "external/zkobj_loader/faces.h"
#include "external/zkobj_loader/lines.h"
#include "external/zkobj_loader/mtl_reader.h"

#include <array>
#include <map>

using namespace zkobj;

namespace {

constexpr int kNoMaterial = -1;

// Each array's spare room is at most the text's size over this, so all of it together is less than the text.
constexpr size_t kSpareRoomDivisor = 8;

using Float2 = std::array<float, 2>;
using Float3 = std::array<float, 3>;

// A usemtl line. Its name can be looked up only at the end, since the last mtllib holds for the whole file.
// Like every name that the reader keeps, it is a view of the caller's text.
struct MaterialChange {
    const char* name;
    unsigned int nameLength, firstFace;
};

void freeName(const zkobj_shape& shape) { std::free(shape.name); }

// What parseLine() gathers over the pass. The arrays pass to the caller when they are released at
// the end; if an exception comes first, their destructors free them.
struct Reader {
    Reader(size_t spareBytes, bool triangulating)
        : triangulate(triangulating), positions(spareBytes), normals(spareBytes),
          texcoords(spareBytes), faces{Array<zkobj_corner>(spareBytes), Array<int>(spareBytes)},
          materialChanges(spareBytes), shapes(spareBytes)
    {
        shapes.reserve(1); // The caller receives an array even if there are no shapes.
    }

    bool triangulate;
    Array<Float3> positions, normals;
    Array<Float2> texcoords;
    Faces faces;
    Array<MaterialChange> materialChanges;
    Array<zkobj_shape, freeName> shapes;
    std::string_view libraryName, shapeName;
    // faceLines counts f lines, not entries of faces.sizes: a triangulated quad adds one here and
    // two there. Shape ranges are measured in f lines, and shapeStart is the first one not yet in
    // a shape.
    unsigned int faceLines = 0, shapeStart = 0;
};

// Braces evaluate their initialisers from left to right, so each call reads the next number;
// function arguments would give no such order.
Float2 parseFloat2(const char* cursor) { return {parseFloat(cursor), parseFloat(cursor)}; }

Float3 parseFloat3(const char* cursor) { return {parseFloat(cursor), parseFloat(cursor), parseFloat(cursor)}; }

void parseFace(Reader& reader, const char* cursor)
{
    const EntryCounts counts{reader.positions.size(), reader.texcoords.size(), reader.normals.size()};
    (reader.triangulate ? parseFan : parsePolygon)(reader.faces, cursor, counts);
    reader.faceLines++;
}

// Closes the shape made of the f lines since the last one. With none it does nothing, so a g line
// right after an o line makes no empty shape. Two f lines under one name and three under the next
// give start 0, length 2 and start 2, length 3.
void endShape(Reader& reader)
{
    if (reader.faceLines == reader.shapeStart) return;
    reader.shapes.push({nullptr, reader.shapeStart, reader.faceLines - reader.shapeStart});
    // The shape is already in the array, so its name is freed with it; an unnamed shape keeps
    // null.
    if (!reader.shapeName.empty()) reader.shapes.back().name = copyText(reader.shapeName).release();
    reader.shapeStart = reader.faceLines;
}

// Several usemtl lines with no face between them leave one entry, the last. firstFace therefore
// rises from entry to entry, and assignMaterials() can walk faces and changes in step.
void changeMaterial(Reader& reader, std::string_view name)
{
    Array<MaterialChange>& changes = reader.materialChanges;
    const MaterialChange change{name.data(), static_cast<unsigned int>(name.size()), reader.faces.sizes.size()};
    if (!changes.empty() && changes.back().firstFace == change.firstFace)
        changes.back() = change;
    else
        changes.push(change);
}

void parseLine(Reader& reader, Line line)
{
    const char* cursor = line.scan;
    // The cursor moves in line.scan, which may be a temporary copy. The same offset into line.text
    // gives a view of the caller's text, which stays valid after the next line is taken.
    const auto rest = [&] { return line.text.substr(cursor - line.scan); };
    skip_space(cursor);
    if (takeKeyword(cursor, "v")) {
        reader.positions.push(parseFloat3(cursor));
    } else if (takeKeyword(cursor, "vn")) {
        reader.normals.push(parseFloat3(cursor));
    } else if (takeKeyword(cursor, "vt")) {
        reader.texcoords.push(parseFloat2(cursor));
    } else if (takeKeyword(cursor, "f")) {
        parseFace(reader, cursor);
    } else if (takeKeyword(cursor, "g") || takeKeyword(cursor, "o")) {
        // The old name belongs to the faces already read, so the shape must end before the name
        // changes.
        endShape(reader);
        reader.shapeName = rest();
    } else if (takeKeyword(cursor, "usemtl")) {
        skip_space(cursor);
        changeMaterial(reader, nameOnLine(rest()));
    } else if (takeKeyword(cursor, "mtllib")) {
        skip_space(cursor);
        reader.libraryName = nameOnLine(rest());
    }
}

void assignMaterials(Array<int>& faceMaterials, const Reader& reader, const Materials& library)
{
    // A tree, because a file can choose names that collide in a hash table. The last material of a name holds.
    std::map<std::string_view, int> indices;
    int index = 0;
    for (const zkobj_material& material : library) indices[material.name] = index++;

    const unsigned int faceCount = reader.faces.sizes.size();
    faceMaterials.reserve(faceCount);
    int current = kNoMaterial;
    // Faces before a change get the material current until then: with seven faces and changes at 2
    // and 5, the runs are 0 to 1, 2 to 4 and 5 to 6. A name that is not found sets kNoMaterial; it
    // does not continue the previous material.
    for (const MaterialChange& change : reader.materialChanges) {
        while (faceMaterials.size() < change.firstFace) faceMaterials.push(current);
        const auto found = indices.find({change.name, change.nameLength});
        current = found == indices.end() ? kNoMaterial : found->second;
    }
    while (faceMaterials.size() < faceCount) faceMaterials.push(current);
}

zkobj_attrib releaseAttributes(Reader& reader, Array<int>& faceMaterials)
{
    // Initialisers in braces run in order, so the sizes are read before release() resets them to
    // 0. The float arrays come out flat, three or two values to an entry.
    return {reader.positions.size(),
            reader.normals.size(),
            reader.texcoords.size(),
            reader.faces.sizes.size(),
            reader.faces.corners.size(),
            reinterpret_cast<float*>(reader.positions.release()),
            reinterpret_cast<float*>(reader.normals.release()),
            reinterpret_cast<float*>(reader.texcoords.release()),
            reader.faces.corners.release(),
            reader.faces.sizes.release(),
            faceMaterials.release()};
}

} // namespace

int zkobj_parse_obj(zkobj_attrib* attrib, zkobj_shape** shapes, unsigned int* num_shapes, zkobj_material** materials,
                    unsigned int* num_materials, const char* text, size_t len, unsigned int flags)
{
    const auto length = static_cast<uint32_t>(len);
    if (!attrib || !shapes || !num_shapes || !materials || !num_materials || !text || length == 0)
        return ZKOBJ_ERROR_ARGUMENT;
    // Past the argument check the outputs are emptied first, and they are filled only after the
    // last step that can throw, so an error leaves the caller nothing to free.
    zkobj_attrib_init(attrib);
    *shapes = nullptr;
    *materials = nullptr;
    *num_shapes = *num_materials = 0;

    try {
        Lines lines({text, length});
        Reader reader(length / kSpareRoomDivisor, flags & ZKOBJ_FLAG_TRIANGULATE);
        while (!lines.atEnd()) parseLine(reader, lines.take());
        // No g or o line follows the last shape to close it.
        endShape(reader);

        Materials library;
        // The copy supplies the NUL that the view lacks, and lives until the call returns. The
        // result is ignored: without a readable library the parse still succeeds, and the faces
        // get kNoMaterial.
        if (!reader.libraryName.empty()) readMaterials(library, copyText(reader.libraryName).get());
        Array<int> faceMaterials;
        assignMaterials(faceMaterials, reader, library);

        *attrib = releaseAttributes(reader, faceMaterials);
        *num_shapes = reader.shapes.size();
        *shapes = reader.shapes.release();
        *num_materials = library.size();
        *materials = library.release();
        return ZKOBJ_SUCCESS;
    } catch (const std::bad_alloc&) {
        return ZKOBJ_ERROR_MEMORY;
    }
}

void zkobj_attrib_init(zkobj_attrib* attrib)
{
    if (attrib) *attrib = {};
}

void zkobj_attrib_free(zkobj_attrib* attrib)
{
    if (!attrib) return;
    std::free(attrib->positions);
    std::free(attrib->normals);
    std::free(attrib->texcoords);
    std::free(attrib->corners);
    std::free(attrib->faceSizes);
    std::free(attrib->faceMaterials);
    // Leaves null pointers and zero counts, so a second call does no harm.
    zkobj_attrib_init(attrib);
}

void zkobj_shapes_free(zkobj_shape* shapes, unsigned int num_shapes)
{
    if (shapes) std::for_each_n(shapes, num_shapes, freeName);
    std::free(shapes);
}
