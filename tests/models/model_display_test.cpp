// Real models as the driver draws them, read back from the window.
#include "support/log_capture.h"
#include "support/records.h"
#include "support/scratch_directory.h"

#include <zorvik/zkgl.h>

#include <gmock/gmock.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

using namespace zorvik::test;
using namespace testing;

namespace {

constexpr Color kBackground{245, 245, 245, 255}, kWhite{255, 255, 255, 255};
// The tests need this folder on the machine, as they load its files directly.
const std::string kModels = "/usr/share/assimp/models/";
constexpr int kWidth = 320, kHeight = 240;

// Opens a real window with its own GL context for each test, hidden from view. Pictures returned
// by draw belong to the test, and models are given back through release while the window is still
// open.
class ModelsOnScreen : public Test {
protected:
    void SetUp() override
    {
        SetConfigFlags(CONFIG_HIDDEN);
        InitWindow(kWidth, kHeight, "models");
        // A failure here skips the test body, though TearDown still runs.
        ASSERT_TRUE(IsWindowReady());
    }
    void TearDown() override { CloseWindow(); }

    /// Draws a model before the camera, and gives the picture.
    Image draw(const Model& model, Camera camera, Color background = kBackground)
    {
        BeginDrawing();
        ClearBackground(background);
        BeginMode3D(camera);
        DrawModel(model, {}, 1, kWhite);
        EndMode3D();
        // Read before EndDrawing hands the frame over, because the back buffer's content is not
        // defined after a swap. The picture takes over the pixel memory, which the test frees with
        // UnloadImage.
        Image picture{zkReadScreenPixels(kWidth, kHeight), kWidth, kHeight, 1, PIXFMT_R8G8B8A8};
        EndDrawing();
        // With the variable set, each picture is also saved under the test's name and a running
        // number, so a failed comparison can be looked at.
        if (const char* folder = std::getenv("ZORVIK_TEST_PICTURES"))
            ExportImage(picture, (std::string(folder) + "/" + UnitTest::GetInstance()->current_test_info()->name() +
                                  std::to_string(count_++) + ".png")
                                     .c_str());
        return picture;
    }

    static Color at(const Image& picture, int x, int y)
    {
        // Rows lie one after another with 4 bytes a pixel: in a picture 320 wide, (2, 1) starts at
        // byte (320 + 2) * 4 = 1288. x and y must lie inside the picture.
        const auto* p = static_cast<const unsigned char*>(picture.data) + (y * picture.width + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }

    /// How many pixels differ from the background.
    static int covered(const Image& picture)
    {
        // Counts only for pictures drawn on kBackground. A model pixel of exactly that colour is
        // taken for background.
        int count = 0;
        for (int y = 0; y < picture.height; y++)
            for (int x = 0; x < picture.width; x++) count += !(at(picture, x, y) == kBackground);
        return count;
    }

    static void release(Model model)
    {
        // The model is a copy, but its materials array is shared, so clearing the slots pointer
        // here is what UnloadModel sees. It then finds no pointer to what UnloadMaterial has just
        // released, which is why this loop comes first.
        for (int i = 0; i < model.materialCount; i++)
            UnloadMaterial(model.materials[i]), model.materials[i].slots = nullptr;
        UnloadModel(model);
    }

    LogCapture log;
    int count_ = 0;
};

} // namespace

TEST_F(ModelsOnScreen, TheTexturedBoxShowsItsTextureInEachForm)
{
    for (const char* name : {"glTF2/BoxTextured-glTF/BoxTextured.gltf", "glTF2/BoxTextured-glTF-Binary/BoxTextured.glb",
                             "glTF2/BoxTextured-glTF-Embedded/BoxTextured.gltf"}) {
        const Model model = LoadModel((kModels + name).c_str());
        const Image picture = draw(model, {{1.2f, 1, 1.5f}, {0, 0, 0}, {0, 1, 0}, 45});
        // The logo is a mark on a light ground, so the faces hold both dark and light pixels.
        int dark = 0, light = 0;
        // Samples the 120 x 120 pixels around the window's centre. The channel sum runs up to 765.
        // The background's 735 would count as light, so it is excluded by its colour.
        for (int y = 60; y < 180; y++)
            for (int x = 100; x < 220; x++) {
                const Color c = at(picture, x, y);
                dark += c.r + c.g + c.b < 300;
                light += c.r + c.g + c.b > 500 && !(c == kBackground);
            }
        EXPECT_GT(dark, 100) << name;
        EXPECT_GT(light, 100) << name;
        UnloadImage(picture);
        release(model);
    }
    EXPECT_THAT(log.takeWarnings(), IsEmpty());
}

TEST_F(ModelsOnScreen, AnAnimatedModelMovesFromFrameToFrame)
{
    const std::string file = kModels + "IQM/mrfixit.iqm";
    const Model model = LoadModel(file.c_str());
    int count = 0;
    ModelAnimation* animations = LoadModelAnimations(file.c_str(), &count);
    // Stops the test if there is no animation, since animations[0] is used from here on.
    ASSERT_EQ(count, 1);
    // The model stands along z, eight units tall, and its default material is white: it shows on black.
    const Camera camera{{12, 6, 6}, {0, 0, 4}, {0, 0, 1}, 45};
    const Color black{0, 0, 0, 255};
    UpdateModelAnimation(model, animations[0], 0);
    const Image first = draw(model, camera, black);
    UpdateModelAnimation(model, animations[0], animations[0].frameCount / 2);
    const Image middle = draw(model, camera, black);
    int lit = 0;
    // Only pure white counts, which the black background cannot supply.
    for (int y = 0; y < kHeight; y++)
        for (int x = 0; x < kWidth; x++) lit += at(first, x, y) == kWhite;
    EXPECT_GT(lit, 3000);
    int changed = 0;
    for (int y = 0; y < kHeight; y++)
        for (int x = 0; x < kWidth; x++) changed += !(at(first, x, y) == at(middle, x, y));
    EXPECT_GT(changed, 200);

    for (const Image& picture : {first, middle}) UnloadImage(picture);
    // UnloadModelAnimation gives back what the one animation holds; the array around it is freed
    // separately, and only afterwards.
    UnloadModelAnimation(animations[0]);
    std::free(animations);
    release(model);
}

TEST_F(ModelsOnScreen, AnObjModelLoadsByRelativePathToo)
{
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(kModels);
    const Model model = LoadModel("OBJ/spider.obj");
    // The working directory is restored straight after loading, so later tests do not start in the
    // models folder.
    std::filesystem::current_path(previous);
    const BoundingBox box = MeshBoundingBox(model.meshes[0]);
    // The camera's distance follows from the model's width, so the picture does not depend on the
    // units of the file.
    const Vector3 center{(box.min.x + box.max.x) / 2, (box.min.y + box.max.y) / 2, (box.min.z + box.max.z) / 2};
    const float size = box.max.x - box.min.x;
    const Image picture = draw(model, {{center.x + size, center.y + size, center.z + size}, center, {0, 1, 0}, 45});
    EXPECT_GT(covered(picture), 3000);
    UnloadImage(picture);
    release(model);
}

TEST_F(ModelsOnScreen, AFaceIsDrawnInTheColourOfTheMaterialItsFileNames)
{
    // A square before the camera, in the second of two materials.
    const std::string square = "mtllib square.mtl\nv -1 -1 0\nv 1 -1 0\nv 1 1 0\nv -1 1 0\n";
    // The names differ in what surrounds them: a space after the name in the usemtl line, a space
    // inside the name, and lines that end in a carriage return alone.
    const struct {
        const char *library, *use;
    } cases[] = {
        {"newmtl white\nKd 1 1 1\nnewmtl red\nKd 1 0 0\n", "usemtl red \n"},
        {"newmtl white\nKd 1 1 1\nnewmtl dark red\nKd 1 0 0\n", "usemtl dark red\n"},
        {"newmtl white\rKd 1 1 1\rnewmtl red\rKd 1 0 0\r", "usemtl red\r"},
    };
    const ScratchDirectory scratch;
    for (const auto& c : cases) {
        // Both files are rewritten for each case, and the library has to exist before LoadModel,
        // as the object file refers to it by name.
        createFile("square.mtl", c.library);
        createFile("square.obj", square + c.use + "f 1 2 3 4\n");
        const Model model = LoadModel("square.obj");
        ASSERT_EQ(model.materialCount, 2) << c.library;
        // Materials count from 0, so 1 is the red one. The first is white, so a face that fell
        // back to it would show at the centre of the picture.
        EXPECT_EQ(model.meshMaterial[0], 1) << c.use;
        const Image picture = draw(model, {{0, 0, 3}, {0, 0, 0}, {0, 1, 0}, 45});
        // From 3 units away the 2 x 2 square covers the middle of the window, so the centre pixel
        // lies well inside it.
        EXPECT_EQ(at(picture, kWidth / 2, kHeight / 2), (Color{255, 0, 0, 255})) << c.use;
        UnloadImage(picture);
        release(model);
    }
}
