// One face for the file decoders and the module players.
#pragma once

#include "utils/files.h"

#include <zorvik/zorvik.h>

#include <optional>

namespace zorvik {

/// A plain value, as Music is: whoever opens one closes it.
struct Decoder {
    int type = MUSICTYPE_WAV;
    void* context = nullptr; ///< Null after a failed opening.
    uint32_t sampleRate = 0;
    uint32_t sampleSize = 0; ///< 16 or 32. A WAV decoder gives whichever is set here.
    uint32_t channels = 0;
    uint64_t frames = 0; ///< As the file claims; a damaged one gives fewer.
};

std::optional<MusicType> musicTypeOf(const char* fileName);

/// Opens a WAV, Ogg or MP3 decoder on a file, which may be null.
Decoder openDecoder(MusicType type, File file);
/// Opens a decoder or a player of any type.
Decoder openDecoder(MusicType type, const char* fileName);

/// Gives the number of frames written, which falls short only at the end. A module has no end.
size_t decodeFrames(const Decoder& decoder, void* samples, size_t frames);
void rewindDecoder(const Decoder& decoder);
void closeDecoder(const Decoder& decoder);

} // namespace zorvik
