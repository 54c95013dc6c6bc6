/*
 * Draws models, billboards and bounding boxes through the public calls and checks what a recording
 * driver received, so no window is needed. Each test issues draws, then takes the recorded ones,
 * and a take also empties the record for the next step. Expected values are worked out by hand
 * from the matrix, tint or texture rectangle passed in.
 */
#include "support/log_capture.h"
#include "support/recording_gl.h"
#include "support/records.h"

#include <zorvik/zkgl.h>
#include <zorvik/zkmath.h>

using namespace zorvik::test;
using namespace testing;

namespace {

constexpr Color kWhite{255, 255, 255, 255};

class ModelDrawing : public Test {
protected:
    LogCapture log;
    RecordingGl driver;

    static Model triangleModel()
    {
        Mesh mesh{3, 1};
        mesh.positions = static_cast<float*>(std::calloc(9, sizeof(float)));
        // The corners become (0,0,0), (1,0,0) and (0,1,0): index 3 is the second corner's x and
        // index 7 the third's y.
        mesh.positions[3] = mesh.positions[7] = 1;
        mesh.bufferIds = static_cast<unsigned int*>(std::calloc(7, sizeof(unsigned int)));
        zkLoadMesh(&mesh, false);
        return LoadModelFromMesh(mesh);
    }
};

} // namespace

TEST_F(ModelDrawing, TheModelsTransformComesFirstThenScaleRotationAndPlace)
{
    Model model = triangleModel();
    model.transform = MatrixTranslate(1, 0, 0);
    // For (1,0,0): the model's transform gives (2,0,0), scale (4,0,0), the quarter turn about z
    // (0,4,0), and the position (1,6,3). The axis has length 2, yet the result is a plain
    // rotation.
    DrawModelEx(model, {1, 2, 3}, {0, 0, 2}, 90, {2, 3, 4}, kWhite);
    const std::vector<GlDraw> draws = driver.takeDraws();
    ASSERT_THAT(draws, SizeIs(1));
    EXPECT_THAT(Vector3Transform({1, 0, 0}, draws[0].mvp), near(Vector3{1, 6, 3}, 1e-5f));
    EXPECT_THAT(Vector3Transform({0, 1, 0}, draws[0].mvp), near(Vector3{-2, 4, 3}, 1e-5f));

    DrawModel(model, {0, 0, 5}, 2, kWhite);
    EXPECT_THAT(Vector3Transform({0, 1, 0}, driver.takeDraws().at(0).mvp), near(Vector3{2, 2, 5}));
    UnloadModel(model);
}

TEST_F(ModelDrawing, TheTintScalesTheDiffuseColourForTheDrawOnly)
{
    Model model = triangleModel();
    model.materials[0].slots[MATSLOT_DIFFUSE].color = {200, 100, 50, 255};
    // Each channel is colour * tint / 255, cut to a whole number: 100 * 128 / 255 = 50.2 gives 50,
    // and 50 * 64 / 255 = 12.5 gives 12.
    DrawModel(model, {}, 1, {255, 128, 64, 255});
    DrawModel(model, {}, 1, kWhite);
    const std::vector<GlDraw> draws = driver.takeDraws();
    ASSERT_THAT(draws, SizeIs(2));
    EXPECT_THAT(draws[0].diffuse, ElementsAre(200 / 255.0f, 50 / 255.0f, 12 / 255.0f, 1));
    EXPECT_THAT(draws[1].diffuse, ElementsAre(200 / 255.0f, 100 / 255.0f, 50 / 255.0f, 1));
    EXPECT_EQ(model.materials[0].slots[MATSLOT_DIFFUSE].color, (Color{200, 100, 50, 255}));

    DrawModelWires(model, {}, 1, kWhite);
    EXPECT_TRUE(driver.takeDraws().at(0).wires);
    DrawModel(model, {}, 1, kWhite);
    EXPECT_FALSE(driver.takeDraws().at(0).wires);

    // The copy shares the model's arrays, so only one of the two may be unloaded.
    Model empty = model;
    empty.meshCount = 0;
    DrawModel(empty, {}, 1, kWhite);
    EXPECT_THAT(driver.takeDraws(), IsEmpty());
    UnloadModel(model);
}

TEST_F(ModelDrawing, ABillboardFacesTheCameraAndStaysUpright)
{
    const Texture texture{77, 64, 32};
    const Camera front{{0, 0, 10}, {0, 0, 0}, {0, 1, 0}, 45};
    // The size sets the width, and the height keeps the rectangle's proportions: 2 * 8 / 16 = 1.
    // Across, the texture runs from 8 / 64 to 24 / 64.
    DrawBillboardRec(front, texture, {8, 4, 16, 8}, {1, 2, 3}, 2, kWhite);
    std::vector<GlDraw> draws = driver.takeDraws();
    ASSERT_THAT(draws, SizeIs(1));
    EXPECT_EQ(draws[0].texture, 77u);
    EXPECT_THAT(draws[0].positions, ElementsAre(near(Vector3{0, 2.5f, 3}), near(Vector3{0, 1.5f, 3}),
                                                near(Vector3{2, 1.5f, 3}), near(Vector3{2, 2.5f, 3})));
    EXPECT_THAT(draws[0].texcoords, ElementsAre(near(Vector2{0.125f, 0.125f}), near(Vector2{0.125f, 0.375f}),
                                                near(Vector2{0.375f, 0.375f}), near(Vector2{0.375f, 0.125f})));

    // Seen from +x, the picture's left edge lies at z = 1. The camera is also raised, but the quad
    // doesn't tilt: x stays 0.
    const Camera side{{10, 5, 0}, {0, 0, 0}, {0, 1, 0}, 45};
    DrawBillboard(side, texture, {}, 2, kWhite);
    draws = driver.takeDraws();
    ASSERT_THAT(draws, SizeIs(1));
    EXPECT_THAT(draws[0].positions, ElementsAre(near(Vector3{0, 0.5f, 1}), near(Vector3{0, -0.5f, 1}),
                                                near(Vector3{0, -0.5f, -1}), near(Vector3{0, 0.5f, -1})));
}

TEST_F(ModelDrawing, ABoundingBoxIsTheWireCubeAroundIt)
{
    DrawBoundingBox({{-1, 0, 2}, {1, 4, 3}}, kWhite);
    const std::vector<GlDraw> box = driver.takeDraws();
    // Centre and size come from the corners: y from 0 to 4 is centre 2, height 4.
    DrawCubeWires({0, 2, 2.5f}, 2, 4, 1, kWhite);
    const std::vector<GlDraw> cube = driver.takeDraws();
    ASSERT_THAT(box, SizeIs(1));
    ASSERT_THAT(cube, SizeIs(1));
    EXPECT_EQ(box[0].mode, GL_LINES);
    EXPECT_EQ(box[0].positions.size(), cube[0].positions.size());
    for (size_t i = 0; i < cube[0].positions.size(); i++) EXPECT_THAT(box[0].positions[i], near(cube[0].positions[i]));
}
