// A context's life, and the functions that a caller drives it with.
#include "external/qtr_mod/player.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace qtr_mod {
namespace {

constexpr int kDefaultRate = 48000;
constexpr int kMaxSeparation = 3;
constexpr off_t kMaxFileSize = 0x1FFFFFF;

// Forgets how far the song has played.
void clearPlayback(ModContext& ctx)
{
    ctx.orderPosition = ctx.rowPosition = ctx.patternDelay = ctx.jumped = 0;
    ctx.bpm = 0;
    ctx.rowFrames = ctx.tickFrames = ctx.rowLength = ctx.stepConstant = ctx.generatedFrames = 0;
    std::ranges::fill(ctx.channels, ModChannel{});
    ctx.previousRight = ctx.previousLeft = 0;
}

// Reads the module from the file copy, and stands at its start.
void readSong(ModContext& ctx)
{
    ctx.song = {};
    std::ranges::fill(ctx.sampleData, nullptr);
    std::ranges::fill(ctx.patterns, nullptr);
    ctx.channelCount = 0;
    clearPlayback(ctx);
    ctx.loopCount = 0; // A new song hasn't ended yet, whatever the last one did.
    ctx.loaded = ctx.file && readModule(ctx);
    if (ctx.loaded) startSong(ctx);
}

// Playing changes nothing that was read from the file, so going back to the start needn't read it again.
void rewind(ModContext& ctx)
{
    if (!ctx.loaded) return;
    clearPlayback(ctx);
    startSong(ctx);
}

void readFile(ModContext& ctx, int descriptor)
{
    struct stat status {};
    if (fstat(descriptor, &status) != 0 || status.st_size < 1 || status.st_size > kMaxFileSize) return;
    const auto size = static_cast<size_t>(status.st_size);
    auto* const bytes = static_cast<uint8_t*>(std::malloc(size));
    if (!bytes) return;

    for (size_t done = 0; done < size;) {
        const ssize_t count = read(descriptor, bytes + done, size - done);
        if (count <= 0) {
            std::free(bytes);
            return;
        }
        done += count;
    }
    ctx.file = bytes;
    ctx.fileSize = size;
}

} // namespace
} // namespace qtr_mod

using namespace qtr_mod;

bool qtr_mod_init(ModContext* ctx)
{
    if (!ctx) return false;
    *ctx = {.rate = kDefaultRate, .stereo = 1, .separation = 1, .bits = 16, .filter = 1};
    buildFinePeriods(*ctx);
    return true;
}

bool qtr_mod_setcfg(ModContext* ctx, int rate, int bits, int stereo, int separation, int filter)
{
    if (!ctx) return false;
    ctx->rate = std::max(rate, 1);
    ctx->bits = bits == 8 ? 8 : 16;
    ctx->stereo = stereo != 0;
    if (separation <= kMaxSeparation) ctx->separation = std::max(separation, 0);
    ctx->filter = filter != 0;
    return true;
}

unsigned long qtr_mod_load_file(ModContext* ctx, const char* filename)
{
    if (!ctx) return 0;
    std::free(ctx->file);
    ctx->file = nullptr;
    ctx->fileSize = 0;

    // Not blocking, so that a named pipe with no writer is refused at once.
    if (const int descriptor = filename ? open(filename, O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1; descriptor >= 0) {
        readFile(*ctx, descriptor);
        close(descriptor);
    }
    readSong(*ctx);
    return ctx->loaded ? ctx->fileSize : 0;
}

void qtr_mod_fillbuffer(ModContext* ctx, short* out, unsigned long frames, ModTrace* trace)
{
    if (!ctx || !out) return;
    if (!ctx->loaded) {
        std::fill_n(out, 2 * frames, 0);
        if (trace) clearTrace(*trace);
        return;
    }

    if (trace) beginTrace(*trace, ctx->song);
    for (size_t done = 0; done < frames;) {
        const size_t run = beginRun(*ctx, std::min<size_t>(frames - done, kMaxRunFrames));
        mixRun(*ctx, out + 2 * done, run);
        if (trace) traceRun(*trace, *ctx, done, done + run);
        done += run;
    }
    ctx->generatedFrames += frames;
}

void qtr_mod_unload(ModContext* ctx)
{
    if (ctx) std::free(ctx->file);
    qtr_mod_init(ctx);
}

unsigned long qtr_mod_current_samples(const ModContext* ctx) { return ctx ? ctx->generatedFrames : 0; }

void qtr_mod_seek_start(ModContext* ctx)
{
    if (ctx) rewind(*ctx);
}

unsigned long qtr_mod_max_samples(ModContext* ctx)
{
    if (!ctx || !ctx->loaded) return 0;
    // The measure reaches the end that it counts, which the caller's count of loops mustn't see.
    const uint16_t loopCount = ctx->loopCount;
    const uint64_t frames = skipToEnd(*ctx);
    rewind(*ctx);
    ctx->loopCount = loopCount;
    return frames;
}
