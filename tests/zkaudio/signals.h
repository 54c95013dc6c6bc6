// Makes signals, runs the mixer with no device and no clock, and measures what comes out.
#pragma once

#include "support/log_capture.h"
#include "support/scratch_directory.h"
#include "zkaudio/audio.h"

#include <gmock/gmock.h>

#include <cmath>
#include <numbers>
#include <vector>

namespace zorvik::test {

/// One channel.
using Signal = std::vector<float>;

constexpr unsigned kRate = 44100;

struct AudioTest : testing::Test {
    ScratchDirectory scratch;
    LogCapture log;
};

/// Starts off zero, so that no sample is silent.
inline Signal tone(double hertz, size_t frames, double rate = kRate)
{
    Signal signal(frames);
    for (size_t i = 0; i < frames; i++) signal[i] = 0.5 * std::sin(1 + 2 * std::numbers::pi * hertz * i / rate);
    return signal;
}

/// Views samples as a wave, which is not to be unloaded.
template <typename Sample>
Wave waveOf(std::vector<Sample>& samples, unsigned channels = 1, unsigned rate = kRate)
{
    return {static_cast<unsigned>(samples.size()), rate, sizeof(Sample) * 8, channels, samples.data()};
}

template <typename Sample>
std::vector<Sample> samplesOf(const Wave& wave)
{
    const auto* samples = static_cast<const Sample*>(wave.data);
    return {samples, samples + wave.sampleCount};
}

inline Sound soundOf(Signal signal) { return LoadSoundFromWave(waveOf(signal)); }

inline Signal leftOf(const std::vector<float>& stereo)
{
    Signal left;
    for (size_t i = 0; i < stereo.size(); i += 2) left.push_back(stereo[i]);
    return left;
}

inline std::vector<float> mixStereo(size_t frames)
{
    std::vector<float> output(2 * frames, NAN);
    mixBuffers(output);
    return output;
}

inline Signal mix(size_t frames) { return leftOf(mixStereo(frames)); }

inline void append(Signal& signal, const Signal& more) { signal.insert(signal.end(), more.begin(), more.end()); }

inline Signal trimmed(Signal signal)
{
    while (!signal.empty() && signal.back() == 0) signal.pop_back();
    return signal;
}

inline float peakOf(const Signal& signal)
{
    float peak = 0;
    for (const float sample : signal) peak = std::max(peak, std::abs(sample));
    return peak;
}

/// In hertz, from the first rise through zero to the last.
inline double frequencyOf(const Signal& signal, double rate = kRate)
{
    std::vector<double> rises;
    for (size_t i = 1; i < signal.size(); i++)
        if (signal[i - 1] < 0 && signal[i] >= 0) rises.push_back(i - signal[i] / double{signal[i] - signal[i - 1]});
    return rises.size() < 2 ? 0 : rate * (rises.size() - 1) / (rises.back() - rises.front());
}

/// Infinite if the lengths differ.
inline float largestDifference(const Signal& a, const Signal& b)
{
    if (a.size() != b.size()) return INFINITY;
    Signal difference(a.size());
    for (size_t i = 0; i < a.size(); i++) difference[i] = a[i] - b[i];
    return peakOf(difference);
}

} // namespace zorvik::test
