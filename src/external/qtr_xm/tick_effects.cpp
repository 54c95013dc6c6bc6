// What the volume column and the effect do from tick to tick.
#include "external/qtr_xm/player.h"

#include <cmath>

namespace qtr_xm {
namespace {

// The high nibble of the multi-retrigger memory picks one entry from this table and one from
// kRetrigSteps. Where one entry changes the volume, the other is neutral: 7 halves it, 3 takes 4
// volume steps off it, and 0 and 8 leave it alone.
constexpr std::array<float, 16> kRetrigFactors = {1, 1, 1, 1, 1, 1, 2.0f / 3, 0.5f, 1, 1, 1, 1, 1, 1, 1.5f, 2};
constexpr std::array<float, 16> kRetrigSteps = {0, -1, -2, -4, -8, -16, 0, 0, 0, 1, 2, 4, 8, 16, 0, 0};

bool hasArpeggio(const Slot& slot) { return slot.effect == Effect::Arpeggio && slot.parameter != 0; }

bool hasVibrato(const Slot& slot)
{
    return slot.effect == Effect::Vibrato || slot.effect == Effect::VibratoAndVolumeSlide ||
           slot.volumeCommand() == VolumeCommand::Vibrato;
}

// The notes are counted back from the row's end, so the order in which they come depends on the tempo.
void stepArpeggio(const XmContext& ctx, Channel& channel)
{
    const int tick = ctx.playback.tick;
    // Adding 3 keeps the dividend from going negative at tick 1. At tempo 4, ticks 1 to 3 give
    // phases 0, 1, 2; at tempo 5, ticks 1 to 4 give 2, 0, 1, 2. Phase 1 plays the low nibble's
    // offset and phase 2 the high one's.
    const int phase = tick == 0 ? 0 : (tick + 3 - ctx.playback.tempo % 3) % 3;
    const std::array<uint8_t, 3> offsets = {0, low(channel.slot.parameter), high(channel.slot.parameter)};
    channel.arpeggioActive = phase != 0;
    channel.arpeggioOffset = offsets[phase];
    updateFrequency(ctx, channel);
}

void stepVibrato(const XmContext& ctx, Channel& channel)
{
    constexpr float kSemitonesAtFullDepth = 2;
    // The flag tells endLapsedEffects() that there is a vibrato to undo on a later row. A slot
    // with vibrato in both the volume column and the effect comes here twice a tick.
    channel.vibratoActive = true;
    stepOscillator(channel.vibrato, kSemitonesAtFullDepth);
    updateFrequency(ctx, channel);
}

// Runs before the tick's own effects, and undoes what the channel's current slot no longer asks
// for. The active flags limit the frequency update to the tick on which an effect lapses. Tremolo
// and tremor need no update, because setTargets() reads them afresh each tick.
void endLapsedEffects(const XmContext& ctx, Channel& channel)
{
    if (channel.arpeggioActive && !hasArpeggio(channel.slot)) {
        channel.arpeggioActive = false;
        channel.arpeggioOffset = 0;
        updateFrequency(ctx, channel);
    }
    if (channel.vibratoActive && !hasVibrato(channel.slot)) {
        channel.vibratoActive = false;
        channel.vibrato.value = 0;
        updateFrequency(ctx, channel);
    }
    if (channel.slot.effect != Effect::Tremolo) channel.tremolo.value = 0;
    if (channel.slot.effect != Effect::Tremor) channel.tremorOn = false;
}

// The test for 0 must come first, since the remainder by 0 is undefined. Interval 3 gives ticks 3,
// 6, 9; tick 0 would also match, but continueEffect() does not run then.
bool isEvery(int interval, int tick) { return interval != 0 && tick % interval == 0; }

void stepMultiRetrig(const XmContext& ctx, Channel& channel)
{
    const uint8_t change = high(channel.memory.multiRetrig);
    if (!isEvery(low(channel.memory.multiRetrig), ctx.playback.tick)) return;
    // Worked out before the trigger and stored after it, so the result does not depend on what
    // trigger() does to the volume. From 0.5, entry 7 gives 0.25; from 0.8, entry 14 gives 1.2,
    // which is clamped to 1.
    const float volume = channel.volume * kRetrigFactors[change] + kRetrigSteps[change] / kVolumeSteps;
    trigger(ctx, channel);
    channel.volume = std::clamp(volume, 0.0f, 1.0f);
}

void stepTremor(Channel& channel, int tick)
{
    // Adding 1 to each length keeps the divisor at 2 or more. With 2 and 1 in the memory, ticks 1
    // to 3 sound, 4 and 5 are silent, and 6 sounds again. When tremorOn is set, the channel is
    // silent.
    const int audible = high(channel.memory.tremor) + 1, silent = low(channel.memory.tremor) + 1;
    channel.tremorOn = (tick - 1) % (audible + silent) >= audible;
}

void continueVolumeColumn(const XmContext& ctx, Channel& channel)
{
    // slide() gets both directions in one byte, so a slide up or right moves y to the high nibble,
    // while a slide down or left leaves it in the low one.
    const uint8_t y = low(channel.slot.volumeColumn);
    switch (channel.slot.volumeCommand()) {
    case VolumeCommand::SlideDown: slide(channel.volume, y, kVolumeSteps); break;
    case VolumeCommand::SlideUp: slide(channel.volume, nibbles(y, 0), kVolumeSteps); break;
    case VolumeCommand::Vibrato: stepVibrato(ctx, channel); break;
    case VolumeCommand::SlideLeft: slide(channel.panning, y, kPanningSteps); break;
    case VolumeCommand::SlideRight: slide(channel.panning, nibbles(y, 0), kPanningSteps); break;
    case VolumeCommand::TonePortamento: slideToTargetPitch(ctx, channel); break;
    default: break;
    }
}

// Slides take their speed from the channel's memory, not from the slot. The context is not const
// because the global volume is shared: two channels that both slide it move it twice in a tick.
void continueEffect(XmContext& ctx, Channel& channel)
{
    const Memories& memory = channel.memory;
    switch (channel.slot.effect) {
    case Effect::PortamentoUp: slidePitch(ctx, channel, -memory.portamentoUp); break;
    case Effect::PortamentoDown: slidePitch(ctx, channel, memory.portamentoDown); break;
    case Effect::TonePortamento: slideToTargetPitch(ctx, channel); break;
    case Effect::Vibrato: stepVibrato(ctx, channel); break;
    case Effect::TonePortamentoAndVolumeSlide:
        slideToTargetPitch(ctx, channel);
        slide(channel.volume, memory.volumeSlide, kVolumeSteps);
        break;
    case Effect::VibratoAndVolumeSlide:
        stepVibrato(ctx, channel);
        slide(channel.volume, memory.volumeSlide, kVolumeSteps);
        break;
    case Effect::Tremolo: stepOscillator(channel.tremolo, -1); break;
    case Effect::VolumeSlide: slide(channel.volume, memory.volumeSlide, kVolumeSteps); break;
    case Effect::Extended:
        if (channel.slot.has(Extended::Retrigger) && isEvery(low(channel.slot.parameter), ctx.playback.tick)) {
            trigger(ctx, channel);
            // playTick() stepped the envelopes before this trigger, so they are stepped again for
            // setTargets() to read values that follow it.
            stepEnvelopes(channel);
        }
        break;
    case Effect::GlobalVolumeSlide: slide(ctx.playback.globalVolume, memory.globalVolumeSlide, kVolumeSteps); break;
    case Effect::PanningSlide: slide(channel.panning, memory.panningSlide, kPanningSteps); break;
    case Effect::MultiRetrig: stepMultiRetrig(ctx, channel); break;
    case Effect::Tremor: stepTremor(channel, ctx.playback.tick); break;
    default: break;
    }
}

// The effects that can also act at a row's first tick.
void applyTimedEffect(XmContext& ctx, Channel& channel)
{
    const Slot& slot = channel.slot;
    const int tick = ctx.playback.tick;
    if (hasArpeggio(slot)) stepArpeggio(ctx, channel);
    if (slot.effect == Effect::KeyOff && tick == slot.parameter) keyOff(channel);
    if (slot.has(Extended::NoteCut) && tick == low(slot.parameter)) channel.volume = 0;
    // playTick() leaves a delayed slot out of its first pass, so this is where it gets played,
    // even with a delay of 0. A delay that the row's ticks never reach leaves it unplayed.
    if (slot.has(Extended::NoteDelay) && tick == low(slot.parameter)) {
        playSlot(ctx, channel);
        stepEnvelopes(channel);
    }
}

void setTargets(Channel& channel)
{
    // The envelope can move the panning only as far as the nearer edge. With kCenter at 0.5,
    // panning 0.75 leaves room for 0.25, and an envelope value of 1 gives 0.75 + 0.25 * 0.5 * 2 =
    // 1.
    const float room = kCenter - std::abs(channel.panning - kCenter);
    channel.voice.targetPanning = channel.panning + room * (channel.envelopePanning - kCenter) * 2;
    // Tremolo is added here and not to the channel's volume, so nothing of it remains once it
    // ends.
    const float volume = std::clamp(channel.volume + channel.tremolo.value, 0.0f, 1.0f);
    channel.voice.targetVolume = channel.tremorOn ? 0 : channel.fadeoutVolume * channel.envelopeVolume * volume;
}

} // namespace

void playTick(XmContext& ctx)
{
    const bool rowStarts = ctx.playback.tick == 0;
    // A separate pass, so that whatever the row's slots change in the shared context is in place
    // before any channel takes its step.
    for (Channel& channel : ctx.channels)
        if (rowStarts && !channel.slot.has(Extended::NoteDelay)) playSlot(ctx, channel);

    // The order matters: lapsed effects are cleared before the new ones step, and setTargets()
    // comes last because it combines the results of all the others.
    for (Channel& channel : ctx.channels) {
        stepEnvelopes(channel);
        stepAutoVibrato(ctx, channel);
        endLapsedEffects(ctx, channel);
        if (!rowStarts) {
            continueVolumeColumn(ctx, channel);
            continueEffect(ctx, channel);
        }
        applyTimedEffect(ctx, channel);
        setTargets(channel);
    }
}

} // namespace qtr_xm
