// Runs on the device's thread, under the mixing lock: nothing here may allocate, log or wait.
#include "zkaudio/audio.h"

#include <algorithm>

namespace zorvik {
namespace {

constexpr size_t kChannels = kMixFormat.channels;
constexpr size_t kStagingFrames = 512;

/// In frames.
struct Progress {
    size_t read;
    size_t mixed;
};

void accumulate(float* output, const float* samples, size_t frames, float volume)
{
    for (size_t i = 0; i < frames * kChannels; i++) output[i] += samples[i] * volume;
}

// Null frames stand for silence.
Progress mixConverted(AudioBuffer& buffer, const void* frames, size_t available, std::span<float> output)
{
    std::array<float, kStagingFrames * kChannels> staging;
    ma_uint64 mixed = std::min(output.size() / kChannels, kStagingFrames);
    ma_uint64 read = 0;
    ma_data_converter_get_required_input_frame_count(&buffer.converter, mixed, &read);
    read = std::min<ma_uint64>(read, available);

    if (ma_data_converter_process_pcm_frames(&buffer.converter, frames, &read, staging.data(), &mixed) != MA_SUCCESS)
        return {};
    buffer.converting = true;
    accumulate(output.data(), staging.data(), mixed, buffer.volume);
    return {static_cast<size_t>(read), static_cast<size_t>(mixed)};
}

// Most voices are sounds at their own pitch, which need no converting. One that has been through the converter stays
// on that path until it restarts, since the converter holds frames of it.
Progress mixRun(AudioBuffer& buffer, const void* frames, size_t available, std::span<float> output)
{
    if (buffer.converting || buffer.format() != kMixFormat || outputRate(buffer.converter) != kMixFormat.rate)
        return mixConverted(buffer, frames, available, output);

    const size_t count = std::min(available, output.size() / kChannels);
    if (frames) accumulate(output.data(), static_cast<const float*>(frames), count, buffer.volume);
    return {count, count};
}

// The frame up to which a buffer can be read in one piece; the cursor itself if it has nothing to give.
uint32_t endOfRun(const AudioBuffer& buffer)
{
    if (buffer.usage != AUDIOBUF_STREAM) return buffer.size;

    const uint32_t half = buffer.halfSize();
    if (half == 0 || buffer.processed[buffer.cursor / half]) return buffer.cursor;
    const uint32_t endOfHalf = buffer.cursor < half ? half : 2 * half;
    return buffer.end > buffer.cursor ? std::min(buffer.end, endOfHalf) : endOfHalf;
}

// Moves on from a run that has been read to its end. False if nothing follows it.
bool startNextRun(AudioBuffer& buffer)
{
    if (!buffer.looping || buffer.cursor == buffer.end) return false;

    const bool stream = buffer.usage == AUDIOBUF_STREAM;
    const bool firstHalf = stream && buffer.cursor == buffer.halfSize();
    if (stream) buffer.processed[firstHalf ? 0 : 1] = true;
    if (!firstHalf) buffer.cursor = 0;
    return true;
}

void mixBuffer(AudioBuffer& buffer, std::span<float> output)
{
    if (buffer.size == 0 && !buffer.looping) return resetBuffer(buffer);

    while (!output.empty()) {
        const uint32_t available = endOfRun(buffer) - buffer.cursor;
        // A stream that has run dry plays silence, and keeps its place.
        const Progress progress = available ? mixRun(buffer, buffer.frames(buffer.cursor, 1).data(), available, output)
                                            : mixRun(buffer, nullptr, SIZE_MAX, output);
        if (progress.read == 0 && progress.mixed == 0) return;
        output = output.subspan(progress.mixed * kChannels);
        if (available == 0) continue;

        buffer.cursor += progress.read;
        if (progress.read == available && !startNextRun(buffer)) {
            mixRun(buffer, nullptr, 1, output); // Pushes the last frame out of the converter.
            return resetBuffer(buffer);
        }
    }
}

} // namespace

void mixBuffers(std::span<float> output)
{
    std::fill(output.begin(), output.end(), 0.0f);
    const std::scoped_lock lock(AUDIO.mixingLock);
    for (AudioBuffer* buffer = AUDIO.first; buffer; buffer = buffer->next)
        if (buffer->audible()) mixBuffer(*buffer, output);
}

} // namespace zorvik
