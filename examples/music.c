// Plays a music file, named on the command line or else a tracker module that the system has, and draws how far it
// has got. Space pauses and resumes, Enter starts it again, Escape ends. With no sound device it says so, and shows
// the music standing still.
//
// usage: music [FILE]
#include <zorvik/zorvik.h>

#include <stdio.h>

static const char* const defaultMusic = "/usr/share/games/frozen-bubble/snd/frozen-mainzik-2p.xm";

static const Color ink = {40, 40, 48, 255}, grey = {200, 200, 200, 255}, blue = {0, 121, 241, 255};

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
        DrawText(music.context ? GetFileName(fileName) : "This file cannot be played.", 20, 20, 20, ink);
        DrawRectangle(20, 50, 600, 20, grey);
        if (length > 0) DrawRectangle(20, 50, (int)(600 * played / length), 20, blue);
        DrawText(TextFormat("%d of %d seconds", (int)played, (int)length), 20, 80, 10, ink);
        DrawText(audible ? "space: pause   enter: start again" : "No sound device could be opened.", 20, 96, 10, ink);
        EndDrawing();
    }

    UnloadMusicStream(music);
    if (audible) CloseAudioDevice();
    CloseWindow();
    return 0;
}
