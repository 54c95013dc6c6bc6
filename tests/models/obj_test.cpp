/*
 * Reads OBJ files, mostly through readObjModel directly, and checks the mesh arrays, the material
 * slots and the log. The fixture's read() starts from a zeroed model, so whatever the reader
 * doesn't fill stays zero or null, and discardModel releases the result. Paths matter here:
 * libraries and textures are found beside the model, and the working directory must be the same
 * after a read as before. The last test goes through LoadModel and a draw to see a fallback
 * texture in use.
 */
#include "models/models.h"
#include "support/log_capture.h"
#include "support/recording_gl.h"
#include "support/records.h"
#include "support/scratch_directory.h"

using namespace zorvik;
using namespace zorvik::test;
using namespace testing;

namespace {

class Obj : public Test {
protected:
    ScratchDirectory scratch;
    LogCapture log;
    RecordingGl driver;

    // Since the model is zeroed first, a failed read shows up as a mesh count of 0.
    Model read(const char* fileName)
    {
        Model model{};
        readObjModel(fileName, model);
        return model;
    }
};

} // namespace

TEST_F(Obj, AllFacesMakeOneMeshWhateverTheGroups)
{
    std::string text = "v 0 0 0\nv 1 0 0\nv 0 1 0\nvt 0.25 0.75\ng first\n";
    // Ten faces are written, with a second group opened before the sixth. Each face brings its own
    // 3 vertices, so the mesh has 30 and needs no indices.
    for (int i = 0; i < 10; i++) text += i == 5 ? "g second\nf 1/1 2/1 3/1\n" : "f 1/1 2/1 3/1\n";
    createFile("models/groups.obj", text);
    Model model = read("models/groups.obj");
    ASSERT_EQ(model.meshCount, 1);
    const Mesh& mesh = model.meshes[0];
    EXPECT_EQ(std::make_pair(mesh.vertexCount, mesh.triangleCount), std::make_pair(30, 10));
    EXPECT_EQ(mesh.indices, nullptr);
    // Float 87 is 29 * 3, the start of the last vertex, which is the third corner of the last
    // face.
    EXPECT_THAT(std::vector(mesh.positions + 87, mesh.positions + 90), ElementsAre(0, 1, 0));
    // The vertical coordinate is flipped on reading: 1 - 0.75 = 0.25.
    EXPECT_THAT(std::vector(mesh.texcoords, mesh.texcoords + 2), ElementsAre(0.25f, 0.25f));
    EXPECT_THAT(std::vector(mesh.normals, mesh.normals + 90), Each(0.0f));
    EXPECT_EQ(model.materialCount, 0);
    // The log counts the two groups as meshes, though the model has a single one.
    EXPECT_THAT(log.take(),
                Contains("INFO: MODEL: [models/groups.obj] OBJ data loaded successfully: 2 meshes / 0 materials"));
    EXPECT_EQ(std::filesystem::current_path(), scratch.path());
    discardModel(model);
}

TEST_F(Obj, MaterialsComeFromTheLibraryBesideTheModel)
{
    createFile("crate/crate.mtl", "newmtl plain\nKd 1 0.5 0.25\nKs 0 0 1\nKe 0.5 0.5 0.5\nNs 20\n"
                                  "newmtl wood\nmap_Kd wood.png\nbump missing.png\nnewmtl third\n");
    Image wood = GenImageColor(2, 2, {10, 20, 30, 255});
    ExportImage(wood, "crate/wood.png");
    UnloadImage(wood);
    createFile(
        "crate/crate.obj",
        "mtllib crate.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nvn 0 0 1\nf 1//1 2//1 3//1\nusemtl wood\nf 1//1 2//1 3//1\n"
        "f 1//1 2//1 4//1\n");
    log.take();
    Model model = read("crate/crate.obj");
    ASSERT_EQ(model.materialCount, 3);
    // The one mesh can name only one material. It isn't taken from the later faces that use wood,
    // which would give 1.
    EXPECT_EQ(model.meshMaterial[0], 0); // The first face has no material.

    const MaterialSlot* plain = model.materials[0].slots;
    // Fractions are scaled by 255 and cut, not rounded: 0.5 gives 127 and 0.25 gives 63.
    EXPECT_EQ(plain[MATSLOT_DIFFUSE].color, (Color{255, 127, 63, 255}));
    EXPECT_EQ(plain[MATSLOT_DIFFUSE].texture.id, GetTextureDefault().id);
    EXPECT_EQ(plain[MATSLOT_SPECULAR].color, (Color{0, 0, 255, 255}));
    EXPECT_EQ(plain[MATSLOT_EMISSION].color, (Color{127, 127, 127, 255}));
    // The shininess from Ns is kept as the value of the normal slot, not of the specular one.
    EXPECT_EQ(plain[MATSLOT_NORMAL].value, 20);

    const MaterialSlot* wooden = model.materials[1].slots;
    EXPECT_NE(wooden[MATSLOT_DIFFUSE].texture.id, GetTextureDefault().id);
    EXPECT_EQ(wooden[MATSLOT_DIFFUSE].texture.width, 2);
    // A bump map that can't be loaded leaves id 0, unlike a diffuse map, which falls back to the
    // default texture.
    EXPECT_EQ(wooden[MATSLOT_NORMAL].texture.id, 0u);

    // The corner that names a fourth position keeps zero for it; the normals are the file's.
    const Mesh& mesh = model.meshes[0];
    // Three faces make 9 vertices, and float 24 starts the last one, whose face line asks for
    // position 4 of 3.
    EXPECT_THAT(std::vector(mesh.positions + 24, mesh.positions + 27), ElementsAre(0, 0, 0));
    EXPECT_THAT(std::vector(mesh.normals + 24, mesh.normals + 27), ElementsAre(0, 0, 1));
    EXPECT_EQ(std::filesystem::current_path(), scratch.path());
    // The exchange leaves an empty material in the array before the old one is unloaded, so
    // discardModel finds no slots there.
    for (int i = 0; i < model.materialCount; i++) UnloadMaterial(std::exchange(model.materials[i], {}));
    discardModel(model);
}

TEST_F(Obj, ARealModelLoadsByRelativeAndAbsolutePath)
{
    // The link puts the installed models under the scratch directory, so the same file can be read
    // by a relative path too.
    std::filesystem::create_directory_symlink("/usr/share/assimp/models/OBJ", "OBJ");
    for (const char* name : {"OBJ/spider.obj", "/usr/share/assimp/models/OBJ/spider.obj"}) {
        Model model = read(name);
        ASSERT_EQ(model.meshCount, 1) << name;
        EXPECT_GT(model.meshes[0].vertexCount, 1000) << name;
        EXPECT_EQ(model.materialCount, 5) << name;
        EXPECT_EQ(std::filesystem::current_path(), scratch.path());
        for (int i = 0; i < model.materialCount; i++) UnloadMaterial(std::exchange(model.materials[i], {}));
        discardModel(model);
    }
}

TEST_F(Obj, AMissingFileGivesNothing)
{
    Model model = read("missing.obj");
    EXPECT_EQ(model.meshCount, 0);
    EXPECT_THAT(log.takeWarnings(), ElementsAre(HasSubstr("[missing.obj]")));
}

TEST_F(Obj, ADiffuseTextureThatDoesntLoadLeavesTheDefaultOneUnderTheColour)
{
    createFile("photo.jpg", "\xFF\xD8\xFF\xE0 a picture in a format that isn't read");
    // The two materials cover both failures: a texture file that doesn't exist, and one that
    // exists but can't be read.
    createFile("m.mtl",
               "newmtl missing\nKd 1 0 0\nmap_Kd missing.png\nnewmtl unreadable\nKd 0 1 0\nmap_Kd photo.jpg\n");
    createFile("m.obj", "mtllib m.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl missing\nf 1 2 3\n");
    Model model = LoadModel("m.obj");
    ASSERT_EQ(model.materialCount, 2);
    const Color colors[] = {{255, 0, 0, 255}, {0, 255, 0, 255}};
    for (int i = 0; i < 2; i++) {
        EXPECT_EQ(model.materials[i].slots[MATSLOT_DIFFUSE].texture.id, GetTextureDefault().id) << i;
        EXPECT_EQ(model.materials[i].slots[MATSLOT_DIFFUSE].color, colors[i]) << i;
    }
    DrawModel(model, {}, 1, {255, 255, 255, 255});
    const std::vector<GlDraw> draws = driver.takeDraws();
    ASSERT_THAT(draws, SizeIs(1));
    // The material's red must reach the driver together with the default texture, so the model is
    // still drawn in its colour.
    EXPECT_EQ(draws[0].texture, GetTextureDefault().id);
    EXPECT_THAT(draws[0].diffuse, ElementsAre(1, 0, 0, 1));
    for (int i = 0; i < model.materialCount; i++) UnloadMaterial(model.materials[i]);
    UnloadModel(model);
    EXPECT_EQ(driver.liveObjects(), 0);
}
