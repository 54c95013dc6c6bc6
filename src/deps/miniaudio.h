// miniaudio with the library's options, and a way to its WAV and MP3 decoders, which it declares only to itself.
#pragma once

#define MA_ENABLE_ONLY_SPECIFIC_BACKENDS
#define MA_ENABLE_PULSEAUDIO
#define MA_ENABLE_ALSA
#define MA_ENABLE_NULL
#define MA_NO_ENCODING
#define MA_NO_ENGINE
#define MA_NO_FLAC
#define MA_NO_GENERATION
#define MA_NO_NODE_GRAPH
#define MA_NO_RESOURCE_MANAGER
#include <miniaudio.h>

#include <stdio.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef struct FileFormat {
    ma_uint32 sampleRate;
    ma_uint32 bitsPerSample;
    ma_uint32 channels;
    ma_uint64 frames;
} FileFormat;

/// Null on failure. Otherwise the decoder owns the file.
void* wavOpen(FILE* file, FileFormat* format);
size_t wavReadShorts(void* decoder, ma_int16* samples, size_t frames);
size_t wavReadFloats(void* decoder, float* samples, size_t frames);
void wavRewind(void* decoder);
void wavClose(void* decoder);

/// Null on failure. Otherwise the decoder owns the file.
void* mp3Open(FILE* file, FileFormat* format);
size_t mp3ReadFloats(void* decoder, float* samples, size_t frames);
void mp3Rewind(void* decoder);
void mp3Close(void* decoder);

#ifdef __cplusplus
}
#endif
