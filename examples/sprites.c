// A crowd of bouncing, turning sprites over a tiled floor, in a frame that stretches with the window's middle.
// Click to add more.
#include <zorvik/zorvik.h>

#include <stdlib.h>

// Builds three textures from images edited in memory, then runs a loop that adds, moves and draws
// sprites. The sprites live in one fixed array whose first `count` entries are in use; entries are
// added at the end and not removed, so the count only grows, up to MAX_SPRITES. A bar inside the
// frame shows how full the array is.
#define MAX_SPRITES 20000

// Position is the sprite's centre in window pixels, and speed is in pixels a second. Angle is in
// degrees and spin in degrees a second.
typedef struct Sprite {
    Vector2 position, speed;
    float angle, spin;
    Color tint;
} Sprite;

static Sprite sprites[MAX_SPRITES];

static float randomIn(int low, int high) { return (float)GetRandomValue(low, high); }

int main(void)
{
    InitWindow(800, 450, "zorvik: sprites");
    SetTargetFPS(60);

    // The picture has a white ground, which is taken out.
    Image clownImage = LoadImage("/usr/share/games/circuslinux/data/images/clowns/body-left.png");
    // The pixels need an alpha channel before white can be replaced by a colour with zero alpha.
    ImageFormat(&clownImage, PIXFMT_R8G8B8A8);
    ImageColorReplace(&clownImage, (Color){255, 255, 255, 255}, (Color){0, 0, 0, 0});
    const Texture clown = LoadTextureFromImage(clownImage);
    UnloadImage(clownImage);
    Image checks = GenImageChecked(32, 32, 8, 8, (Color){200, 200, 190, 255}, (Color){225, 225, 215, 255});
    const Texture floor = LoadTextureFromImage(checks);
    UnloadImage(checks);
    // A frame: a dark border of 6 pixels around a light middle.
    Image frameImage = GenImageColor(24, 24, (Color){60, 60, 90, 255});
    ImageDrawRectangle(&frameImage, 6, 6, 12, 12, (Color){250, 250, 240, 220});
    const Texture frame = LoadTextureFromImage(frameImage);
    UnloadImage(frameImage);
    // The borders of 6 leave a 12 by 12 middle to stretch: drawn at 180 by 40, it becomes 168 by
    // 28.
    const NPatchDesc patch = {{0, 0, 24, 24}, 6, 6, 6, 6, NPATCH_9};

    int count = 0;
    while (!WindowShouldClose()) {
        // Fixed before the loop below raises `count`, so the whole first batch gets 300 sprites at
        // random places.
        const bool starting = count == 0;
        if (starting || IsMouseButtonDown(MOUSEBTN_LEFT)) {
            // Holding the button adds 100 sprites every frame, and the test on `count` stops a
            // batch at the end of the array.
            for (int i = 0; i < (starting ? 300 : 100) && count < MAX_SPRITES; i++, count++) {
                const Vector2 at = starting ? (Vector2){randomIn(20, 780), randomIn(20, 430)} : GetMousePosition();
                sprites[count] =
                    (Sprite){at,
                             {randomIn(-200, 200), randomIn(-200, 200)},
                             0,
                             randomIn(-180, 180),
                             {(unsigned char)GetRandomValue(100, 255), (unsigned char)GetRandomValue(100, 255),
                              (unsigned char)GetRandomValue(100, 255), 255}};
            }
        }
        const float step = GetFrameTime();
        for (int i = 0; i < count; i++) {
            Sprite* s = &sprites[i];
            s->position.x += s->speed.x * step;
            s->position.y += s->speed.y * step;
            s->angle += s->spin * step;
            if (s->position.x < 16 || s->position.x > 784) s->speed.x = -s->speed.x;
            if (s->position.y < 16 || s->position.y > 434) s->speed.y = -s->speed.y;
        }

        BeginDrawing();
        ClearBackground((Color){245, 245, 245, 255});
        DrawTextureTiled(floor, (Rectangle){0, 0, 32, 32}, (Rectangle){0, 0, 800, 450}, (Vector2){0, 0}, 0, 1,
                         (Color){255, 255, 255, 255});
        for (int i = 0; i < count; i++) {
            const Sprite* s = &sprites[i];
            // The origin is half of the 32 by 32 size, so the sprite is centred on its position
            // and turns about it.
            DrawTexturePro(clown, (Rectangle){0, 0, 32, 32}, (Rectangle){s->position.x, s->position.y, 32, 32},
                           (Vector2){16, 16}, s->angle, s->tint);
        }
        DrawTextureNPatch(frame, patch, (Rectangle){10, 10, 180, 40}, (Vector2){0, 0}, 0, (Color){255, 255, 255, 255});
        const float share = (float)count / MAX_SPRITES;
        // A full array gives 156 pixels, which leaves 6 on either side within the frame's border;
        // 300 sprites give 156 * 0.015, cut to 2.
        DrawRectangle(22, 24, (int)(156 * share), 12, (Color){230, 41, 55, 255});
        DrawTextureEx(clown, (Vector2){740, 20}, 0, 1.5f, (Color){255, 255, 255, 255});
        DrawTextureRec(clown, (Rectangle){0, 0, -32, 32}, (Vector2){700, 28}, (Color){255, 255, 255, 255});
        EndDrawing();
    }

    UnloadTexture(frame);
    UnloadTexture(floor);
    UnloadTexture(clown);
    CloseWindow();
    return 0;
}
