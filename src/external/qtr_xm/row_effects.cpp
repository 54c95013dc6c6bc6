// What the volume column and the effect do once, as their slot is played.
#include "external/qtr_xm/player.h"

namespace qtr_xm {
namespace {

// An extra-fine portamento's step is this many times finer than a fine one's.
constexpr float kExtraFine = 4;

uint8_t remember(uint8_t& memory, uint8_t parameter)
{
    // A parameter of 0 means the same as last time, so the stored value stays and is given back.
    if (parameter != 0) memory = parameter;
    return memory;
}

void rememberEachNibble(uint8_t& memory, uint8_t parameter)
{
    // Each half is remembered by itself: 0x03 on a memory of 0x48 gives 0x43.
    memory = nibbles(high(high(parameter) ? parameter : memory), low(low(parameter) ? parameter : memory));
}

float volumeOf(uint8_t parameter) { return std::min(parameter / kVolumeSteps, 1.0f); }

void setWaveform(Oscillator& oscillator, uint8_t control)
{
    oscillator.waveform = Waveform{control & 3};
    // Bit 2 lets the wave run on through new notes, as restartModulation then leaves its ticks
    // alone: control 6 is waveform 2 without a restart.
    oscillator.retriggers = !(control & 4);
}

void setFinetune(const XmContext& ctx, Channel& channel, int value)
{
    if (!channel.voice.sample || !channel.slot.hasNote()) return;
    // Takes the place of the sample's own finetune, for this note only. Value 8 is neutral, 0 is a
    // whole semitone down, and 12 gives (12 - 8) * 16 = 64, half a semitone up.
    channel.note = pitchOf(channel.slot, *channel.voice.sample, (value - 8) * 16);
    channel.period = periodOf(ctx, channel.note);
    updateFrequency(ctx, channel);
}

void setSampleOffset(Channel& channel)
{
    constexpr uint32_t kBitsPerStep = 256 * 8;
    const Sample* sample = channel.voice.sample;
    if (!sample || !channel.slot.hasNote()) return;
    // The parameter counts blocks of 256 bytes, while the position counts sample values: parameter
    // 2 is 512 values into an 8-bit sample, but 256 into a 16-bit one.
    const uint32_t offset = channel.slot.parameter * kBitsPerStep / sample->bits;
    channel.voice.position = offset < sample->length ? offset : kEnded;
}

// A delay with nothing to delay plays the last note again.
void repeatNote(const XmContext& ctx, Channel& channel, int delay)
{
    if (channel.slot.note != 0 || channel.slot.instrument != 0) return;
    if (delay > 0) channel.note = channel.triggerNote;
    // A delay of 0 restarts only the panning, envelopes and oscillators. A longer one also starts
    // the sample again, at the pitch it was struck with. The volume stays in both cases.
    trigger(ctx, channel, {.volume = true, .period = delay == 0, .position = delay == 0});
}

void applyVolumeColumn(Channel& channel)
{
    constexpr int kSilence = 0x10, kFullVolume = 0x50;
    const uint8_t column = channel.slot.volumeColumn, y = low(column);
    if (column >= kSilence && column <= kFullVolume) channel.volume = volumeOf(column - kSilence);

    switch (channel.slot.volumeCommand()) {
    case VolumeCommand::FineDown: slide(channel.volume, y, kVolumeSteps); break;
    // slide takes its upward amount from the high nibble and its downward one from the low nibble,
    // so y is moved up here but passed as it is for FineDown.
    case VolumeCommand::FineUp: slide(channel.volume, nibbles(y, 0), kVolumeSteps); break;
    // Sets the high nibble even when y is 0, whereas Vibrato below takes 0 as a call to keep the
    // depth.
    case VolumeCommand::VibratoSpeed: channel.vibrato.parameter = nibbles(y, low(channel.vibrato.parameter)); break;
    case VolumeCommand::Vibrato: rememberEachNibble(channel.vibrato.parameter, y); break;
    // Doubling the nibble spreads 0 to 15 over 0x00 to 0xFF, the scale of the SetPanning effect.
    case VolumeCommand::SetPanning: channel.panning = nibbles(y, y) / kPanningSteps; break;
    // Shares its memory with the TonePortamento effect, so each can recall the other's speed: y =
    // 3 stores 0x33.
    case VolumeCommand::TonePortamento: remember(channel.memory.tonePortamento, nibbles(y, y)); break;
    default: break;
    }
}

void applyExtendedEffect(const XmContext& ctx, Channel& channel)
{
    Memories& memory = channel.memory;
    const uint8_t y = low(channel.slot.parameter);
    switch (channel.slot.extended()) {
    // Negative, because a higher pitch has a shorter period.
    case Extended::FinePortamentoUp: slidePitch(ctx, channel, -remember(memory.finePortamentoUp, y)); break;
    case Extended::FinePortamentoDown: slidePitch(ctx, channel, remember(memory.finePortamentoDown, y)); break;
    case Extended::VibratoControl: setWaveform(channel.vibrato, y); break;
    case Extended::SetFinetune: setFinetune(ctx, channel, y); break;
    case Extended::TremoloControl: setWaveform(channel.tremolo, y); break;
    case Extended::FineVolumeUp:
        // Up and down share one memory: after an up by 3, a down with parameter 0 goes down by 3.
        slide(channel.volume, nibbles(remember(memory.fineVolumeSlide, y), 0), kVolumeSteps);
        break;
    case Extended::FineVolumeDown: slide(channel.volume, remember(memory.fineVolumeSlide, y), kVolumeSteps); break;
    case Extended::NoteDelay: repeatNote(ctx, channel, y); break;
    default: break;
    }
}

void applyEffect(XmContext& ctx, Channel& channel)
{
    Memories& memory = channel.memory;
    const uint8_t parameter = channel.slot.parameter, x = high(parameter), y = low(parameter);
    switch (channel.slot.effect) {
    // Only stores the speed; no pitch moves here. The same goes for the other cases that do
    // nothing but remember.
    case Effect::PortamentoUp: remember(memory.portamentoUp, parameter); break;
    case Effect::PortamentoDown: remember(memory.portamentoDown, parameter); break;
    case Effect::TonePortamento: remember(memory.tonePortamento, parameter); break;
    case Effect::Vibrato: rememberEachNibble(channel.vibrato.parameter, parameter); break;
    case Effect::Tremolo: rememberEachNibble(channel.tremolo.parameter, parameter); break;
    // The combined effects give their parameter to the volume slide, and leave the glide's speed
    // and the vibrato's settings as they were.
    case Effect::TonePortamentoAndVolumeSlide:
    case Effect::VibratoAndVolumeSlide:
    case Effect::VolumeSlide: remember(memory.volumeSlide, parameter); break;
    case Effect::SetPanning: channel.panning = parameter / kPanningSteps; break;
    case Effect::SampleOffset: setSampleOffset(channel); break;
    case Effect::SetVolume: channel.volume = volumeOf(parameter); break;
    case Effect::Extended: applyExtendedEffect(ctx, channel); break;
    case Effect::SetGlobalVolume: ctx.playback.globalVolume = volumeOf(parameter); break;
    case Effect::GlobalVolumeSlide: remember(memory.globalVolumeSlide, parameter); break;
    case Effect::SetEnvelopePosition: channel.volumeFrame = channel.panningFrame = parameter; break;
    case Effect::PanningSlide: remember(memory.panningSlide, parameter); break;
    case Effect::MultiRetrig:
        // Unlike rememberEachNibble, a low nibble of 0 is stored unless the whole parameter is 0:
        // on a memory of 0x93, 0x05 gives 0x95, but 0x40 gives 0x40.
        if (parameter != 0) memory.multiRetrig = nibbles(x ? x : high(memory.multiRetrig), y);
        break;
    case Effect::Tremor: remember(memory.tremor, parameter); break;
    case Effect::ExtraFinePortamento:
        // The high nibble picks the direction, and each direction has its own memory. A y of 3
        // moves by 3 / 4 of a step, which is 3 units of linear period.
        if (x == 1) slidePitch(ctx, channel, -remember(memory.extraFinePortamentoUp, y) / kExtraFine);
        if (x == 2) slidePitch(ctx, channel, remember(memory.extraFinePortamentoDown, y) / kExtraFine);
        break;
    default: break;
    }
}

} // namespace

void playSlot(XmContext& ctx, Channel& channel)
{
    // Has to come first, since a trigger resets the volume, panning, position and envelope frames
    // that the other two may set. The effect comes last, so its volume or panning wins over the
    // volume column's.
    playInstrumentAndNote(ctx, channel);
    applyVolumeColumn(channel);
    applyEffect(ctx, channel);
}

} // namespace qtr_xm
