// Sample formats, and the conversions between them.
#pragma once

#include "deps/miniaudio.h"

#include <zorvik/zorvik.h>

#include <cstdint>
#include <span>

namespace zorvik {

struct PcmFormat {
    ma_format sample;
    uint32_t channels;
    uint32_t rate;

    bool operator==(const PcmFormat&) const = default;
    size_t frameSize() const { return ma_get_bytes_per_frame(sample, channels); }
};

constexpr PcmFormat kMixFormat{ma_format_f32, 2, 44100};
constexpr uint32_t kMixSampleSize = 32;

/// The most frames that a voice may use up for each one mixed, which bounds the time of the mixer's pass.
constexpr uint32_t kMaxStep = 256;

constexpr bool isConvertible(PcmFormat format)
{
    return format.sample > ma_format_unknown && format.sample < ma_format_count && format.channels > 0 &&
           format.channels <= MA_MAX_CHANNELS && format.rate > 0 && format.rate <= kMixFormat.rate * kMaxStep;
}

constexpr bool isSampleSize(uint32_t bits) { return bits == 8 || bits == 16 || bits == 32; }

constexpr ma_format sampleFormatOf(uint32_t bits)
{
    return bits == 8 ? ma_format_u8 : bits == 16 ? ma_format_s16 : ma_format_f32;
}

constexpr const char* monoOrStereo(uint32_t channels) { return channels == 1 ? "Mono" : "Stereo"; }

void fillWithSilence(std::span<uint8_t> samples, ma_format format);

/// The frames that a wave comes to in another format; 0 if it can't be converted.
uint64_t convertedLength(const Wave& wave, PcmFormat format);
/// Converts as much of a wave as fits, and gives the number of frames written.
uint32_t convertWave(const Wave& wave, PcmFormat format, std::span<uint8_t> output);

/// Makes a converter from a format to the mixer's, whose output rate can be changed while it runs.
bool initConverter(ma_data_converter& converter, PcmFormat format);
/// Forgets the frames that have passed through, so that the next frame in is the next frame out.
void restartConverter(ma_data_converter& converter);
/// Changes the output rate without a break in the waveform.
void setOutputRate(ma_data_converter& converter, uint32_t rate);

inline uint32_t outputRate(const ma_data_converter& converter) { return converter.resampler.sampleRateOut; }

inline PcmFormat inputFormat(const ma_data_converter& converter)
{
    return {converter.formatIn, converter.channelsIn, converter.sampleRateIn};
}

} // namespace zorvik
