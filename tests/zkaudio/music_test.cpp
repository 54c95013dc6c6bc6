/*
 * Streams music files through the mixer by hand and compares the output with what the files hold.
 * In play, UpdateMusicStream refills the queue and a mix drains it, in turn, until enough is heard
 * or the music stops. Files from createCount have a distinct value in each frame, so a lost,
 * repeated or misplaced frame shows up as a difference. Other tests compare with a sound loaded
 * whole, or with an earlier pass of the same module.
 */
#include "external/qtr_mod/mod_file.h"
#include "external/qtr_xm/xm_file.h"
#include "signals.h"
#include "support/process.h"

#include <sys/stat.h>

using namespace zorvik;
using namespace zorvik::test;
using namespace testing;

using MusicStreams = AudioTest;

namespace {

// Ten milliseconds at 44100 Hz.
constexpr size_t kPeriod = 441;

// Writes a WAV file in which no frame is silent or like its neighbours, and gives what it should sound like.
Signal createCount(const char* fileName, size_t frames)
{
    std::vector<int16_t> samples(frames);
    Signal signal(frames);
    // Sixteen bits fit in a float exactly, so the tests can ask for a difference of 0. Frame 0 is
    // 1 / 32768. The count would wrap past 32767, which limits the length of a file.
    for (size_t i = 0; i < frames; i++) signal[i] = (samples[i] = 1 + i) / 32768.0f;
    ExportWave(waveOf(samples), fileName);
    return signal;
}

// Updates and mixes in turn, as a program and a device would.
Signal play(const Music& music, size_t frames)
{
    Signal heard;
    // A stop is noticed only before the next period, so up to kPeriod frames of silence can follow
    // the last frame of the music.
    while (heard.size() < frames && IsMusicPlaying(music)) {
        UpdateMusicStream(music);
        append(heard, mix(std::min(kPeriod, frames - heard.size())));
    }
    return heard;
}

Signal repeated(const Signal& signal, size_t frames)
{
    Signal result(frames);
    // Wraps at the end of the signal, which must not be empty: if it has three frames, frame 4 is
    // signal[1].
    for (size_t i = 0; i < frames; i++) result[i] = signal[i % signal.size()];
    return result;
}

} // namespace

TEST_F(MusicStreams, PlayToTheirLastFrameThenStopOrLoopWithNothingLost)
{
    // The first update can queue 8192 frames, so these files end within that fill, exactly with
    // it, or after it.
    for (const size_t frames : {1, 100, 4095, 4096, 4097, 8192, 12288, 20000}) {
        SCOPED_TRACE(frames);
        const Signal signal = createCount("a.wav", frames);
        Music music = LoadMusicStream("a.wav");
        music.looping = false;
        // The second pass begins with no stop or reload, so the end of the first must have rewound
        // the file.
        for (int pass = 0; pass < 2; pass++) {
            PlayMusicStream(music);
            const Signal heard = play(music, 50000);
            EXPECT_EQ(largestDifference(trimmed(heard), signal), 0);
            EXPECT_LE(heard.size(), frames + kPeriod);
            EXPECT_EQ(GetMusicTimePlayed(music), 0);
        }
        music.looping = true;
        PlayMusicStream(music);
        EXPECT_EQ(largestDifference(play(music, 50000), repeated(signal, 50000)), 0);
        EXPECT_LE(GetMusicTimePlayed(music), GetMusicTimeLength(music));
        UnloadMusicStream(music);
    }
}

TEST_F(MusicStreams, OfEveryKindOfFileSoundLikeTheirWavesOnEveryPass)
{
    const struct {
        std::string output;
        int type;
        unsigned sampleSize;
    } cases[] = {
        {"-b 8 a.wav", MUSICTYPE_WAV, 16},     {"-b 24 a.wav", MUSICTYPE_WAV, 16},
        {"-b 32 a.wav", MUSICTYPE_WAV, 32},    {"-e float -b 64 a.wav", MUSICTYPE_WAV, 32},
        {"-e a-law a.wav", MUSICTYPE_WAV, 16}, {"-e ima-adpcm a.wav", MUSICTYPE_WAV, 16},
        {"a.ogg", MUSICTYPE_OGG, 16},          {"a.mp3", MUSICTYPE_MP3, 32},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.output);
        run("sox -n -r 44100 -c 2 " + c.output + " synth 0.3 sine 200-900 vol 0.5");
        // Finds the file name after the options: in "-e a-law a.wav" the first "a." is already
        // that of a.wav.
        const std::string name = c.output.substr(c.output.find("a."));
        const Sound sound = LoadSound(name.c_str());
        PlaySound(sound);
        // The same file played as a sound is the reference for the stream. The count takes in both
        // channels, so half of it is the length in frames.
        const Signal whole = mix(sound.sampleCount / 2);
        UnloadSound(sound);

        const Music music = LoadMusicStream(name.c_str());
        ASSERT_THAT(music, FieldsAre(c.type, NotNull(), true, _, FieldsAre(kRate, c.sampleSize, 2, NotNull())));
        EXPECT_NEAR(GetMusicTimeLength(music), static_cast<float>(whole.size()) / kRate, 0.001);
        PlayMusicStream(music);
        EXPECT_LT(largestDifference(play(music, 40000), repeated(whole, 40000)), 1e-4);
        UnloadMusicStream(music);
    }
}

TEST_F(MusicStreams, FromModulesPlayForTheirLengthAndStartAgainAlike)
{
    const std::pair<const char*, int> cases[] = {
        {"/usr/share/games/circuslinux/data/music/hiscreen.mod", MUSICTYPE_MOD},
        {"/usr/share/games/frozen-bubble/snd/frozen-mainzik-2p.xm", MUSICTYPE_XM},
    };
    for (const auto& [name, type] : cases) {
        SCOPED_TRACE(name);
        Music music = LoadMusicStream(name);
        ASSERT_THAT(music, FieldsAre(type, NotNull(), true, Gt(5 * 2 * 48000), FieldsAre(48000, 16, 2, NotNull())));
        // The pass ends where this count says: 96000 samples are 48000 stereo frames, which become
        // 44100 at the device's rate. The second pass thus starts at index kRate of what is heard.
        music.sampleCount = 2 * 48000; // One second of it will do.

        PlayMusicStream(music);
        const Signal twice = play(music, 2 * kRate);
        const Signal first(twice.begin(), twice.begin() + kRate);
        EXPECT_GT(peakOf(first), 0.05);
        EXPECT_EQ(largestDifference(twice, repeated(first, 2 * kRate)), 0);

        StopMusicStream(music);
        music.looping = false;
        PlayMusicStream(music);
        EXPECT_EQ(largestDifference(trimmed(play(music, 2 * kRate)), trimmed(first)), 0);
        EXPECT_FALSE(IsMusicPlaying(music));
        UnloadMusicStream(music);
    }
}

TEST_F(MusicStreams, FromModulesSoundToTheirLastFrame)
{
    // A note that holds for the whole song: 64 rows of 5762 frames, and 4 rows of 5760.
    ModFile mod;
    mod.samples = {zorvik::test::steady(int8_t{100})};
    mod.cell(0, 0, 0) = {1, 428};
    createFile("a.mod", mod.bytes());
    XmFile xm;
    xm.instruments = {zorvik::test::steady(64)};
    xm.patterns[0].rows = 4;
    xm.slot(0, 0, 0) = {49, 1};
    createFile("a.xm", xm.bytes());

    for (const auto& [name, frames] : {std::pair{"a.mod", 64 * 5762}, std::pair{"a.xm", 4 * 5760}}) {
        SCOPED_TRACE(name);
        Music music = LoadMusicStream(name);
        EXPECT_EQ(music.sampleCount, 2u * frames);
        music.looping = false;
        PlayMusicStream(music);
        // Asks for more than the song can give, so that play ends with it: the MOD's 368768 frames
        // at 48000 Hz are about 338806 at 44100 Hz.
        const Signal heard = trimmed(play(music, 2 * frames));
        EXPECT_FALSE(IsMusicPlaying(music));
        // At the device's rate, and loud to the end.
        EXPECT_NEAR(heard.size(), frames * 44100.0 / 48000, 2);
        EXPECT_GT(std::abs(heard[heard.size() - 10]), 0.05);
        UnloadMusicStream(music);
    }
}

TEST_F(MusicStreams, GoOnAfterAPauseAndStartOverAfterAStop)
{
    const Signal signal = createCount("a.wav", 22050);
    // Drops the lines logged by the export, so that the next check sees the load alone.
    log.take();
    const Music music = LoadMusicStream("a.wav");
    EXPECT_THAT(log.take(), ElementsAre("INFO: STREAM: Initialized successfully (44100 Hz, 16 bit, Mono)",
                                        "INFO: FILEIO: [a.wav] Music file successfully loaded:",
                                        "INFO:     > Total samples: 22050", "INFO:     > Sample rate:   44100 Hz",
                                        "INFO:     > Sample size:   16 bits", "INFO:     > Channels:      1 (Mono)"));
    EXPECT_EQ(GetMusicTimeLength(music), 0.5f);

    PlayMusicStream(music);
    Signal heard = play(music, 1000);
    // Counts the frames read into the queue and not those heard: 1000 were mixed, but the first
    // update read 8192.
    EXPECT_FLOAT_EQ(GetMusicTimePlayed(music), 8192.0f / kRate);
    PauseMusicStream(music);
    EXPECT_THAT(mix(10), Each(0));
    PlayMusicStream(music);
    append(heard, play(music, 9000));
    EXPECT_EQ(largestDifference(heard, repeated(signal, 10000)), 0);

    // The second time round checks that a repeated stop does no harm and that an update of stopped
    // music doesn't move it on.
    for (int i = 0; i < 2; i++) {
        StopMusicStream(music);
        EXPECT_EQ(GetMusicTimePlayed(music), 0);
        UpdateMusicStream(music);
    }
    PlayMusicStream(music);
    EXPECT_EQ(largestDifference(play(music, 10000), heard), 0);
    UnloadMusicStream(music);
}

TEST_F(MusicStreams, StoppedWhilePausedPlayTheirQueueAndThenAWholePass)
{
    const Signal signal = createCount("a.wav", 20000);
    Music music = LoadMusicStream("a.wav");
    music.looping = false;
    PlayMusicStream(music);
    Signal heard = play(music, 100);
    PauseMusicStream(music);
    // Rewinds the file but leaves the paused queue in place. In all, 28192 frames are heard: the
    // 8192 queued ones, 100 of them before the pause, and then the whole 20000.
    StopMusicStream(music);
    ResumeMusicStream(music);
    append(heard, play(music, 50000));

    Signal expected = repeated(signal, 8192);
    append(expected, signal);
    EXPECT_EQ(largestDifference(trimmed(heard), expected), 0);
    UnloadMusicStream(music);
}

TEST_F(MusicStreams, WithNoFramesStopEvenIfLooping)
{
    createCount("a.wav", 0);
    const Music music = LoadMusicStream("a.wav");
    ASSERT_NE(music.context, nullptr);
    PlayMusicStream(music);
    // The music stops as soon as there is nothing to read, so play returns a single silent period
    // and doesn't rewind without end.
    EXPECT_THAT(play(music, 50000), AllOf(SizeIs(kPeriod), Each(0)));
    UnloadMusicStream(music);
}

TEST_F(MusicStreams, ThatCannotBeOpenedAreEmpty)
{
    // Covers the looping flag too, which is true for music that did load.
    const auto isEmpty = FieldsAre(0, nullptr, false, 0, FieldsAre(0, 0, 0, nullptr));
    for (const std::string extension : {".wav", ".ogg", ".mp3", ".xm", ".mod"}) {
        createFile("junk" + extension, std::string(500, 'x'));
        std::filesystem::create_directory("folder" + extension);
        mkfifo(("pipe" + extension).c_str(), 0600);
        for (const char* stem : {"missing", "junk", "folder", "pipe"}) {
            const std::string name = stem + extension;
            EXPECT_THAT(LoadMusicStream(name.c_str()), isEmpty);
            EXPECT_THAT(log.take(), ElementsAre("WARNING: FILEIO: [" + name + "] Music file could not be opened"));
        }
    }
    EXPECT_THAT(LoadMusicStream("a.flac"), isEmpty);
    EXPECT_THAT(log.take(), ElementsAre("WARNING: STREAM: [a.flac] Fileformat not supported",
                                        "WARNING: FILEIO: [a.flac] Music file could not be opened"));
}
