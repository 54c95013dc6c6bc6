// What changes a little at every tick: envelopes, waveforms and slides.
#include "external/qtr_xm/player.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace qtr_xm {
namespace {

// Moves a channel's envelopes, automatic vibrato, oscillators and levels on by one step per call.
// Counters kept in the channel or oscillator carry the position from call to call, and the results
// are left there too. Vibratos of both kinds take their shape from waveformAt, while envelopes are
// interpolated between their points by envelopeAt.
constexpr float kFullDepth = 15;

// Steps in one full turn of a waveform.
constexpr int kCycle = 64;

// All contexts share the sequence, whatever threads they play on. Each draw is one atomic step, so no two
// draws take the same step of it.
float nextRandom()
{
    static std::atomic<uint32_t> state = 24492;
    uint32_t previous = state.load(std::memory_order_relaxed), next = 0;
    // A failed exchange reloads previous, so next is worked out afresh from the current state.
    do next = previous * 1103515245 + 12345;
    while (!state.compare_exchange_weak(previous, next, std::memory_order_relaxed));
    // Fifteen bits, 0 to 32767, become -1 up to just under 1.
    return (next >> 16 & 0x7FFF) / 16384.0f - 1;
}

// Gives -1 to 1 for a step of 0 or more. The sine is negated, so it falls first and reaches -1 at
// step 16.
float waveformAt(Waveform waveform, int step)
{
    constexpr float kHalfCycle = kCycle / 2.0f, kTurn = 6.283184f;
    const float phase = step % kCycle;
    switch (waveform) {
    case Waveform::Sine: return static_cast<float>(-std::sin(double{kTurn * phase / kCycle}));
    case Waveform::RampDown: return (kHalfCycle - phase) / kHalfCycle;
    case Waveform::Square: return phase < kHalfCycle ? -1 : 1;
    case Waveform::Random: return nextRandom();
    case Waveform::RampUp: return (phase - kHalfCycle) / kHalfCycle;
    }
    return 0;
}

float envelopeAt(const Envelope& envelope, int frame)
{
    const auto& points = envelope.points;
    int segment = 0;
    // Stops at the last segment even if none matches, so at least two points are needed.
    while (segment < envelope.pointCount - 2 && (frame < points[segment].frame || frame > points[segment + 1].frame))
        ++segment;

    const Envelope::Point from = points[segment], to = points[segment + 1];
    // These two returns also keep the division below from dividing by zero when both points share
    // a frame.
    if (frame <= from.frame) return from.value;
    if (frame >= to.frame) return to.value;
    // Between (0, 64) and (10, 32), frame 5 gives 48.
    return from.value + (to.value - from.value) * (static_cast<float>(frame - from.frame) / (to.frame - from.frame));
}

void stepEnvelope(const Envelope& envelope, bool sustained, uint16_t& frame, float& value)
{
    const auto& points = envelope.points;
    if (envelope.pointCount == 1) value = points[0].value / kVolumeSteps;
    if (envelope.pointCount < 2) return;

    // Done before the value is read: with a loop from 10 to 30, frame 30 is played as frame 10.
    if (envelope.loops && frame >= points[envelope.loopEndPoint].frame)
        frame -= points[envelope.loopEndPoint].frame - points[envelope.loopStartPoint].frame;
    value = envelopeAt(envelope, frame) / kVolumeSteps;
    // Holds only on the exact frame, so a position already past the sustain point runs on.
    const bool held = sustained && envelope.sustains && frame == points[envelope.sustainPoint].frame;
    if (!held) ++frame;
}

} // namespace

void stepEnvelopes(Channel& channel)
{
    constexpr float kFadeoutSteps = 32768;
    const Instrument* instrument = channel.instrument;
    if (!instrument) return;

    if (instrument->volumeEnvelope.on) {
        // Fading starts at release and needs the volume envelope to be on; a fadeout of 1024 takes
        // 32 calls from full to silence.
        if (!channel.sustained)
            channel.fadeoutVolume = std::max(channel.fadeoutVolume - instrument->fadeout / kFadeoutSteps, 0.0f);
        stepEnvelope(instrument->volumeEnvelope, channel.sustained, channel.volumeFrame, channel.envelopeVolume);
    }
    if (instrument->panningEnvelope.on)
        stepEnvelope(instrument->panningEnvelope, channel.sustained, channel.panningFrame, channel.envelopePanning);
}

void stepAutoVibrato(const XmContext& ctx, Channel& channel)
{
    constexpr float kSemitonesAtFullDepth = 0.25f;
    const Instrument* instrument = channel.instrument;
    if (!instrument || instrument->vibratoDepth == 0) return;

    // Half a cycle on from the effect's waveforms: the sine and the square rise first, and a ramp starts
    // halfway along its slope.
    constexpr int kPhase = kCycle / 2;
    const int ticks = channel.autoVibratoTicks++;
    // Multiplying before dividing keeps slow rates moving: a rate of 1 advances one step every 4
    // ticks.
    const float wave = waveformAt(instrument->vibratoWaveform, ticks * instrument->vibratoRate / 4 + kPhase);
    channel.autoVibratoOffset = wave * kSemitonesAtFullDepth * instrument->vibratoDepth / kFullDepth;
    // Fades the vibrato in: with a sweep of 10, tick 5 has half the depth. A sweep of 0 never gets
    // to the division.
    if (ticks < instrument->vibratoSweep)
        channel.autoVibratoOffset *= static_cast<float>(ticks) / instrument->vibratoSweep;
    updateFrequency(ctx, channel);
}

void stepOscillator(Oscillator& oscillator, float amplitude)
{
    // The tick count wraps at 256, a multiple of the cycle, so the wave does not jump.
    const float wave = waveformAt(oscillator.waveform, high(oscillator.parameter) * oscillator.ticks++);
    oscillator.value = amplitude * wave * low(oscillator.parameter) / kFullDepth;
}

// The high nibble raises and the low one lowers: in 64ths, 0x40 adds 4/64 and 0x04 takes it away.
// With both set, nothing changes.
void slide(float& level, uint8_t parameter, float steps)
{
    if (high(parameter) == 0)
        level = std::max(level - low(parameter) / steps, 0.0f);
    else if (low(parameter) == 0)
        level = std::min(level + high(parameter) / steps, 1.0f);
}

} // namespace qtr_xm
