// The signatures of modules, and the song, patterns and samples that a copy of a file holds.
#include "external/qtr_mod/player.h"

#include <algorithm>
#include <array>
#include <cstring>

// The entry with no channels ends the search in channelCountOf(), so it must stay last.
const ModSignature qtr_mod_signatures[] = {
    {"M!K!", 4},  {"M.K.", 4},  {"FLT4", 4},  {"FLT8", 8},  {"4CHN", 4},  {"6CHN", 6},  {"8CHN", 8},
    {"10CH", 10}, {"12CH", 12}, {"14CH", 14}, {"16CH", 16}, {"18CH", 18}, {"20CH", 20}, {"22CH", 22},
    {"24CH", 24}, {"26CH", 26}, {"28CH", 28}, {"30CH", 30}, {"32CH", 32}, {"", 0},
};

namespace qtr_mod {
namespace {

constexpr size_t kHeaderSize = 1084, kSignatureOffset = 1080, kSampleHeaderSize = 30;
// The oldest modules have no signature.
constexpr int kOldSampleCount = 15, kOldChannelCount = 4;

using Header = std::array<uint8_t, kHeaderSize>;

// Gives 0 for an unknown signature, which readHeader() takes to mean one of the oldest modules.
int channelCountOf(const uint8_t* signature)
{
    const ModSignature* known = qtr_mod_signatures;
    while (known->channelCount > 0 && std::memcmp(known->signature, signature, sizeof ModSong::signature) != 0) ++known;
    return known->channelCount;
}

// The file counts in big-endian words of two bytes.
uint32_t byteCountAt(const uint8_t* field) { return (field[0] << 8 | field[1]) * 2; }

void readSample(ModSample& sample, const uint8_t* header)
{
    std::memcpy(sample.name, header, sizeof sample.name);
    sample.length = byteCountAt(header + 22);
    sample.finetune = header[24] & 0x0F;
    sample.volume = std::min<uint8_t>(header[25], kMaxVolume);
    // Trimming keeps the loop inside the sample, where the mixer reads without further checks:
    // with a length of 1000, a loop of 600 from 800 is cut to 200.
    sample.loopStart = std::min(byteCountAt(header + 26), sample.length);
    sample.loopLength = std::min(byteCountAt(header + 28), sample.length - sample.loopStart);
}

// Gives the offset of the first pattern.
size_t readHeader(ModContext& ctx, const Header& header)
{
    ModSong& song = ctx.song;
    const int channelCount = channelCountOf(&header[kSignatureOffset]);
    const bool old = channelCount == 0;
    ctx.channelCount = old ? kOldChannelCount : channelCount;
    std::memcpy(song.signature, old ? "M.K." : static_cast<const void*>(&header[kSignatureOffset]),
                sizeof song.signature);

    std::memcpy(song.title, header.data(), sizeof song.title);
    size_t offset = sizeof song.title;
    for (int i = 0; i < (old ? kOldSampleCount : QTR_MOD_SAMPLES); ++i, offset += kSampleHeaderSize)
        readSample(song.samples[i], &header[offset]);
    // The sequencer uses positions below this length as indexes into the order table, so it can't
    // exceed the table's size.
    song.length = std::min<uint8_t>(header[offset++], QTR_MOD_ORDERS);
    song.restart = header[offset++];
    std::memcpy(song.orders, &header[offset], sizeof song.orders);
    return old ? offset + sizeof song.orders : kHeaderSize;
}

} // namespace

// Needs a file in the context, and the song, pattern and sample pointers cleared beforehand, as
// readSong() does. The pointers it sets lead into the file's copy, which must outlive them. On
// false, some may already be set.
bool readModule(ModContext& ctx)
{
    Header header{};
    // A file shorter than the header leaves zeros in the rest, so the fields can be read before
    // any size is checked.
    std::memcpy(header.data(), ctx.file, std::min<size_t>(ctx.fileSize, kHeaderSize));
    const size_t firstPattern = readHeader(ctx, header);

    // A module holds at most one pattern for each place in its order table.
    const size_t patternCount = std::ranges::max(ctx.song.orders) + 1;
    // An order is any byte, so the count can reach 256. It comes from the whole table, even past
    // the song's length, because the samples start after the highest pattern named there.
    if (patternCount > std::size(ctx.patterns)) return false;
    const size_t patternSize = kRowsPerPattern * ctx.channelCount * kCellSize;
    size_t offset = firstPattern + patternCount * patternSize;
    // At least one byte must follow the patterns.
    if (offset >= ctx.fileSize) return false;
    for (size_t i = 0; i < patternCount; ++i) ctx.patterns[i] = ctx.file + firstPattern + i * patternSize;

    for (int i = 0; i < QTR_MOD_SAMPLES; ++i) {
        const uint32_t length = ctx.song.samples[i].length;
        // An empty sample keeps its null pointer.
        if (length > 0) ctx.sampleData[i] = reinterpret_cast<const int8_t*>(ctx.file + offset);
        offset += length;
        // A sample may end exactly where the file does, but not beyond.
        if (offset > ctx.fileSize) return false;
    }
    return true;
}

} // namespace qtr_mod
