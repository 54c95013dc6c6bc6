// The getters and the switches.
#include "external/qtr_xm/context.h"

#include <utility>

// Gives callers the state of a context and a few switches, without rendering anything. Channels
// and instruments are numbered from 1, patterns and samples from 0, and callers must keep to the
// counts given here. Times are in stereo frames, on the same count as generatedFrames. The mutes
// and the loop limit are read at each mixed run, so they take effect with the next one.
void qtr_xm_set_max_loop_count(XmContext* ctx, uint8_t count) { ctx->maxLoopCount = count; }

uint8_t qtr_xm_get_loop_count(const XmContext* ctx) { return ctx->playback.loopCount; }

bool qtr_xm_mute_channel(XmContext* ctx, uint16_t channel, bool mute)
{
    // Gives the former state, so that a caller can put it back. A channel is silent if either it
    // or its instrument is muted.
    return std::exchange(ctx->channels[channel - 1].muted, mute);
}

bool qtr_xm_mute_instrument(XmContext* ctx, uint16_t instrument, bool mute)
{
    return std::exchange(ctx->module.instruments[instrument - 1].muted, mute);
}

const char* qtr_xm_get_module_name(const XmContext* ctx) { return ctx->module.name.data(); }

const char* qtr_xm_get_tracker_name(const XmContext* ctx) { return ctx->module.trackerName.data(); }

uint16_t qtr_xm_get_number_of_channels(const XmContext* ctx) { return ctx->module.channelCount; }

uint16_t qtr_xm_get_module_length(const XmContext* ctx) { return ctx->module.songLength; }

uint16_t qtr_xm_get_number_of_patterns(const XmContext* ctx) { return ctx->module.patternCount; }

uint16_t qtr_xm_get_number_of_instruments(const XmContext* ctx) { return ctx->module.instrumentCount; }

uint16_t qtr_xm_get_number_of_rows(const XmContext* ctx, uint16_t pattern)
{
    return ctx->module.patterns[pattern].rowCount;
}

uint16_t qtr_xm_get_number_of_samples(const XmContext* ctx, uint16_t instrument)
{
    return ctx->module.instruments[instrument - 1].sampleCount;
}

void qtr_xm_get_playing_speed(const XmContext* ctx, uint16_t* bpm, uint16_t* tempo)
{
    // The BPM sets how long a tick lasts, and the tempo how many ticks a row has: 125 BPM makes
    // 125 * 0.4 = 50 ticks a second.
    if (bpm) *bpm = ctx->playback.bpm;
    if (tempo) *tempo = ctx->playback.tempo;
}

void qtr_xm_get_position(const XmContext* ctx, uint8_t* orderIndex, uint8_t* pattern, uint8_t* row, uint64_t* samples)
{
    if (orderIndex) *orderIndex = ctx->playback.order;
    if (pattern) *pattern = ctx->module.orders[ctx->playback.order];
    // readRow moves on as soon as it has read a row, so while row 0 of a longer pattern sounds,
    // this usually gives 1.
    if (row) *row = ctx->playback.row;
    if (samples) *samples = ctx->generatedFrames;
}

uint64_t qtr_xm_get_latest_trigger_of_instrument(const XmContext* ctx, uint16_t instrument)
{
    return ctx->module.instruments[instrument - 1].latestTrigger;
}

uint64_t qtr_xm_get_latest_trigger_of_sample(const XmContext* ctx, uint16_t instrument, uint16_t sample)
{
    return ctx->module.instruments[instrument - 1].samples[sample].latestTrigger;
}

uint64_t qtr_xm_get_latest_trigger_of_channel(const XmContext* ctx, uint16_t channel)
{
    return ctx->channels[channel - 1].latestTrigger;
}
