// The walk through the song: rows and ticks, jumps, breaks and loops, and the measure of how long it lasts.
#include "external/qtr_xm/player.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

namespace qtr_xm {
namespace {

constexpr int kLowestBpm = 32;
constexpr float kTicksPerSecondPerBpm = 0.4f;

// Pattern loops can be set up never to finish, so measuring a song stops at the first of these: the frames that
// the measure promises to stay below, every row of the longest song twice over, or for each of those rows more
// ticks than any tempo that a slot can set (a value below the lowest BPM sets the tempo).
constexpr uint64_t kMaxMeasuredFrames = (uint64_t{1} << 30) - 1;
constexpr int kMaxMeasuredRows = 2 * kMaxOrders * kMaxRows;
constexpr int kMaxMeasuredTicks = kMaxMeasuredRows * kLowestBpm;

void goToOrder(XmContext& ctx, int order)
{
    const Module& module = ctx.module;
    Playback& playback = ctx.playback;
    if (order >= module.songLength) order = module.restartPosition;
    playback.order = order < module.songLength ? order : 0;
    playback.row = std::exchange(playback.jumpRow, 0);
    playback.jumpPending = playback.breakPending = false;
}

// Gives whether the loop goes back to its start.
bool loopPattern(Playback& playback, Channel& channel, int repeats)
{
    if (repeats == 0) {
        // Songs rely on this quirk: unless a later jump or break takes its place, the next pattern starts there too.
        channel.patternLoopOrigin = playback.jumpRow = playback.row;
        return false;
    }
    if (channel.patternLoopCount == repeats) {
        channel.patternLoopCount = 0;
        return false;
    }
    ++channel.patternLoopCount;
    return true;
}

// How one row's jumps, breaks and loops combine, read in channel order. A position jump goes to the start of its
// order, unless a pattern break in a later channel names the row: a break in an earlier one loses its row to the
// jump. A break alone goes to its row of the next order. A pattern loop that goes back repeats its own pattern from
// the loop's start whatever jump or break shares its row, in any channel; those take the song on once the loop is
// done. Of several loops that go back, the last channel's wins, and `loopStart` gives its start.
void steer(XmContext& ctx, Channel& channel, std::optional<uint8_t>& loopStart)
{
    Playback& playback = ctx.playback;
    const uint8_t parameter = channel.slot.parameter;
    switch (channel.slot.effect) {
    case Effect::PositionJump:
        if (parameter >= ctx.module.songLength) break;
        playback.jumpPending = true;
        playback.jumpOrder = parameter;
        playback.jumpRow = 0;
        break;
    case Effect::PatternBreak:
        playback.breakPending = true;
        playback.jumpRow = 10 * high(parameter) + low(parameter);
        break;
    case Effect::SetSpeed:
        if (parameter > 0) (parameter < kLowestBpm ? playback.tempo : playback.bpm) = parameter;
        break;
    case Effect::Extended:
        if (channel.slot.has(Extended::PatternLoop) && loopPattern(playback, channel, low(parameter)))
            loopStart = channel.patternLoopOrigin;
        if (channel.slot.has(Extended::PatternDelay)) playback.extraTicks = low(parameter) * playback.tempo;
        break;
    default: break;
    }
}

void readRow(XmContext& ctx)
{
    Playback& playback = ctx.playback;
    if (playback.jumpPending)
        goToOrder(ctx, playback.jumpOrder);
    else if (playback.breakPending)
        goToOrder(ctx, playback.order + 1);

    const Pattern& pattern = ctx.module.patterns[ctx.module.orders[playback.order]];
    if (playback.row >= pattern.rowCount) playback.row = 0;
    const Slot* slot = pattern.slots + playback.row * ctx.channels.size();
    std::optional<uint8_t> loopStart;
    bool inPatternLoop = false;
    for (Channel& channel : ctx.channels) {
        channel.slot = pattern.rowCount > 0 ? *slot++ : Slot{};
        steer(ctx, channel, loopStart);
        inPatternLoop |= channel.patternLoopCount > 0;
    }
    if (loopStart) {
        playback.jumpPending = true;
        playback.jumpOrder = playback.order;
        playback.jumpRow = *loopStart;
    }
    if (!inPatternLoop) playback.loopCount = ctx.rowVisits[playback.order * kMaxRows + playback.row]++;

    ++playback.row;
    const bool patternEnded = playback.row >= pattern.rowCount || playback.row == 0;
    if (patternEnded && !playback.jumpPending && !playback.breakPending) goToOrder(ctx, playback.order + 1);
}

} // namespace

void beginTick(XmContext& ctx)
{
    if (ctx.playback.tick == 0 && ctx.module.songLength > 0) readRow(ctx);
}

void endTick(XmContext& ctx)
{
    Playback& playback = ctx.playback;
    if (++playback.tick >= playback.tempo + playback.extraTicks) playback.tick = playback.extraTicks = 0;
    playback.framesLeftInTick += ctx.rate / (playback.bpm * kTicksPerSecondPerBpm);
}

} // namespace qtr_xm

using namespace qtr_xm;

uint64_t qtr_xm_get_remaining_samples(XmContext* ctx)
{
    ctx->maxLoopCount = 0;
    if (ctx->module.songLength == 0) return 0;

    Playback& playback = ctx->playback;
    const uint8_t loopCount = playback.loopCount;
    // Counts the frames as rendering takes them: a tick's share is rounded up, and what that overshoots is taken
    // from the next tick, so that no fraction is lost.
    float& framesLeft = playback.framesLeftInTick;
    uint64_t total = 0;
    const auto finishTick = [&](float least) {
        const float frames = std::max(std::ceil(framesLeft), least);
        total += static_cast<uint64_t>(frames);
        framesLeft -= frames;
    };
    finishTick(0);
    for (int ticks = 0, rows = 0; total < kMaxMeasuredFrames && ticks < kMaxMeasuredTicks && rows < kMaxMeasuredRows;
         ++ticks, rows += playback.tick == 0) {
        beginTick(*ctx);
        if (playback.loopCount != loopCount) {
            // The row that repeats is the one that a caller who plays on from here will hear.
            playTick(*ctx);
            endTick(*ctx);
            break;
        }
        endTick(*ctx);
        finishTick(1);
    }
    playback.loopCount = loopCount;
    return std::min(total, kMaxMeasuredFrames);
}

void qtr_xm_reset(XmContext* ctx)
{
    ctx->playback = {ctx->module.tempo, ctx->module.bpm};
    std::ranges::fill(ctx->rowVisits, 0);
    for (Channel& channel : ctx->channels) channel = {.latestTrigger = channel.latestTrigger, .muted = channel.muted};
}
