/*
 * Loads model files of several formats through LoadModel and checks the meshes, materials and
 * warnings that come back, including the cube and default material that stand in for unusable
 * data. Files are either written to a scratch directory or read from the installed assimp models,
 * which must be present. After unloading, the tests ask the recording driver whether any object is
 * still alive.
 */
#include "models/iqm_fixture.h"
#include "support/log_capture.h"
#include "support/recording_gl.h"
#include "support/records.h"
#include "support/scratch_directory.h"

#include <zorvik/zkmath.h>

using namespace zorvik;
using namespace zorvik::test;
using namespace testing;

namespace {

const std::string kModels = "/usr/share/assimp/models/";

class ModelLoading : public Test {
protected:
    ScratchDirectory scratch;
    LogCapture log;
    RecordingGl driver;

    // A failed ASSERT leaves only this helper, not the test that called it. The 24 vertices are 4
    // for each of the cube's 6 faces, since corners aren't shared between faces.
    void expectCube(const Model& model, const std::string& name, int materials)
    {
        ASSERT_EQ(model.meshCount, 1) << name;
        EXPECT_EQ(model.meshes[0].vertexCount, 24) << name;
        ASSERT_EQ(model.materialCount, materials) << name;
        EXPECT_EQ(model.meshMaterial[0], 0);
        EXPECT_EQ(model.materials[0].slots[MATSLOT_DIFFUSE].texture.id, GetTextureDefault().id) << name;
        EXPECT_THAT(model.transform, near(MatrixIdentity()));
    }
};

} // namespace

TEST_F(ModelLoading, WhatCantBeReadBecomesACubeWithTheDefaultMaterial)
{
    IqmFile old;
    old.header.version = 1;
    createFile("old.iqm", old.bytes());
    createFile("model.fbx", "anything");
    createFile("empty.obj", "");
    // An empty readerWarning means that no warning precedes the fallback ones, as for an extension
    // that no reader takes. The last file yields a material although its mesh is unusable, so it
    // alone expects 2.
    const struct {
        std::string name, readerWarning;
        int materials = 1; ///< The file's own, and the default.
    } cases[] = {
        {"model.fbx", ""},
        {"missing.gltf", "WARNING: FILEIO: [missing.gltf] Failed to open file"},
        {"old.iqm", "WARNING: MODEL: [old.iqm] IQM file version not supported (1)"},
        {"empty.obj", "WARNING: FILEIO: [empty.obj] Failed to read text file"},
        {kModels + "glTF2/IndexOutOfRange/AllIndicesOutOfRange.gltf",
         "WARNING: MODEL: [" + kModels +
             "glTF2/IndexOutOfRange/AllIndicesOutOfRange.gltf] glTF primitive has indices "
             "outside its vertices",
         2},
    };
    for (const auto& c : cases) {
        const Model model = LoadModel(c.name.c_str());
        expectCube(model, c.name, c.materials);
        // The list is compared in order and in full: the reader's own warning, then the cube's,
        // then the material's. The last appears only if the file gave no material.
        std::vector<Matcher<std::string>> warnings;
        if (!c.readerWarning.empty()) warnings.push_back(c.readerWarning);
        warnings.push_back("WARNING: MESH: [" + c.name + "] Failed to load mesh data, default to cube mesh");
        if (c.materials == 1)
            warnings.push_back("WARNING: MATERIAL: [" + c.name +
                               "] Failed to load material data, default to white material");
        EXPECT_THAT(log.takeWarnings(), ElementsAreArray(warnings)) << c.name;
        // Clearing the pointer keeps UnloadModel from reaching slots that UnloadMaterial has
        // already dealt with. The model is const, but its materials are reached through a pointer
        // and can still be written.
        for (int i = 0; i < model.materialCount; i++)
            UnloadMaterial(model.materials[i]), model.materials[i].slots = nullptr;
        UnloadModel(model);
    }
    EXPECT_EQ(driver.liveObjects(), 0);
}

TEST_F(ModelLoading, EveryMeshIsUploadedAndEveryEntryNamesAMaterial)
{
    // The upper-case extension must still be recognised. The face uses b, the second material in
    // the library, hence index 1 below.
    createFile("faces.OBJ", "mtllib faces.mtl\nv 0 0 0\nv 1 0 0\nv 0 1 0\nusemtl b\nf 1 2 3\n");
    createFile("faces.mtl", "newmtl a\nnewmtl b\n");
    Model model = LoadModel("faces.OBJ");
    ASSERT_EQ(model.meshCount, 1);
    EXPECT_EQ(model.meshMaterial[0], 1);
    EXPECT_NE(model.meshes[0].bufferIds[MESHBUF_POSITION], 0u);
    // The file has no normals, yet a normal buffer is uploaded for the mesh.
    EXPECT_NE(model.meshes[0].bufferIds[MESHBUF_NORMAL], 0u);
    EXPECT_THAT(log.takeWarnings(), IsEmpty());
    for (int i = 0; i < model.materialCount; i++)
        UnloadMaterial(model.materials[i]), model.materials[i].slots = nullptr;
    UnloadModel(model);

    // An OBJ without a material library gets the default material.
    createFile("bare.obj", "v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\n");
    model = LoadModel("bare.obj");
    EXPECT_EQ(model.materialCount, 1);
    EXPECT_THAT(log.takeWarnings(), ElementsAre(HasSubstr("default to white material")));
    // With only the default material in the model, UnloadModel alone leaves nothing alive in the
    // driver.
    UnloadModel(model);
    EXPECT_EQ(driver.liveObjects(), 0);
}

TEST_F(ModelLoading, RealModelsLoadInEachFormat)
{
    const struct {
        const char* name;
        int meshes, materials, bones;
    } cases[] = {
        {"OBJ/spider.obj", 1, 5, 0},
        {"IQM/mrfixit.iqm", 2, 2, 0},
        {"glTF2/BoxTextured-glTF-Binary/BoxTextured.glb", 1, 2, 0},
    };
    for (const auto& c : cases) {
        const Model model = LoadModel((kModels + c.name).c_str());
        EXPECT_EQ(model.meshCount, c.meshes) << c.name;
        EXPECT_EQ(model.materialCount, c.materials) << c.name;
        // A nonzero id shows that each mesh was uploaded, not just the first.
        for (int i = 0; i < model.meshCount; i++) EXPECT_NE(model.meshes[i].bufferIds[MESHBUF_POSITION], 0u);
        for (int i = 0; i < model.materialCount; i++)
            UnloadMaterial(model.materials[i]), model.materials[i].slots = nullptr;
        UnloadModel(model);
    }
    EXPECT_EQ(driver.liveObjects(), 0);
}
