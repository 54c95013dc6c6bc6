// Notes, periods and frequencies, under either table.
#include "external/qtr_xm/player.h"

#include <algorithm>
#include <cmath>

namespace qtr_xm {
namespace {

// Turns a note into a period, and the period into the step by which a voice moves through its
// sample at each output frame. Slides move the period, and a shorter period sounds higher.
// Arpeggio and vibrato leave it alone: updateFrequency adds them as an offset in semitones, so it
// has to run after each change of period or offset. The linear table is a plain formula, while the
// Amiga one is interpolated, so an offset there goes from period to note and back.
constexpr int kSemitones = 12;

// The three agree: C-4 is note 48, and 7680 - 48 * 64 = 4608.
constexpr float kLinearPeriodOfC0 = 7680, kLinearPeriodOfC4 = 4608, kLinearSemitone = 64;
constexpr float kFrequencyOfC4 = 8363;

constexpr float kAmigaClock = 7093789;
constexpr int kAmigaTableOctave = 2;
// The extra last entry closes the octave, so that semitone 11 also has a next one to interpolate
// towards.
constexpr std::array<uint32_t, kSemitones + 1> kAmigaPeriods = {1712, 1616, 1525, 1440, 1357, 1281, 1209,
                                                                1141, 1077, 1017, 961,  907,  856};
// Further from the table than this, a period has been shifted out of its 16 bits.
constexpr int kMaxOctaveShift = 16;

bool isLinear(const XmContext& ctx) { return ctx.module.frequencyTable == FrequencyTable::Linear; }

float slideUnit(const XmContext& ctx) { return isLinear(ctx) ? 4 : 1; }

float tablePeriod(int semitone, int octaveShift)
{
    const uint32_t period = kAmigaPeriods[semitone];
    return static_cast<uint16_t>(octaveShift > 0 ? period >> octaveShift : period << -octaveShift);
}

float amigaPeriod(float note)
{
    constexpr float kLimit = (kMaxOctaveShift + kAmigaTableOctave) * kSemitones;
    // Keeps the octave shift between -20 and 16, well within the width of a uint32_t.
    note = std::clamp(note, -kLimit, kLimit);
    const int whole = static_cast<int>(note);
    // The remainder of a negative note is negative, hence the second one: note -1 gives semitone
    // 11 and shift -3.
    const int semitone = (whole % kSemitones + kSemitones) % kSemitones;
    const int shift = (whole - semitone) / kSemitones - kAmigaTableOctave;
    const float from = tablePeriod(semitone, shift), to = tablePeriod(semitone + 1, shift);
    // Note 24.5 has semitone 0 and shift 0, so it gives 1712 + 0.5 * (1616 - 1712) = 1664.
    return std::max(from + (note - whole) * (to - from), 0.0f);
}

int amigaOctaveShift(float period)
{
    int shift = 0;
    while (shift > -kMaxOctaveShift && period > (kAmigaPeriods.front() << -shift)) --shift;
    while (shift >= 0 && period < (kAmigaPeriods.back() >> shift)) ++shift;
    return shift;
}

float amigaNote(float period)
{
    const int shift = amigaOctaveShift(period);
    int semitone = 0;
    float from = 0, to = 0;
    for (; semitone < kSemitones; ++semitone) {
        from = tablePeriod(semitone, shift);
        to = tablePeriod(semitone + 1, shift);
        if (to <= period && period <= from) break;
    }
    // Shifted far enough, neighbouring entries become equal whole numbers, and there is nothing to
    // divide by.
    const float fraction = to != from ? (period - from) / (to - from) : 0;
    return (shift + kAmigaTableOctave) * kSemitones + semitone % kSemitones + fraction;
}

float amigaFrequency(float period, float noteOffset)
{
    if (noteOffset != 0) period = amigaPeriod(amigaNote(period) + noteOffset);
    return period > 0 ? kAmigaClock / (2 * period) : 0;
}

float linearFrequency(float period, float noteOffset)
{
    // An octave is 12 * 64 = 768 of period: 3840 lies 768 below C-4's period, which gives one
    // octave up and twice the frequency.
    const float octaves =
        (kLinearPeriodOfC4 - (period - noteOffset * kLinearSemitone)) / (kSemitones * kLinearSemitone);
    // In double, so that every maths library rounds to the same float.
    return kFrequencyOfC4 * static_cast<float>(std::exp2(double{octaves}));
}

} // namespace

float periodOf(const XmContext& ctx, float note)
{
    return isLinear(ctx) ? kLinearPeriodOfC0 - note * kLinearSemitone : amigaPeriod(note);
}

void updateFrequency(const XmContext& ctx, Channel& channel)
{
    // An arpeggio offset other than 0 replaces the vibrato rather than adding to it.
    const float offset =
        channel.arpeggioOffset ? channel.arpeggioOffset : channel.vibrato.value + channel.autoVibratoOffset;
    const float frequency = (isLinear(ctx) ? linearFrequency : amigaFrequency)(channel.period, offset);
    channel.voice.step = frequency / ctx.rate;
}

void slidePitch(const XmContext& ctx, Channel& channel, float amount)
{
    channel.period = std::max(channel.period + amount * slideUnit(ctx), 0.0f);
    updateFrequency(ctx, channel);
}

void slideToTargetPitch(const XmContext& ctx, Channel& channel)
{
    if (channel.targetPeriod == 0 || channel.period == channel.targetPeriod) return;
    // The clamp in approach lands exactly on the target, so the equality test above can end the
    // glide.
    channel.period = approach(channel.period, channel.targetPeriod, channel.memory.tonePortamento * slideUnit(ctx));
    updateFrequency(ctx, channel);
}

} // namespace qtr_xm
