// A window with a square that follows the mouse, turns, and grows with the wheel. Space changes its colour.
// The square is drawn with the GL layer's own calls (zorvik/zkgl.h), turned by the matrix they push.
#include <zorvik/zkgl.h>
#include <zorvik/zorvik.h>

static const Color colors[] = {{230, 41, 55, 255}, {0, 121, 241, 255}, {0, 158, 47, 255}, {255, 161, 0, 255}};

static void drawSquare(Vector2 center, float size, float angle, Color color)
{
    zkPushMatrix();
    zkTranslatef(center.x, center.y, 0);
    zkRotatef(angle, 0, 0, 1);
    zkBegin(GL_QUADS);
    zkColor4ub(color.r, color.g, color.b, color.a);
    zkVertex2f(-size / 2, -size / 2);
    zkVertex2f(-size / 2, size / 2);
    zkVertex2f(size / 2, size / 2);
    zkVertex2f(size / 2, -size / 2);
    zkEnd();
    zkPopMatrix();
}

int main(void)
{
    InitWindow(800, 450, "zorvik: basic window");
    SetTargetFPS(60);

    float size = 80, angle = 0;
    int color = 0;
    while (!WindowShouldClose()) {
        angle += 90 * GetFrameTime();
        size += 10.0f * (float)GetMouseWheelMove();
        if (size < 10) size = 10;
        if (IsKeyPressed(KEYCODE_SPACE)) color = (color + 1) % 4;

        BeginDrawing();
        ClearBackground((Color){245, 245, 245, 255});
        drawSquare(GetMousePosition(), size, angle, colors[color]);
        DrawText("space: colour   wheel: size", 10, 10, 10, (Color){40, 40, 40, 255});
        EndDrawing();
    }

    CloseWindow();
    return 0;
}
