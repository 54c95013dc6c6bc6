// Real modules, held against what their orders, rows and effects say.
#include "mod_file.h"

#include <random>

using namespace zorvik::test;
using namespace testing;

namespace {

const std::string kFolder = "/usr/share/games/circuslinux/data/music/";
const char* const kModules[] = {"finally.mod", "hiscore.mod", "hiscreen.mod", "kaupunki.mod", "klovninarki.mod"};

struct RealModule : Test {
    ModContext ctx;

    RealModule() { qtr_mod_init(&ctx); }
    ~RealModule() override { qtr_mod_unload(&ctx); }
};

const uint8_t* cellAt(const ModContext& ctx, int order, int row, int channel)
{
    return ctx.patterns[ctx.song.orders[order]] + (row * ctx.channelCount + channel) * 4;
}

struct Reckoning {
    uint64_t frames;   ///< From the song's start to its end.
    uint64_t lastNote; ///< The frame at which the last row with a note begins.
};

// Walks the song by the rules for speed, BPM, breaks and jumps. Each row lasts its length plus two frames, and a song
// ends where it runs off its order table or jumps back.
Reckoning reckon(const ModContext& ctx)
{
    int speed = 6, bpm = 125, order = 0, row = 0;
    uint64_t frames = 0, lastNote = 0;
    while (true) {
        int nextOrder = order, nextRow = row + 1;
        for (int channel = 0; channel < ctx.channelCount; ++channel) {
            const uint8_t* cell = cellAt(ctx, order, row, channel);
            const int effect = cell[2] & 0x0F, parameter = cell[3];
            EXPECT_FALSE(effect == 14 && (parameter >> 4 == 6 || parameter >> 4 == 14)) << "not in this reckoning";
            if (effect == 15 && parameter > 0) (parameter <= 32 ? speed : bpm) = parameter;
            if (effect == 13) nextOrder = order + 1, nextRow = (parameter >> 4) * 10 + (parameter & 0x0F);
            if (effect == 11) nextOrder = parameter, nextRow = 0;
            if ((cell[0] & 0x0F) != 0 || cell[1] != 0) lastNote = frames;
        }
        frames += 48000 * 5 / (2 * bpm) * speed + 2;
        if (nextRow >= 64)
            nextOrder = order + 1, nextRow = 0;
        else if (nextOrder == order && nextRow <= row)
            nextOrder = order + 1, nextRow = 0;
        if (nextOrder >= ctx.song.length || nextOrder < order) return {frames, lastNote};
        order = nextOrder;
        row = nextRow;
    }
}

} // namespace

TEST_F(RealModule, LastsAsLongAsItsOrdersAndSpeedsSayAndSoundsThroughout)
{
    for (const char* name : kModules) {
        SCOPED_TRACE(name);
        ASSERT_GT(qtr_mod_load_file(&ctx, (kFolder + name).c_str()), 0u);
        const unsigned long length = qtr_mod_max_samples(&ctx);
        const Reckoning reckoning = reckon(ctx);
        EXPECT_EQ(length, reckoning.frames);
        EXPECT_GT(length, 48000u * 5);

        // Loud in every second up to the last note, and never clipped for long.
        // The measure counts no loop, so a caller can play until the count rises.
        EXPECT_EQ(ctx.loopCount, 0);
        const Frames song = render(ctx, length);
        EXPECT_EQ(ctx.loopCount, 1);
        size_t clipped = 0;
        for (const short sample : song) clipped += sample == INT16_MAX || sample == INT16_MIN;
        EXPECT_LT(clipped, song.size() / 1000);
        for (size_t second = 0; second * 48000 <= reckoning.lastNote && (second + 1) * 48000 <= length; ++second)
            EXPECT_GT(rms({&song[2 * 48000 * second], 2 * 48000}), 500) << "second " << second;
    }
}

TEST_F(RealModule, RendersTheSameInPiecesOfAnySizeAndAfterASeek)
{
    constexpr size_t kFrames = 200000;
    ASSERT_GT(qtr_mod_load_file(&ctx, (kFolder + "klovninarki.mod").c_str()), 0u);
    const Frames whole = render(ctx, kFrames);
    EXPECT_EQ(qtr_mod_current_samples(&ctx), kFrames);

    qtr_mod_seek_start(&ctx);
    Frames pieces;
    std::minstd_rand random(1);
    while (pieces.size() < 2 * kFrames) {
        const size_t count = std::min<size_t>(random() % 3000 + 1, kFrames - pieces.size() / 2);
        const Frames piece = render(ctx, count);
        pieces.insert(pieces.end(), piece.begin(), piece.end());
    }
    EXPECT_EQ(pieces, whole);
}

TEST_F(RealModule, DamagedNeverReadsOutsideItsDataNorHangs)
{
    ScratchDirectory scratch;
    std::string original = contentsOf(kFolder + "finally.mod");
    ASSERT_FALSE(original.empty());
    std::minstd_rand random(7);
    std::array<short, 2 * 4096> out;
    for (int i = 0; i < 300; ++i) {
        std::string damaged = original;
        // Mostly the header, where the sizes, orders and loops are, and otherwise the patterns.
        for (int k = 0; k < 8; ++k) {
            const size_t at = k % 2 ? random() % 1084 : 1084 + random() % (damaged.size() - 1084);
            damaged[at] = static_cast<char>(random());
        }
        if (i % 10 == 0) damaged.resize(random() % damaged.size());
        createFile("a.mod", damaged);
        if (qtr_mod_load_file(&ctx, "a.mod") == 0) continue;
        EXPECT_LT(qtr_mod_max_samples(&ctx), 1u << 30);
        qtr_mod_fillbuffer(&ctx, out.data(), out.size() / 2, nullptr);
    }
}
