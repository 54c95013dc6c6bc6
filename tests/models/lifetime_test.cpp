/*
 * Checks who frees what when materials and models are made, changed and unloaded. The first tests
 * take one rule at a time: the default shader and texture outlive the materials that use them, a
 * model owns its mesh, and ids out of range change nothing. The last test runs many orders of
 * UnloadMaterial(), UnloadModel() and changes to the materials array, round after round, and
 * watches the heap and the live GL objects. A double free shows as an abort, and a leak as growth.
 */
#include "endurance/endurance.h"
#include "models/generated_mesh.h"
#include "models/iqm_fixture.h"
#include "support/log_capture.h"
#include "support/recording_gl.h"
#include "support/records.h"
#include "support/scratch_directory.h"

#include <zorvik/zkgl.h>
#include <zorvik/zkmath.h>

#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>

using namespace zorvik::test;
using namespace testing;

namespace {

constexpr Color kWhite{255, 255, 255, 255};

// The log is declared first, so it is destroyed last and outlives the driver.
class Lifetime : public Test {
protected:
    LogCapture log;
    RecordingGl driver;
};

} // namespace

TEST_F(Lifetime, TheDefaultMaterialIsWhiteWithTheDefaultShaderAndTexture)
{
    const Material material = LoadMaterialDefault();
    EXPECT_EQ(material.shader.id, GetShaderDefault().id);
    // The pointers are compared, not the contents: the material shares the default shader's array
    // and must not free it.
    EXPECT_EQ(material.shader.locs, GetShaderDefault().locs);
    EXPECT_EQ(material.params, nullptr);
    EXPECT_EQ(material.slots[MATSLOT_DIFFUSE].texture.id, GetTextureDefault().id);
    EXPECT_EQ(material.slots[MATSLOT_DIFFUSE].color, kWhite);
    EXPECT_EQ(material.slots[MATSLOT_SPECULAR].color, kWhite);
    EXPECT_EQ(material.slots[MATSLOT_SPECULAR].texture.id, 0u);
    for (int slot = MATSLOT_NORMAL; slot <= MATSLOT_EXTRA2; slot++) {
        EXPECT_EQ(material.slots[slot].texture.id, 0u) << slot;
        EXPECT_EQ(material.slots[slot].color, (Color{0, 0, 0, 0})) << slot;
    }
    // The material is const, so the call cannot clear the caller's slots pointer, which is left
    // pointing to freed memory.
    UnloadMaterial(material);
    EXPECT_EQ(driver.liveObjects(), 0);
}

TEST_F(Lifetime, UnloadMaterialSparesTheDefaultTextureAndShader)
{
    Material material = LoadMaterialDefault();
    const Image image = GenImageColor(2, 2, kWhite);
    const Texture loaded = LoadTextureFromImage(image);
    UnloadImage(image);
    SetMaterialTexture(&material, MATSLOT_NORMAL, loaded);
    // Neither of these calls may store the texture; -1 would write before the start of the slot
    // array.
    SetMaterialTexture(&material, 12, loaded);
    SetMaterialTexture(&material, -1, loaded);
    // Drops the calls made while loading, so that only those of UnloadMaterial() are counted.
    driver.takeCalls();
    UnloadMaterial(material);
    EXPECT_THAT(driver.takeCalls("glDeleteTextures"), SizeIs(1));
    EXPECT_EQ(driver.liveObjects(), 0);
    // The default texture is still alive although liveObjects() is 0, so that count leaves the
    // defaults out.
    EXPECT_TRUE(driver.live.contains(GetTextureDefault().id));
}

TEST_F(Lifetime, AModelFromAMeshOwnsItAndReleasesIt)
{
    // The mesh passes to the model, and the test never unloads it itself.
    Model model = LoadModelFromMesh(uploadedTriangle());
    EXPECT_EQ(std::make_pair(model.meshCount, model.materialCount), std::make_pair(1, 1));
    EXPECT_EQ(model.meshMaterial[0], 0);
    EXPECT_EQ(model.boneCount, 0);
    EXPECT_THAT(model.transform, near(MatrixIdentity()));
    EXPECT_EQ(model.materials[0].slots[MATSLOT_DIFFUSE].texture.id, GetTextureDefault().id);
    log.take();
    UnloadModel(model);
    EXPECT_EQ(driver.liveObjects(), 0);
    EXPECT_THAT(log.take(), Contains("INFO: MODEL: Unloaded model from RAM and VRAM"));
}

TEST_F(Lifetime, SetModelMeshMaterialRefusesIdsOutOfRange)
{
    Model model = LoadModelFromMesh(uploadedTriangle());
    log.take();
    const struct {
        int mesh, material;
        std::vector<std::string> warnings;
    } cases[] = {
        {1, 0, {"WARNING: MESH: Id greater than mesh count"}},
        {1, 1, {"WARNING: MESH: Id greater than mesh count"}},
        {0, 1, {"WARNING: MATERIAL: Id greater than material count"}},
        {-1, 0, {}},
        {0, -1, {}},
        {0, 0, {}},
    };
    for (const auto& c : cases) {
        SetModelMeshMaterial(&model, c.mesh, c.material);
        EXPECT_THAT(log.takeWarnings(), ElementsAreArray(c.warnings)) << c.mesh << " " << c.material;
        EXPECT_EQ(model.meshMaterial[0], 0);
    }
    UnloadModel(model);
}

TEST_F(Lifetime, LoadMaterialsOnlyCountsAnMtlFile)
{
    ScratchDirectory scratch;
    createFile("three.mtl", "newmtl a\nKd 1 0 0\nmap_Kd a.png\nnewmtl b\nnewmtl c\n");
    createFile("three.obj", "newmtl a\n");
    for (const char* name : {"three.mtl", "THREE.MTL"}) {
        // The file is renamed too, so that the second name also opens where file names are
        // case-sensitive. The ending must be recognised in either case.
        if (std::string(name) == "THREE.MTL") std::filesystem::rename("three.mtl", name);
        int count = 0;
        Material* materials = LoadMaterials(name, &count);
        ASSERT_EQ(count, 3) << name;
        for (int i = 0; i < count; i++) {
            EXPECT_EQ(materials[i].shader.id, GetShaderDefault().id);
            EXPECT_EQ(materials[i].shader.locs, GetShaderDefault().locs);
            // The colours and maps in the file are not read into slots, as the materials have
            // none.
            EXPECT_EQ(materials[i].slots, nullptr);
            EXPECT_EQ(materials[i].params, nullptr);
        }
        // The materials hold no slots or params and only share the default shader, so freeing the
        // array releases all there is.
        std::free(materials);
    }
    // Starts at a value other than 0 to show that the call writes the count even when it returns
    // nothing.
    int count = 7;
    EXPECT_EQ(LoadMaterials("three.obj", &count), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(LoadMaterials("missing.mtl", &count), nullptr);
    // This covers the whole test so far: neither the map a.png, which does not exist, nor the
    // refused three.obj has logged a warning.
    EXPECT_THAT(log.takeWarnings(), ElementsAre("WARNING: MATERIAL: [missing.mtl] Failed to parse materials file"));
    EXPECT_EQ(LoadMeshes("three.obj", &count), nullptr);
    EXPECT_EQ(count, 0);
}

TEST_F(Lifetime, AMaterialWithoutSlotsDrawsAsTheDefaultOne)
{
    ScratchDirectory scratch;
    createFile("one.mtl", "newmtl a\n");
    int count = 0;
    Material* materials = LoadMaterials("one.mtl", &count);
    ASSERT_EQ(count, 1);
    // With no slot array there is nowhere to put the texture, so the call must do nothing rather
    // than write through null.
    SetMaterialTexture(&materials[0], MATSLOT_DIFFUSE, GetTextureDefault());
    EXPECT_EQ(materials[0].slots, nullptr);

    Model model = LoadModelFromMesh(uploadedTriangle());
    // The model's own material goes first, because the assignment below overwrites the only
    // pointer to its slots.
    UnloadMaterial(model.materials[0]);
    model.materials[0] = materials[0];
    DrawModel(model, {}, 1, kWhite);
    const std::vector<GlDraw> draws = driver.takeDraws();
    ASSERT_THAT(draws, SizeIs(1));
    EXPECT_EQ(draws[0].program, GetShaderDefault().id);
    EXPECT_EQ(draws[0].texture, GetTextureDefault().id);
    EXPECT_THAT(draws[0].diffuse, ElementsAre(1, 1, 1, 1));
    UnloadModel(model);
    // The model took a copy of the one element, so the array from LoadMaterials() is still the
    // test's to free.
    std::free(materials);
}

TEST_F(Lifetime, UnloadMaterialOnEachMaterialThenUnloadModelReleasesEverythingOnce)
{
    ScratchDirectory scratch;
    const Image image = GenImageColor(2, 2, kWhite);
    ExportImage(image, "wood.png");
    // wood.png is named three times, and each mention gives a texture of its own. With the one set
    // on fromMesh that makes the four deletions expected below.
    createFile("box.mtl", "newmtl a\nmap_Kd wood.png\nmap_Ks wood.png\nnewmtl b\nmap_Kd wood.png\nnewmtl c\n");
    createFile("box.obj", "mtllib box.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl a\nf 1 2 3\n");

    Model loaded = LoadModel("box.obj");
    ASSERT_EQ(loaded.materialCount, 3);
    loaded.materials[2].shader = LoadShaderCode(nullptr, "void main() { gl_FragColor = vec4(1.0); }");
    // If the shader had fallen back to the default one, nothing would show that UnloadMaterial()
    // deletes a material's own shader.
    ASSERT_NE(loaded.materials[2].shader.id, GetShaderDefault().id);
    Model fromMesh = LoadModelFromMesh(uploadedTriangle());
    SetMaterialTexture(&fromMesh.materials[0], MATSLOT_DIFFUSE, LoadTextureFromImage(image));
    UnloadImage(image);
    driver.takeCalls();

    for (Model* model : {&loaded, &fromMesh}) {
        // The model's array still holds the old slot pointers after this loop, and UnloadModel()
        // must not free them again.
        for (int i = 0; i < model->materialCount; i++) UnloadMaterial(model->materials[i]);
        UnloadModel(*model);
    }
    EXPECT_THAT(driver.takeCalls("glDeleteTextures"), SizeIs(4));
    EXPECT_EQ(driver.liveObjects(), 0);

    // A material put in place of one already released is the model's to free, and so is the one it replaced.
    Model replaced = LoadModelFromMesh(uploadedTriangle());
    UnloadMaterial(replaced.materials[0]);
    replaced.materials[0] = LoadMaterialDefault();
    UnloadModel(replaced);
    EXPECT_EQ(driver.liveObjects(), 0);
}

namespace {

// A model as a program puts one together: its arrays from calloc(), its materials from LoadMaterialDefault().
Model handBuilt(int materials)
{
    Model model{};
    model.transform = MatrixIdentity();
    model.meshCount = 1;
    model.meshes = static_cast<Mesh*>(std::calloc(1, sizeof(Mesh)));
    model.meshes[0] = uploadedTriangle();
    // Zeroed by calloc(), so mesh 0 uses material 0.
    model.meshMaterial = static_cast<int*>(std::calloc(1, sizeof(int)));
    model.materialCount = materials;
    model.materials = static_cast<Material*>(std::calloc(materials, sizeof(Material)));
    // Each material gets a slot array of its own, in a materials array that no loader allocated.
    for (int i = 0; i < materials; i++) model.materials[i] = LoadMaterialDefault();
    return model;
}

// Leaves the array and its stale slot pointers in place, so the materials may not be used or
// released again, only replaced or passed on to UnloadModel().
void releaseMaterials(const Model& model)
{
    for (int i = 0; i < model.materialCount; i++) UnloadMaterial(model.materials[i]);
}

void releaseAll(const Model& model)
{
    // This order is required: UnloadModel() frees the array that the loop reads.
    releaseMaterials(model);
    UnloadModel(model);
}

} // namespace

// Each sequence runs for some rounds, so that in the plain build a freed address comes back at once to the next
// block of its size; a second free then aborts, and the sanitized build's leak checker sees what is left.
TEST(MaterialLifetime, EverySlotArrayIsFreedOnceWhateverTheProgramDoesWithItsArrays)
{
    LogCapture log;
    // Calls are not recorded here, as the test needs only the count of live objects.
    RecordingGl driver({.record = false});
    ScratchDirectory scratch;
    const Image image = GenImageColor(2, 2, kWhite);
    ExportImage(image, "wood.png");
    UnloadImage(image);
    // Materials a and b load a texture each, so a model from this file must have its materials
    // released for the live count to return to 0.
    createFile("box.mtl", "newmtl a\nmap_Kd wood.png\nnewmtl b\nmap_Ks wood.png\nnewmtl c\n");
    createFile("box.obj", "mtllib box.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl a\nf 1 2 3\n");
    // UnloadModel() alone leaves textures to the program: these materials have none.
    createFile("bare.mtl", "newmtl a\nnewmtl b\nnewmtl c\n");
    createFile("bare.obj", "mtllib bare.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl a\nf 1 2 3\n");
    // Its one joint's parent is past the joints, so that the reader drops the materials it made.
    IqmFile broken;
    broken.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    broken.triangles = {{{0, 1, 2}}};
    // Two meshes, so that the reader makes two materials, as many as handBuilt(2) has.
    broken.meshes = {{1, 6, 0, 3, 0, 1}, {1, 6, 0, 3, 0, 1}};
    broken.joints = {joint(1, {0, 0, 0})};
    createFile("broken.iqm", broken.bytes());
    const auto loaded = [] { return LoadModel("box.obj"); };
    const auto fromMesh = [] { return LoadModelFromMesh(uploadedTriangle()); };

    // Each round must release all that it makes, since it is run many times and both the heap and
    // the live objects are checked afterwards.
    const struct {
        const char* sequence;
        std::function<void()> round;
    } cases[] = {
        {"loaded, UnloadModel alone", [] { UnloadModel(LoadModel("bare.obj")); }},
        {"from a mesh, UnloadModel alone", [&] { UnloadModel(fromMesh()); }},
        {"loaded, materials then model", [&] { releaseAll(loaded()); }},
        {"from a mesh, materials then model", [&] { releaseAll(fromMesh()); }},
        {"released and replaced, UnloadModel",
         [&] {
             const Model model = fromMesh();
             UnloadMaterial(model.materials[0]);
             // The Model is const, but the array it points to is not, so an element can still be
             // replaced.
             model.materials[0] = LoadMaterialDefault();
             UnloadModel(model);
         }},
        {"released and replaced, materials then model",
         [&] {
             const Model model = loaded();
             UnloadMaterial(model.materials[0]);
             model.materials[0] = LoadMaterialDefault();
             releaseAll(model);
         }},
        {"by hand, UnloadModel alone", [] { UnloadModel(handBuilt(2)); }},
        {"by hand, materials then model", [] { releaseAll(handBuilt(2)); }},
        {"by hand, materials, two more made, model, then those two",
         [] {
             const Model model = handBuilt(2);
             releaseMaterials(model);
             // These may get the very addresses that releaseMaterials() has just freed and that
             // the model's array still holds. UnloadModel() must not take them for the model's
             // own, or the loop after it would free them a second time.
             const Material more[] = {LoadMaterialDefault(), LoadMaterialDefault()};
             UnloadModel(model);
             for (const Material& material : more) UnloadMaterial(material);
         }},
        {"by hand, materials, a model loaded, the one by hand, then the loaded one",
         [&] {
             const Model model = handBuilt(2);
             releaseMaterials(model);
             // The same reuse of addresses, but here the new slot arrays belong to a loaded model
             // that is still in use when the older one is unloaded.
             const Model other = loaded();
             UnloadModel(model);
             releaseAll(other);
         }},
        {"by hand, materials, a model loaded and released, then the one by hand",
         [&] {
             const Model model = handBuilt(2);
             releaseMaterials(model);
             // Here the reused addresses have been freed again by the time the older model is
             // unloaded, so its stale pointers lead to nothing live.
             releaseAll(loaded());
             UnloadModel(model);
         }},
        {"by hand, materials, a file the reader drops part-way, then the one by hand",
         [] {
             const Model model = handBuilt(2);
             releaseMaterials(model);
             // The reader itself frees the materials it made, and UnloadModel() is then given the
             // model of a failed load.
             UnloadModel(LoadModel("broken.iqm"));
             UnloadModel(model);
         }},
        {"loaded, materials grown with realloc",
         [&] {
             Model model = loaded();
             // realloc() may move the array, so the materials inside can end up at an address that
             // no loader handed out, next to one that the program added.
             model.materials =
                 static_cast<Material*>(std::realloc(model.materials, sizeof(Material) * (model.materialCount + 1)));
             model.materials[model.materialCount++] = LoadMaterialDefault();
             releaseAll(model);
         }},
        {"loaded, materials moved; then by hand at the old address, UnloadModel alone",
         [&] {
             Model model = loaded();
             auto* moved = static_cast<Material*>(std::malloc(sizeof(Material) * model.materialCount));
             std::memcpy(moved, model.materials, sizeof(Material) * model.materialCount);
             // exchange() puts the copy into the model and returns the old array, which is then
             // freed. The slot pointers were copied with the materials, so only the array's
             // address changes.
             std::free(std::exchange(model.materials, moved));
             releaseAll(model);
             // The array made here has the same count and size as the one just freed, so it can
             // land on that address. What held for the old array must not be applied to the new
             // one, whose materials have not been released.
             UnloadModel(handBuilt(model.materialCount));
         }},
        {"from a mesh, released, given a materials array of the program's",
         [&] {
             Model model = fromMesh();
             UnloadMaterial(model.materials[0]);
             // The loader's array is freed by the program, and the model then has to free one it
             // did not allocate.
             std::free(model.materials);
             model.materials = static_cast<Material*>(std::malloc(sizeof(Material)));
             model.materials[0] = LoadMaterialDefault();
             UnloadModel(model);
         }},
        {"a material of no model", [] { UnloadMaterial(LoadMaterialDefault()); }},
    };
    // A slot array left behind each round passes this in the plain build, whose heap keeps a count; the sanitized
    // build counts nothing here, and its leak checker looks at exit.
    constexpr size_t kHeapSlack = 4096;
    // Growth is allowed up to the slack over all the rounds together: with 20 rounds a steady leak
    // of 205 bytes a round fails (4100 over 4096), and with 3000 rounds one of 2 bytes does.
    const int rounds = longRuns() ? 3000 : 20, warmUp = longRuns() ? 300 : 3;
    const auto repeat = [&](const char* sequence, const std::function<void()>& round) {
        for (int i = 0; i < warmUp; i++) round();
        // The captured messages take heap too, so they are dropped before each of the two
        // measurements and do not count as a leak.
        log.take();
        const size_t heap = heapInUse();
        for (int i = 0; i < rounds; i++) round();
        log.take();
        EXPECT_LE(heapInUse(), heap + kHeapSlack) << sequence;
        // Each sequence has to give back its GL objects as well as its memory.
        EXPECT_EQ(driver.liveObjects(), 0) << sequence;
    };
    // The first rounds fill caches for good, such as the C library's of freed blocks of each size.
    for (const auto& c : cases) c.round();
    // Run one by one first, so that a failure names the sequence that caused it.
    for (const auto& c : cases) repeat(c.sequence, c.round);
    // Nothing that one sequence leaves to the next changes what the next frees.
    repeat("all, one after the other", [&] {
        for (const auto& c : cases) c.round();
    });
}
