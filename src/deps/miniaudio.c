/*
 * Compiles miniaudio and wraps its WAV and MP3 decoders in functions that take an opaque pointer.
 * Opening measures the file, lets the decoder read and seek it through callbacks, and reports the
 * format; the pointer then serves for reading, rewinding and closing. If opening fails, the file
 * stays open and remains the caller's, while closing a decoder closes its file as well. The
 * feature macro has to precede the first include, so that fseeko() and ftello() are declared.
 */
#define _DEFAULT_SOURCE
#ifndef NDEBUG
#define NDEBUG // A bad file must not abort the program in any build.
#endif

#define MINIAUDIO_IMPLEMENTATION
#include "deps/miniaudio.h"

typedef struct Source {
    FILE* file;
    off_t size;
} Source;

typedef struct WavDecoder {
    // Must stay the first member: the read, rewind and close functions pass a WavDecoder's address
    // to miniaudio as that of its ma_dr_wav.
    ma_dr_wav wav;
    Source source;
} WavDecoder;

typedef struct Mp3Decoder {
    // First for the same reason as in WavDecoder.
    ma_dr_mp3 mp3;
    Source source;
} Mp3Decoder;

static ma_bool32 openSource(Source* source, FILE* file)
{
    source->file = file;
    // A pipe can't seek and gets size 0, so it is refused just like an empty file.
    source->size = fseeko(file, 0, SEEK_END) == 0 ? ftello(file) : 0;
    return source->size > 0 && fseeko(file, 0, SEEK_SET) == 0;
}

static size_t readSource(void* source, void* bytes, size_t size)
{
    return fread(bytes, 1, size, ((Source*)source)->file);
}

// Refuses to pass the end: a chunk that claims exabytes would otherwise be skipped two gigabytes at a time.
static ma_bool32 seekSource(const Source* source, int offset, ma_bool32 relative)
{
    const off_t target = (relative ? ftello(source->file) : 0) + offset;
    return target <= source->size && fseeko(source->file, target, SEEK_SET) == 0;
}

static ma_bool32 seekWav(void* source, int offset, ma_dr_wav_seek_origin origin)
{
    return seekSource(source, offset, origin == ma_dr_wav_seek_origin_current);
}

static ma_bool32 seekMp3(void* source, int offset, ma_dr_mp3_seek_origin origin)
{
    return seekSource(source, offset, origin == ma_dr_mp3_seek_origin_current);
}

// The header of a file that was cut off, or written to a pipe, promises more than there is.
static ma_uint64 framesPresent(WavDecoder* decoder)
{
    ma_dr_wav* wav = &decoder->wav;
    const ma_uint64 bytes = decoder->source.size - wav->dataChunkDataPos;
    // Compressed data is counted as two samples to a byte: 1000 bytes in stereo make room for 1000
    // frames, against 250 for 16-bit PCM.
    const ma_uint64 room = ma_dr_wav__is_compressed_format_tag(wav->translatedFormatTag)
                               ? bytes * 2 / wav->channels
                               : bytes / ma_dr_wav_get_bytes_per_pcm_frame(wav);
    return ma_min(wav->totalPCMFrameCount, room);
}

void* wavOpen(FILE* file, FileFormat* format)
{
    WavDecoder* decoder = malloc(sizeof *decoder);
    if (decoder && openSource(&decoder->source, file) &&
        ma_dr_wav_init(&decoder->wav, readSource, seekWav, &decoder->source, NULL)) {
        const ma_dr_wav* wav = &decoder->wav;
        *format = (FileFormat){wav->sampleRate, wav->bitsPerSample, wav->channels, framesPresent(decoder)};

        // An encoding that it doesn't know shows only when a frame is read.
        ma_int16 frame[MA_DR_WAV_MAX_CHANNELS];
        if (format->frames == 0 || wavReadShorts(decoder, frame, 1) == 1) {
            // Takes back the frame read as a trial, so that the caller starts at the first one.
            wavRewind(decoder);
            return decoder;
        }
        ma_dr_wav_uninit(&decoder->wav);
    }
    free(decoder);
    return NULL;
}

size_t wavReadShorts(void* decoder, ma_int16* samples, size_t frames)
{
    return ma_dr_wav_read_pcm_frames_s16(decoder, frames, samples);
}

size_t wavReadFloats(void* decoder, float* samples, size_t frames)
{
    return ma_dr_wav_read_pcm_frames_f32(decoder, frames, samples);
}

void wavRewind(void* decoder) { ma_dr_wav_seek_to_first_pcm_frame(decoder); }

void wavClose(void* decoder)
{
    ma_dr_wav_uninit(decoder);
    // The file pointer is stored in the decoder, so the file is closed before the memory is freed.
    fclose(((WavDecoder*)decoder)->source.file);
    free(decoder);
}

void* mp3Open(FILE* file, FileFormat* format)
{
    Mp3Decoder* decoder = malloc(sizeof *decoder);
    if (decoder && openSource(&decoder->source, file) &&
        ma_dr_mp3_init(&decoder->mp3, readSource, seekMp3, &decoder->source, NULL)) {
        // An MP3 has no sample width of its own; 32 is that of the floats it is read as.
        ma_dr_mp3* mp3 = &decoder->mp3;
        *format = (FileFormat){mp3->sampleRate, 32, mp3->channels, ma_dr_mp3_get_pcm_frame_count(mp3)};
        return decoder;
    }
    free(decoder);
    return NULL;
}

size_t mp3ReadFloats(void* decoder, float* samples, size_t frames)
{
    return ma_dr_mp3_read_pcm_frames_f32(decoder, frames, samples);
}

void mp3Rewind(void* decoder) { ma_dr_mp3_seek_to_pcm_frame(decoder, 0); }

void mp3Close(void* decoder)
{
    ma_dr_mp3_uninit(decoder);
    fclose(((Mp3Decoder*)decoder)->source.file);
    free(decoder);
}
