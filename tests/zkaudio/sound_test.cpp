/*
 * Plays sounds into short mixes with no device open and checks the samples that come out. A mix
 * moves the playing sounds on, so the order and length of the mix calls decide what the next one
 * gives. The pitch tests measure frequency or compare with a calculated sine, as resampled values
 * are not exact. Copies started by PlaySoundMulti need the pool that the Pool fixture makes.
 */
#include "signals.h"

using namespace zorvik;
using namespace zorvik::test;
using namespace testing;

using Sounds = AudioTest;
using Pitch = AudioTest;

namespace {

// The pool is released before the base class takes down the log and the scratch directory.
struct Pool : AudioTest {
    Pool() { createPool(); }
    ~Pool() override { releasePool(); }
};

} // namespace

TEST_F(Sounds, AreAddedAtTheirVolumesAndStopAfterTheirLastFrame)
{
    std::vector<int16_t> stereo{16384, -8192, 8192, 0, -16384, 4096};
    const Sound a = LoadSoundFromWave(waveOf(stereo, 2));
    const Sound b = soundOf({1, 2});
    EXPECT_THAT(a, FieldsAre(6, FieldsAre(44100, 32, 2, NotNull())));
    EXPECT_THAT(mix(2), Each(0));

    SetSoundVolume(b, 2);
    PlaySound(a);
    PlaySound(b);
    // Frame 0 is 0.5 + 1 * 2 = 2.5 on the left and -0.25 + 2 = 1.75 on the right. The mono sound
    // goes to both sides, and the sum isn't clipped at 1.
    EXPECT_THAT(mixStereo(2), ElementsAre(2.5, 1.75, 4.25, 4));
    EXPECT_TRUE(IsSoundPlaying(a));
    EXPECT_FALSE(IsSoundPlaying(b));
    EXPECT_THAT(mixStereo(2), ElementsAre(-0.5, 0.125, 0, 0));
    EXPECT_FALSE(IsSoundPlaying(a));
    UnloadSound(a);
    UnloadSound(b);
}

TEST_F(Sounds, KeepTheirPitchAndLengthFromAnotherRate)
{
    Signal signal = tone(440, 8000, 8000);
    const Sound sound = LoadSoundFromWave(waveOf(signal, 1, 8000));
    // One second at 8000 Hz becomes 44100 stereo frames, and the count takes in both channels.
    EXPECT_NEAR(sound.sampleCount, 2 * kRate, 2);
    PlaySound(sound);
    EXPECT_NEAR(frequencyOf(mix(kRate)), 440, 0.1);
    UnloadSound(sound);
}

TEST_F(Sounds, KeepTheirPlaceWhilePausedEvenIfStoppedOrUpdated)
{
    const Sound sound = soundOf({1, 2, 3, 4});
    PlaySound(sound);
    mix(1);
    PauseSound(sound);
    StopSound(sound);
    const float frames[] = {5, 5, 6, 6, 7, 7, 8, 8, 9, 9};
    // Writes 5 and 6 over frames 0 and 1 but leaves the place at frame 1, so the resumed sound
    // gives 6 and then the old 3.
    UpdateSound(sound, frames, 2);
    EXPECT_FALSE(IsSoundPlaying(sound));
    EXPECT_THAT(mix(1), Each(0));
    ResumeSound(sound);
    EXPECT_THAT(mix(2), ElementsAre(6, 3));

    // Five frames are more than the sound's four: the update stops it, and the last frame, 9, is
    // left out. PlaySound then starts from frame 0 in spite of the pause.
    UpdateSound(sound, frames, 5);
    EXPECT_FALSE(IsSoundPlaying(sound));
    PauseSound(sound);
    PlaySound(sound);
    EXPECT_THAT(mix(5), ElementsAre(5, 6, 7, 8, 0));
    UnloadSound(sound);
}

TEST_F(Sounds, LoopWithNoGap)
{
    const Sound sound = soundOf({1, 2, 3});
    sound.stream.buffer->looping = true;
    PlaySound(sound);
    EXPECT_THAT(mix(2), ElementsAre(1, 2));
    // The wrap falls inside this mix, where 3 is followed by 1 with no zero between.
    EXPECT_THAT(mix(5), ElementsAre(3, 1, 2, 3, 1));
    UnloadSound(sound);
}

TEST_F(Sounds, OfWavesThatCannotBeConvertedAreSilent)
{
    uint8_t bytes[12]{};
    // No samples, no rate, no channels, and 24 bits, for which the 12 bytes hold four samples of
    // three bytes.
    for (const Wave wave : {Wave{0, kRate, 16, 1, bytes}, Wave{4, 0, 16, 1, bytes}, Wave{4, kRate, 16, 0, bytes},
                            Wave{4, kRate, 24, 1, bytes}}) {
        const Sound sound = LoadSoundFromWave(wave);
        EXPECT_THAT(log.takeWarnings(), ElementsAre("WARNING: SOUND: Failed to get frame count for format conversion",
                                                    "WARNING: SOUND: Failed format conversion"));
        PlaySound(sound);
        EXPECT_THAT(mix(4), Each(0));
        EXPECT_FALSE(IsSoundPlaying(sound));
        UnloadSound(sound);
    }
}

TEST_F(Sounds, AreMixedOnlyWhileTrackedHoweverOftenThatIsAsked)
{
    const Sound sounds[] = {soundOf({1, 1}), soundOf({2, 2}), soundOf({4, 4})};
    for (const Sound sound : sounds) PlaySound(sound);
    AudioBuffer* middle = sounds[1].stream.buffer;
    UntrackAudioBuffer(middle);
    UntrackAudioBuffer(middle);
    EXPECT_THAT(mix(1), ElementsAre(5));
    TrackAudioBuffer(middle);
    // Linked twice, the middle sound would be added twice and give 9 instead of 1 + 2 + 4 = 7.
    TrackAudioBuffer(middle);
    EXPECT_THAT(mix(1), ElementsAre(7));
    for (const Sound sound : sounds) UnloadSound(sound);
    EXPECT_EQ(AUDIO.first, nullptr);
    EXPECT_EQ(AUDIO.last, nullptr);
}

TEST_F(Pitch, ScalesFrequencyAndLength)
{
    const Sound sound = soundOf(tone(440, 10000));
    for (const float pitch : {2.0f, 0.5f, 1.0594631f, 0.999f, 0.13f, 7.3f, 1.0f}) {
        SetSoundPitch(sound, pitch);
        // These are ignored, and the pitch set just before stays in force.
        for (const float ignored : {0.0f, -1.0f, NAN}) SetSoundPitch(sound, ignored);
        PlaySound(sound);
        // Enough for the slowest pitch, where 10000 / 0.13 is about 76923 frames.
        const Signal heard = trimmed(mix(80000));
        EXPECT_NEAR(frequencyOf(heard) / pitch, 440, 0.1) << pitch;
        EXPECT_NEAR(heard.size() * pitch, 10000, 10) << pitch;
        EXPECT_EQ(heard[0], tone(440, 1)[0]) << "a sample of the last playing was left over";
    }
    UnloadSound(sound);
}

TEST_F(Pitch, ChangesWithNoBreakInTheWaveform)
{
    const Sound sound = soundOf(tone(1000, 30000));
    PlaySound(sound);
    Signal heard, ideal;
    double position = 0;
    for (const float pitch : {1.0f, 1.013f, 1.0f, 1.27f, 2.0f, 0.61f, 0.5f, 0.31f, 0.293f, 0.11f, 0.107f, 1.0f}) {
        SetSoundPitch(sound, pitch);
        // Takes the step from the converter's own rate, since a small difference from the pitch
        // would add up in position.
        const double step = double{kRate} / outputRate(sound.stream.buffer->converter);
        EXPECT_NEAR(step, pitch, 1e-4);
        append(heard, mix(701));
        for (int i = 0; i < 701; i++, position += step)
            ideal.push_back(0.5 * std::sin(1 + 2 * std::numbers::pi * 1000 * position / kRate));
    }
    // Straight lines between these samples miss the curve by 0.0013; a slip of one frame would miss it by 0.07.
    EXPECT_LT(largestDifference(heard, ideal), 0.0015);
    UnloadSound(sound);
}

TEST_F(Pitch, RecoversFromExtremes)
{
    const Sound sound = soundOf(tone(440, 10000));
    for (const float extreme : {INFINITY, 1e30f, 1e-30f, 1e-45f}) {
        SetSoundPitch(sound, extreme);
        PlaySound(sound);
        // However extreme the pitch, the output has to stay within the tone's own peak of 0.5.
        EXPECT_THAT(mix(100), Each(AllOf(Ge(-0.5f), Le(0.5f))));
        SetSoundPitch(sound, 1);
        PlaySound(sound);
        EXPECT_NEAR(frequencyOf(mix(9000)), 440, 0.1) << extreme;
    }
    UnloadSound(sound);
}

TEST_F(Pool, PlaysCopiesAtTheSoundsVolumeButNotItsPitch)
{
    const Sound sound = soundOf({2, 4, 8});
    SetSoundVolume(sound, 0.5f);
    SetSoundPitch(sound, 2);
    PlaySoundMulti(sound);
    EXPECT_THAT(mix(1), ElementsAre(1));
    PlaySoundMulti(sound);
    EXPECT_EQ(GetSoundsPlaying(), 2);
    EXPECT_FALSE(IsSoundPlaying(sound));
    // The first copy is at 4 and 8 and the second at 2 and 4, so at half volume they add up to 3
    // and 6.
    EXPECT_THAT(mix(2), ElementsAre(3, 6));
    EXPECT_EQ(GetSoundsPlaying(), 1);
    StopSoundMulti();
    EXPECT_THAT(mix(1), Each(0));
    UnloadSound(sound);
}

TEST_F(Pool, CutsOffTheOldestCopyWhenFull)
{
    const Sound brief = soundOf({0}), oldest = soundOf(Signal(9, 100)), other = soundOf(Signal(9, 1));
    PlaySoundMulti(brief);
    PlaySoundMulti(oldest);
    // Plays out the one frame of brief, which frees its place. The oldest copy and 15 others then
    // fill all 16: 100 + 15 = 115.
    mix(1);
    for (int i = 0; i < 15; i++) PlaySoundMulti(other);
    EXPECT_THAT(mix(1), ElementsAre(115));
    EXPECT_THAT(log.takeWarnings(), IsEmpty());

    // One copy too many takes the place of the oldest, so 100 gives way to 1 and the sum is 16.
    PlaySoundMulti(other);
    EXPECT_THAT(mix(1), ElementsAre(16));
    EXPECT_THAT(log.takeWarnings(), ElementsAre("WARNING: SOUND: Buffer pool is already full, count: 17"));
    for (const Sound sound : {brief, oldest, other}) UnloadSound(sound);
}

TEST_F(Pool, StopsTheCopiesOfAnUnloadedSound)
{
    const Sound gone = soundOf({1}), kept = soundOf({2});
    for (const Sound sound : {gone, kept, gone}) PlaySoundMulti(sound);
    // Both copies of gone stop, though kept was started between them; otherwise the next mix would
    // give 4.
    UnloadSound(gone);
    EXPECT_EQ(GetSoundsPlaying(), 1);
    EXPECT_THAT(mix(1), ElementsAre(2));
    UnloadSound(kept);
}
