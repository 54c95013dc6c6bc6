/*
 * Creates, frees and controls the audio buffers that the mixer reads. Loading builds the
 * converter, then the samples, then links the buffer into the doubly linked list that starts at
 * AUDIO.first; from then on the program changes it under the mixing lock through withBuffer().
 * Unloading takes the buffer off the list before its memory is freed.
 */
#include "utils/memory.h"
#include "utils/numbers.h"
#include "zkaudio/audio.h"

#include <memory>
#include <new>

namespace zorvik {
namespace {

// Leaves the processed flags and the samples alone, so a stream that is started keeps what was
// filled beforehand.
void rewindBuffer(AudioBuffer& buffer)
{
    buffer.cursor = 0;
    buffer.converting = false;
    restartConverter(buffer.converter);
}

// The head of the list has no prev, so it has to be recognised by AUDIO.first.
bool isTracked(const AudioBuffer& buffer) { return buffer.prev || AUDIO.first == &buffer; }

// A buffer whose samples don't fit in memory is left with a size of 0.
void allocateSamples(AudioBuffer& buffer, uint32_t frames)
{
    const PcmFormat format = buffer.format();
    Block<uint8_t> samples = allocate<uint8_t>(frames, format.frameSize());
    fillWithSilence(samples, format.sample);
    buffer.size = samples ? frames : 0;
    buffer.data = samples.release();
}

// The output rate falls as the pitch rises: from pitch 1 at 44100, pitch 2 gives 44100 / (2 / 1) =
// 22050. The lower limit keeps a step within kMaxStep input frames per output frame, so a 44100 Hz
// buffer can't go below 173. A tiny pitch saturates in toInt() instead of overflowing.
void setPitch(AudioBuffer& buffer, float pitch)
{
    const auto rate = static_cast<float>(outputRate(buffer.converter));
    const int lowestRate = static_cast<int>((buffer.format().rate + kMaxStep - 1) / kMaxStep);
    const int newRate = std::max(toInt(rate / (pitch / buffer.pitch)), lowestRate);
    // The rate is a whole number, so this is the pitch that is heard, not quite the one asked for.
    buffer.pitch *= rate / static_cast<float>(newRate);
    setOutputRate(buffer.converter, newRate);
}

} // namespace

void startBuffer(AudioBuffer& buffer)
{
    rewindBuffer(buffer);
    buffer.playing = true;
    buffer.paused = false;
}

void resetBuffer(AudioBuffer& buffer)
{
    rewindBuffer(buffer);
    buffer.playing = false;
    buffer.paused = false;
    buffer.processed = {true, true};
    buffer.framesProcessed = 0;
    buffer.end = 0;
}

} // namespace zorvik

using namespace zorvik;

AudioBuffer* LoadAudioBuffer(int format, unsigned int channels, unsigned int sampleRate, unsigned int sizeInFrames,
                             int usage)
{
    std::unique_ptr<AudioBuffer> buffer(new (std::nothrow) AudioBuffer{.usage = usage});
    if (!buffer) {
        TraceLog(LOG_ERROR, "AUDIO: Failed to allocate memory for buffer");
        return nullptr;
    }
    // Values outside the enum are clamped to its two ends, both of which isConvertible() refuses.
    const auto sample = static_cast<ma_format>(std::clamp<int>(format, ma_format_unknown, ma_format_count));
    if (!initConverter(buffer->converter, {sample, channels, sampleRate})) {
        TraceLog(LOG_ERROR, "AUDIO: Failed to create data conversion pipeline");
        return nullptr;
    }
    allocateSamples(*buffer, sizeInFrames);
    TrackAudioBuffer(buffer.get());
    return buffer.release();
}

void UnloadAudioBuffer(AudioBuffer* buffer)
{
    if (!buffer) return;
    // Off the list first, so the mixer can't reach the buffer, then the pool slots that share its
    // samples; only after that can the memory go.
    UntrackAudioBuffer(buffer);
    stopPoolCopies(*buffer);
    ma_data_converter_uninit(&buffer->converter, nullptr);
    std::free(buffer->data);
    delete buffer;
}

void TrackAudioBuffer(AudioBuffer* buffer)
{
    withBuffer(buffer, [](AudioBuffer& b) {
        // Linking a buffer a second time would turn the list into a loop.
        if (isTracked(b)) return;
        (AUDIO.last ? AUDIO.last->next : AUDIO.first) = &b;
        b.prev = std::exchange(AUDIO.last, &b);
    });
}

void UntrackAudioBuffer(AudioBuffer* buffer)
{
    withBuffer(buffer, [](AudioBuffer& b) {
        if (!isTracked(b)) return;
        (b.prev ? b.prev->next : AUDIO.first) = b.next;
        (b.next ? b.next->prev : AUDIO.last) = b.prev;
        b.prev = b.next = nullptr;
    });
}

void PlayAudioBuffer(AudioBuffer* buffer) { withBuffer(buffer, startBuffer); }

void StopAudioBuffer(AudioBuffer* buffer)
{
    withBuffer(buffer, [](AudioBuffer& b) {
        if (b.audible()) resetBuffer(b);
    });
}

void PauseAudioBuffer(AudioBuffer* buffer)
{
    withBuffer(buffer, [](AudioBuffer& b) { b.paused = true; });
}

void ResumeAudioBuffer(AudioBuffer* buffer)
{
    withBuffer(buffer, [](AudioBuffer& b) { b.paused = false; });
}

bool IsAudioBufferPlaying(const AudioBuffer* buffer)
{
    return withBuffer(buffer, [](const AudioBuffer& b) { return b.audible(); });
}

void SetAudioBufferVolume(AudioBuffer* buffer, float volume)
{
    withBuffer(buffer, [=](AudioBuffer& b) { b.volume = volume; });
}

void SetAudioBufferPitch(AudioBuffer* buffer, float pitch)
{
    // Zero, negative and NaN pitches are ignored, because setPitch() divides by the pitch.
    if (pitch > 0) withBuffer(buffer, [=](AudioBuffer& b) { setPitch(b, pitch); });
}
