/*
 * Reads an MTL file into an array of materials that the caller frees. readMaterials() refuses
 * anything but a regular file and gives each line to parseStatement(), where newmtl appends a
 * material and other statements change the last one. Keyword tables map most statements to the
 * field they set; the rest have their own branches in parseProperty(). The C entry points wrap
 * this, turning a failure into an error code and freeing what was handed out.
 */
#include "external/zkobj_loader/mtl_reader.h"

#include "external/zkobj_loader/dynamic_fgets.h"
#include "external/zkobj_loader/scan.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zkobj {
namespace {

using Material = zkobj_material;

template <typename Field>
struct Statement {
    std::string_view keyword;
    Field Material::*field;
};

constexpr Statement<float[3]> kColors[] = {
    {"Ka", &Material::ambient},       {"Kd", &Material::diffuse},  {"Ks", &Material::specular},
    {"Kt", &Material::transmittance}, {"Ke", &Material::emission},
};
constexpr Statement<float> kValues[] = {
    {"Ni", &Material::refractionIndex},
    {"Ns", &Material::shininess},
    {"d", &Material::dissolve},
};
constexpr Statement<char*> kTextures[] = {
    {"map_Ka", &Material::ambientTexture},  {"map_Kd", &Material::diffuseTexture},
    {"map_Ks", &Material::specularTexture}, {"map_Ns", &Material::highlightTexture},
    {"map_bump", &Material::bumpTexture},   {"bump", &Material::bumpTexture},
    {"map_d", &Material::alphaTexture},     {"disp", &Material::displacementTexture},
};

// Members not listed start as zero or null, so their strings can go to free() before they are set.
constexpr Material kDefaultMaterial{.shininess = 1, .refractionIndex = 1, .dissolve = 1};

struct CloseFile {
    void operator()(FILE* file) const { std::fclose(file); }
};
using File = std::unique_ptr<FILE, CloseFile>;

struct LineBuffer {
    char* text = nullptr;
    unsigned int size = 0;

    ~LineBuffer() { std::free(text); }
};

// Does not block, so that a named pipe can be refused in place of hanging the program.
File openForReading(const char* fileName)
{
    const int descriptor = fileName ? open(fileName, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC) : -1;
    if (descriptor < 0) return nullptr;
    File file(fdopen(descriptor, "r"));
    // Once fdopen() succeeds, fclose() closes the descriptor too; only after a failure must it be
    // closed here.
    if (!file) close(descriptor);
    return file;
}

// Steps over the statement's keyword, if it is in the table, and gives the field that it sets.
template <typename Field, size_t Count>
Field* takeField(const char*& cursor, Material& material, const Statement<Field> (&statements)[Count])
{
    // A keyword matches only with a blank after it, so d does not take a disp line and the order
    // of the entries is free.
    for (const Statement<Field>& statement : statements)
        if (takeKeyword(cursor, statement.keyword)) return &(material.*statement.field);
    return nullptr;
}

// Copies before it frees, so if memory runs out the field still holds its old string. A repeated
// statement replaces the earlier text without leaking it.
void replaceText(char*& field, std::string_view text) { std::free(std::exchange(field, copyText(text).release())); }

void parseProperty(Material& material, const char* cursor)
{
    if (auto* color = takeField(cursor, material, kColors)) {
        // Channels missing from the line read as 0, so "Kd 0.5" gives 0.5, 0, 0.
        for (float& channel : *color) channel = parseFloat(cursor);
    } else if (float* value = takeField(cursor, material, kValues)) {
        *value = parseFloat(cursor);
    } else if (char** texture = takeField(cursor, material, kTextures)) {
        replaceText(*texture, restOfLine(cursor));
    } else if (takeKeyword(cursor, "Tr")) {
        // Tr is the opposite of d: a Tr of 0.25 stores a dissolve of 0.75.
        material.dissolve = 1 - parseFloat(cursor);
    } else if (takeKeyword(cursor, "illum")) {
        skip_space(cursor);
        material.illumination = my_atoi(cursor);
    }
}

void parseStatement(Materials& materials, const char* cursor)
{
    skip_space(cursor);
    if (takeKeyword(cursor, "newmtl")) {
        skip_space(cursor);
        // The material joins the array before its name is copied, so the array's cleanup covers it
        // if the copy throws.
        materials.push(kDefaultMaterial);
        replaceText(materials.back().name, nameOnLine(restOfLine(cursor)));
    } else if (!materials.empty()) {
        parseProperty(materials.back(), cursor);
    }
}

} // namespace

void freeStrings(const zkobj_material& material)
{
    for (char* text :
         {material.name, material.ambientTexture, material.diffuseTexture, material.specularTexture,
          material.highlightTexture, material.bumpTexture, material.displacementTexture, material.alphaTexture})
        std::free(text);
}

bool readMaterials(Materials& materials, const char* fileName)
{
    // An OBJ file can name anything. Devices never end, nor do some of the files in /proc, which claim to be empty.
    const File file = openForReading(fileName);
    struct stat status {};
    if (!file || fstat(fileno(file.get()), &status) != 0 || !S_ISREG(status.st_mode)) return false;
    if (status.st_size == 0) return true;

    LineBuffer line;
    while (readTextLine(line.text, line.size, file.get())) parseStatement(materials, line.text);
    // The loop ends alike at the end of the file and on a read error, and only ferror() tells them
    // apart. After an error the materials read so far are dropped.
    if (std::ferror(file.get())) {
        materials.clear();
        return false;
    }
    return true;
}

} // namespace zkobj

using namespace zkobj;

int zkobj_parse_mtl_file(zkobj_material** materials, unsigned int* num_materials, const char* filename)
{
    if (!materials || !num_materials) return ZKOBJ_ERROR_ARGUMENT;
    *materials = nullptr;
    *num_materials = 0;
    // If memory runs out, library frees the materials and their strings, and the outputs keep the
    // null and 0 set above. On success the count is taken before release(), which resets the size
    // to 0.
    try {
        Materials library;
        if (!readMaterials(library, filename)) return ZKOBJ_ERROR_FILE;
        *num_materials = library.size();
        *materials = library.release();
        return ZKOBJ_SUCCESS;
    } catch (const std::bad_alloc&) {
        return ZKOBJ_ERROR_MEMORY;
    }
}

void zkobj_materials_free(zkobj_material* materials, unsigned int num_materials)
{
    if (materials) std::for_each_n(materials, num_materials, freeStrings);
    std::free(materials);
}
