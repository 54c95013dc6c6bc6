/*
 * Loads a whole sound file into one block of samples. The file is read into memory and decoded
 * from there, through the same decoder interface that music streams use. Failure travels up as an
 * empty optional; the loader for each format logs it and gives the caller an empty wave. On
 * success the wave owns its block, and UnloadWave frees it.
 */
#include "zkaudio/converter.h"
#include "zkaudio/decoder.h"
#include "zkaudio/wave.h"

using namespace zorvik;

namespace {

constexpr float kLongOggSeconds = 10;

// Vorbis packs silence tightest, at 4096 frames in two bytes. A file that claims more for its size is lying.
constexpr uint64_t kMaxFramesPerByte = 2048;

std::optional<Wave> decodeWhole(const Decoder& decoder, size_t fileSize)
{
    // Keeps a false header from forcing a huge allocation: a file of 1000 bytes gets room for
    // 2048000 frames at most, whatever it claims.
    const uint64_t length = std::min(decoder.frames, fileSize * kMaxFramesPerByte);
    const size_t frameSize = decoder.channels * decoder.sampleSize / 8;
    Block<uint8_t> samples = allocate<uint8_t>(length, frameSize);
    const uint32_t frames = samples ? decodeFrames(decoder, samples.data(), length) : 0;
    // Only a file that promised frames and gave none has failed, which covers a failed allocation
    // too. One that claims zero frames loads as an empty wave.
    if (frames == 0 && length > 0) return std::nullopt;
    // Counts the frames really decoded, which may be fewer than the header promised.
    return Wave{frames * decoder.channels, decoder.sampleRate, decoder.sampleSize, decoder.channels, samples.release()};
}

std::optional<Wave> decodeFile(const char* fileName, MusicType type)
{
    const Block<uint8_t> bytes = readFile(fileName);
    if (!bytes) return std::nullopt;
    // The memory file reads straight from these bytes, so they must outlive the decoder, which is
    // closed before this function returns.
    Decoder decoder = openDecoder(type, File(fmemopen(bytes.data(), bytes.size(), "rb")));
    if (!decoder.context) return std::nullopt;

    // WAV samples come out as 16 bit whatever size the file has. This must be set before decoding,
    // since both the block's size and the wave's sample size follow from it.
    if (type == MUSICTYPE_WAV) decoder.sampleSize = 16;
    const std::optional<Wave> wave = decodeWhole(decoder, bytes.size());
    closeDecoder(decoder);
    return wave;
}

void logLoaded(const char* fileName, const char* kind, const Wave& wave)
{
    TraceLog(LOG_INFO, "WAVE: [%s] %s file loaded successfully (%i Hz, %i bit, %s)", fileName, kind, wave.sampleRate,
             wave.sampleSize, monoOrStereo(wave.channels));
}

Wave LoadWAV(const char* fileName)
{
    const std::optional<Wave> wave = decodeFile(fileName, MUSICTYPE_WAV);
    if (!wave) TraceLog(LOG_WARNING, "FILEIO: [%s] Failed to load WAV data", fileName);
    return wave.value_or(Wave{});
}

Wave loadOgg(const char* fileName)
{
    const std::optional<Wave> wave = decodeFile(fileName, MUSICTYPE_OGG);
    if (!wave) {
        TraceLog(LOG_WARNING, "FILEIO: [%s] Failed to open OGG file", fileName);
        return {};
    }
    const float seconds = static_cast<float>(frameCountOf(*wave)) / static_cast<float>(wave->sampleRate);
    // Only a warning, the wave is still returned. At 44100 Hz it takes more than 441000 frames.
    if (seconds > kLongOggSeconds)
        TraceLog(LOG_WARNING,
                 "WAVE: [%s] Ogg audio length larger than 10 seconds (%f), that's a big file in memory, "
                 "consider music streaming",
                 fileName, seconds);
    logLoaded(fileName, "OGG", *wave);
    return *wave;
}

Wave loadMp3(const char* fileName)
{
    const std::optional<Wave> wave = decodeFile(fileName, MUSICTYPE_MP3);
    if (!wave) {
        TraceLog(LOG_WARNING, "FILEIO: [%s] Failed to load MP3 data", fileName);
        return {};
    }
    // Extra channels are only logged, and the wave is returned with all of them.
    if (wave->channels > 2)
        TraceLog(LOG_WARNING, "WAVE: [%s] MP3 channels number (%i) not supported", fileName, wave->channels);
    logLoaded(fileName, "MP3", *wave);
    return *wave;
}

} // namespace

Wave LoadWave(const char* fileName)
{
    const std::optional<MusicType> type = musicTypeOf(fileName);
    if (type == MUSICTYPE_WAV) return LoadWAV(fileName);
    if (type == MUSICTYPE_OGG) return loadOgg(fileName);
    if (type == MUSICTYPE_MP3) return loadMp3(fileName);
    // Reached with no type at all, since an empty optional equals none of the three, and with any
    // type that has no loader above.
    TraceLog(LOG_WARNING, "FILEIO: [%s] File format not supported", fileName);
    return {};
}
