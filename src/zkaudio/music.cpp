#include "zkaudio/audio.h"
#include "zkaudio/decoder.h"

using namespace zorvik;

namespace {

Decoder decoderOf(const Music& music)
{
    const AudioStream& stream = music.stream;
    const uint32_t frames = stream.channels ? music.sampleCount / stream.channels : 0;
    return {music.contextType, music.context, stream.sampleRate, stream.sampleSize, stream.channels, frames};
}

void rewindMusic(const Music& music)
{
    rewindDecoder(decoderOf(music));
    if (music.stream.buffer) music.stream.buffer->framesDecoded = 0;
}

// Decodes into the frames of the stream's block from `first` on, going round again if the music loops.
// Gives fewer than `count` only when the music is over.
uint32_t decodeInto(const Music& music, uint32_t first, uint32_t count)
{
    const Decoder decoder = decoderOf(music);
    AudioBuffer& buffer = *music.stream.buffer;
    uint32_t done = 0;
    while (true) {
        const uint64_t left = decoder.frames - std::min<uint64_t>(buffer.framesDecoded, decoder.frames);
        const uint32_t wanted = std::min<uint64_t>(count - done, left);
        const uint32_t decoded = decodeFrames(decoder, buffer.frames(first + done, wanted).data(), wanted);
        done += decoded;
        buffer.framesDecoded += decoded;
        if (done == count || !music.looping || buffer.framesDecoded == 0) return done;
        rewindMusic(music);
    }
}

// False if there was no half to fill, or if this one holds the music's end.
bool refillHalf(const Music& music)
{
    AudioBuffer* buffer = music.stream.buffer;
    const int index = withBuffer(buffer, [&](AudioBuffer& b) {
        if (music.looping) b.end = 0; // The program may change its mind after the end has been queued.
        return b.end ? kNoHalf : claimHalf(b);
    });
    if (index == kNoHalf) return false;

    const uint32_t size = buffer->halfSize();
    const uint32_t first = index * size;
    const uint32_t decoded = decodeInto(music, first, size);
    const bool over = decoded < size;
    fillWithSilence(buffer->frames(first + decoded, size - decoded), buffer->format().sample);

    withBuffer(buffer, [&](AudioBuffer& b) {
        // A stream counts the frames queued in it. A music's are how far into the music the queue reaches, which
        // is where the decoder now stands; they stay when the decoder rewinds below, so the end still counts.
        b.framesProcessed = b.framesDecoded;
        // The mixer stops there by itself. One frame of the padding plays, so even an empty half has an end to reach.
        if (over) b.end = first + decoded + 1;
        b.processed[index] = false;
    });
    if (over) rewindMusic(music);
    return !over;
}

float secondsOf(uint32_t samples, const AudioStream& stream)
{
    const uint32_t samplesPerSecond = stream.sampleRate * stream.channels;
    return samplesPerSecond ? static_cast<float>(samples) / static_cast<float>(samplesPerSecond) : 0;
}

void logMusic(const char* fileName, const Music& music)
{
    const AudioStream& stream = music.stream;
    TraceLog(LOG_INFO, "FILEIO: [%s] Music file successfully loaded:", fileName);
    TraceLog(LOG_INFO, "    > Total samples: %i", music.sampleCount);
    TraceLog(LOG_INFO, "    > Sample rate:   %i Hz", stream.sampleRate);
    TraceLog(LOG_INFO, "    > Sample size:   %i bits", stream.sampleSize);
    TraceLog(LOG_INFO, "    > Channels:      %i (%s)", stream.channels,
             stream.channels > 2 ? "Multi" : monoOrStereo(stream.channels));
}

} // namespace

Music LoadMusicStream(const char* fileName)
{
    const std::optional<MusicType> type = musicTypeOf(fileName);
    if (!type) TraceLog(LOG_WARNING, "STREAM: [%s] Fileformat not supported", fileName);

    const Decoder decoder = type ? openDecoder(*type, fileName) : Decoder();
    if (!decoder.context) {
        TraceLog(LOG_WARNING, "FILEIO: [%s] Music file could not be opened", fileName);
        return {};
    }
    const Music music{decoder.type, decoder.context, true, static_cast<uint32_t>(decoder.frames * decoder.channels),
                      InitAudioStream(decoder.sampleRate, decoder.sampleSize, decoder.channels)};
    logMusic(fileName, music);
    return music;
}

void UnloadMusicStream(Music music)
{
    CloseAudioStream(music.stream);
    closeDecoder(decoderOf(music));
}

void UpdateMusicStream(Music music)
{
    if (!music.context || !music.stream.buffer || music.stream.buffer->halfSize() == 0) return;
    if (refillHalf(music)) refillHalf(music);
}

void PlayMusicStream(Music music)
{
    withBuffer(music.stream.buffer, [](AudioBuffer& b) {
        b.playing = true;
        b.paused = false;
    });
}

void StopMusicStream(Music music)
{
    withBuffer(music.stream.buffer, [](AudioBuffer& b) {
        // Paused music keeps its place and its queue. Stopped music may have a queue too, filled ahead of playing.
        if (!(b.playing && b.paused)) resetBuffer(b);
        b.end = 0;
    });
    rewindMusic(music);
}

void PauseMusicStream(Music music) { PauseAudioStream(music.stream); }

void ResumeMusicStream(Music music) { ResumeAudioStream(music.stream); }

bool IsMusicPlaying(Music music) { return IsAudioStreamPlaying(music.stream); }

void SetMusicVolume(Music music, float volume) { SetAudioStreamVolume(music.stream, volume); }

void SetMusicPitch(Music music, float pitch) { SetAudioStreamPitch(music.stream, pitch); }

float GetMusicTimeLength(Music music) { return secondsOf(music.sampleCount, music.stream); }

float GetMusicTimePlayed(Music music)
{
    const uint32_t frames = withBuffer(music.stream.buffer, [](const AudioBuffer& b) { return b.framesProcessed; });
    return secondsOf(frames * music.stream.channels, music.stream);
}
