/*
 * Opens a playback device and lets it mix while the test thread calls the audio functions. Tests
 * on Device have a sound server, whose recording is measured if kSoundIsHeard is set; those on
 * NoDevice set up none and look at failure and at empty records. Sounds can be made before the
 * device opens and unloaded after it closes, and the tests rely on that.
 */
#include "signals.h"
#include "support/sound_server.h"

using namespace zorvik;
using namespace zorvik::test;
using namespace testing;

namespace {

struct Device : Test {
    SoundServer server;
    LogCapture log;
};

using NoDevice = AudioTest;

// Takes zeroed records as well as loaded ones. It leaves a loaded sound playing, so that the
// caller can go on to unload it in mid-play.
void useEveryControl(Sound sound, AudioStream stream, Music music)
{
    static const std::vector<float> samples(256, 0.1f);
    for (const auto control : {PlaySound, PauseSound, ResumeSound, StopSound, PlaySound, PlaySoundMulti})
        control(sound);
    for (const auto setter : {SetSoundVolume, SetSoundPitch}) setter(sound, 1.1f);
    // UpdateSound counts stereo frames, so 128 of them use all 256 floats.
    UpdateSound(sound, samples.data(), 128);

    for (const auto control : {PauseAudioStream, ResumeAudioStream, StopAudioStream, PlayAudioStream}) control(stream);
    for (const auto setter : {SetAudioStreamVolume, SetAudioStreamPitch}) setter(stream, 0.9f);
    UpdateAudioStream(stream, samples.data(), 256);

    for (const auto control :
         {PauseMusicStream, ResumeMusicStream, StopMusicStream, PlayMusicStream, UpdateMusicStream})
        control(music);
    for (const auto setter : {SetMusicVolume, SetMusicPitch}) setter(music, 1.2f);
    SetMasterVolume(0.5f);
}

} // namespace

TEST_F(Device, OpensOnceAndCanBeReopened)
{
    // The second round shows that a closed device leaves nothing behind that stops a new one. The
    // repeated open logs nothing, and the repeated close logs the final warning.
    for (int round = 0; round < 2; round++) {
        InitAudioDevice();
        InitAudioDevice();
        EXPECT_TRUE(IsAudioDeviceReady());
        CloseAudioDevice();
        CloseAudioDevice();
        EXPECT_FALSE(IsAudioDeviceReady());
        EXPECT_THAT(log.take(),
                    ElementsAre("INFO: AUDIO: Device initialized successfully",
                                std::string("INFO:     > Backend:       miniaudio / ") +
                                    (kSoundIsHeard ? "PulseAudio" : "Null"),
                                StartsWith("INFO:     > Format:        32-bit IEEE Floating Point -> "),
                                "INFO:     > Channels:      2 -> 2", "INFO:     > Sample rate:   44100 -> 44100",
                                StartsWith("INFO:     > Periods size:  "), "INFO: AUDIO: Multichannel pool size: 16",
                                "INFO: AUDIO: Device closed successfully",
                                "WARNING: AUDIO: Device could not be closed, not currently initialized"));
    }
}

TEST_F(Device, PlaysAToneAtTheRightPitchVolumeAndLength)
{
    // At pitch 1.5 the 33075 frames last for 22050, half a second, and 440 Hz become 660. The
    // tone's peak of 0.5 is scaled by 0.8 for the sound and 0.5 for the master, which gives 0.2.
    const Sound sound = soundOf(tone(440, 33075));
    if (kSoundIsHeard) server.listen();
    InitAudioDevice();
    SetMasterVolume(0.5f);
    SetSoundVolume(sound, 0.8f);
    SetSoundPitch(sound, 1.5f);
    PlaySound(sound);
    EXPECT_TRUE(eventually([&] { return !IsSoundPlaying(sound); }));

    if (kSoundIsHeard) {
        Signal heard;
        EXPECT_TRUE(eventually([&] {
            heard = leftOf(server.heard());
            std::erase(heard, 0.0f); // The silence around the tone, and any gaps that a busy machine left in it.
            // Waits for at least 22050 and not for exactly that many, so that a surplus ends the
            // wait and fails the next check.
            return heard.size() >= 22050;
        }));
        EXPECT_EQ(heard.size(), 22050);
        EXPECT_NEAR(frequencyOf(heard), 660, 0.1);
        EXPECT_NEAR(peakOf(heard), 0.5 * 0.8 * 0.5, 0.001);
    }
    CloseAudioDevice();
    UnloadSound(sound);
}

// Its worth is in the sanitizer builds.
TEST_F(Device, MixesWhileEverythingIsLoadedControlledAndUnloaded)
{
    Signal signal = tone(440, 3000);
    ExportWave(waveOf(signal), "a.wav");
    InitAudioDevice();
    // One second of sound that useEveryControl is not given, so its end times the loop below.
    const Sound clock = soundOf(tone(440, kRate));
    Music music = LoadMusicStream("a.wav");
    const AudioStream stream = InitAudioStream(22050, 32, 2);
    PlaySound(clock);
    Sound sound = LoadSound("a.wav");
    EXPECT_TRUE(eventually([&] {
        // The new sound is loaded first; then the old one, which may still be playing, is unloaded
        // while the device mixes.
        UnloadSound(std::exchange(sound, LoadSound("a.wav")));
        useEveryControl(sound, stream, music);
        return !IsSoundPlaying(clock);
    }));

    music.looping = false;
    EXPECT_TRUE(eventually([&] {
        UpdateMusicStream(music);
        return GetMusicTimePlayed(music) <= GetMusicTimeLength(music) && !IsMusicPlaying(music);
    }));

    CloseAudioDevice();
    // The records stay valid with the device closed, but PlaySoundMulti starts no copies that
    // count as playing.
    useEveryControl(sound, stream, music);
    EXPECT_EQ(GetSoundsPlaying(), 0);
    UnloadSound(sound);
    UnloadSound(clock);
    CloseAudioStream(stream);
    UnloadMusicStream(music);
    EXPECT_EQ(AUDIO.first, nullptr);
}

TEST_F(NoDevice, IsOneErrorAfterTheWarningsOfEachBackend)
{
    // The PulseAudio and ALSA client libraries read these variables, so they are set before the
    // device is opened. A socket that isn't there and a configuration with no devices leave
    // neither backend usable.
    setenv("PULSE_SERVER", "unix:/nonexistent", 1);
    createFile("alsa.conf", "");
    setenv("ALSA_CONFIG_PATH", (scratch.path() / "alsa.conf").c_str(), 1);
    InitAudioDevice();
    // The Null backend needs no hardware, so it opens and there is no failure to look at.
    if (!kSoundIsHeard) {
        EXPECT_TRUE(IsAudioDeviceReady());
        return CloseAudioDevice();
    }

    EXPECT_FALSE(IsAudioDeviceReady());
    std::vector<std::string> lines = log.take();
    // Each also accepts an empty list, so there has to be at least one warning besides the error.
    ASSERT_THAT(lines, SizeIs(Ge(2)));
    EXPECT_EQ(lines.back(), "ERROR: AUDIO: Failed to initialize playback device");
    lines.pop_back();
    EXPECT_THAT(lines, Each(AllOf(StartsWith("WARNING: miniaudio: "), Not(EndsWith("\n")))));
}

TEST_F(NoDevice, AndEmptyRecordsAreHarmless)
{
    const Sound sound = LoadSound("a.txt");
    EXPECT_THAT(log.take(), ElementsAre("WARNING: FILEIO: [a.txt] File format not supported",
                                        "INFO: WAVE: Unloaded wave data from RAM"));
    useEveryControl(sound, {}, {});
    StopSoundMulti();
    EXPECT_FALSE(IsSoundPlaying(sound) || IsAudioStreamProcessed({}) || IsAudioStreamPlaying({}) || IsMusicPlaying({}));
    EXPECT_EQ(GetMusicTimeLength({}), 0);
    EXPECT_EQ(GetMusicTimePlayed({}), 0);
    UnloadSound(sound);
    UnloadMusicStream({});
    EXPECT_THAT(log.take(), ElementsAre("INFO: WAVE: Unloaded sound data from RAM",
                                        "INFO: STREAM: Unloaded audio stream data from RAM"));

    // Seven calls on an empty wave give five warnings, and the exports leave no file.
    Wave wave = WaveCopy({});
    WaveFormat(&wave, kRate, 16, 2);
    WaveCrop(&wave, 0, 1);
    for (const char* name : {"a.wav", "a.raw"}) ExportWave(wave, name);
    ExportWaveAsCode(wave, "a.h");
    EXPECT_EQ(GetWaveData(wave), nullptr);
    EXPECT_THAT(log.take(), AllOf(SizeIs(5), Each(StartsWith("WARNING"))));
    EXPECT_TRUE(std::filesystem::is_empty("."));
}
