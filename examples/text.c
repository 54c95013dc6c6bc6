// Text in the built-in font and in a TrueType font, boxed text that wraps by words with a selection,
// and text rendered into an image. The mouse wheel changes the size of the TrueType line, which never grows past
// the window's width.
#include <zorvik/zorvik.h>

static const Color ink = {40, 40, 48, 255}, accent = {0, 121, 241, 255}, paper = {245, 245, 245, 255};
static const Color frame = {200, 200, 210, 255}, selected = {255, 255, 255, 255}, highlight = {230, 41, 55, 255};

static const float margin = 20, minimumSize = 8;

static const char* const pangram = "TrueType: The quick brown fox jumps over the lazy dog.";
static const char* const boxed = "Boxed text wraps at the last blank before the right edge, and stops at the "
                                 "bottom edge, so a long paragraph never spills out of its box.\nA newline ends "
                                 "its line at once.";

// SIZE, made smaller if need be until the text fits between the margins, but never below the smallest size.
static float fittingSize(Font font, const char* text, float size)
{
    const float width = (float)GetScreenWidth() - 2 * margin;
    if (size < minimumSize) size = minimumSize;
    while (size > minimumSize && MeasureTextEx(font, text, size, 1).x > width) size -= 1;
    return size;
}

int main(void)
{
    InitWindow(800, 450, "zorvik: text");
    SetTargetFPS(60);

    Font sans = LoadFontEx("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 32, 0, 0);
    Image rendered = ImageText("Text drawn into an image", 20, accent);
    Texture label = LoadTextureFromImage(rendered);
    UnloadImage(rendered);

    float size = 32;
    while (!WindowShouldClose()) {
        size = fittingSize(sans, pangram, size + 2.0f * (float)GetMouseWheelMove());

        BeginDrawing();
        ClearBackground(paper);
        DrawText("The built-in font, at 10, 20 and 30 pixels:", 20, 20, 10, ink);
        DrawText("Voix ambiguë d'un coeur qui préfère les jattes de kiwis.", 20, 36, 20, ink);
        DrawText("Größe, Straße, Ærøskøbing, ¿Qué? ¡Olé!", 20, 62, 30, accent);

        DrawTextEx(sans, pangram, (Vector2){margin, 110}, size, 1, ink);

        const Rectangle box = {20, 170, 360, 110};
        DrawRectangleLinesEx(box, 1, frame);
        DrawTextRecEx(sans, boxed, (Rectangle){box.x + 6, box.y + 6, box.width - 12, box.height - 12}, 18, 1, true, ink,
                      10, 4, selected, highlight);

        const Vector2 measured = MeasureTextEx(sans, "Measured", 24, 1);
        DrawRectangle(420, 180, (int)measured.x, (int)measured.y, frame);
        DrawTextEx(sans, "Measured", (Vector2){420, 180}, 24, 1, ink);

        DrawTexture(label, 420, 240, (Color){255, 255, 255, 255});
        DrawFPS(690, 20);
        EndDrawing();
    }

    UnloadTexture(label);
    UnloadFont(sans);
    CloseWindow();
    return 0;
}
