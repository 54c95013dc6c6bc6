#include "zkaudio/converter.h"

#include "zkaudio/wave.h"

#include <algorithm>

namespace zorvik {
namespace {

constexpr uint8_t kUnsignedSilence = 128;

// With no output it only counts.
uint64_t convertFrames(const Wave& wave, PcmFormat to, void* output, uint64_t capacity)
{
    const PcmFormat from{sampleFormatOf(wave.sampleSize), wave.channels, wave.sampleRate};
    if (!wave.data || !isSampleSize(wave.sampleSize) || !isConvertible(from) || !isConvertible(to)) return 0;
    return ma_convert_frames(output, capacity, to.sample, to.channels, to.rate, output ? wave.data : nullptr,
                             frameCountOf(wave), from.sample, from.channels, from.rate);
}

} // namespace

void fillWithSilence(std::span<uint8_t> samples, ma_format format)
{
    std::fill(samples.begin(), samples.end(), format == ma_format_u8 ? kUnsignedSilence : uint8_t{0});
}

uint64_t convertedLength(const Wave& wave, PcmFormat format) { return convertFrames(wave, format, nullptr, 0); }

uint32_t convertWave(const Wave& wave, PcmFormat format, std::span<uint8_t> output)
{
    return output.empty() ? 0 : convertFrames(wave, format, output.data(), output.size() / format.frameSize());
}

bool initConverter(ma_data_converter& converter, PcmFormat format)
{
    if (!isConvertible(format)) return false;
    ma_data_converter_config config = ma_data_converter_config_init(format.sample, kMixFormat.sample, format.channels,
                                                                    kMixFormat.channels, format.rate, kMixFormat.rate);
    config.allowDynamicSampleRate = MA_TRUE;
    // miniaudio leaves its filter out while the two rates are equal, which clicks whenever a pitch passes that point.
    config.resampling.linear.lpfOrder = 0;
    if (ma_data_converter_init(&config, nullptr, &converter) != MA_SUCCESS) return false;
    restartConverter(converter);
    return true;
}

void restartConverter(ma_data_converter& converter)
{
    ma_data_converter_reset(&converter);
    // Load both of the frames that it interpolates between; left alone, it would start with a frame of silence.
    converter.resampler.state.linear.inTimeInt = 2;
}

// The position between two input frames is a fraction whose denominator is the output rate. miniaudio rescales it
// in 32 bits, which overflows at low pitches, and reduces the rates to lowest terms, which rounds it away at simple
// ones. Either makes a slide in pitch crackle, so the fraction is carried over here, on the unreduced rates.
void setOutputRate(ma_data_converter& converter, uint32_t rate)
{
    ma_linear_resampler& resampler = converter.resampler.state.linear;
    const uint32_t whole = resampler.inTimeInt;
    const uint64_t fraction = uint64_t{resampler.inTimeFrac} * rate / resampler.config.sampleRateOut;

    ma_data_converter_set_rate(&converter, converter.sampleRateIn, rate);

    resampler.config.sampleRateIn = converter.sampleRateIn;
    resampler.config.sampleRateOut = rate;
    resampler.inAdvanceFrac = converter.sampleRateIn % rate;
    resampler.inTimeInt = whole;
    resampler.inTimeFrac = fraction;
}

} // namespace zorvik
