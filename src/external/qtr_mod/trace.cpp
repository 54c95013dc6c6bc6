// Records what the player is doing, for a display to follow.
#include "external/qtr_mod/player.h"

#include <algorithm>

namespace qtr_mod {
namespace {

// Samples the player's state at evenly spaced frames and appends it to the trace's buffer until
// that is full. clearTrace empties the trace, beginTrace copies in the song's names, and traceRun
// stores one stateOf result for each due frame.
ModTraceState stateOf(const ModContext& ctx, int frameIndex)
{
    ModTraceState state{};
    for (int i = 0; i < ctx.channelCount; ++i) {
        const ModChannel& channel = ctx.channels[i];
        if (channel.period == 0) continue;
        // Reached only for a channel with a period, so a state without one keeps its zeros.
        state.channelCount = ctx.channelCount;
        state.bpm = ctx.bpm;
        state.speed = ctx.song.speed;
        state.pattern = ctx.song.orders[ctx.orderPosition];
        state.row = ctx.rowPosition / ctx.channelCount;
        state.orderPosition = ctx.orderPosition;
        state.frameIndex = frameIndex;
        state.channels[i] = {static_cast<uint8_t>(channel.sampleNumber), static_cast<int16_t>(mixingPeriod(channel)),
                             channel.volume, channel.effectCode, channel.effectParameter};
    }
    return state;
}

} // namespace

void clearTrace(ModTrace& trace)
{
    // Whatever is not named here, such as stateCount, returns to its default.
    trace = ModTrace{.maxStates = trace.maxStates, .frameStep = trace.frameStep, .states = trace.states};
    if (trace.states) std::fill_n(trace.states, trace.maxStates, ModTraceState{});
}

void beginTrace(ModTrace& trace, const ModSong& song)
{
    trace.readIndex = 0;
    std::ranges::copy(song.title, trace.title);
    for (int i = 0; i < QTR_MOD_SAMPLES; ++i) std::ranges::copy(song.samples[i].name, trace.instruments[i].name);
}

void traceRun(ModTrace& trace, const ModContext& ctx, uint64_t first, uint64_t end)
{
    if (!trace.states || trace.stateCount < 0) return;
    const uint64_t step = std::max(trace.frameStep, 1);
    // Rounds up to a multiple of the step: with 64, a run from 100 starts at 128.
    const uint64_t firstDue = (first + step - 1) / step * step;
    for (uint64_t frame = firstDue; frame < end && trace.stateCount < trace.maxStates; frame += step)
        trace.states[trace.stateCount++] = stateOf(ctx, static_cast<int>(frame));
}

} // namespace qtr_mod
