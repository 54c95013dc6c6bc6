/*
 * Opens music files of five types and hides their libraries behind one Decoder value, whose type
 * picks the library call in each later switch. WAV, Ogg and MP3 decode from an open file and must
 * pass isConvertible() before they are handed out; XM and MOD are synthesised at kModuleRate in
 * 16-bit stereo. Copies of a Decoder share its context, so just one of them may go to
 * closeDecoder().
 */
#include "zkaudio/decoder.h"

#include "deps/stb_vorbis.h"
#include "zkaudio/converter.h"
#include "zkaudio/ogg_comments.h"

#include <zorvik/qtr_mod.h>
#include <zorvik/qtr_xm.h>

#include <tuple>

namespace zorvik {
namespace {

constexpr uint32_t kModuleRate = 48000;

constexpr std::pair<const char*, MusicType> kExtensions[] = {
    {".wav", MUSICTYPE_WAV}, {".ogg", MUSICTYPE_OGG}, {".mp3", MUSICTYPE_MP3},
    {".xm", MUSICTYPE_XM},   {".mod", MUSICTYPE_MOD},
};

Decoder openWavOrMp3(MusicType type, File file)
{
    FileFormat format{};
    void* context = (type == MUSICTYPE_WAV ? wavOpen : mp3Open)(file.get(), &format);
    if (!context) return {};
    // The context reads from the file from now on, so File must not close it. On the early return
    // above it still does.
    std::ignore = file.release();
    // Only 16 or 32 bits are given: a 24-bit source is decoded as 16.
    return {type, context, format.sampleRate, format.bitsPerSample >= 32 ? 32u : 16u, format.channels, format.frames};
}

Decoder openOgg(File file)
{
    if (!hasIntactOggComments(file.get())) return {};
    // The comment check has moved the read position, and the decoder has to start from the first
    // byte.
    std::rewind(file.get());
    stb_vorbis* vorbis = openVorbisFile(file.release());
    if (!vorbis) return {};
    const stb_vorbis_info info = stb_vorbis_get_info(vorbis);
    const auto channels = static_cast<uint32_t>(info.channels);
    return {MUSICTYPE_OGG, vorbis, info.sample_rate, 16, channels, stb_vorbis_stream_length_in_samples(vorbis)};
}

Decoder openXm(const char* fileName)
{
    XmContext* player = nullptr;
    if (qtr_xm_create_context_from_file(&player, kModuleRate, fileName) != 0) return {};
    qtr_xm_set_max_loop_count(player, 0);
    const uint64_t frames = qtr_xm_get_remaining_samples(player);
    // Puts the player back at the start once the length has been worked out.
    qtr_xm_reset(player);
    return {MUSICTYPE_XM, player, kModuleRate, 16, 2, frames};
}

Decoder openMod(const char* fileName)
{
    Block<ModContext> player = allocate<ModContext>(1);
    if (!qtr_mod_init(player.data())) return {};
    if (qtr_mod_load_file(player.data(), fileName) == 0) {
        // Block frees only the context itself, so what the player holds must be unloaded first.
        qtr_mod_unload(player.data());
        return {};
    }
    const uint64_t frames = qtr_mod_max_samples(player.data());
    return {MUSICTYPE_MOD, player.release(), kModuleRate, 16, 2, frames};
}

} // namespace

std::optional<MusicType> musicTypeOf(const char* fileName)
{
    for (const auto& [extension, type] : kExtensions)
        if (IsFileExtension(fileName, extension)) return type;
    return std::nullopt;
}

Decoder openDecoder(MusicType type, File file)
{
    if (!file) return {};
    const Decoder decoder = type == MUSICTYPE_OGG ? openOgg(std::move(file)) : openWavOrMp3(type, std::move(file));
    // A failed opening has no channels, so it fails this test too; closeDecoder() then ignores its
    // null context.
    if (isConvertible({sampleFormatOf(decoder.sampleSize), decoder.channels, decoder.sampleRate})) return decoder;
    closeDecoder(decoder);
    return {};
}

Decoder openDecoder(MusicType type, const char* fileName)
{
    // The module players open the file by name themselves.
    if (type == MUSICTYPE_XM) return openXm(fileName);
    if (type == MUSICTYPE_MOD) return openMod(fileName);
    return openDecoder(type, openForReading(fileName));
}

// `samples` needs room for frames * channels values of the decoder's sample size: 1024 stereo
// frames at 16 bits take 4096 bytes.
size_t decodeFrames(const Decoder& decoder, void* samples, size_t frames)
{
    void* context = decoder.context;
    auto* shorts = static_cast<int16_t*>(samples);
    auto* floats = static_cast<float*>(samples);
    switch (decoder.type) {
    case MUSICTYPE_WAV:
        return decoder.sampleSize == 16 ? wavReadShorts(context, shorts, frames)
                                        : wavReadFloats(context, floats, frames);
    case MUSICTYPE_OGG:
        // stb_vorbis takes the room in shorts but gives back frames: 1024 stereo frames ask for
        // 2048.
        return stb_vorbis_get_samples_short_interleaved(static_cast<stb_vorbis*>(context), decoder.channels, shorts,
                                                        frames * decoder.channels);
    case MUSICTYPE_MP3: return mp3ReadFloats(context, floats, frames);
    case MUSICTYPE_XM: qtr_xm_generate_samples_16bit(static_cast<XmContext*>(context), shorts, frames); return frames;
    case MUSICTYPE_MOD: qtr_mod_fillbuffer(static_cast<ModContext*>(context), shorts, frames, nullptr); return frames;
    default: return 0;
    }
}

void rewindDecoder(const Decoder& decoder)
{
    void* context = decoder.context;
    if (!context) return;
    switch (decoder.type) {
    case MUSICTYPE_WAV: wavRewind(context); break;
    case MUSICTYPE_OGG: stb_vorbis_seek_start(static_cast<stb_vorbis*>(context)); break;
    case MUSICTYPE_MP3: mp3Rewind(context); break;
    case MUSICTYPE_XM: qtr_xm_reset(static_cast<XmContext*>(context)); break;
    case MUSICTYPE_MOD: qtr_mod_seek_start(static_cast<ModContext*>(context)); break;
    }
}

void closeDecoder(const Decoder& decoder)
{
    void* context = decoder.context;
    if (!context) return;
    switch (decoder.type) {
    case MUSICTYPE_WAV: wavClose(context); break;
    case MUSICTYPE_OGG: stb_vorbis_close(static_cast<stb_vorbis*>(context)); break;
    case MUSICTYPE_MP3: mp3Close(context); break;
    case MUSICTYPE_XM: qtr_xm_free_context(static_cast<XmContext*>(context)); break;
    case MUSICTYPE_MOD:
        // This context came from allocate(), so it is freed here, after the player has let go of
        // its own memory.
        qtr_mod_unload(static_cast<ModContext*>(context));
        std::free(context);
        break;
    }
}

} // namespace zorvik
