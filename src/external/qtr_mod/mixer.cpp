// Adds the channels into each side, a run of frames at a time, then filters, blends and clips.
#include "external/qtr_mod/player.h"

#include <algorithm>
#include <array>

namespace qtr_mod {
namespace {

// Trackers write a loop of one word to mean none.
constexpr uint32_t kNoLoopLength = 2;

// One side's sums, after that of the frame before the run, which the filter needs.
using Sums = std::array<int32_t, 1 + kMaxRunFrames>;

bool loops(const ModChannel& channel) { return channel.loopLength > kNoLoopLength; }

uint64_t endOf(const ModChannel& channel)
{
    return uint64_t{loops(channel) ? channel.loopStart + channel.loopLength : channel.length} << kPositionBits;
}

// The frames before the one that reaches the end need no checks.
size_t mixUpToEnd(ModChannel& channel, uint64_t step, std::span<int32_t> sums)
{
    const uint64_t end = endOf(channel);
    if (channel.position >= end) return 0;
    const uint64_t room = end - 1 - channel.position;
    const size_t frames = step * sums.size() <= room ? sums.size() : room / step;

    const int8_t* const data = channel.sampleData;
    const int volume = channel.volume;
    size_t position = channel.position;
    channel.position += step * frames;
    if (volume == 0) return frames;
#pragma GCC unroll 4
    for (size_t i = 0; i < frames; ++i) {
        position += step;
        sums[i] += data[position >> kPositionBits] * volume;
    }
    return frames;
}

// A position that was set far beyond the end can still be outside the sample after this.
int wrapIntoLoop(ModChannel& channel, uint64_t step)
{
    channel.position = (uint64_t{channel.loopStart} << kPositionBits) + (channel.position + step) % endOf(channel);
    const uint64_t index = channel.position >> kPositionBits;
    return index < channel.length ? channel.sampleData[index] * channel.volume : 0;
}

void mixChannel(ModChannel& channel, uint64_t stepConstant, std::span<int32_t> sums)
{
    const uint16_t period = mixingPeriod(channel);
    const uint64_t step = period != 0 ? (stepConstant << kPositionBits) / period : 0;
    while (true) {
        sums = sums.subspan(mixUpToEnd(channel, step, sums));
        if (sums.empty()) return;
        if (!loops(channel)) {
            // A sample that has ended is silent until the next note.
            channel.length = channel.loopStart = channel.position = 0;
            return;
        }
        sums.front() += wrapIntoLoop(channel, step);
        sums = sums.subspan(1);
    }
}

short clip(int32_t value) { return static_cast<short>(std::clamp<int32_t>(value, INT16_MIN, INT16_MAX)); }

void writeFrames(const ModContext& ctx, const Sums& leftSums, const Sums& rightSums, short* out, size_t frames)
{
    const bool filters = ctx.filter, blends = ctx.separation == 1;
    for (size_t i = 0; i < frames; ++i) {
        int32_t left = leftSums[i + 1], right = rightSums[i + 1];
        if (filters) {
            left = (left + static_cast<int16_t>(leftSums[i])) >> 1;
            right = (right + static_cast<int16_t>(rightSums[i])) >> 1;
        }
        if (blends) {
            left += right >> 1;
            right += left >> 1;
        }
        out[2 * i] = clip(left);
        out[2 * i + 1] = clip(right);
    }
}

} // namespace

void mixRun(ModContext& ctx, short* out, size_t frames)
{
    Sums left, right;
    left[0] = ctx.previousLeft;
    right[0] = ctx.previousRight;
    std::fill_n(&left[1], frames, 0);
    std::fill_n(&right[1], frames, 0);

    for (int i = 0; i < ctx.channelCount; ++i) {
        // The Amiga wires its four channels left, right, right, left.
        Sums& side = i % 4 == 0 || i % 4 == 3 ? left : right;
        ModChannel& channel = ctx.channels[i];
        if (channel.period == 0) continue;
        mixChannel(channel, ctx.stepConstant, {&side[1], frames});
        channel.ticks += frames;
    }
    writeFrames(ctx, left, right, out, frames);
    ctx.previousLeft = static_cast<int16_t>(left[frames]);
    ctx.previousRight = static_cast<int16_t>(right[frames]);
}

} // namespace qtr_mod
