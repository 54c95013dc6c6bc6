// What the player's files ask of one another.
#pragma once

#include "external/qtr_xm/context.h"

#include <algorithm>

namespace qtr_xm {

// sequencer.cpp: the walk through the song. It makes no sound, so it can also measure the song.

/// At a row's first tick, hands each channel its slot and obeys the effects that steer the song.
void beginTick(XmContext& ctx);
/// Counts the tick, and adds its frames to those left to render.
void endTick(XmContext& ctx);

// tick_effects.cpp, row_effects.cpp and notes.cpp: what the slots do to their channels.

/// Runs every channel through the present tick, and sets its voice's targets.
void playTick(XmContext& ctx);
/// Applies the channel's instrument, note, volume column and effect.
void playSlot(XmContext& ctx, Channel& channel);
void playInstrumentAndNote(XmContext& ctx, Channel& channel);

/// What a trigger leaves as it is.
struct Keep {
    bool volume, period, position;
};
void trigger(const XmContext& ctx, Channel& channel, Keep keep = {});
void keyOff(Channel& channel);
/// The pitch of a slot's note on a sample, in semitones from C-0. `finetune` is in 128ths of a semitone.
float pitchOf(const Slot& slot, const Sample& sample, int finetune);

// pitch.cpp

float periodOf(const XmContext& ctx, float note);
void updateFrequency(const XmContext& ctx, Channel& channel);
/// Moves the period by `amount` steps of the frequency table.
void slidePitch(const XmContext& ctx, Channel& channel, float amount);
void slideToTargetPitch(const XmContext& ctx, Channel& channel);

// modulation.cpp

void stepEnvelopes(Channel& channel);
void stepAutoVibrato(const XmContext& ctx, Channel& channel);
void stepOscillator(Oscillator& oscillator, float amplitude);
/// Moves a level within 0 to 1: up by the parameter's high nibble, or down by its low one.
void slide(float& level, uint8_t parameter, float steps);
/// Moves a level by at most `limit`.
constexpr float approach(float level, float target, float limit)
{
    return std::clamp(target, level - limit, level + limit);
}

// voice.cpp and resample.cpp: from samples to frames.

constexpr size_t kMaxRunFrames = 512;

/// Adds a voice to a run of at most kMaxRunFrames stereo frames. A muted voice only moves on.
void mixVoice(Voice& voice, bool muted, std::span<float> stereo);
/// Keeps what the voice would have played next, for a new note to fade in from.
void startCrossFade(Voice& voice);
/// Reads a sample that isn't empty, and gives how many values it read: fewer than `frames` if the sample ends.
/// With null `values` it only moves on.
size_t resample(Voice& voice, float* values, size_t frames);

} // namespace qtr_xm
