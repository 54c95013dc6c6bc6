/*
 * Times mixBuffers() with sixteen sounds playing, once at their own pitch and once at another.
 */
#include "zkaudio/audio.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

using namespace zorvik;

namespace {

constexpr size_t kPeriod = 441;

// One pass of 10 ms over sixteen looping sounds. At a pitch other than 1 each goes through its converter.
void mixSixteenVoices(benchmark::State& state, float pitch)
{
    std::vector<float> tone(kMixFormat.rate);
    for (size_t i = 0; i < tone.size(); i++) tone[i] = std::sin(0.06f * i);

    std::array<Sound, 16> sounds;
    for (Sound& sound : sounds) {
        // The tone holds as many samples as the mixer plays in a second, in one channel of 32-bit
        // values.
        sound = LoadSoundFromWave({kMixFormat.rate, kMixFormat.rate, 32, 1, tone.data()});
        // Without looping the one-second tone would end after about 100 passes, and the rest would
        // time silence.
        sound.stream.buffer->looping = true;
        SetSoundPitch(sound, pitch);
        PlaySound(sound);
    }

    // A sample for each channel of each frame.
    std::vector<float> output(kPeriod * kMixFormat.channels);
    for (auto _ : state) {
        mixBuffers(output);
        benchmark::DoNotOptimize(output.data());
    }
    state.SetItemsProcessed(state.iterations() * kPeriod);
    for (const Sound& sound : sounds) UnloadSound(sound);
}

} // namespace

BENCHMARK_CAPTURE(mixSixteenVoices, plain, 1.0f)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(mixSixteenVoices, pitched, 1.26f)->Unit(benchmark::kMicrosecond);
