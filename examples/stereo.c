// Previews a headset: the scene is drawn once for each eye, side by side, and shown through a lens shader.
// The mouse turns, moves and zooms the camera; V turns the preview off and on.
// The lens shader is resources/shaders/distortion.fs beside the program; copy it for programs of your own.
#include <zorvik/zkgl.h>
#include <zorvik/zorvik.h>

#include <stdio.h>

int main(int argc, char** argv)
{
    (void)argc;
    char lensPath[1100];
    snprintf(lensPath, sizeof lensPath, "%s/resources/shaders/distortion.fs", GetDirectoryPath(argv[0]));
    InitWindow(1080, 600, "zorvik: stereo");
    SetTargetFPS(60);

    // The numbers of a 7-inch headset of 1280 x 800 pixels.
    const VrDeviceParams headset = {
        1280,
        800,
        0.14976f,
        0.09356f,
        0.04678f,
        0.041f,
        0.0635f,
        0.064f,
        {1.0f, 0.22f, 0.24f, 0.0f},
        {0.996f, -0.004f, 1.014f, 0.0f},
    };
    const Shader lens = LoadShader(NULL, lensPath);
    InitVrSimulator();
    SetVrConfiguration(headset, lens);

    Camera camera = {{6, 3, 6}, {0, 1, 0}, {0, 1, 0}, 60, PROJ_PERSPECTIVE};
    SetCameraMode(camera, CAMMODE_FREE);
    const Color red = {230, 41, 55, 255}, blue = {0, 121, 241, 255}, green = {0, 158, 47, 255};
    while (!WindowShouldClose()) {
        UpdateCamera(&camera);
        if (IsKeyPressed(KEYCODE_V)) ToggleVrMode();

        BeginDrawing();
        ClearBackground((Color){245, 245, 245, 255});
        BeginVrDrawing();
        BeginMode3D(camera);
        DrawCube((Vector3){0, 1, 0}, 2, 2, 2, red);
        DrawCubeWires((Vector3){0, 1, 0}, 2, 2, 2, (Color){80, 0, 0, 255});
        DrawSphere((Vector3){-3, 1, -2}, 1, blue);
        DrawCylinder((Vector3){3, 0, -2}, 0.5f, 0.5f, 2, 16, green);
        DrawGrid(20, 1);
        EndMode3D(); // Its flush draws both eyes; EndVrDrawing() then shows them.
        EndVrDrawing();
        DrawFPS(10, 10);
        EndDrawing();
    }

    CloseVrSimulator();
    UnloadShader(lens);
    CloseWindow();
    return 0;
}
