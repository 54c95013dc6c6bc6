// The player's state. Every default here is the value at the song's start.
#pragma once

#include "external/qtr_xm/module.h"

#include <zorvik/qtr_xm.h>

namespace qtr_xm {

constexpr int kCrossFadeFrames = 32;
constexpr float kCenter = 0.5f;
constexpr float kEnded = -1;

/// A sample being played: all that changes from frame to frame.
struct Voice {
    Sample* sample = nullptr;
    float position = 0; ///< Negative once the sample has ended.
    float step = 0;
    bool forward = true;
    float targetVolume = 0, targetPanning = 0;     ///< What the last tick set.
    float heardVolume = 0, heardPanning = kCenter; ///< Ramped toward the targets frame by frame.
    int fadedFrames = 0;
    std::array<float, kCrossFadeFrames> previousSound{};
};

/// A vibrato or a tremolo.
struct Oscillator {
    Waveform waveform = Waveform::Sine;
    bool retriggers = true;
    uint8_t parameter = 0;
    uint8_t ticks = 0;
    float value = 0;
};

/// The last parameter other than 0 of each effect that has a memory.
struct Memories {
    uint8_t volumeSlide, fineVolumeSlide, globalVolumeSlide, panningSlide;
    uint8_t portamentoUp, portamentoDown, finePortamentoUp, finePortamentoDown;
    uint8_t extraFinePortamentoUp, extraFinePortamentoDown, tonePortamento;
    uint8_t multiRetrig, tremor;
};

struct Channel {
    float note = 0, triggerNote = 0; ///< In semitones from C-0.
    Instrument* instrument = nullptr;
    Slot slot{};
    float period = 0, targetPeriod = 0;
    float volume = 1, panning = kCenter; ///< As the slots set them; the voice hears them through the envelopes.
    bool sustained = false;
    float fadeoutVolume = 1, envelopeVolume = 1, envelopePanning = kCenter;
    uint16_t volumeFrame = 0, panningFrame = 0;
    uint16_t autoVibratoTicks = 0;
    float autoVibratoOffset = 0;
    bool arpeggioActive = false;
    uint8_t arpeggioOffset = 0;
    Memories memory{};
    uint8_t patternLoopOrigin = 0, patternLoopCount = 0;
    bool vibratoActive = false;
    Oscillator vibrato, tremolo;
    bool tremorOn = false;
    uint64_t latestTrigger = 0;
    bool muted = false;
    Voice voice;
};

/// Where the song is, and where it goes next.
struct Playback {
    uint16_t tempo, bpm;
    float globalVolume = 1;
    uint8_t order = 0, row = 0;
    int tick = 0, extraTicks = 0;
    float framesLeftInTick = 0;
    bool jumpPending = false, breakPending = false;
    uint8_t jumpOrder = 0, jumpRow = 0;
    uint8_t loopCount = 0;
};

} // namespace qtr_xm

struct XmContext {
    void* block;
    qtr_xm::Module module;
    uint32_t rate;
    qtr_xm::Playback playback;
    uint64_t generatedFrames;
    uint8_t maxLoopCount;
    std::span<uint8_t> rowVisits; ///< kMaxRows for each position of the song.
    std::span<qtr_xm::Channel> channels;
};
