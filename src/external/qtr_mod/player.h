// What the player's files ask of one another.
#pragma once

#include <zorvik/qtr_mod.h>

#include <span>

namespace qtr_mod {

constexpr int kRowsPerPattern = 64;
constexpr int kCellSize = 4;
constexpr int kMaxVolume = 64;
/// A channel's position counts 1/1024 bytes.
constexpr int kPositionBits = 10;

enum Effect : uint8_t {
    kArpeggio = 0,
    kPortamentoUp = 1,
    kPortamentoDown = 2,
    kTonePortamento = 3,
    kVibrato = 4,
    kTonePortamentoAndVolumeSlide = 5,
    kVibratoAndVolumeSlide = 6,
    kSampleOffset = 9,
    kVolumeSlide = 10,
    kPositionJump = 11,
    kSetVolume = 12,
    kPatternBreak = 13,
    kExtended = 14,
    kSetSpeed = 15,
};

/// What a channel does in the ticks after its row, kept in its `effect`: the number of an effect whose work goes on
/// in the ticks, or one of these.
enum TickWork : uint8_t {
    kNoTickWork = 16,
    kNoteCutCountdown = 17,
};

/// The high nibble of a kExtended's parameter.
enum ExtendedEffect : uint8_t {
    kFinePortamentoUp = 1,
    kFinePortamentoDown = 2,
    kPatternLoop = 6,
    kFineVolumeUp = 10,
    kFineVolumeDown = 11,
    kNoteCut = 12,
    kPatternDelay = 14,
};

struct Cell {
    uint8_t sample; ///< From 1; 0 for none.
    uint16_t period;
    uint8_t effect, parameter;

    uint8_t x() const { return parameter >> 4; }
    uint8_t y() const { return parameter & 0x0F; }
};

inline std::span<ModChannel> channelsOf(ModContext& ctx) { return {ctx.channels, ctx.channelCount}; }

/// The period that is heard, after arpeggio and vibrato.
inline uint16_t mixingPeriod(const ModChannel& channel)
{
    return channel.period - channel.arpeggioOffset - channel.vibratoOffset;
}

// load.cpp

/// Finds the song, patterns and samples in the context's file. False if they aren't all there.
bool readModule(ModContext& ctx);

// sequencer.cpp

void startSong(ModContext& ctx);
/// Plays the row or tick that is due, and counts off the frames until the next one: at least 1, at most `maxFrames`.
size_t beginRun(ModContext& ctx, size_t maxFrames);
/// Steps by rows to the end of the row that ends the song, and gives the frames from the song's start to there,
/// below 2^30 even if it never ends.
uint64_t skipToEnd(ModContext& ctx);

// effects.cpp

void playCell(const ModContext& ctx, ModChannel& channel, Cell cell);
void playTick(ModChannel& channel);

// periods.cpp

void buildFinePeriods(ModContext& ctx);
/// The period that is so many eighths of a semitone higher in pitch, or lower if they are negative.
uint16_t transpose(const ModContext& ctx, uint16_t period, int eighths);

// mixer.cpp

constexpr size_t kMaxRunFrames = 1024;

/// Renders at most kMaxRunFrames, in which no period or volume changes.
void mixRun(ModContext& ctx, short* out, size_t frames);

// trace.cpp

void clearTrace(ModTrace& trace);
void beginTrace(ModTrace& trace, const ModSong& song);
/// Records the states that fall due from frame `first` of the call to just before frame `end`.
void traceRun(ModTrace& trace, const ModContext& ctx, uint64_t first, uint64_t end);

} // namespace qtr_mod
