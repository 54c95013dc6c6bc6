// Cuts the output into runs between ticks, and mixes each run one channel at a time.
#include "external/qtr_xm/player.h"

#include <cmath>
#include <limits>

namespace qtr_xm {
namespace {

// Steps the song only as output is asked for: the public calls repeat renderRun until their frames
// are filled, and it plays a tick whenever the last one is used up. beginTick hands out the slots,
// playTick applies them to the channels, and endTick adds the tick's length, all before the run is
// mixed. What is left of a tick stays in the context, so one long request and several short ones
// place ticks alike.
constexpr float kAmplification = 0.25f;

void mixChannels(XmContext& ctx, std::span<float> stereo)
{
    std::ranges::fill(stereo, 0.0f);
    // The tick has been played by now, so the song goes on in silence once the limit is reached. A
    // limit of 0 means none.
    if (ctx.maxLoopCount > 0 && ctx.playback.loopCount >= ctx.maxLoopCount) return;

    for (Channel& channel : ctx.channels)
        if (channel.instrument) mixVoice(channel.voice, channel.muted || channel.instrument->muted, stereo);
    const float gain = ctx.playback.globalVolume * kAmplification;
    for (float& value : stereo) value *= gain;
}

// Renders up to the next tick at most, and gives the number of frames.
size_t renderRun(XmContext& ctx, float* output, size_t maxFrames)
{
    float& framesLeft = ctx.playback.framesLeftInTick;
    if (framesLeft <= 0) {
        beginTick(ctx);
        playTick(ctx);
        endTick(ctx);
    }
    const float limit = std::min(maxFrames, kMaxRunFrames);
    // Rounds up, and the next tick pays: with 336.25 frames left, 337 are rendered and -0.75 is
    // carried over. At least one frame is taken, so that the callers' loops always advance.
    const auto frames = static_cast<size_t>(std::clamp(std::ceil(framesLeft), 1.0f, limit));
    framesLeft -= frames;
    mixChannels(ctx, {output, 2 * frames});
    return frames;
}

template <typename Integer>
void renderIntegers(XmContext* ctx, Integer* output, size_t frames)
{
    constexpr float kLowest = std::numeric_limits<Integer>::min(), kFullScale = std::numeric_limits<Integer>::max();
    if (!ctx) return;
    // Counted before rendering, so each trigger within this request is stamped with the count at
    // its end.
    ctx->generatedFrames += frames;
    std::array<float, 2 * kMaxRunFrames> run;
    while (frames > 0) {
        const size_t count = renderRun(*ctx, run.data(), frames);
        frames -= count;
        // Without an output the song still moves on, which skips frames; the float version returns
        // at once instead.
        if (!output) continue;
        for (size_t i = 0; i < 2 * count; ++i)
            output[i] = static_cast<Integer>(std::clamp(run[i] * kFullScale, kLowest, kFullScale));
        output += 2 * count;
    }
}

} // namespace
} // namespace qtr_xm

using namespace qtr_xm;

void qtr_xm_generate_samples(XmContext* ctx, float* output, size_t frames)
{
    if (!ctx || !output) return;
    ctx->generatedFrames += frames;
    for (size_t done = 0; done < frames;) done += renderRun(*ctx, output + 2 * done, frames - done);
}

void qtr_xm_generate_samples_16bit(XmContext* ctx, short* output, size_t frames)
{
    renderIntegers(ctx, output, frames);
}

void qtr_xm_generate_samples_8bit(XmContext* ctx, char* output, size_t frames)
{
    // Plain char may be unsigned, which would change the limits that renderIntegers scales to.
    renderIntegers(ctx, reinterpret_cast<signed char*>(output), frames);
}
