// What a file holds, once unpacked.
#pragma once

#include <array>
#include <cstdint>
#include <span>

namespace qtr_xm {

// Defines the records that loadModule fills and the player works from. A Module leads to its
// patterns and instruments, a Pattern to its slots, an Instrument to its samples and a Sample to
// its values. These links are plain pointers into memory taken from Areas, so the records own
// nothing and last only as long as that memory.
constexpr int kMaxOrders = 256;
constexpr int kMaxRows = 256;
constexpr int kNotes = 96;
// One above the last playable note, so hasNote is false for it.
constexpr int kKeyOffNote = 97;
constexpr int kEnvelopePoints = 12;
/// Volumes and envelope values are stored in 64ths, and panning in 255ths.
constexpr float kVolumeSteps = 64;
constexpr float kPanningSteps = 255;

// unpackSlots copies the file's byte straight into this type, so the numbers must stay as they
// are, and a byte with no name here can occur.
enum class Effect : uint8_t {
    Arpeggio = 0,
    PortamentoUp = 1,
    PortamentoDown = 2,
    TonePortamento = 3,
    Vibrato = 4,
    TonePortamentoAndVolumeSlide = 5,
    VibratoAndVolumeSlide = 6,
    Tremolo = 7,
    SetPanning = 8,
    SampleOffset = 9,
    VolumeSlide = 10,
    PositionJump = 11,
    SetVolume = 12,
    PatternBreak = 13,
    Extended = 14,
    SetSpeed = 15,
    SetGlobalVolume = 16,
    GlobalVolumeSlide = 17,
    KeyOff = 20,
    SetEnvelopePosition = 21,
    PanningSlide = 25,
    MultiRetrig = 27,
    Tremor = 29,
    ExtraFinePortamento = 33,
};

/// The high nibble of an Effect::Extended's parameter.
enum class Extended : uint8_t {
    FinePortamentoUp = 1,
    FinePortamentoDown = 2,
    VibratoControl = 4,
    SetFinetune = 5,
    PatternLoop = 6,
    TremoloControl = 7,
    Retrigger = 9,
    FineVolumeUp = 10,
    FineVolumeDown = 11,
    NoteCut = 12,
    NoteDelay = 13,
    PatternDelay = 14,
};

/// The high nibble of the volume column. Those below set the volume.
enum class VolumeCommand : uint8_t {
    // The rest count on from here up to 15 for TonePortamento, so their order matters.
    SlideDown = 6,
    SlideUp,
    FineDown,
    FineUp,
    VibratoSpeed,
    Vibrato,
    SetPanning,
    SlideLeft,
    SlideRight,
    TonePortamento,
};

constexpr uint8_t high(uint8_t byte) { return byte >> 4; }
constexpr uint8_t low(uint8_t byte) { return byte & 0x0F; }
// Puts back together what high and low split: 10 and 3 give 0xA3. y must be below 16, as it is not
// masked.
constexpr uint8_t nibbles(uint8_t x, uint8_t y) { return x << 4 | y; }

// Size and member order must match the five packed fields, because unpackSlots makes a Slot by
// bit_cast.
struct Slot {
    uint8_t note, instrument, volumeColumn;
    Effect effect;
    uint8_t parameter;

    bool hasNote() const { return note >= 1 && note <= kNotes; }
    VolumeCommand volumeCommand() const { return VolumeCommand{high(volumeColumn)}; }
    Extended extended() const { return Extended{high(parameter)}; }
    bool has(Extended command) const { return effect == Effect::Extended && extended() == command; }
};

// Holds rowCount times the module's channelCount slots in file order; the channel count is not
// repeated here.
struct Pattern {
    uint16_t rowCount;
    const Slot* slots;
};

enum class Waveform { Sine, RampDown, Square, Random, RampUp };
enum class Loop { None, Forward, PingPong };
enum class FrequencyTable { Linear, Amiga };

/// Lengths and places count samples. A loop is never empty, and lies within the data.
struct Sample {
    // 22 characters from the file and a place for the closing zero.
    std::array<char, 23> name;
    uint8_t bits;
    // loopEnd is the place just past the loop and can equal length.
    uint32_t length, loopStart, loopLength, loopEnd;
    float volume;
    int8_t finetune;
    Loop loop;
    float panning;
    int8_t relativeNote;
    uint64_t latestTrigger;
    const float* data;
};

struct Envelope {
    struct Point {
        uint16_t frame, value;
    };
    std::array<Point, kEnvelopePoints> points;
    uint8_t pointCount, sustainPoint, loopStartPoint, loopEndPoint;
    bool on, sustains, loops;
};

struct Instrument {
    std::array<char, 23> name;
    uint16_t sampleCount;
    // Copied as the file has it, so an entry can be sampleCount or more.
    std::array<uint8_t, kNotes> sampleOfNote;
    Envelope volumeEnvelope, panningEnvelope;
    Waveform vibratoWaveform;
    uint8_t vibratoSweep, vibratoDepth, vibratoRate;
    uint16_t fadeout;
    uint64_t latestTrigger;
    bool muted;
    Sample* samples;
};

struct Module {
    std::array<char, 21> name, trackerName;
    uint16_t songLength, restartPosition, channelCount, patternCount, instrumentCount;
    FrequencyTable frequencyTable;
    // Once qtr_xm_check_sanity_postload has passed, the first songLength entries are all below
    // patternCount; it drops a last entry that is not.
    std::array<uint8_t, kMaxOrders> orders;
    const Pattern* patterns;
    Instrument* instruments;
    uint16_t tempo, bpm;
};

} // namespace qtr_xm
