/*
 * Feeds audio streams by hand and checks what the mixer gives back. A stream holds two halves:
 * UpdateAudioStream fills a free one, mix() plays frames and so frees it again, and
 * IsAudioStreamProcessed tells when one can be filled. The mixed values show which samples were
 * played, dropped or replaced by silence.
 */
#include "signals.h"

using namespace zorvik;
using namespace zorvik::test;
using namespace testing;

using Streams = AudioTest;

TEST_F(Streams, PlayTheirHalvesInTurnAndSilenceWhenDry)
{
    // Two frames to a half, set before InitAudioStream makes the buffer. Four floats are two
    // stereo frames, so two updates fill both halves, and the third mixed frame is the first one
    // taken from the second half.
    SetAudioStreamBufferSizeDefault(2);
    const AudioStream stream = InitAudioStream(kRate, 32, 2);
    EXPECT_THAT(log.take(), ElementsAre("INFO: STREAM: Initialized successfully (44100 Hz, 32 bit, Stereo)"));
    const float frames[] = {1, 1, 2, 2, 3, 3, 4, 4, 5, 5};
    PlayAudioStream(stream);
    UpdateAudioStream(stream, frames, 4);
    UpdateAudioStream(stream, frames + 4, 4);
    EXPECT_THAT(mix(1), ElementsAre(1));
    EXPECT_FALSE(IsAudioStreamProcessed(stream));
    EXPECT_THAT(mix(2), ElementsAre(2, 3));
    EXPECT_TRUE(IsAudioStreamProcessed(stream));

    // One frame goes into the freed half, so the 4 left in the other half comes first, then 5,
    // then zeros. Running dry does not stop the stream.
    UpdateAudioStream(stream, frames + 8, 2);
    EXPECT_THAT(mix(6), ElementsAre(4, 5, 0, 0, 0, 0));
    EXPECT_TRUE(IsAudioStreamPlaying(stream));
    UpdateAudioStream(stream, frames, 4);
    EXPECT_THAT(mix(1), ElementsAre(1));

    // Stopping drops the 2 that was still waiting.
    StopAudioStream(stream);
    PlayAudioStream(stream);
    EXPECT_THAT(mix(2), Each(0));
    CloseAudioStream(stream);
}

TEST_F(Streams, OfEightBitsArePaddedWithSilence)
{
    const AudioStream stream = InitAudioStream(kRate, 8, 1);
    const uint8_t samples[] = {255, 0};
    UpdateAudioStream(stream, samples, 2);
    PlayAudioStream(stream);
    EXPECT_THAT(mix(2), ElementsAre(FloatNear(1, 0.01f), -1));
    // Silence in unsigned 8-bit samples is 128; padding with zero bytes would hold the output at
    // -1.
    EXPECT_LT(peakOf(mix(5000)), 0.01);
    CloseAudioStream(stream);
}

TEST_F(Streams, RefuseWhatDoesNotFitAndDoNotCountIt)
{
    const AudioStream stream = InitAudioStream(kRate, 16, 2);
    const std::vector<int16_t> samples(2 * 4097);
    // Counts are samples of both channels, so 2 * 4096 just fits. The last two find one free half
    // and then none. An accepted update counts as a whole half, even with a single frame in it.
    for (const int count : {2 * 4097, -2, 2 * 4096, 2, 2}) UpdateAudioStream(stream, samples.data(), count);
    EXPECT_THAT(log.takeWarnings(), ElementsAre("WARNING: STREAM: Attempting to write too many frames to buffer",
                                                "WARNING: STREAM: Attempting to write too many frames to buffer",
                                                "WARNING: STREAM: Buffer not available for updating"));
    EXPECT_FLOAT_EQ(GetMusicTimePlayed({.stream = stream}), 2 * 4096.0f / kRate);
    CloseAudioStream(stream);
}

TEST_F(Streams, OfAnyRateAndChannelCountCrossTheirHalvesSmoothly)
{
    const struct {
        unsigned rate, channels;
    } cases[] = {{8000, 1}, {22050, 2}, {48000, 2}, {96000, 1}, {44100, 6}};
    for (const auto& c : cases) {
        const AudioStream stream = InitAudioStream(c.rate, 16, c.channels);
        std::vector<int16_t> samples;
        for (const float sample : tone(100, 40000, c.rate)) samples.insert(samples.end(), c.channels, sample * 32767);
        PlayAudioStream(stream);

        Signal heard;
        // Mixes one period of 100 Hz at a time until 32 are heard. At 96000 Hz that uses 30720
        // source frames, and the nine halves sent are 36864 of the 40000 made.
        for (size_t sent = 0; heard.size() < 32 * 441; append(heard, mix(441)))
            for (; IsAudioStreamProcessed(stream); sent += 4096 * c.channels)
                UpdateAudioStream(stream, &samples.at(sent), 4096 * c.channels);

        const float gain = 0.5f / peakOf(heard);
        for (float& sample : heard) sample *= gain;
        EXPECT_LT(largestDifference(heard, tone(100, heard.size())), 0.001) << c.rate;
        CloseAudioStream(stream);
    }
}

TEST_F(Streams, ThatCannotBeMadeHaveNoBuffer)
{
    for (const auto& [rate, channels] : {std::pair(0u, 2u), {kRate, 0u}, {kRate, 1000u}, {UINT32_MAX, 2u}}) {
        EXPECT_THAT(InitAudioStream(rate, 16, channels), FieldsAre(rate, 16, channels, nullptr));
        EXPECT_THAT(log.take(),
                    ElementsAre("ERROR: AUDIO: Failed to create data conversion pipeline",
                                "WARNING: STREAM: Failed to load audio buffer, stream could not be created"));
    }
}

TEST_F(Streams, WithNoRoomPlaySilence)
{
    for (const int size : {0, -1, INT_MAX}) {
        SetAudioStreamBufferSizeDefault(size);
        const AudioStream stream = InitAudioStream(22050, 16, 1);
        const int16_t sample = 1000;
        UpdateAudioStream(stream, &sample, 1);
        UpdateAudioStream(stream, &sample, 0);
        PlayAudioStream(stream);
        EXPECT_THAT(mix(4), Each(0));
        CloseAudioStream(stream);
    }
}
