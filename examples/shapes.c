// Every kind of 2D shape, with a few that move. The mouse outline turns red over a shape it touches.
#include <zorvik/zorvik.h>

#include <math.h>

// Lays out shapes in rows at fixed window positions and redraws them each frame until the window
// closes. Motion comes from one clock of summed frame times, so speeds are per second, not per
// frame. Of the shapes, only the blue rectangle and the red circle at the top left are tested
// against the mouse.
static const Color kInk = {40, 40, 40, 255}, kRed = {230, 41, 55, 255}, kBlue = {0, 121, 241, 255};
static const Color kGreen = {0, 158, 47, 255}, kGold = {255, 203, 0, 255}, kPurple = {200, 122, 255, 255};

int main(void)
{
    InitWindow(800, 450, "zorvik: shapes");
    SetTargetFPS(60);

    float time = 0;
    while (!WindowShouldClose()) {
        time += GetFrameTime();
        const Vector2 mouse = GetMousePosition();
        // Drawing and the mouse test share the box and the ball's centre, so a move here changes
        // both.
        const Rectangle box = {40, 40, 120, 70};
        const Vector2 ball = {260, 75};

        BeginDrawing();
        ClearBackground((Color){245, 245, 245, 255});

        DrawRectangleRec(box, kBlue);
        DrawCircleV(ball, 35, kRed);
        DrawCircleGradient(370, 75, 35, kGold, kRed);
        DrawEllipse(480, 75, 45, 25, kGreen);
        DrawEllipseLines(480, 75, 50, 30, kInk);
        DrawPoly((Vector2){610, 75}, 6, 38, 30 * time, kPurple);
        DrawPolyLines((Vector2){610, 75}, 6, 44, 30 * time, kInk);
        DrawTriangle((Vector2){730, 35}, (Vector2){690, 115}, (Vector2){770, 115}, kGold);
        DrawTriangleLines((Vector2){730, 25}, (Vector2){680, 122}, (Vector2){780, 122}, kInk);

        // The end angle runs from 1 to 360, so the slice is never empty; at 1.5 seconds it is 135
        // + 1 = 136.
        DrawCircleSector((Vector2){100, 210}, 55, 0, (int)(fmodf(90 * time, 360)) + 1, 0, kGreen);
        DrawCircleSectorLines((Vector2){100, 210}, 60, 0, 270, 0, kInk);
        DrawRing((Vector2){240, 210}, 30, 55, 45, 315, 0, kBlue);
        DrawRingLines((Vector2){240, 210}, 25, 60, 45, 315, 0, kInk);
        DrawRectangleRounded((Rectangle){320, 160, 140, 100}, 0.4f, 0, kPurple);
        DrawRectangleRoundedLines((Rectangle){320, 160, 140, 100}, 0.4f, 0, 4, kInk);
        DrawRectangleGradientEx((Rectangle){490, 160, 120, 100}, kRed, kGold, kGreen, kBlue);
        DrawRectangleLinesEx((Rectangle){485, 155, 130, 110}, 3, kInk);
        // The origin is half of 80 by 40, which makes it turn about its middle, the centre of the
        // outline below.
        DrawRectanglePro((Rectangle){700, 210, 80, 40}, (Vector2){40, 20}, 45 * time, kRed);
        DrawRectangleLines(650, 160, 100, 100, kInk);

        Vector2 fan[] = {{60, 340}, {50, 400}, {110, 410}, {140, 360}, {110, 320}};
        DrawTriangleFan(fan, 5, kGold);
        Vector2 strip[8];
        // Points alternate between top and bottom, (180, 330), (200, 410), (220, 330), so that
        // each three in a row form a triangle.
        for (int i = 0; i < 8; i++) strip[i] = (Vector2){180 + 20.0f * i, i % 2 ? 410.0f : 330.0f};
        DrawTriangleStrip(strip, 8, kGreen);
        Vector2 wave[40];
        for (int i = 0; i < 40; i++) wave[i] = (Vector2){350 + 6.0f * i, 370 + 30 * sinf(0.3f * i + 3 * time)};
        DrawLineStrip(wave, 40, kBlue);
        DrawLineBezier((Vector2){600, 320}, (Vector2){780, 420}, 3, kRed);
        DrawLineEx((Vector2){600, 420}, (Vector2){780, 320}, 6, kPurple);
        DrawLine(590, 300, 790, 300, kInk);
        for (int i = 0; i < 50; i++) DrawPixel(590 + 4 * i, 440, kInk);

        // The outline's radius is 20, so it meets the ball when the centres are within 35 + 20 =
        // 55.
        const bool touching = CheckCollisionCircleRec(mouse, 20, box) || CheckCollisionPointCircle(mouse, ball, 55);
        DrawCircleLines((int)mouse.x, (int)mouse.y, 20, touching ? kRed : kInk);
        EndDrawing();
    }

    CloseWindow();
    return 0;
}
