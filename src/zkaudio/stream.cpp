/*
 * Streams play from one block split into two halves, which the program refills while the mixer
 * reads. The processed marks say who owns a half: set, the program may write it; clear, the mixer
 * may read it. An update claims a half under the lock, fills it without the lock, then clears its
 * mark under the lock. Since claiming leaves no mark, two threads must not update one stream at
 * the same time.
 */
#include "zkaudio/audio.h"

#include <algorithm>

namespace zorvik {

int claimHalf(AudioBuffer& buffer)
{
    // With both halves spent, half 0 is filled first, so the cursor must return there. Left in
    // half 1, the mixer would play silence until that was filled too.
    if (buffer.processed[0] && buffer.processed[1]) buffer.cursor = 0;
    return buffer.processed[0] ? 0 : buffer.processed[1] ? 1 : kNoHalf;
}

} // namespace zorvik

using namespace zorvik;

AudioStream InitAudioStream(unsigned int sampleRate, unsigned int sampleSize, unsigned int channels)
{
    // The mixer takes a period at a time, and must not drain both halves in one pass.
    const uint32_t period = AUDIO.ready ? AUDIO.device.playback.internalPeriodSizeInFrames : 0;
    // With a default of 1024 and a period of 2048, each half gets 2048 frames and the block 4096.
    const uint32_t halfSize = std::max(AUDIO.defaultStreamSize, period);

    AudioBuffer* buffer =
        LoadAudioBuffer(sampleFormatOf(sampleSize), channels, sampleRate, 2 * halfSize, AUDIOBUF_STREAM);
    // Without looping, the mixer would reset the buffer at the end of the first half instead of
    // moving on to the next.
    withBuffer(buffer, [](AudioBuffer& b) { b.looping = true; });
    if (buffer)
        TraceLog(LOG_INFO, "STREAM: Initialized successfully (%i Hz, %i bit, %s)", sampleRate, sampleSize,
                 monoOrStereo(channels));
    else
        TraceLog(LOG_WARNING, "STREAM: Failed to load audio buffer, stream could not be created");
    return {sampleRate, sampleSize, channels, buffer};
}

void CloseAudioStream(AudioStream stream)
{
    UnloadAudioBuffer(stream.buffer);
    TraceLog(LOG_INFO, "STREAM: Unloaded audio stream data from RAM");
}

void UpdateAudioStream(AudioStream stream, const void* data, int samplesCount)
{
    AudioBuffer* buffer = stream.buffer;
    if (!buffer || stream.channels == 0) return;

    const int index = withBuffer(buffer, claimHalf);
    if (index == kNoHalf) {
        TraceLog(LOG_WARNING, "STREAM: Buffer not available for updating");
        return;
    }
    const uint32_t halfSize = buffer->halfSize();
    // Samples are counted over all channels: 4096 in stereo are 2048 frames.
    const uint32_t frames = static_cast<uint32_t>(samplesCount) / stream.channels;
    if (frames > halfSize) {
        TraceLog(LOG_WARNING, "STREAM: Attempting to write too many frames to buffer");
        return;
    }

    const std::span<uint8_t> half = buffer->frames(index * halfSize, halfSize);
    // Null data counts as nothing given, so the half becomes silence.
    const uint64_t given = data ? uint64_t{frames} * stream.channels * (stream.sampleSize / 8) : 0;
    const size_t copied = std::min<uint64_t>(given, half.size());
    std::copy_n(static_cast<const uint8_t*>(data), copied, half.begin());
    // The mixer plays the whole half, so 1000 frames given to a half of 4096 are followed by 3096
    // of silence.
    fillWithSilence(half.subspan(copied), buffer->format().sample);

    withBuffer(buffer, [=](AudioBuffer& b) {
        b.framesProcessed += halfSize;
        // Hands the half to the mixer, so it must come after the samples are in place.
        b.processed[index] = false;
    });
}

bool IsAudioStreamProcessed(AudioStream stream)
{
    // The same condition under which claimHalf finds a half.
    return withBuffer(stream.buffer, [](const AudioBuffer& b) { return b.processed[0] || b.processed[1]; });
}

void PlayAudioStream(AudioStream stream) { PlayAudioBuffer(stream.buffer); }

void PauseAudioStream(AudioStream stream) { PauseAudioBuffer(stream.buffer); }

void ResumeAudioStream(AudioStream stream) { ResumeAudioBuffer(stream.buffer); }

void StopAudioStream(AudioStream stream) { StopAudioBuffer(stream.buffer); }

bool IsAudioStreamPlaying(AudioStream stream) { return IsAudioBufferPlaying(stream.buffer); }

void SetAudioStreamVolume(AudioStream stream, float volume) { SetAudioBufferVolume(stream.buffer, volume); }

void SetAudioStreamPitch(AudioStream stream, float pitch) { SetAudioBufferPitch(stream.buffer, pitch); }

void SetAudioStreamBufferSizeDefault(int size) { AUDIO.defaultStreamSize = std::max(size, 0); }
