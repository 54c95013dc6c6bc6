// A slot's instrument and note.
#include "external/qtr_xm/player.h"

namespace qtr_xm {
namespace {

// Turns a slot into changes on its channel: instrument first, then note, then key-off, because
// playNote finds its sample through the instrument that selectInstrument has just set. Both ask
// glidesToNote, which holds only when the slot has a tone portamento and the channel an instrument
// and a sample to glide from; the note then becomes a target period and the sample runs on.
// Otherwise trigger restarts the channel, apart from what its Keep spares.
bool glidesToNote(const Channel& channel)
{
    const Slot& slot = channel.slot;
    const bool asked = slot.effect == Effect::TonePortamento || slot.effect == Effect::TonePortamentoAndVolumeSlide ||
                       slot.volumeCommand() == VolumeCommand::TonePortamento;
    return asked && channel.instrument && channel.voice.sample;
}

void selectInstrument(XmContext& ctx, Channel& channel)
{
    const Slot& slot = channel.slot;
    if (glidesToNote(channel)) {
        // A glide still resets volume, panning and envelopes, but from the sample already playing:
        // the slot's instrument number isn't looked up.
        trigger(ctx, channel, {.period = true, .position = true});
    } else if (slot.instrument > ctx.module.instrumentCount) {
        channel.volume = 0;
        channel.instrument = nullptr;
        channel.voice.sample = nullptr;
    } else {
        channel.instrument = &ctx.module.instruments[slot.instrument - 1];
        // Without a note the old sample plays on from its place, but its volume and panning and
        // the period of channel.note come back, which undoes slides.
        if (slot.note == 0 && channel.voice.sample) trigger(ctx, channel, {.position = true});
    }
}

Sample* sampleFor(const Instrument* instrument, int note)
{
    if (!instrument) return nullptr;
    const int index = instrument->sampleOfNote[note - 1];
    return index < instrument->sampleCount ? &instrument->samples[index] : nullptr;
}

void playNote(const XmContext& ctx, Channel& channel)
{
    const Slot& slot = channel.slot;
    if (glidesToNote(channel)) {
        channel.note = pitchOf(slot, *channel.voice.sample, channel.voice.sample->finetune);
        channel.targetPeriod = periodOf(ctx, channel.note);
    } else if (Sample* sample = sampleFor(channel.instrument, slot.note)) {
        // Must come before the sample and position change, as it keeps what the old ones would
        // have played.
        startCrossFade(channel.voice);
        channel.voice.sample = sample;
        // Glides and setFinetune change note alone, so triggerNote still holds the struck pitch
        // for repeatNote.
        channel.note = channel.triggerNote = pitchOf(slot, *sample, sample->finetune);
        trigger(ctx, channel, {.volume = slot.instrument == 0});
    } else {
        channel.volume = 0;
    }
}

void restartModulation(Channel& channel)
{
    channel.sustained = true;
    channel.fadeoutVolume = channel.envelopeVolume = 1;
    channel.envelopePanning = kCenter;
    channel.volumeFrame = channel.panningFrame = channel.autoVibratoTicks = 0;
    channel.tremorOn = false;
    for (Oscillator* oscillator : {&channel.vibrato, &channel.tremolo}) {
        oscillator->value = 0;
        if (oscillator->retriggers) oscillator->ticks = 0;
    }
}

} // namespace

float pitchOf(const Slot& slot, const Sample& sample, int finetune)
{
    // Notes count from 1 and pitches from 0: note 49 with relativeNote 0 and finetune 64 gives 49
    // + 0 + 0.5 - 1 = 48.5.
    return slot.note + sample.relativeNote + finetune / 128.0f - 1;
}

void trigger(const XmContext& ctx, Channel& channel, Keep keep)
{
    Voice& voice = channel.voice;
    if (!keep.position) {
        voice.position = 0;
        voice.forward = true;
    }
    if (voice.sample) {
        if (!keep.volume) channel.volume = voice.sample->volume;
        channel.panning = voice.sample->panning;
        voice.sample->latestTrigger = ctx.generatedFrames;
    }
    // Comes before updateFrequency, which reads the vibrato value cleared here.
    restartModulation(channel);
    if (!keep.period) {
        channel.period = periodOf(ctx, channel.note);
        updateFrequency(ctx, channel);
    }
    channel.latestTrigger = ctx.generatedFrames;
    if (channel.instrument) channel.instrument->latestTrigger = ctx.generatedFrames;
}

void keyOff(Channel& channel)
{
    channel.sustained = false;
    if (!channel.instrument || !channel.instrument->volumeEnvelope.on) channel.volume = 0;
}

void playInstrumentAndNote(XmContext& ctx, Channel& channel)
{
    if (channel.slot.instrument != 0) selectInstrument(ctx, channel);
    if (channel.slot.hasNote()) playNote(ctx, channel);
    // Comes last, so that a glide's trigger in the same slot can't set sustained again.
    if (channel.slot.note == kKeyOffNote) keyOff(channel);
}

} // namespace qtr_xm
