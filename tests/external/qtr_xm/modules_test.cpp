// A real module, held against what its orders, rows and effects say.
#include "external/qtr_xm/context.h"
#include "support/scratch_directory.h"
#include "xm_file.h"

#include <cmath>
#include <random>

using namespace zorvik::test;
using namespace testing;

namespace {

const char* const kModule = "/usr/share/games/frozen-bubble/snd/frozen-mainzik-2p.xm";

struct RealXm : Test {
    std::string bytes = contentsOf(kModule);
    XmPlayer player;

    void SetUp() override { ASSERT_EQ(player.create(bytes), 0); }
};

struct Reckoning {
    double frames;   ///< From the song's start to its end.
    double lastNote; ///< The frame at which the last row with a note begins that is heard at a quarter of full scale.
};

// Walks the song's rows by the rules for tempo and BPM, which are all that this song uses to steer: each tick lasts
// the rate over 0.4 times the BPM.
Reckoning reckon(const XmContext& ctx)
{
    const qtr_xm::Module& module = ctx.module;
    int tempo = module.tempo, bpm = module.bpm, globalVolume = 64;
    double frames = 0, lastNote = 0;
    for (int order = 0; order < module.songLength; ++order) {
        const qtr_xm::Pattern& pattern = module.patterns[module.orders[order]];
        for (int row = 0; row < pattern.rowCount; ++row) {
            for (int channel = 0; channel < module.channelCount; ++channel) {
                const qtr_xm::Slot& slot = pattern.slots[row * module.channelCount + channel];
                const int effect = static_cast<int>(slot.effect);
                EXPECT_THAT(effect, Not(AnyOf(11, 13, 14))) << "not in this reckoning";
                if (effect == 15 && slot.parameter > 0) (slot.parameter < 32 ? tempo : bpm) = slot.parameter;
                if (effect == 16) globalVolume = slot.parameter;
                if (slot.hasNote() && globalVolume >= 16) lastNote = frames;
            }
            frames += tempo * (48000 / (bpm * 0.4));
        }
    }
    return {frames, lastNote};
}

double rms(const float* samples, size_t count)
{
    double sum = 0;
    for (size_t i = 0; i < count; ++i) sum += double{samples[i]} * samples[i];
    return std::sqrt(sum / count);
}

} // namespace

TEST_F(RealXm, LastsAsLongAsItsOrdersAndSpeedsSayAndSoundsThroughout)
{
    const Reckoning reckoned = reckon(*player.ctx);
    const uint64_t length = qtr_xm_get_remaining_samples(player.ctx);
    qtr_xm_reset(player.ctx);

    // Played through, it comes back to its start on the frame that the measure gave.
    std::vector<float> song = player.render(length);
    EXPECT_EQ(qtr_xm_get_loop_count(player.ctx), 0);
    player.render(1);
    EXPECT_EQ(qtr_xm_get_loop_count(player.ctx), 1);
    EXPECT_NEAR(static_cast<double>(length), reckoned.frames, 2);

    // Heard in every second up to the last loud note, and never clipped. The song ends by fading out.
    EXPECT_GT(reckoned.lastNote, 180 * 48000);
    for (size_t second = 0; (second + 1) * 48000 <= reckoned.lastNote; ++second)
        EXPECT_GT(rms(&song[2 * 48000 * second], 2 * 48000), 0.005) << "second " << second;
    EXPECT_LT(*std::ranges::max_element(song, {}, [](float sample) { return std::abs(sample); }), 1);
}

TEST_F(RealXm, RendersTheSameInPiecesOfAnySizeAndInEveryFormat)
{
    constexpr size_t kFrames = 300000;
    const std::vector<float> whole = player.render(kFrames);
    uint64_t samples = 0;
    qtr_xm_get_position(player.ctx, nullptr, nullptr, nullptr, &samples);
    EXPECT_EQ(samples, kFrames);

    const auto inPieces = [&](auto render) {
        qtr_xm_reset(player.ctx);
        std::minstd_rand random(3);
        for (size_t done = 0; done < kFrames;) {
            const size_t count = std::min<size_t>(random() % 2000 + 1, kFrames - done);
            render(done, count);
            done += count;
        }
    };
    std::vector<float> floats(2 * kFrames);
    inPieces([&](size_t done, size_t count) { qtr_xm_generate_samples(player.ctx, &floats[2 * done], count); });
    EXPECT_EQ(floats, whole);

    std::vector<short> shorts(2 * kFrames);
    inPieces([&](size_t done, size_t count) { qtr_xm_generate_samples_16bit(player.ctx, &shorts[2 * done], count); });
    std::vector<char> chars(2 * kFrames);
    inPieces([&](size_t done, size_t count) { qtr_xm_generate_samples_8bit(player.ctx, &chars[2 * done], count); });
    for (size_t i = 0; i < whole.size(); i += 101) {
        EXPECT_EQ(shorts[i], static_cast<short>(whole[i] * 32767));
        EXPECT_EQ(chars[i], static_cast<char>(whole[i] * 127));
    }

    // A null output only moves the song on.
    qtr_xm_reset(player.ctx);
    qtr_xm_generate_samples_16bit(player.ctx, nullptr, kFrames / 2);
    std::vector<short> rest(kFrames);
    qtr_xm_generate_samples_16bit(player.ctx, rest.data(), kFrames / 2);
    EXPECT_TRUE(std::equal(rest.begin(), rest.end(), shorts.begin() + kFrames));
}

TEST_F(RealXm, DamagedNeverReadsOutsideItsDataNorHangs)
{
    std::minstd_rand random(11);
    for (int i = 0; i < 200; ++i) {
        std::string damaged = bytes;
        // Mostly the headers, where the counts, sizes, loops and envelopes are.
        for (int k = 0; k < 6; ++k) {
            const size_t at = k % 2 ? random() % 400 : random() % damaged.size();
            damaged[at] = static_cast<char>(random());
        }
        if (i % 8 == 0) damaged.resize(random() % damaged.size());
        XmPlayer damagedPlayer;
        if (damagedPlayer.create(damaged) != 0) continue;
        EXPECT_LT(qtr_xm_get_remaining_samples(damagedPlayer.ctx), 1u << 30);
        qtr_xm_reset(damagedPlayer.ctx);
        damagedPlayer.render(20000);
    }
}
