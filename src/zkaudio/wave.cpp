/*
 * Converts, copies, crops and unpacks waves held in memory. A wave owns its block, which is
 * released with free. Converting and cropping fill a new block before the old one goes, so a
 * failure they report leaves the wave as it was. Copying and unpacking leave the source alone and
 * hand the caller a block to free.
 */
#include "zkaudio/wave.h"

#include "zkaudio/converter.h"

using namespace zorvik;

namespace {

void replaceSamples(Wave& wave, Block<uint8_t> samples, uint32_t frames)
{
    std::free(wave.data);
    wave.data = samples.release();
    // Uses the wave's channels, so a new channel count must be set before the call.
    wave.sampleCount = frames * wave.channels;
}

template <typename Sample>
void unpack(const Wave& wave, std::span<float> output, auto toFloat)
{
    // The output's size sets how much is read, so a wave without data, whose output is empty, is
    // not touched.
    const auto* samples = static_cast<const Sample*>(wave.data);
    std::transform(samples, samples + output.size(), output.begin(), toFloat);
}

} // namespace

void UnloadWave(Wave wave)
{
    std::free(wave.data);
    TraceLog(LOG_INFO, "WAVE: Unloaded wave data from RAM");
}

void WaveFormat(Wave* wave, int sampleRate, int sampleSize, int channels)
{
    const PcmFormat format{sampleFormatOf(sampleSize), static_cast<uint32_t>(channels),
                           static_cast<uint32_t>(sampleRate)};
    // A missing wave or unsupported sample size becomes length zero, so one check covers them all.
    const uint64_t length = wave && isSampleSize(sampleSize) ? convertedLength(*wave, format) : 0;
    if (length == 0) {
        TraceLog(LOG_WARNING, "WAVE: Failed to get frame count for format conversion");
        return;
    }

    Block<uint8_t> samples = allocate<uint8_t>(length, format.frameSize());
    const uint32_t frames = convertWave(*wave, format, samples);
    if (frames == 0) {
        TraceLog(LOG_WARNING, "WAVE: Failed format conversion");
        return;
    }
    wave->sampleRate = sampleRate;
    wave->sampleSize = sampleSize;
    wave->channels = channels;
    replaceSamples(*wave, std::move(samples), frames);
}

Wave WaveCopy(Wave wave)
{
    wave.data = allocateCopy(bytesOf(wave)).release();
    // The struct came by value, so the caller's wave keeps its own pointer. If the copy fails, the
    // result is empty and claims no samples.
    return wave.data ? wave : Wave{};
}

void WaveCrop(Wave* wave, int initSample, int finalSample)
{
    if (!wave || bytesOf(*wave).empty() || initSample < 0 || initSample >= finalSample ||
        std::cmp_greater_equal(finalSample, frameCountOf(*wave))) {
        TraceLog(LOG_WARNING, "WAVE: Crop range out of bounds");
        return;
    }
    // Positions are in frames. Cropping 16 bit stereo from 100 to 300 copies 800 bytes from byte
    // 400 on, and leaves 400 samples.
    const size_t frameSize = wave->channels * (wave->sampleSize / 8);
    const uint32_t frames = finalSample - initSample;
    Block<uint8_t> samples = allocateCopy(bytesOf(*wave).subspan(initSample * frameSize, frames * frameSize));
    if (samples) replaceSamples(*wave, std::move(samples), frames);
}

float* GetWaveData(Wave wave)
{
    // Zeroed, so a sample size without a case below gives silence.
    Block<float> samples = allocateZeroed<float>(wave.data ? wave.sampleCount : 0);
    switch (wave.sampleSize) {
    case 8: unpack<uint8_t>(wave, samples, [](int value) { return (value - 127) / 256.0f; }); break;
    case 16: unpack<int16_t>(wave, samples, [](int value) { return value / 32767.0f; }); break;
    case 32: unpack<float>(wave, samples, [](float value) { return value; }); break;
    }
    return samples.release();
}
