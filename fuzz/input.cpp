/*
 * Gives the fuzz targets one GL driver for the whole process, a folder for their input files, and
 * helpers that put loaded fonts, models and images to use. A target that draws calls startDriver()
 * first, then loads, uses and unloads its objects, and ends with expectNoLiveObjects(), which
 * compares the driver's count with the one taken at the start. A failed check aborts, which is how
 * the fuzzer learns of it.
 */
#include "input.h"

#include "support/recording_gl.h"

#include <zorvik/zkgl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <unistd.h>

namespace zorvik::fuzz {

namespace {
test::RecordingGl* driver = nullptr;
int objectsAtStart = 0;
} // namespace

void startDriver(bool defaultFont)
{
    if (driver) return;
    test::GlOptions options;
    // One process runs a great many inputs, so recorded calls would pile up in memory.
    options.record = false;
    driver = new test::RecordingGl(options); // Lives as long as the process.
    // Loaded before the count below, so that its GL objects are part of the baseline; loaded after
    // it, they would count as left alive.
    if (defaultFont) LoadFontDefault();
    objectsAtStart = driver->liveObjects();
}

void expectNoLiveObjects()
{
    if (driver->liveObjects() == objectsAtStart) return;
    std::fprintf(stderr, "%d GL objects were left alive\n", driver->liveObjects() - objectsAtStart);
    std::abort();
}

void useFont(Font font)
{
    constexpr const char* kText = "Grüße, 世界!\n\tA line that runs on past the edge of its box";
    for (float size : {0.0f, 10.0f, float(font.baseSize)}) {
        MeasureTextEx(font, kText, size, 1);
        DrawTextEx(font, kText, {4, 4}, size, 1, kWhite);
        DrawTextRecEx(font, kText, {8, 8, 60, 40}, size, 2, true, kWhite, 3, 9, kBlack, kRed);
    }
    DrawTextCodepoint(font, 'A', {0, 0}, 2, kWhite);
    GetGlyphIndex(font, 0x4E16);
    // Draws what is batched while the font's texture still exists, as the caller unloads the font
    // next.
    zkglDraw();
}

void useModel(Model model)
{
    for (int i = 0; i < model.meshCount; i++) MeshBoundingBox(model.meshes[i]);
    // One ray runs along z through the origin, the other straight down from y = 10, a little off
    // the axis.
    GetCollisionRayModel({{0, 0, -10}, {0, 0, 1}}, model);
    GetCollisionRayModel({{0.3f, 10, 0.2f}, {0, -1, 0}}, model);
    DrawModel(model, {0, 0, 0}, 1, kWhite);
    DrawModelWires(model, {1, 0, 0}, 0.5f, kRed);
    zkglDraw();
}

void useImage(Image image)
{
    if (image.data == nullptr) return;
    Image copy = ImageCopy(image);
    // Only formats from 1 to PIXFMT_R32G32B32A32F are read and converted; an image in any other is
    // just copied and unloaded.
    if (copy.format > 0 && copy.format <= PIXFMT_R32G32B32A32F) {
        Color* pixels = GetImageData(copy);
        std::free(pixels);
        ImageFormat(&copy, PIXFMT_R8G8B8A8);
        ImageFlipHorizontal(&copy);
    }
    UnloadImage(copy);
    UnloadImage(image);
}

void unloadModel(Model model)
{
    // Materials can share a texture, and the set has each one deleted once. The IDs are gathered
    // before UnloadModel() releases the materials.
    std::set<unsigned int> textures;
    for (int i = 0; i < model.materialCount; i++)
        for (int slot = 0; model.materials[i].slots && slot <= MATSLOT_EXTRA2; slot++)
            textures.insert(model.materials[i].slots[slot].texture.id);
    // The default texture is shared with whatever is drawn later, so it has to stay.
    textures.erase(GetTextureDefault().id);
    for (unsigned int texture : textures) zkDeleteTextures(texture);
    UnloadModel(model);
}

std::string writeFile(std::span<const uint8_t> bytes, const char* extension)
{
    // Removed with everything in it when the run ends.
    static const struct Folder {
        // The process ID keeps parallel runs apart: process 1234 writes to zorvik-fuzz-1234.
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("zorvik-fuzz-" + std::to_string(getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() { std::filesystem::remove_all(path); }
    } folder;
    // The fixed name lets one file refer to another, as a .fnt does to input.png or an .obj to
    // input.mtl.
    const std::string path = (folder.path / "input").string() + extension;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) std::abort();
    std::fclose(file);
    return path;
}

} // namespace zorvik::fuzz

// Every target prints only errors, and each of them ends the run, as it would end a program.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    SetTraceLogLevel(LOG_ERROR);
    return 0;
}
