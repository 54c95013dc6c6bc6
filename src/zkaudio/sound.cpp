/*
 * Turns waves into playable sounds by converting their samples to the mix format once, at loading.
 * At its own pitch such a sound can then be added to the output without passing through a
 * converter. A Sound holds only a pointer to its buffer, so copies of the struct share one
 * playback state, and the playback calls pass straight on to that buffer.
 */
#include "zkaudio/audio.h"

#include <algorithm>
#include <cstring>

using namespace zorvik;

namespace {

constexpr size_t kBytesPerLock = 64 * 1024;

} // namespace

Sound LoadSound(const char* fileName)
{
    // A failed load gives a wave without data, which becomes an empty sound. The wave can go at
    // once, since conversion wrote into the buffer's own block.
    const Wave wave = LoadWave(fileName);
    const Sound sound = LoadSoundFromWave(wave);
    UnloadWave(wave);
    return sound;
}

Sound LoadSoundFromWave(Wave wave)
{
    if (!wave.data) return {};

    // The length is worked out in 64 bits and capped, because buffers count frames in 32.
    const uint32_t length = std::min<uint64_t>(convertedLength(wave, kMixFormat), UINT32_MAX);
    if (length == 0) TraceLog(LOG_WARNING, "SOUND: Failed to get frame count for format conversion");

    const auto [sample, channels, rate] = kMixFormat;
    AudioBuffer* buffer = LoadAudioBuffer(sample, channels, rate, length, AUDIOBUF_STATIC);
    if (!buffer) {
        TraceLog(LOG_WARNING, "SOUND: Failed to create buffer");
        return {};
    }

    const uint32_t frames = convertWave(wave, kMixFormat, buffer->frames(0, buffer->size));
    if (frames == 0) TraceLog(LOG_WARNING, "SOUND: Failed format conversion");
    // The count covers all channels, so with two channels 1000 converted frames give 2000.
    return {frames * channels, {rate, kMixSampleSize, channels, buffer}};
}

void UnloadSound(Sound sound)
{
    UnloadAudioBuffer(sound.stream.buffer);
    TraceLog(LOG_INFO, "WAVE: Unloaded sound data from RAM");
}

// The count is used as frames of the buffer's format, so data must hold that many whole frames.
// Frames past the buffer's size are ignored, and the sound stays stopped even if the data is
// refused.
void UpdateSound(Sound sound, const void* data, int samplesCount)
{
    AudioBuffer* buffer = sound.stream.buffer;
    StopAudioBuffer(buffer);
    if (!buffer || !data || samplesCount <= 0) return;

    // The pool may be playing these samples, so they are written under the lock; a piece at a time, to keep it short.
    const std::span<uint8_t> block = buffer->frames(0, std::min<uint32_t>(samplesCount, buffer->size));
    // A block of 150000 bytes goes in pieces of 65536, 65536 and 18928.
    for (size_t offset = 0; offset < block.size(); offset += kBytesPerLock) {
        const std::scoped_lock lock(AUDIO.mixingLock);
        std::memcpy(&block[offset], static_cast<const uint8_t*>(data) + offset,
                    std::min(kBytesPerLock, block.size() - offset));
    }
}

void PlaySound(Sound sound) { PlayAudioBuffer(sound.stream.buffer); }

void StopSound(Sound sound) { StopAudioBuffer(sound.stream.buffer); }

void PauseSound(Sound sound) { PauseAudioBuffer(sound.stream.buffer); }

void ResumeSound(Sound sound) { ResumeAudioBuffer(sound.stream.buffer); }

bool IsSoundPlaying(Sound sound) { return IsAudioBufferPlaying(sound.stream.buffer); }

void SetSoundVolume(Sound sound, float volume) { SetAudioBufferVolume(sound.stream.buffer, volume); }

void SetSoundPitch(Sound sound, float pitch) { SetAudioBufferPitch(sound.stream.buffer, pitch); }
