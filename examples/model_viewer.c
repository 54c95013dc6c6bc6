// Loads an OBJ, IQM, glTF or GLB model (by default a textured GLB one), plays an IQM model's animation and lets you
// walk round it. Clicking the model picks it with a ray; space pauses the animation; C switches the camera.
//
// usage: model_viewer [MODEL]
#include <zorvik/zkmath.h>
#include <zorvik/zorvik.h>

#include <stdlib.h>

static const Color white = {255, 255, 255, 255}, grey = {200, 200, 200, 255}, orange = {255, 161, 0, 255};

// A box with an image on each side, held in the file itself as PNG.
static const char* const defaultModel = "/usr/share/assimp/models/glTF2/BoxTextured-glTF-Binary/BoxTextured.glb";

// The smallest box round all of a model's meshes.
static BoundingBox modelBounds(Model model)
{
    BoundingBox bounds = MeshBoundingBox(model.meshes[0]);
    for (int i = 1; i < model.meshCount; i++) {
        const BoundingBox box = MeshBoundingBox(model.meshes[i]);
        bounds.min = Vector3Min(bounds.min, box.min);
        bounds.max = Vector3Max(bounds.max, box.max);
    }
    return bounds;
}

int main(int argc, char** argv)
{
    const char* fileName = argc > 1 ? argv[1] : defaultModel;
    SetConfigFlags(CONFIG_MSAA_4X | CONFIG_RESIZABLE);
    InitWindow(960, 540, "zorvik: model viewer");
    SetTargetFPS(60);

    Model model = LoadModel(fileName);
    int animationCount = 0;
    ModelAnimation* animations =
        IsFileExtension(fileName, ".iqm") ? LoadModelAnimations(fileName, &animationCount) : NULL;
    const bool animated = animationCount > 0 && IsModelAnimationValid(model, animations[0]);

    // IQM models stand along z, and are turned upright here. Then the model is lifted or lowered onto the grid.
    // Picking follows the model's transform too.
    BoundingBox bounds = modelBounds(model);
    if (IsFileExtension(fileName, ".iqm")) {
        model.transform = MatrixRotateX(90 * ZKMATH_DEG_TO_RAD);
        bounds =
            (BoundingBox){{bounds.min.x, bounds.min.z, -bounds.max.y}, {bounds.max.x, bounds.max.z, -bounds.min.y}};
    }
    model.transform = MatrixMultiply(model.transform, MatrixTranslate(0, -bounds.min.y, 0));
    bounds.max.y -= bounds.min.y;
    bounds.min.y = 0;
    const Vector3 middle = Vector3Scale(Vector3Add(bounds.min, bounds.max), 0.5f);
    const float extent = Vector3Distance(bounds.min, bounds.max);
    Camera camera = {0};
    camera.target = middle;
    camera.up = (Vector3){0, 1, 0};
    camera.position = (Vector3){middle.x + extent, middle.y + extent / 3, middle.z + extent};
    camera.fovy = 45;
    camera.projection = PROJ_PERSPECTIVE;
    int mode = CAMMODE_ORBITAL;
    SetCameraMode(camera, mode);

    int frame = 0;
    bool playing = true, picked = false;
    while (!WindowShouldClose()) {
        UpdateCamera(&camera);
        if (IsKeyPressed(KEYCODE_SPACE)) playing = !playing;
        if (IsKeyPressed(KEYCODE_C)) {
            mode = mode == CAMMODE_ORBITAL ? CAMMODE_FREE : CAMMODE_ORBITAL;
            SetCameraMode(camera, mode);
        }
        if (animated && playing) UpdateModelAnimation(model, animations[0], frame++);
        if (IsMouseButtonPressed(MOUSEBTN_LEFT)) {
            // Picking tests the bind pose: the ray meets the meshes as they were loaded.
            const RayHit hit = GetCollisionRayModel(GetMouseRay(GetMousePosition(), camera), model);
            picked = hit.hit;
        }

        BeginDrawing();
        ClearBackground((Color){40, 44, 52, 255});
        BeginMode3D(camera);
        DrawModel(model, (Vector3){0, 0, 0}, 1, white);
        if (picked) DrawBoundingBox(bounds, orange);
        DrawGrid(10, extent / 10);
        EndMode3D();
        DrawText(GetFileName(fileName), 10, 10, 20, white);
        DrawText(animated ? "space: pause   c: camera   click: pick" : "c: camera   click: pick", 10, 34, 10, grey);
        if (picked) DrawText("picked", 10, 50, 20, orange);
        EndDrawing();
    }

    for (int i = 0; i < animationCount; i++) UnloadModelAnimation(animations[i]);
    free(animations);
    // The model's materials hold the textures loaded with it, which UnloadModel() leaves to UnloadMaterial().
    for (int i = 0; i < model.materialCount; i++) UnloadMaterial(model.materials[i]);
    UnloadModel(model);
    CloseWindow();
    return 0;
}
