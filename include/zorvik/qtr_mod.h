/// @file
/// A player for MOD files of 15 or 31 samples. It stands alone, and keeps no state outside the context.
#ifndef QTR_MOD_H
#define QTR_MOD_H

#include "export.h"

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

enum { QTR_MOD_SAMPLES = 31, QTR_MOD_ORDERS = 128, QTR_MOD_MAX_CHANNELS = 32, QTR_MOD_FINE_PERIODS = 1152 };

/// @name The player's state
/// Declared so that a caller can allocate a ModContext. Only the player changes its fields.
/// @{

typedef struct ModSample {
    char name[22];
    uint32_t length; ///< In bytes, as are the loop's start and length.
    uint8_t finetune;
    uint8_t volume;
    uint32_t loopStart, loopLength;
} ModSample;

typedef struct ModSong {
    char title[20];
    ModSample samples[QTR_MOD_SAMPLES];
    uint8_t length; ///< Entries of `orders` in use.
    uint8_t restart;
    uint8_t orders[QTR_MOD_ORDERS];
    char signature[4];
    uint8_t speed; ///< Ticks per row.
} ModSong;

typedef struct ModChannel {
    const int8_t* sampleData;
    uint16_t sampleNumber;
    uint32_t length, loopStart, loopLength;
    uint64_t position; ///< In 1/1024 bytes.
    uint16_t period;
    uint8_t volume;
    uint64_t ticks;                  ///< Frames mixed since the channel was loaded.
    uint8_t effect, effectParameter; ///< What the row's ticks do.
    uint16_t effectCode;
    int16_t arpeggioOffset, portamentoSpeed, portamentoTarget, vibratoOffset;
    int16_t arpeggioPeriods[3];
    uint8_t arpeggioIndex;
    uint8_t volumeSlide, vibratoParameter, vibratoPosition, finetune, cutCountdown;
    uint16_t patternLoopCount, patternLoopStart;
} ModChannel;

typedef struct ModContext {
    ModSong song;
    const int8_t* sampleData[QTR_MOD_SAMPLES];
    const uint8_t* patterns[QTR_MOD_ORDERS]; ///< Null past the highest that the order table names.
    uint64_t rate;
    uint16_t orderPosition;
    uint16_t rowPosition; ///< In cells: row * channelCount.
    uint16_t patternDelay, jumped;
    uint8_t bpm;
    uint64_t rowFrames, tickFrames, rowLength, stepConstant, generatedFrames;
    ModChannel channels[QTR_MOD_MAX_CHANNELS];
    uint16_t channelCount;
    uint16_t finePeriods[QTR_MOD_FINE_PERIODS]; ///< Eight steps to a semitone, falling, and ending in zeros.
    uint16_t loaded;
    int16_t previousRight, previousLeft;
    uint16_t stereo, separation, bits, filter;
    uint8_t* file;
    uint64_t fileSize;
    uint16_t loopCount; ///< How many times the song has reached its end or jumped back.
} ModContext;

/// @}
/// @name Tracing
/// What the player was doing as it rendered, for a display to follow.
/// @{

typedef struct ModTraceChannel {
    uint8_t sampleNumber; ///< From 0.
    int16_t period;
    uint8_t volume;
    uint16_t effectCode, effectParameter;
} ModTraceChannel;

/// All zeros until a channel has played a note.
typedef struct ModTraceState {
    int channelCount, bpm, speed;
    int pattern, row, orderPosition; ///< Of the row that will be read next.
    int frameIndex;                  ///< Within the call that recorded the state.
    ModTraceChannel channels[QTR_MOD_MAX_CHANNELS];
} ModTraceState;

typedef struct ModTraceInstrument {
    char name[22];
    int active;
} ModTraceInstrument;

/// The caller sets `maxStates`, `frameStep` and `states`, and clears `stateCount` to make room again.
typedef struct ModTrace {
    int maxStates, stateCount, readIndex;
    int frameStep; ///< Frames from one state to the next.
    char title[64];
    ModTraceInstrument instruments[QTR_MOD_SAMPLES];
    ModTraceState* states;
} ModTrace;

/// @}
/// @name Loading and playing
/// @{

typedef struct ModSignature {
    char signature[5];
    int channelCount;
} ModSignature;

/// The signatures of modules with 31 samples, ended by an entry with no channels.
ZORVIK_API extern const ModSignature qtr_mod_signatures[];

/// Clears a new context and sets 48000 Hz, separation 1 and the filter. False for null.
ZORVIK_API bool qtr_mod_init(ModContext* ctx);
/// Call before loading. Separation 1 blends the two sides and 0, 2 or 3 don't; one above 3 leaves the setting as it
/// was, and a negative one counts as 0. The output is 16-bit stereo whatever `bits` and `stereo` say. False for null.
ZORVIK_API bool qtr_mod_setcfg(ModContext* ctx, int rate, int bits, int stereo, int separation, int filter);
/// Loads a file in place of any other, with the loop count back at 0, and gives its size; 0 on failure. Call
/// qtr_mod_unload() either way.
ZORVIK_API unsigned long qtr_mod_load_file(ModContext* ctx, const char* filename);
/// Renders frames of two samples, left and right; silence if nothing is loaded. `trace` may be null.
ZORVIK_API void qtr_mod_fillbuffer(ModContext* ctx, short* out, unsigned long frames, ModTrace* trace);
/// Releases the module, and leaves the context as qtr_mod_init() does.
ZORVIK_API void qtr_mod_unload(ModContext* ctx);
/// The frames rendered since the song's start.
ZORVIK_API unsigned long qtr_mod_current_samples(const ModContext* ctx);
/// Goes back to the song's start. The settings and the loop count stay.
ZORVIK_API void qtr_mod_seek_start(ModContext* ctx);
/// The frames from the song's start to its next end or backward jump: below 2^30, even if it has neither.
/// Leaves the song at its start, and the loop count as it was.
ZORVIK_API unsigned long qtr_mod_max_samples(ModContext* ctx);

/// @}

#ifdef __cplusplus
}
#endif

#endif
