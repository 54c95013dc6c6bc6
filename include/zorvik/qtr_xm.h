/// @file
/// A player for Extended Module (XM) files. It stands alone, and takes no lock: a context belongs to one thread
/// at a time.
#ifndef QTR_XM_H
#define QTR_XM_H

#include "export.h"

#include <stdbool.h>
#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/// A module and its player, in one heap block.
typedef struct XmContext XmContext;

/// @name Loading
/// `rate` is in frames per second. What a cut-off file lacks reads as zeros. On failure `*ctx` is null.
/// @{

/// Loads a module from memory, which isn't needed afterwards. Gives 0, 1 if it is not sane, or 2 for lack of memory.
/// Release with qtr_xm_free_context().
ZORVIK_API int qtr_xm_create_context_safe(XmContext** ctx, const char* data, size_t length, uint32_t rate);
/// As qtr_xm_create_context_safe(), for data that the caller knows to be complete.
ZORVIK_API int qtr_xm_create_context(XmContext** ctx, const char* data, uint32_t rate);
/// Gives 0, or explains on standard error and gives 1 (not sane), 2 (no memory for the context), 3 (not opened),
/// 4 (no size) or 5 (not read).
ZORVIK_API int qtr_xm_create_context_from_file(XmContext** ctx, uint32_t rate, const char* filename);
/// Releases a context; null is ignored.
ZORVIK_API void qtr_xm_free_context(XmContext* ctx);

/// @}
/// @name The steps of loading
/// @{

/// Gives 0, or what is wrong with the header: 4 too short, 1 its opening text, 2 its marker byte, 3 its version.
ZORVIK_API int qtr_xm_check_sanity_preload(const char* data, size_t length);
/// The size in bytes of this module's context; SIZE_MAX if it would pass INT_MAX.
ZORVIK_API size_t qtr_xm_get_memory_needed_for_context(const char* data, size_t length);
/// Reads the header into `ctx` and the patterns, instruments and samples into `area`; gives the end of what it used.
/// Both must be zeroed, and the size above is enough for both.
ZORVIK_API char* qtr_xm_load_module(XmContext* ctx, const char* data, size_t length, char* area);
/// Gives 0, or 1 if the order table names a missing pattern. If only its last entry does, the song is cut by one.
ZORVIK_API int qtr_xm_check_sanity_postload(XmContext* ctx);

/// @}
/// @name Playing
/// A frame is two samples, left and right.
/// @{

/// Renders frames whose full scale is -1 to 1, without clipping. Does nothing if `output` is null.
ZORVIK_API void qtr_xm_generate_samples(XmContext* ctx, float* output, size_t frames);
/// Renders frames clipped to 16 bits. A null `output` only advances the player.
ZORVIK_API void qtr_xm_generate_samples_16bit(XmContext* ctx, short* output, size_t frames);
/// Renders frames clipped to signed 8 bits. A null `output` only advances the player.
ZORVIK_API void qtr_xm_generate_samples_8bit(XmContext* ctx, char* output, size_t frames);
/// Puts the song back as it was loaded. The mutes, the maximum loop count and the count of frames rendered stay.
ZORVIK_API void qtr_xm_reset(XmContext* ctx);
/// Runs on to where the song repeats, and gives the frames passed: below 2^30, even if it never does.
/// Sets the maximum loop count to 0. Follow it with qtr_xm_reset() to play from the start.
ZORVIK_API uint64_t qtr_xm_get_remaining_samples(XmContext* ctx);
/// Has the output fall silent once the song has played `count` times; 0 plays for ever.
ZORVIK_API void qtr_xm_set_max_loop_count(XmContext* ctx, uint8_t count);
/// How many times the song has repeated.
ZORVIK_API uint8_t qtr_xm_get_loop_count(const XmContext* ctx);

/// @}
/// @name Channels, instruments and position
/// Channels and instruments are numbered from 1, patterns and samples from 0. A number must be in range.
/// @{

/// Mutes or unmutes a channel, and tells whether it was muted.
ZORVIK_API bool qtr_xm_mute_channel(XmContext* ctx, uint16_t channel, bool mute);
/// Mutes or unmutes an instrument, and tells whether it was muted.
ZORVIK_API bool qtr_xm_mute_instrument(XmContext* ctx, uint16_t instrument, bool mute);
/// The song's title, of up to 20 characters. The context owns it.
ZORVIK_API const char* qtr_xm_get_module_name(const XmContext* ctx);
/// The name of the program that wrote the file, of up to 20 characters. The context owns it.
ZORVIK_API const char* qtr_xm_get_tracker_name(const XmContext* ctx);
/// The number of channels.
ZORVIK_API uint16_t qtr_xm_get_number_of_channels(const XmContext* ctx);
/// The number of entries of the order table that the song plays.
ZORVIK_API uint16_t qtr_xm_get_module_length(const XmContext* ctx);
/// The number of patterns, played or not.
ZORVIK_API uint16_t qtr_xm_get_number_of_patterns(const XmContext* ctx);
/// The number of instruments.
ZORVIK_API uint16_t qtr_xm_get_number_of_instruments(const XmContext* ctx);
/// The number of rows in a pattern.
ZORVIK_API uint16_t qtr_xm_get_number_of_rows(const XmContext* ctx, uint16_t pattern);
/// The number of samples in an instrument.
ZORVIK_API uint16_t qtr_xm_get_number_of_samples(const XmContext* ctx, uint16_t instrument);
/// The present BPM and tempo (ticks per row). Either pointer may be null.
ZORVIK_API void qtr_xm_get_playing_speed(const XmContext* ctx, uint16_t* bpm, uint16_t* tempo);
/// The place of the row after the one now playing, and the frames rendered so far. Any pointer may be null.
ZORVIK_API void qtr_xm_get_position(const XmContext* ctx, uint8_t* orderIndex, uint8_t* pattern, uint8_t* row,
                                    uint64_t* samples);
/// The frames rendered by the end of the call in which the instrument last began a note.
ZORVIK_API uint64_t qtr_xm_get_latest_trigger_of_instrument(const XmContext* ctx, uint16_t instrument);
/// The same for one sample of an instrument.
ZORVIK_API uint64_t qtr_xm_get_latest_trigger_of_sample(const XmContext* ctx, uint16_t instrument, uint16_t sample);
/// The same for a channel.
ZORVIK_API uint64_t qtr_xm_get_latest_trigger_of_channel(const XmContext* ctx, uint16_t channel);

/// @}

#ifdef __cplusplus
}
#endif

#endif
