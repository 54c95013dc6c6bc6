// Sounds, streams and music loaded, played, re-pitched and unloaded at random while the device mixes them on
// its own thread. The sanitized builds check the two threads' sharing, the heap and the buffers.
#include "endurance.h"

#include "support/log_capture.h"
#include "support/process.h"
#include "support/sound_server.h"

#include <zorvik/zorvik.h>

#include <gmock/gmock.h>

#include <chrono>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace zorvik::test;
using namespace testing;

TEST(AudioStress, EverythingAtRandomWhileTheDevicePlays)
{
    // Declared before the log, and so destroyed after it, once the device is closed.
    SoundServer server;
    LogCapture log;
    // The -D turns off dithering, so the files don't vary by random noise. The three differ in
    // rate, and one is stereo, so the mixer has to convert.
    run("sox -D -n -r 22050 a.wav synth 0.3 sine 440 2>&1");
    run("sox -D -n -r 44100 -c 2 a.ogg synth 0.5 sine 330 2>&1");
    run("sox -D -n -r 32000 a.mp3 synth 0.5 sine 550 2>&1");
    const std::vector<std::string> musicFiles = {"a.wav", "a.ogg", "a.mp3",
                                                 "/usr/share/games/circuslinux/data/music/hiscore.mod",
                                                 "/usr/share/games/frozen-bubble/snd/frozen-mainzik-2p.xm"};
    const std::vector<std::string> soundFiles = {"a.wav", "a.ogg", "a.mp3"};
    server.listen();
    InitAudioDevice();
    ASSERT_TRUE(IsAudioDeviceReady());

    // The fixed seed repeats the same sequence of choices, but the number of steps and the
    // interleaving with the mixing thread depend on timing.
    std::mt19937 random(7);
    // chance(20) is true for remainders 0 to 19, one time in five.
    const auto chance = [&](int percent) { return int(random() % 100) < percent; };
    const auto pick = [&](size_t count) { return size_t(random() % count); };
    const auto level = [&] { return float(random() % 300) / 100; }; // Silence to three times as loud or fast.
    // An empty slot means nothing is loaded. Each round picks one sound and one music slot: an
    // empty one is loaded, a full one is unloaded now and then or has its controls changed.
    std::vector<std::optional<Sound>> sounds(6);
    std::vector<std::optional<Music>> musics(3);
    std::optional<AudioStream> stream;
    // 512 frames of two samples, to match the 16-bit stereo stream opened below.
    const std::vector<int16_t> block(2 * 512, 1200);

    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(longRuns() ? 60 : 3);
    long steps = 0;
    while (std::chrono::steady_clock::now() < end) {
        std::optional<Sound>& sound = sounds[pick(sounds.size())];
        if (!sound) {
            sound = LoadSound(soundFiles[pick(soundFiles.size())].c_str());
        } else if (chance(20)) {
            // The sound may be playing at this moment, also through PlaySoundMulti, so unloading
            // has to take it away from the mixing thread first.
            UnloadSound(*sound);
            // Without the reset the next pick would use or unload a sound that is gone.
            sound.reset();
        } else {
            SetSoundPitch(*sound, level());
            SetSoundVolume(*sound, level());
            if (chance(50)) PlaySound(*sound);
            if (chance(10)) PlaySoundMulti(*sound);
            if (chance(10)) PauseSound(*sound);
            if (chance(10)) ResumeSound(*sound);
            if (chance(5)) StopSound(*sound);
            // The answer is dropped; the call is there to read state that the mixing thread may be
            // changing.
            IsSoundPlaying(*sound);
        }
        if (chance(2)) StopSoundMulti();

        std::optional<Music>& music = musics[pick(musics.size())];
        if (!music) {
            music = LoadMusicStream(musicFiles[pick(musicFiles.size())].c_str());
            PlayMusicStream(*music);
        } else if (chance(5)) {
            UnloadMusicStream(*music);
            music.reset();
        } else {
            if (chance(20)) SetMusicPitch(*music, level());
            if (chance(20)) SetMusicVolume(*music, level());
            if (chance(5)) PauseMusicStream(*music);
            if (chance(5)) ResumeMusicStream(*music);
            if (chance(3)) StopMusicStream(*music);
            if (chance(3)) PlayMusicStream(*music);
            // Only the picked music is refilled, so the others can run dry while the device keeps
            // asking for samples.
            UpdateMusicStream(*music);
            GetMusicTimePlayed(*music);
        }

        if (!stream) {
            stream = InitAudioStream(22050, 16, 2);
            PlayAudioStream(*stream);
        } else if (chance(3)) {
            CloseAudioStream(*stream);
            stream.reset();
        } else {
            // New samples are given only once a buffer has been played out.
            if (IsAudioStreamProcessed(*stream)) UpdateAudioStream(*stream, block.data(), 512);
            if (chance(10)) SetAudioStreamPitch(*stream, level());
            if (chance(5)) PauseAudioStream(*stream);
            if (chance(5)) ResumeAudioStream(*stream);
        }
        // A third of the level keeps the master volume between 0 and just under 1.
        if (chance(2)) SetMasterVolume(level() / 3);
        // Keeps the captured log small over a long run. The check at the end sees the lines logged
        // since the last clearing.
        if (++steps % 64 == 0) log.take();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }

    // Stops the overlapping plays before their sounds are unloaded; the count must then be 0 at
    // once.
    StopSoundMulti();
    EXPECT_EQ(GetSoundsPlaying(), 0);
    for (auto& sound : sounds)
        if (sound) UnloadSound(*sound);
    for (auto& music : musics)
        if (music) UnloadMusicStream(*music);
    // Everything is released before the device closes, as the sounds and streams belong to its
    // mixer.
    if (stream) CloseAudioStream(*stream);
    CloseAudioDevice();
    EXPECT_THAT(log.takeWarnings(), Each(Not(StartsWith("ERROR")))) << steps << " steps";
    if (kSoundIsHeard) {
        // At least one level must be above 0.01, which shows that the mix reached the server and
        // wasn't all silence.
        EXPECT_THAT(server.heard(), Contains(Gt(0.01f)));
    }
}
