// What a cell does to its channel, at its row and in the ticks that follow.
#include "external/qtr_mod/player.h"

#include <algorithm>
#include <array>

namespace qtr_mod {
namespace {

// Periods fall as the pitch rises, so 113 is the highest pitch that a slide up reaches. A fine
// slide down stops at 856, while one in the ticks may go on to 20000.
constexpr int kMinSlidPeriod = 113, kMaxSlidPeriod = 20000, kMaxFineSlidPeriod = 856;

// Covers half a wave; stepVibrato() negates it for the other half.
constexpr std::array<uint8_t, 32> kHalfSine = {0,   24,  49,  74,  97,  120, 141, 161, 180, 197, 212,
                                               224, 235, 244, 250, 253, 255, 253, 250, 244, 235, 224,
                                               212, 197, 180, 161, 141, 120, 97,  74,  49,  24};

uint16_t finetuned(const ModContext& ctx, uint16_t period, int finetune)
{
    // The finetune is a signed nibble in eighths of a semitone: 7 raises the pitch by seven, and
    // 15 means 15 - 16 = -1. At 0 the written period is kept exactly, even if the table lacks it.
    return finetune == 0 ? period : transpose(ctx, period, finetune < 8 ? finetune : finetune - 16);
}

// Copies the sample's fields even when the cell brings only a note, since the mixer zeroes a
// channel's length once its sample has ended. A sample number out of range keeps the channel's
// previous sample.
void playNote(const ModContext& ctx, ModChannel& channel, Cell cell)
{
    if (cell.sample >= 1 && cell.sample <= QTR_MOD_SAMPLES) channel.sampleNumber = cell.sample - 1;
    const ModSample& sample = ctx.song.samples[channel.sampleNumber];
    channel.sampleData = ctx.sampleData[channel.sampleNumber];
    channel.length = sample.length;
    channel.loopStart = sample.loopStart;
    channel.loopLength = sample.loopLength;
    channel.finetune = sample.finetune;
    channel.arpeggioOffset = 0;

    if (cell.effect != kVibrato && cell.effect != kVibratoAndVolumeSlide) channel.vibratoPosition = 0;
    if (cell.sample != 0 && cell.effect != kTonePortamentoAndVolumeSlide) {
        channel.volume = sample.volume;
        channel.volumeSlide = 0;
    }
    if (cell.period == 0) return;
    // The note becomes a target to slide to, and the sample plays on from where it is.
    if (cell.effect == kTonePortamento || cell.effect == kTonePortamentoAndVolumeSlide) {
        channel.portamentoTarget = finetuned(ctx, cell.period, channel.finetune);
    } else {
        channel.period = finetuned(ctx, cell.period, channel.finetune);
        channel.position = 0;
    }
}

// Works out the three periods once, at the row. Eight eighths make a semitone, so period 428 with
// parameter 0x47 gives 428, 339 and 285.
void startArpeggio(const ModContext& ctx, ModChannel& channel, Cell cell)
{
    channel.effectParameter = cell.parameter;
    channel.arpeggioIndex = 0;
    channel.arpeggioPeriods[0] = channel.period;
    channel.arpeggioPeriods[1] = transpose(ctx, channel.period, 8 * cell.x());
    channel.arpeggioPeriods[2] = transpose(ctx, channel.period, 8 * cell.y());
}

void applyExtendedEffect(ModChannel& channel, int effect, int value)
{
    constexpr int kHighestUnwrappedVolume = 200;
    switch (effect) {
    case kFinePortamentoUp: channel.period = std::max<uint16_t>(channel.period - value, kMinSlidPeriod); break;
    case kFinePortamentoDown: channel.period = std::min(channel.period + value, kMaxFineSlidPeriod); break;
    case kFineVolumeUp: channel.volume = std::min(channel.volume + value, kMaxVolume); break;
    case kFineVolumeDown:
        channel.volume -= value;
        // The volume is at most 64 before the subtraction, so a value above 200 can only be one
        // that went below zero and wrapped.
        if (channel.volume > kHighestUnwrappedVolume) channel.volume = 0;
        break;
    case kNoteCut:
        // Replaces the kNoTickWork that playCell() has set, so that the ticks count down to the
        // cut.
        channel.effect = kNoteCutCountdown;
        channel.cutCountdown = value;
        if (value == 0) channel.volume = 0;
        break;
    default: break;
    }
}

// Must follow playNote(), so that a sample offset or a set volume overrides what the note brought.
// Jumps, breaks, speed, pattern loops and delays are left to the sequencer's steer().
void applyEffect(const ModContext& ctx, ModChannel& channel, Cell cell)
{
    switch (cell.effect) {
    case kArpeggio:
        if (cell.parameter != 0) startArpeggio(ctx, channel, cell);
        break;
    case kPortamentoUp:
    case kPortamentoDown: channel.effectParameter = cell.parameter; break;
    case kTonePortamento:
        if (cell.parameter != 0) channel.portamentoSpeed = cell.parameter;
        break;
    case kVibrato:
        // A nibble of zero keeps its old value: 0x48 followed by a parameter of 0x02 gives 0x42.
        if (cell.x() != 0) channel.vibratoParameter = (channel.vibratoParameter & 0x0F) | cell.x() << 4;
        if (cell.y() != 0) channel.vibratoParameter = (channel.vibratoParameter & 0xF0) | cell.y();
        break;
    case kTonePortamentoAndVolumeSlide:
    case kVibratoAndVolumeSlide:
        if (cell.parameter != 0) channel.volumeSlide = cell.parameter;
        break;
    case kSampleOffset: channel.position = uint64_t{cell.parameter} * 256 << kPositionBits; break;
    case kVolumeSlide: channel.volumeSlide = cell.parameter; break;
    case kSetVolume: channel.volume = std::min<int>(cell.parameter, kMaxVolume); break;
    case kExtended: applyExtendedEffect(channel, cell.x(), cell.y()); break;
    default: break;
    }
}

void stepArpeggio(ModChannel& channel)
{
    // mixingPeriod() subtracts this offset, so the listed period is the one heard: 428 - (428 -
    // 339) = 339. The channel's own period stays as it was.
    channel.arpeggioOffset = channel.period - channel.arpeggioPeriods[channel.arpeggioIndex];
    channel.arpeggioIndex = (channel.arpeggioIndex + 1) % std::size(channel.arpeggioPeriods);
}

void slidePitchUp(ModChannel& channel)
{
    if (channel.period == 0) return;
    channel.period -= channel.effectParameter;
    // The second test catches a subtraction that went below zero and wrapped, as 120 - 255 does to
    // 65401 in 16 bits.
    if (channel.period < kMinSlidPeriod || channel.period > kMaxSlidPeriod) channel.period = kMinSlidPeriod;
}

void slidePitchDown(ModChannel& channel)
{
    if (channel.period != 0) channel.period = std::min(channel.period + channel.effectParameter, kMaxSlidPeriod);
}

void slideToTarget(ModChannel& channel)
{
    const int period = channel.period, target = channel.portamentoTarget, speed = channel.portamentoSpeed;
    if (period == 0 || target == 0 || period == target) return;
    // Moves by at most the speed and stops at the target: from 428 to 339 at speed 40, the ticks
    // give 388, 348 and 339.
    channel.period = std::clamp(target, period - speed, period + speed);
    if (channel.period == target) channel.portamentoTarget = 0;
}

void stepVibrato(ModChannel& channel)
{
    const size_t position = channel.vibratoPosition;
    // At the wave's peak a depth of 15 gives 255 * 15 / 128 = 29. The offset is kept apart from
    // the period, so vibrato leaves no drift behind.
    const int offset = kHalfSine[position % kHalfSine.size()] * (channel.vibratoParameter & 0x0F) / 128;
    channel.vibratoOffset = position < kHalfSine.size() ? offset : -offset;
    channel.vibratoPosition = (position + (channel.vibratoParameter >> 4)) % (2 * kHalfSine.size());
}

void slideVolume(ModChannel& channel)
{
    const int up = channel.volumeSlide >> 4;
    // If both nibbles are set, up wins. If the high one is zero, the whole byte is the amount to
    // go down.
    channel.volume =
        up > 0 ? std::min(channel.volume + up, kMaxVolume) : std::max(channel.volume - channel.volumeSlide, 0);
}

void countDownToCut(ModChannel& channel)
{
    // A count of 3 silences the channel on the third tick after the row.
    if (channel.cutCountdown > 0) --channel.cutCountdown;
    if (channel.cutCountdown == 0) channel.volume = 0;
}

bool hasTickWork(Cell cell)
{
    switch (cell.effect) {
    // An arpeggio without a parameter is how a cell says that it has no effect.
    case kArpeggio: return cell.parameter != 0;
    case kPortamentoUp:
    case kPortamentoDown:
    case kTonePortamento:
    case kVibrato:
    case kTonePortamentoAndVolumeSlide:
    case kVibratoAndVolumeSlide:
    case kVolumeSlide: return true;
    default: return false;
    }
}

} // namespace

void playCell(const ModContext& ctx, ModChannel& channel, Cell cell)
{
    // Set before applyEffect(), which may put a note cut's countdown here instead.
    channel.effect = hasTickWork(cell) ? cell.effect : uint8_t{kNoTickWork};
    channel.effectParameter = 0;
    channel.effectCode = cell.effect << 8 | cell.parameter;
    // Arpeggio and vibrato bend the pitch only in the rows that have them.
    if (channel.effect != kArpeggio) channel.arpeggioOffset = 0;
    if (channel.effect != kVibrato && channel.effect != kVibratoAndVolumeSlide) channel.vibratoOffset = 0;
    if (cell.sample != 0 || cell.period != 0) playNote(ctx, channel, cell);
    applyEffect(ctx, channel, cell);
}

// Works only from what playCell() left in the channel, so a row held by a pattern delay goes on
// with the same effect although its cells aren't read again.
void playTick(ModChannel& channel)
{
    switch (channel.effect) {
    case kArpeggio: stepArpeggio(channel); break;
    case kPortamentoUp: slidePitchUp(channel); break;
    case kPortamentoDown: slidePitchDown(channel); break;
    case kTonePortamento: slideToTarget(channel); break;
    case kVibrato: stepVibrato(channel); break;
    case kTonePortamentoAndVolumeSlide:
        slideToTarget(channel);
        slideVolume(channel);
        break;
    case kVibratoAndVolumeSlide:
        stepVibrato(channel);
        slideVolume(channel);
        break;
    case kVolumeSlide: slideVolume(channel); break;
    case kNoteCutCountdown: countDownToCut(channel); break;
    default: break;
    }
}

} // namespace qtr_mod
