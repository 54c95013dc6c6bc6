// Checks a file, sizes its block and makes the context in it.
#include "external/qtr_xm/context.h"
#include "external/qtr_xm/layout.h"

#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string_view>

namespace qtr_xm {
namespace {

enum Result { kOk, kNotSane, kNoMemory, kNotOpened, kNoSize, kNotRead };
enum HeaderFault { kNoFault, kWrongText, kWrongMarker, kWrongVersion, kTooShort };

constexpr uint64_t kMaxBlockSize = INT_MAX;
// Channels cost a file no bytes, but each costs the player time at every tick. No tracker offers this many.
constexpr int kMaxChannels = 256;

// What a file holds unpacks to at most five times its size: a slot of one flag byte to five bytes, a sample byte to
// a float of four. The factor of 8 leaves room for the records that come with them, and the allowance is for
// empty patterns and for what a cut-off file has lost.
uint64_t largestSaneBlock(uint64_t fileLength)
{
    constexpr uint64_t kAllowance = 64 << 20, kExpansion = 8;
    return std::min(kAllowance + kExpansion * std::min(fileLength, kMaxBlockSize), kMaxBlockSize);
}

// Lays the block out after the context record: the module, the channels and the row visits.
void layOut(XmContext& ctx, FileHeader header, Areas& areas)
{
    loadModule(ctx, header, areas);
    ctx.channels = areas.take<Channel>(ctx.module.channelCount);
    ctx.rowVisits = areas.take<uint8_t>(ctx.module.songLength * kMaxRows);
}

// Gives up once past the limit: a small file can claim billions of samples.
uint64_t blockSize(FileHeader header, uint64_t limit)
{
    XmContext measured{};
    Areas areas(sizeof(XmContext), limit);
    layOut(measured, header, areas);
    return areas.size();
}

Result report(Result result, const char* message)
{
    std::fputs(message, stderr);
    std::fflush(stderr);
    return result;
}

struct Contents {
    std::unique_ptr<char[]> bytes;
    size_t size = 0;
};

Result readAll(std::FILE* file, Contents& contents)
{
    const off_t size = fseeko(file, 0, SEEK_END) == 0 ? ftello(file) : -1;
    if (size < 0) return report(kNoSize, "fseek() failed");
    std::rewind(file);
    contents.size = size;
    if (size < INT_MAX) contents.bytes.reset(new (std::nothrow) char[contents.size + 1]);
    if (!contents.bytes) return report(kNotRead, "QTRXM_MALLOC() failed");
    if (std::fread(contents.bytes.get(), 1, size, file) < contents.size) return report(kNotRead, "fread() failed");
    return kOk;
}

Result readFile(const char* filename, Contents& contents)
{
    // Without O_NONBLOCK, a named pipe with no writer would hang the caller.
    const int descriptor = filename ? open(filename, O_RDONLY | O_NONBLOCK | O_CLOEXEC) : -1;
    std::FILE* file = descriptor >= 0 ? fdopen(descriptor, "rb") : nullptr;
    if (!file) {
        if (descriptor >= 0) close(descriptor);
        return report(kNotOpened, "Could not open input file");
    }
    const Result result = readAll(file, contents);
    std::fclose(file);
    return result;
}

} // namespace
} // namespace qtr_xm

using namespace qtr_xm;

int qtr_xm_check_sanity_preload(const char* data, size_t length)
{
    constexpr std::string_view kText = "Extended Module: ";
    constexpr size_t kFixedHeaderSize = 60;
    constexpr int kMarker = 0x1A, kVersion = 0x0104;

    const FileView file(data, length);
    if (!data || length < kFixedHeaderSize) return kTooShort;
    if (std::string_view(data, kText.size()) != kText) return kWrongText;
    if (file.u8(37) != kMarker) return kWrongMarker;
    return file.u16(58) == kVersion ? kNoFault : kWrongVersion;
}

size_t qtr_xm_get_memory_needed_for_context(const char* data, size_t length)
{
    const uint64_t size = blockSize({{data, length}}, kMaxBlockSize);
    return size <= kMaxBlockSize ? size : SIZE_MAX;
}

int qtr_xm_check_sanity_postload(XmContext* ctx)
{
    Module& module = ctx->module;
    for (int i = 0; i < module.songLength; ++i) {
        if (module.orders[i] < module.patternCount) continue;
        if (i == 0 || i + 1 < module.songLength) return kNotSane;
        --module.songLength;
    }
    return kOk;
}

int qtr_xm_create_context_safe(XmContext** ctx, const char* data, size_t length, uint32_t rate)
{
    *ctx = nullptr;
    if (qtr_xm_check_sanity_preload(data, length) != kNoFault) return kNotSane;
    const FileHeader header{{data, length}};
    const uint64_t limit = largestSaneBlock(length), size = blockSize(header, limit);
    if (size > limit || header.channelCount() > kMaxChannels) return kNotSane;

    char* const block = static_cast<char*>(std::calloc(size, 1));
    if (!block) return kNoMemory;
    auto* context = new (block) XmContext{.block = block, .rate = std::max(rate, 1u)};
    Areas areas(block + sizeof(XmContext));
    layOut(*context, header, areas);
    std::uninitialized_default_construct(context->channels.begin(), context->channels.end());

    if (qtr_xm_check_sanity_postload(context) != kOk) {
        qtr_xm_free_context(context);
        return kNotSane;
    }
    *ctx = context;
    return kOk;
}

int qtr_xm_create_context(XmContext** ctx, const char* data, uint32_t rate)
{
    return qtr_xm_create_context_safe(ctx, data, SIZE_MAX, rate);
}

int qtr_xm_create_context_from_file(XmContext** ctx, uint32_t rate, const char* filename)
{
    *ctx = nullptr;
    Contents contents;
    if (const Result result = readFile(filename, contents); result != kOk) return result;

    const int result = qtr_xm_create_context_safe(ctx, contents.bytes.get(), contents.size, rate);
    if (result == kNotSane) report(kNotSane, "could not create context: module is not sane\n");
    if (result == kNoMemory) report(kNoMemory, "could not create context: malloc failed\n");
    return result;
}

void qtr_xm_free_context(XmContext* ctx)
{
    if (ctx) std::free(ctx->block);
}
