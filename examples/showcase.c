// A tour of the library in one window, with nothing loaded from files: generated images and meshes, a 3D scene
// that turns by itself, panels and text in the default font, and the mouse and keys as they are read.
// Drag with the left button or hold the arrows to turn the view, roll the wheel to zoom, and click a shape to hear
// its note. Letters typed appear in the input panel. Escape ends.
#include <zorvik/zkmath.h>
#include <zorvik/zorvik.h>

#include <math.h>
#include <stdlib.h>
#include <string.h>

#define SHAPES 6
#define TONE_RATE 44100
#define TYPED_LENGTH 22
#define TAU 6.2831853f

static const Color white = {255, 255, 255, 255}, ink = {225, 230, 240, 255}, dim = {140, 150, 175, 255};
static const Color panel = {12, 14, 26, 190}, edge = {90, 100, 140, 255}, lit = {255, 190, 60, 255};
static const Color palette[SHAPES] = {{255, 110, 90, 255}, {255, 190, 60, 255},  {110, 220, 140, 255},
                                      {80, 190, 255, 255}, {180, 130, 255, 255}, {255, 120, 200, 255}};
static const float scales[SHAPES] = {1.7f, 1, 1, 1, 1, 1};
static const char* const names[SHAPES] = {"knot", "torus", "sphere", "cube", "cylinder", "dome"};
// One note of a major scale for each shape, as a pitch over the tone's own.
static const float notes[SHAPES] = {1.0f, 1.125f, 1.25f, 1.335f, 1.5f, 1.68f};

// Uploads a picture, lightened by `lift` levels first, and frees it.
static Texture textureOf(Image image, int lift)
{
    if (lift) ImageColorBrightness(&image, lift);
    const Texture texture = LoadTextureFromImage(image);
    UnloadImage(image);
    return texture;
}

// A short bell-like tone: a sine and its octave, fading out. The sound keeps a copy of the samples.
static Sound makeTone(void)
{
    const int frames = TONE_RATE * 2 / 5;
    short* samples = malloc(sizeof *samples * (size_t)frames);
    if (!samples) return (Sound){0};
    for (int i = 0; i < frames; i++) {
        const float t = (float)i / TONE_RATE, fade = expf(-9 * t);
        const float wave = sinf(TAU * 440 * t) + 0.3f * sinf(TAU * 880 * t);
        samples[i] = (short)(9000 * fade * wave);
    }
    const Wave wave = {(unsigned int)frames, TONE_RATE, 16, 1, samples};
    const Sound tone = LoadSoundFromWave(wave);
    free(samples);
    return tone;
}

// A rounded, see-through panel with a title.
static void drawPanel(Rectangle box, const char* title)
{
    DrawRectangleRounded(box, 0.12f, 8, panel);
    DrawRectangleRoundedLines(box, 0.12f, 8, 1, edge);
    DrawText(title, (int)box.x + 14, (int)box.y + 12, 10, dim);
}

// A key or button cap that lights while held.
static void drawCap(int x, int y, int width, const char* label, bool down)
{
    const Rectangle cap = {(float)x, (float)y, (float)width, 22};
    DrawRectangleRounded(cap, 0.3f, 4, down ? lit : (Color){40, 44, 66, 255});
    DrawText(label, x + (width - MeasureText(label, 10)) / 2, y + 6, 10, down ? panel : ink);
}

int main(void)
{
    SetConfigFlags(CONFIG_MSAA_4X);
    InitWindow(960, 540, "zorvik: showcase");
    SetTargetFPS(60);

    // Without a sound device everything still runs; only the notes go unheard.
    SetTraceLogExit(LOG_FATAL);
    InitAudioDevice();
    SetTraceLogExit(LOG_ERROR);
    const bool audible = IsAudioDeviceReady();
    const Sound tone = audible ? makeTone() : (Sound){0};

    // Every picture is generated; the grey ones take their colour from the tint they are drawn with.
    const Texture images[4] = {
        textureOf(GenImageGradientV(64, 64, white, (Color){70, 70, 90, 255}), 0),
        textureOf(GenImagePerlinNoise(128, 128, 0, 0, 4), 90),
        textureOf(GenImageCellular(128, 128, 32), 110),
        textureOf(GenImageChecked(256, 256, 32, 32, (Color){34, 38, 62, 255}, (Color){44, 50, 80, 255}), 0),
    };
    Model ground = LoadModelFromMesh(GenMeshPlane(16, 16, 1, 1));
    SetMaterialTexture(&ground.materials[0], MATSLOT_DIFFUSE, images[3]);
    Model shapes[SHAPES] = {
        LoadModelFromMesh(GenMeshKnot(1.2f, 1.0f, 16, 96)),  LoadModelFromMesh(GenMeshTorus(0.3f, 1.1f, 16, 32)),
        LoadModelFromMesh(GenMeshSphere(0.75f, 24, 24)),     LoadModelFromMesh(GenMeshCube(1.1f, 1.1f, 1.1f)),
        LoadModelFromMesh(GenMeshCylinder(0.55f, 1.2f, 24)), LoadModelFromMesh(GenMeshHemiSphere(0.8f, 12, 24)),
    };
    for (int i = 0; i < SHAPES; i++) SetMaterialTexture(&shapes[i].materials[0], MATSLOT_DIFFUSE, images[i % 3]);

    Camera camera = {{0}, {0, 0.8f, 0}, {0, 1, 0}, 45, PROJ_PERSPECTIVE};
    float yaw = 0.6f, pitch = 0.5f, distance = 13;
    Vector2 lastMouse = GetMousePosition();
    char typed[TYPED_LENGTH + 1] = "";
    int wheel = 0, heard = -1;
    float heardAt = -10;

    while (!WindowShouldClose()) {
        const float step = GetFrameTime(), time = (float)GetTime();
        const Vector2 mouse = GetMousePosition();

        // The view turns by itself until the mouse or the arrows take it. A drag counts from the frame after the
        // press, so that a click on a shape does not also jolt the view.
        if (IsMouseButtonDown(MOUSEBTN_LEFT) && !IsMouseButtonPressed(MOUSEBTN_LEFT)) {
            yaw -= (mouse.x - lastMouse.x) * 0.01f;
            pitch += (mouse.y - lastMouse.y) * 0.01f;
        } else {
            yaw += 0.15f * step;
        }
        lastMouse = mouse;
        yaw += 1.5f * step * (float)(IsKeyDown(KEYCODE_LEFT) - IsKeyDown(KEYCODE_RIGHT));
        pitch += 1.0f * step * (float)(IsKeyDown(KEYCODE_UP) - IsKeyDown(KEYCODE_DOWN));
        pitch = Clamp(pitch, 0.1f, 1.3f);
        const int rolled = GetMouseWheelMove();
        wheel += rolled;
        distance = Clamp(distance - (float)rolled, 5, 20);
        camera.position =
            (Vector3){distance * cosf(pitch) * sinf(yaw), distance * sinf(pitch), distance * cosf(pitch) * cosf(yaw)};

        // What is typed joins the end of the line, which keeps its last TYPED_LENGTH printable characters.
        for (int key = GetKeyPressed(); key != 0; key = GetKeyPressed()) {
            if (key < 32 || key > 126) continue;
            size_t length = strlen(typed);
            if (length == TYPED_LENGTH) {
                memmove(typed, typed + 1, length);
                length--;
            }
            typed[length] = (char)key;
            typed[length + 1] = '\0';
        }

        // The first shape stands large in the middle, the others round it. The nearest one under the mouse rises,
        // and a click plays its note.
        const Ray ray = GetMouseRay(mouse, camera);
        int hovered = -1;
        float nearest = 1e30f;
        Vector3 places[SHAPES];
        for (int i = 0; i < SHAPES; i++) {
            const float angle = TAU * (float)(i - 1) / (SHAPES - 1), bob = 0.15f * sinf(2 * time + (float)i);
            places[i] =
                i == 0 ? (Vector3){0, 1.8f + bob, 0} : (Vector3){4.5f * sinf(angle), 1.1f + bob, 4.5f * cosf(angle)};
            Vector3 point;
            if (CheckCollisionRaySphereEx(ray, places[i], 1.2f * scales[i], &point) &&
                Vector3Distance(point, camera.position) < nearest) {
                nearest = Vector3Distance(point, camera.position);
                hovered = i;
            }
        }
        if (hovered >= 0) places[hovered].y += 0.4f;
        if (hovered >= 0 && IsMouseButtonPressed(MOUSEBTN_LEFT)) {
            heard = hovered;
            heardAt = time;
            SetSoundPitch(tone, notes[hovered]);
            PlaySound(tone);
        }

        BeginDrawing();
        ClearBackground((Color){8, 9, 18, 255});
        DrawRectangleGradientV(0, 0, GetScreenWidth(), GetScreenHeight(), (Color){26, 24, 52, 255},
                               (Color){8, 9, 18, 255});

        BeginMode3D(camera);
        DrawModel(ground, (Vector3){0, -0.01f, 0}, 1, white);
        DrawGrid(16, 1);
        DrawCircle3D((Vector3){0, 0.01f, 0}, 4.5f, (Vector3){1, 0, 0}, 90, edge);
        for (int i = 0; i < SHAPES; i++) {
            const Vector3 axis = {0.3f, 1, 0.2f}, size = {scales[i], scales[i], scales[i]};
            DrawModelEx(shapes[i], places[i], axis, 40 * time + 60 * (float)i, size, palette[i]);
            DrawModelWiresEx(shapes[i], places[i], axis, 40 * time + 60 * (float)i, size,
                             Fade(white, i == hovered ? 0.6f : 0.12f));
            DrawCircle3D((Vector3){places[i].x, 0.02f, places[i].z}, 1.1f * scales[i], (Vector3){1, 0, 0}, 90,
                         palette[i]);
        }
        EndMode3D();

        // The name of the shape under the mouse, held over it.
        if (hovered >= 0) {
            const Vector2 at =
                GetWorldToScreen(Vector3Add(places[hovered], (Vector3){0, 1.3f * scales[hovered], 0}), camera);
            const int width = MeasureText(names[hovered], 20);
            DrawRectangleRounded((Rectangle){at.x - (float)width / 2 - 10, at.y - 6, (float)width + 20, 32}, 0.5f, 8,
                                 panel);
            DrawText(names[hovered], (int)at.x - width / 2, (int)at.y, 20, white);
        }

        drawPanel((Rectangle){16, 16, 300, 150}, "GENERATED AT RUN TIME");
        DrawText("zorvik", 30, 34, 40, white);
        DrawText("images, meshes and a font", 30, 78, 10, ink);
        for (int i = 0; i < 4; i++)
            DrawTexturePro(images[i], (Rectangle){0, 0, (float)images[i].width, (float)images[i].height},
                           (Rectangle){30 + 68.0f * (float)i, 98, 56, 56}, (Vector2){0, 0}, 0,
                           i < 3 ? palette[i + 2] : white);

        const int inputY = GetScreenHeight() - 166;
        drawPanel((Rectangle){16, (float)inputY, 300, 150}, "INPUT");
        DrawText(TextFormat("mouse %4d, %4d   wheel %d", (int)mouse.x, (int)mouse.y, wheel), 30, inputY + 32, 10, ink);
        drawCap(30, inputY + 50, 40, "left", IsMouseButtonDown(MOUSEBTN_LEFT));
        drawCap(74, inputY + 50, 50, "middle", IsMouseButtonDown(MOUSEBTN_MIDDLE));
        drawCap(128, inputY + 50, 40, "right", IsMouseButtonDown(MOUSEBTN_RIGHT));
        drawCap(226, inputY + 50, 26, "^", IsKeyDown(KEYCODE_UP));
        drawCap(196, inputY + 76, 26, "<", IsKeyDown(KEYCODE_LEFT));
        drawCap(226, inputY + 76, 26, "v", IsKeyDown(KEYCODE_DOWN));
        drawCap(256, inputY + 76, 26, ">", IsKeyDown(KEYCODE_RIGHT));
        DrawText("typed", 30, inputY + 110, 10, dim);
        DrawText(TextFormat("%s%s", typed, fmodf(time, 1) < 0.5f ? "_" : ""), 70, inputY + 106, 20, white);

        const int right = GetScreenWidth() - 316;
        drawPanel((Rectangle){(float)right, 16, 300, 80}, "SOUND");
        const char* fps = GetFPS() > 0 ? TextFormat("%d FPS", GetFPS()) : "";
        DrawText(fps, right + 286 - MeasureText(fps, 10), 28, 10, dim);
        if (!audible) {
            DrawText("No sound device could be opened,", right + 14, 48, 10, lit);
            DrawText("so the shapes stay silent.", right + 14, 64, 10, lit);
        } else if (time - heardAt < 1) {
            DrawText(TextFormat("the %s sings", names[heard]), right + 14, 48, 20, palette[heard]);
        } else {
            DrawText("Click a shape to hear its note.", right + 14, 54, 10, ink);
        }

        const char* help = "drag or arrows: turn    wheel: zoom    esc: quit";
        const int helpWidth = MeasureText(help, 10) + 28, bottom = GetScreenHeight() - 38;
        DrawRectangleRounded((Rectangle){(float)(right + 300 - helpWidth), (float)bottom, (float)helpWidth, 22}, 0.5f,
                             8, panel);
        DrawText(help, right + 314 - helpWidth, bottom + 6, 10, ink);
        EndDrawing();
    }

    if (audible) {
        UnloadSound(tone);
        CloseAudioDevice();
    }
    for (int i = 0; i < SHAPES; i++) UnloadModel(shapes[i]);
    UnloadModel(ground);
    for (int i = 0; i < 4; i++) UnloadTexture(images[i]);
    CloseWindow();
    return 0;
}
