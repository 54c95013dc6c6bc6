// The walk through the song, and the clock of its rows and ticks.
#include "external/qtr_mod/player.h"

#include <algorithm>
#include <optional>

namespace qtr_mod {
namespace {

constexpr int kStartSpeed = 6, kStartBpm = 125, kMaxSpeed = 32;
constexpr uint64_t kAmigaClock = 3546894;
// Measuring a song stops at the first of these, since pattern loops can be set up never to finish. The rows are a
// whole order table with every row played 16 times; the frames keep a song's count of samples within an int.
constexpr int kMaxMeasuredRows = QTR_MOD_ORDERS * kRowsPerPattern * 16;
constexpr uint64_t kMaxMeasuredFrames = (1 << 30) - 1;

Cell cellAt(const uint8_t* bytes)
{
    return {.sample = static_cast<uint8_t>((bytes[0] & 0xF0) | bytes[2] >> 4),
            .period = static_cast<uint16_t>((bytes[0] & 0x0F) << 8 | bytes[1]),
            .effect = static_cast<uint8_t>(bytes[2] & 0x0F),
            .parameter = bytes[3]};
}

void jump(ModContext& ctx, int order, int rowPosition)
{
    ctx.orderPosition = order < ctx.song.length ? order : 0;
    ctx.rowPosition = rowPosition;
    ctx.jumped = true;
}

// Gives whether the loop goes back to its start.
bool loopPattern(const ModContext& ctx, ModChannel& channel, int repeats)
{
    if (repeats > 0) channel.patternLoopCount = channel.patternLoopCount > 0 ? channel.patternLoopCount - 1 : repeats;
    if (repeats > 0 && channel.patternLoopCount > 0) return true;
    channel.patternLoopStart = ctx.rowPosition;
    return false;
}

void setSpeed(ModContext& ctx, uint8_t value)
{
    if (value == 0) return;
    (value <= kMaxSpeed ? ctx.song.speed : ctx.bpm) = value;
    // A tick lasts 2.5 / BPM seconds.
    ctx.rowLength = ctx.rate * 5 / (2 * ctx.bpm) * ctx.song.speed;
}

// Where a row's position jumps and pattern breaks send the song, read in channel order. A pattern loop that goes
// back repeats its own pattern whatever jump or break shares its row, in any channel; those take the song on once
// the loop is done.
struct Destination {
    std::optional<int> order;     ///< Of the last position jump; the next order when there is only a break.
    int row = 0;                  ///< Of the last pattern break after it; row 0 when there is none.
    bool leaves = false;          ///< Whether there is a jump or a break.
    std::optional<int> loopStart; ///< Of the last pattern loop that goes back, in cells.
};

void steer(ModContext& ctx, ModChannel& channel, Cell cell, Destination& destination)
{
    switch (cell.effect) {
    case kPositionJump:
        destination.order = cell.parameter;
        destination.row = 0; // A jump goes to the start of its order unless a break follows it.
        destination.leaves = true;
        break;
    // The row is written in decimal digits.
    case kPatternBreak:
        destination.row = 10 * cell.x() + cell.y();
        destination.leaves = true;
        break;
    case kSetSpeed: setSpeed(ctx, cell.parameter); break;
    case kExtended:
        if (cell.x() == kPatternLoop && loopPattern(ctx, channel, cell.y()))
            destination.loopStart = channel.patternLoopStart;
        if (cell.x() == kPatternDelay) ctx.patternDelay = cell.y();
        break;
    default: break;
    }
}

void playRow(ModContext& ctx)
{
    const int order = ctx.orderPosition, cellsPerPattern = kRowsPerPattern * ctx.channelCount;
    const uint8_t* bytes = ctx.patterns[ctx.song.orders[order]] + ctx.rowPosition * kCellSize;
    Destination destination;
    for (ModChannel& channel : channelsOf(ctx)) {
        const Cell cell = cellAt(bytes);
        bytes += kCellSize;
        playCell(ctx, channel, cell);
        steer(ctx, channel, cell, destination);
    }
    bool leftPattern = destination.leaves && !destination.loopStart;
    if (destination.loopStart) {
        jump(ctx, order, *destination.loopStart);
    } else if (leftPattern) {
        // A break to a row that the pattern doesn't have goes to the start of the next.
        const int row = destination.row;
        jump(ctx, destination.order.value_or(order + 1), row < kRowsPerPattern ? row * ctx.channelCount : 0);
    }

    if (!ctx.jumped) ctx.rowPosition += ctx.channelCount;
    if (ctx.rowPosition >= cellsPerPattern) {
        jump(ctx, ctx.orderPosition + 1, 0);
        leftPattern = true;
    }
    ctx.jumped = false;
    // A song that jumps back never comes to the end of its order table, so that counts as its end too.
    if (leftPattern && ctx.orderPosition <= order) ++ctx.loopCount;
}

void startRow(ModContext& ctx)
{
    if (ctx.patternDelay > 0)
        --ctx.patternDelay;
    else
        playRow(ctx);
    ctx.rowFrames = ctx.tickFrames = 0;
}

// A row or a tick falls due at the frame that finds its counter above its length.
uint64_t framesBeforeDue(uint64_t counter, uint64_t length) { return length + 1 - std::min(counter, length + 1); }

uint64_t tickLength(const ModContext& ctx) { return ctx.rowLength / ctx.song.speed; }

} // namespace

void startSong(ModContext& ctx)
{
    ctx.song.speed = kStartSpeed;
    ctx.bpm = kStartBpm;
    ctx.rowLength = ctx.rate * kStartSpeed * 5 / 2 / kStartBpm;
    ctx.rowFrames = ctx.rowLength + 1;
    ctx.stepConstant = kAmigaClock / ctx.rate;
}

size_t beginRun(ModContext& ctx, size_t maxFrames)
{
    if (ctx.rowFrames++ > ctx.rowLength) startRow(ctx);
    if (ctx.tickFrames++ > tickLength(ctx)) {
        for (ModChannel& channel : channelsOf(ctx)) playTick(channel);
        ctx.tickFrames = 0;
    }

    const uint64_t further = std::min({framesBeforeDue(ctx.rowFrames, ctx.rowLength),
                                       framesBeforeDue(ctx.tickFrames, tickLength(ctx)), uint64_t{maxFrames - 1}});
    ctx.rowFrames += further;
    ctx.tickFrames += further;
    return 1 + further;
}

uint64_t skipToEnd(ModContext& ctx)
{
    const uint16_t loopCount = ctx.loopCount;
    uint64_t frames = ctx.generatedFrames + framesBeforeDue(ctx.rowFrames, ctx.rowLength);
    // The count rises as the last row is read, when that row and its delay have yet to be heard.
    for (int rows = 0;
         rows < kMaxMeasuredRows && frames < kMaxMeasuredFrames && (ctx.loopCount == loopCount || ctx.patternDelay > 0);
         ++rows) {
        startRow(ctx);
        frames += 1 + framesBeforeDue(ctx.rowFrames, ctx.rowLength);
    }
    return std::min(frames, kMaxMeasuredFrames);
}

} // namespace qtr_mod
