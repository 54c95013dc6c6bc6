// Plays a music file, named on the command line or else a tracker module that the system has, and draws how far it
// has got. Space pauses and resumes, Enter starts it again, Escape ends. With no sound device it says so, and shows
// the music standing still.
#include <zorvik/zkgl.h>
#include <zorvik/zorvik.h>

#include <stdio.h>

static const char* const defaultMusic = "/usr/share/games/frozen-bubble/snd/frozen-mainzik-2p.xm";

static void drawBar(float x, float y, float width, float height, Color color)
{
    zkBegin(GL_QUADS);
    zkColor4ub(color.r, color.g, color.b, color.a);
    zkVertex2f(x, y);
    zkVertex2f(x, y + height);
    zkVertex2f(x + width, y + height);
    zkVertex2f(x + width, y);
    zkEnd();
}

int main(int argc, char** argv)
{
    const char* fileName = argc > 1 ? argv[1] : defaultMusic;
    InitWindow(640, 120, "zorvik: music");
    SetTargetFPS(60);

    // A device that cannot be opened is an error, which would end the program.
    SetTraceLogExit(LOG_FATAL);
    InitAudioDevice();
    SetTraceLogExit(LOG_ERROR);
    const bool audible = IsAudioDeviceReady();
    if (!audible) printf("No sound device could be opened, so nothing will be heard.\n");

    Music music = LoadMusicStream(fileName);
    if (music.context) {
        printf("Playing %s, %.1f seconds long. Space pauses, Enter starts again, Escape ends.\n", fileName,
               GetMusicTimeLength(music));
        PlayMusicStream(music);
    } else {
        printf("%s cannot be played.\n", fileName);
    }

    int reported = 0;
    while (!WindowShouldClose()) {
        UpdateMusicStream(music);
        if (IsKeyPressed(KEYCODE_SPACE)) {
            if (IsMusicPlaying(music))
                PauseMusicStream(music);
            else
                ResumeMusicStream(music);
        }
        if (IsKeyPressed(KEYCODE_ENTER)) {
            StopMusicStream(music);
            PlayMusicStream(music);
        }

        const float played = GetMusicTimePlayed(music), length = GetMusicTimeLength(music);
        if ((int)played / 10 != reported / 10) {
            reported = (int)played;
            printf("%d of %d seconds\n", reported, (int)length);
        }

        BeginDrawing();
        ClearBackground((Color){245, 245, 245, 255});
        drawBar(20, 50, 600, 20, (Color){200, 200, 200, 255});
        if (length > 0) drawBar(20, 50, 600 * played / length, 20, (Color){0, 121, 241, 255});
        EndDrawing();
    }

    UnloadMusicStream(music);
    if (audible) CloseAudioDevice();
    CloseWindow();
    return 0;
}
