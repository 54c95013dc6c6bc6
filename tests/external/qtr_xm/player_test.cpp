#include "external/qtr_xm/context.h"
#include "xm_file.h"

#include <cmath>

using namespace zorvik::test;
using namespace testing;

namespace {

// At 48000 Hz and 125 BPM a tick lasts 960 frames, and a row of tempo 6 lasts 5760.
constexpr size_t kTickFrames = 960, kRowFrames = 5760;
constexpr int kC4 = 49;
constexpr float kAmplification = 0.25f;

/// Frames to render to be well into a tick, after the volume and panning have ramped to what it set.
constexpr size_t into(size_t row, size_t tick) { return row * kRowFrames + tick * kTickFrames + 300; }

/// One instrument heard on the left, at half full scale and half volume unless it says otherwise.
XmFile oneNote(XmSlot slot)
{
    XmFile file;
    file.instruments = {steady(64, 32)};
    slot.note = slot.note ? slot.note : kC4;
    slot.instrument = 1;
    file.slot(0, 0, 0) = slot;
    return file;
}

/// The volume of the left side's last frame, after the sample's level and the amplification.
float gainOf(const std::vector<float>& frames, float level = 0.5f)
{
    return frames[frames.size() - 2] / (level * kAmplification);
}

float frequencyOf(const XmPlayer& player, int channel = 0) { return player.ctx->channels[channel].voice.step * 48000; }

float semitones(float count) { return std::exp2(count / 12); }

} // namespace

TEST(XmPlayer, ReadsRowsAtTheirTicksForTempoAndBpm)
{
    XmFile file = oneNote({});
    file.slot(0, 2, 1) = {0, 0, 0, 14, 0xE2};
    XmPlayer player(file);
    uint8_t order = 9, pattern = 9, row = 9;
    player.render(1);
    qtr_xm_get_position(player.ctx, &order, &pattern, &row, nullptr);
    EXPECT_THAT(std::tie(order, pattern, row), FieldsAre(0, 0, 1));
    player.render(kRowFrames - 1);
    qtr_xm_get_position(player.ctx, nullptr, nullptr, &row, nullptr);
    EXPECT_EQ(row, 1);
    player.render(1);
    qtr_xm_get_position(player.ctx, nullptr, nullptr, &row, nullptr);
    EXPECT_EQ(row, 2);
    // A pattern delay of two rows holds row 2 for three.
    player.render(kRowFrames + 3 * kRowFrames - 1);
    qtr_xm_get_position(player.ctx, nullptr, nullptr, &row, nullptr);
    EXPECT_EQ(row, 3);
    player.render(1);
    qtr_xm_get_position(player.ctx, nullptr, nullptr, &row, nullptr);
    EXPECT_EQ(row, 4);

    const struct {
        uint8_t parameter;
        uint16_t bpm, tempo;
    } speeds[] = {{0, 125, 6}, {1, 125, 1}, {31, 125, 31}, {32, 32, 6}, {255, 255, 6}};
    for (const auto& s : speeds) {
        SCOPED_TRACE(s.parameter);
        XmPlayer faster(oneNote({0, 0, 0, 15, s.parameter}));
        faster.render(1);
        uint16_t bpm = 0, tempo = 0;
        qtr_xm_get_playing_speed(faster.ctx, &bpm, &tempo);
        EXPECT_EQ(bpm, s.bpm);
        EXPECT_EQ(tempo, s.tempo);
        // The first row's length is the tempo times the tick's, 48000 / (0.4 * BPM) frames, rounded up.
        const auto rowFrames = static_cast<size_t>(std::ceil(s.tempo * 48000 / (0.4 * s.bpm)));
        faster.render(rowFrames - 1);
        qtr_xm_get_position(faster.ctx, nullptr, nullptr, &row, nullptr);
        EXPECT_EQ(row, 1);
        faster.render(1);
        qtr_xm_get_position(faster.ctx, nullptr, nullptr, &row, nullptr);
        EXPECT_EQ(row, 2);
    }
}

TEST(XmPlayer, SetsVolumesAsTheVolumeColumnAndEffectsSay)
{
    const struct {
        const char* name;
        uint8_t column, effect, parameter;
        size_t ticks;
        float gain;
    } cases[] = {
        {"the sample's volume", 0, 0, 0, 0, 0.5f},
        {"column 0x20", 0x20, 0, 0, 0, 0.25f},
        {"column 0x50", 0x50, 0, 0, 0, 1},
        {"column 0x51 does nothing", 0x51, 0, 0, 0, 0.5f},
        {"column 0x10", 0x10, 0, 0, 0, 0},
        {"column slide down", 0x64, 0, 0, 2, 0.375f},
        {"column slide up", 0x74, 0, 0, 2, 0.625f},
        {"column fine slide down", 0x84, 0, 0, 0, 0.4375f},
        {"column fine slide up", 0x94, 0, 0, 0, 0.5625f},
        {"set volume", 0, 12, 0x10, 0, 0.25f},
        {"set volume above 64", 0, 12, 0x7F, 0, 1},
        {"volume slide down", 0, 10, 0x04, 3, 0.3125f},
        {"volume slide up", 0, 10, 0x40, 3, 0.6875f},
        {"volume slide with both nibbles", 0, 10, 0x44, 3, 0.5f},
        {"fine volume slide up", 0, 14, 0xA4, 1, 0.5625f},
        {"fine volume slide down", 0, 14, 0xB4, 1, 0.4375f},
        {"set global volume", 0, 16, 0x20, 0, 0.25f},
        {"global volume slide", 0, 17, 0x04, 2, 0.4375f},
        {"note cut before its tick", 0, 14, 0xC2, 1, 0.5f},
        {"note cut at its tick", 0, 14, 0xC2, 2, 0},
        {"key off before its tick", 0, 20, 1, 0, 0.5f},
        {"key off at its tick", 0, 20, 1, 1, 0},
        {"tremor on", 0, 29, 0x11, 2, 0.5f},
        {"tremor off", 0, 29, 0x11, 3, 0},
        {"multi retrig, less each time", 0, 27, 0x11, 2, 0.46875f},
        {"multi retrig, twice each time", 0, 27, 0xF1, 2, 1},
        {"tremolo", 0, 7, 0x48, 2, 0.5f + std::sin(6.283184f * 4 / 64) * 8 / 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XmPlayer player(oneNote({0, 0, c.column, c.effect, c.parameter}));
        EXPECT_NEAR(gainOf(player.render(into(0, c.ticks))), c.gain, 1e-5);
    }

    XmPlayer keyOff(oneNote({97}));
    EXPECT_THAT(keyOff.render(1000), Each(0));
}

TEST(XmPlayer, ShapesTheVolumeWithTheEnvelopeSustainAndFadeout)
{
    XmFile file = oneNote({});
    file.instruments = {steady(64)};
    file.instruments[0].volumeEnvelope = {{{0, 64}, {10, 32}, {20, 0}}, 1, 0, 0, 3};
    file.instruments[0].fadeout = 0x1000;
    file.slot(0, 3, 0) = {97};
    XmPlayer player(file);
    EXPECT_NEAR(gainOf(player.render(into(0, 5))), 0.75f, 1e-5);
    // Held at the sustain point until the key is let go.
    EXPECT_NEAR(gainOf(player.render(into(2, 3) - into(0, 5))), 0.5f, 1e-5);
    EXPECT_NEAR(gainOf(player.render(into(3, 1) - into(2, 3))), 0.875f * 28.8f / 64, 1e-5);
    EXPECT_EQ(gainOf(player.render(into(8, 0) - into(3, 1))), 0);
}

TEST(XmPlayer, FollowsTheFrequencyTablesAndPitchEffects)
{
    constexpr float kLinearC4 = 8363, kAmigaC4 = 7093789 / (2 * 428.0f);
    const float vibrato = 2 * -std::sin(6.283184f * 4 / 64) * 8 / 15;
    const struct {
        const char* name;
        uint16_t flags;
        std::vector<XmSlot> rows;
        size_t row, tick;
        float hertz;
    } cases[] = {
        {"linear", 1, {{kC4}}, 0, 0, kLinearC4},
        {"Amiga", 0, {{kC4}}, 0, 0, kAmigaC4},
        {"linear, an octave up", 1, {{kC4 + 12}}, 0, 0, 2 * kLinearC4},
        {"Amiga, an octave down", 0, {{kC4 - 12}}, 0, 0, kAmigaC4 / 2},
        {"portamento up", 1, {{kC4, 1, 0, 1, 0x10}}, 0, 2, kLinearC4 * semitones(128 / 64.0f)},
        {"Amiga portamento up", 0, {{kC4, 1, 0, 1, 0x10}}, 0, 2, 7093789 / (2 * 396.0f)},
        {"portamento down", 1, {{kC4, 1, 0, 2, 0x10}}, 0, 2, kLinearC4 / semitones(2)},
        {"fine portamento up", 1, {{kC4, 1, 0, 14, 0x12}}, 0, 3, kLinearC4 * semitones(8 / 64.0f)},
        {"extra fine portamento down", 1, {{kC4, 1, 0, 33, 0x22}}, 0, 3, kLinearC4 / semitones(8 / 64.0f)},
        {"tone portamento", 1, {{kC4}, {kC4 + 12, 0, 0, 3, 0x20}}, 1, 3, kLinearC4 * semitones(6)},
        {"tone portamento arrives", 1, {{kC4}, {kC4 + 12, 0, 0, 3, 0x40}}, 1, 5, 2 * kLinearC4},
        {"tone portamento in the column", 1, {{kC4}, {kC4 + 12, 0, 0xF8}}, 1, 1, kLinearC4 * semitones(8.5f)},
        {"arpeggio, tick 1", 1, {{kC4, 1, 0, 0, 0x47}}, 0, 1, kLinearC4 * semitones(7)},
        {"arpeggio, tick 2", 1, {{kC4, 1, 0, 0, 0x47}}, 0, 2, kLinearC4 * semitones(4)},
        {"arpeggio, tick 3", 1, {{kC4, 1, 0, 0, 0x47}}, 0, 3, kLinearC4},
        {"vibrato", 1, {{kC4, 1, 0, 4, 0x48}}, 0, 2, kLinearC4 * semitones(vibrato)},
        {"vibrato lets go", 1, {{kC4, 1, 0, 4, 0x48}, {}}, 1, 0, kLinearC4},
        {"set finetune", 1, {{kC4, 1, 0, 14, 0x5C}}, 0, 0, kLinearC4 * semitones(0.5f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XmFile file = oneNote({});
        file.flags = c.flags;
        for (size_t row = 0; row < c.rows.size(); ++row) file.slot(0, row, 0) = c.rows[row];
        file.slot(0, 0, 0).instrument = 1;
        XmPlayer player(file);
        player.render(into(c.row, c.tick));
        EXPECT_NEAR(frequencyOf(player), c.hertz, c.hertz * 1e-5);
    }

    // On the Amiga table a note offset is taken between the table's periods, here 453 and 428 an octave up.
    XmFile amiga = oneNote({kC4, 1, 0, 4, 0x48});
    amiga.flags = 0;
    XmPlayer amigaVibrato(amiga);
    amigaVibrato.render(into(0, 2));
    EXPECT_NEAR(frequencyOf(amigaVibrato), 7093789 / (2 * (453 - 25 * (1 + vibrato))), 1e-2);

    XmFile autoVibrato = oneNote({});
    autoVibrato.instruments[0].vibratoDepth = 8;
    autoVibrato.instruments[0].vibratoRate = 16;
    XmPlayer automatic(autoVibrato);
    automatic.render(into(0, 1));
    EXPECT_NEAR(frequencyOf(automatic), kLinearC4 * semitones(vibrato / 8), 1e-2);

    XmFile tuned = oneNote({});
    tuned.instruments[0].samples[0].relativeNote = -12;
    tuned.instruments[0].samples[0].finetune = 64;
    XmPlayer player(tuned);
    player.render(1);
    EXPECT_NEAR(frequencyOf(player), kLinearC4 / 2 * semitones(0.5f), 1e-2);
}

TEST(XmPlayer, PansAsTheSampleEffectsAndEnvelopeSay)
{
    const struct {
        const char* name;
        uint8_t column, effect, parameter;
        size_t ticks;
        float panning;
    } cases[] = {
        {"the sample's panning", 0, 0, 0, 0, 0},           {"set panning", 0, 8, 0x80, 0, 128 / 255.0f},
        {"column panning", 0xC8, 0, 0, 0, 136 / 255.0f},   {"panning slide right", 0, 25, 0x20, 3, 6 / 255.0f},
        {"column slide right", 0xE4, 0, 0, 2, 8 / 255.0f}, {"column slide left", 0xD4, 8, 0xFF, 2, 247 / 255.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XmPlayer player(oneNote({0, 0, c.column, c.effect, c.parameter}));
        const std::vector<float> frames = player.render(into(0, c.ticks));
        const float left = frames[frames.size() - 2], right = frames.back();
        EXPECT_NEAR(right / (left + right), c.panning, 1e-5);
    }

    // The envelope swings the panning within the room that it has on the nearer side.
    XmFile file = oneNote({});
    file.instruments[0].samples[0].panning = 192;
    file.instruments[0].panningEnvelope = {{{0, 0}, {4, 64}}, 0, 0, 0, 1};
    XmPlayer player(file);
    for (const size_t tick : {0, 2, 4}) {
        const std::vector<float> frames = player.render(into(0, tick) - (tick ? into(0, tick - 2) : 0));
        const float envelope = tick / 4.0f, room = 1 - 192 / 255.0f;
        const float expected = 192 / 255.0f + room * (envelope - 0.5f) * 2;
        EXPECT_NEAR(frames.back() / (frames.back() + frames[frames.size() - 2]), expected, 1e-5) << tick;
    }
}

TEST(XmPlayer, DelaysRetriggersAndRepeatsNotes)
{
    XmPlayer delayed(oneNote({0, 0, 0, 14, 0xD2}));
    EXPECT_THAT(delayed.render(2 * kTickFrames), Each(0));
    EXPECT_NE(gainOf(delayed.render(300)), 0);

    // A retrigger starts the sample again every two ticks; a delay with no note plays the last one again.
    XmFile file = oneNote({0, 0, 0, 14, 0x92});
    file.instruments[0].samples[0] = {std::vector<int>(100000, 64)};
    file.slot(0, 1, 0) = {0, 0, 0, 14, 0xD3};
    XmPlayer player(file);
    const float step = 8363 / 48000.0f;
    for (const size_t tick : {1, 2, 3, 4}) {
        player.render(into(0, tick) - player.ctx->generatedFrames);
        const size_t since = tick % 2 ? tick - 1 : tick;
        EXPECT_NEAR(player.ctx->channels[0].voice.position, (into(0, tick) - since * kTickFrames) * step, 0.1) << tick;
    }
    player.render(into(1, 3) - player.ctx->generatedFrames);
    EXPECT_NEAR(player.ctx->channels[0].voice.position, 300 * step, 0.1);
}

TEST(XmPlayer, StartsASampleAtItsOffsetOrNotAtAll)
{
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide);
        XmFile file = oneNote({0, 0, 0, 9, 2});
        file.instruments[0].samples[0] = {std::vector<int>(1000, 64), wide};
        file.slot(0, 1, 0) = {kC4, 1, 0, 9, 4};
        XmPlayer player(file);
        player.render(1);
        EXPECT_FLOAT_EQ(player.ctx->channels[0].voice.position, (wide ? 256 : 512) + 8363 / 48000.0f);
        player.render(kRowFrames);
        EXPECT_EQ(player.ctx->channels[0].voice.position, wide ? 512 + 8363 / 48000.0f : -1);
    }
}

TEST(XmPlayer, CrossFadesFromTheOldSoundToANewNote)
{
    XmFile file = oneNote({});
    file.instruments = {steady(64), steady(-64)};
    file.slot(0, 1, 0) = {kC4, 2};
    XmPlayer player(file);
    player.render(kRowFrames);
    const std::vector<float> fade = player.render(40);
    for (int k = 0; k < 40; ++k) EXPECT_FLOAT_EQ(fade[2 * k], (k < 32 ? 0.5f - k / 32.0f : -0.5f) * kAmplification);
}

TEST(XmPlayer, SaturatesTheIntegerOutputs)
{
    for (const int level : {127, -128}) {
        SCOPED_TRACE(level);
        XmFile file;
        file.channels = 8;
        file.instruments = {steady(level)};
        for (int channel = 0; channel < 8; ++channel) file.slot(0, 0, channel) = {kC4, 1};
        XmPlayer floats(file), shorts(file), chars(file);
        EXPECT_NEAR(floats.render(300)[2 * 299], 8 * level / 128.0f * kAmplification, 1e-6);
        std::vector<short> wide(600);
        qtr_xm_generate_samples_16bit(shorts.ctx, wide.data(), 300);
        EXPECT_EQ(wide[2 * 299], level > 0 ? 32767 : -32768);
        std::vector<char> narrow(600);
        qtr_xm_generate_samples_8bit(chars.ctx, narrow.data(), 300);
        EXPECT_EQ(narrow[2 * 299], level > 0 ? 127 : -128);
    }
}

TEST(XmPlayer, FallsSilentOnceTheSongHasRepeatedIfAsked)
{
    XmFile file = oneNote({});
    file.patterns[0].rows = 4;
    file.patterns[0].slots.resize(8);
    for (const uint8_t loops : {0, 1}) {
        XmPlayer player(file);
        qtr_xm_set_max_loop_count(player.ctx, loops);
        EXPECT_NE(gainOf(player.render(4 * kRowFrames)), 0);
        EXPECT_EQ(qtr_xm_get_loop_count(player.ctx), 0);
        const std::vector<float> after = player.render(1000);
        EXPECT_EQ(qtr_xm_get_loop_count(player.ctx), 1);
        if (loops)
            EXPECT_THAT(after, Each(0));
        else
            EXPECT_THAT(after, Contains(Ne(0)));
    }
}

TEST(XmPlayer, SteersBySpeedsJumpsBreaksAndPatternLoops)
{
    // Each case gives the song's length in frames.
    const struct {
        const char* name;
        std::vector<uint8_t> orders;
        std::vector<std::tuple<int, int, XmSlot>> slots; ///< Pattern, row and the slot of channel 1.
        size_t frames;
    } cases[] = {
        {"two patterns", {0, 1}, {}, 128 * kRowFrames},
        {"tempo 3 from row 1", {0}, {{0, 1, {0, 0, 0, 15, 3}}}, kRowFrames + 63 * kRowFrames / 2},
        {"BPM 250 from row 1", {0}, {{0, 1, {0, 0, 0, 15, 250}}}, kRowFrames + 63 * kRowFrames / 2},
        {"break to row 10 of the next", {0, 1}, {{0, 5, {0, 0, 0, 13, 0x10}}}, (6 + 54) * kRowFrames},
        {"jump forward", {0, 1, 1}, {{0, 5, {0, 0, 0, 11, 2}}}, (6 + 64) * kRowFrames},
        {"jump back", {0, 1}, {{1, 9, {0, 0, 0, 11, 0}}}, (64 + 10) * kRowFrames},
        {"jump beyond the song is ignored", {0}, {{0, 3, {0, 0, 0, 11, 9}}}, 64 * kRowFrames},
        {"loop twice", {0}, {{0, 2, {0, 0, 0, 14, 0x60}}, {0, 4, {0, 0, 0, 14, 0x62}}}, (64 + 6) * kRowFrames},
        {"pattern delay", {0}, {{0, 0, {0, 0, 0, 14, 0xE3}}}, (64 + 3) * kRowFrames},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XmFile file = oneNote({});
        file.orders = c.orders;
        file.slot(1, 0, 0) = {};
        for (const auto& [pattern, row, slot] : c.slots) file.slot(pattern, row, 1) = slot;
        XmPlayer player(file);
        EXPECT_EQ(qtr_xm_get_remaining_samples(player.ctx), c.frames);
    }

    // Unless a jump or break takes its place, a loop's start is also where the next pattern starts.
    XmFile file = oneNote({});
    file.orders = {0, 1};
    file.slot(0, 16, 1) = {0, 0, 0, 14, 0x60};
    file.slot(1, 0, 0) = {};
    XmPlayer player(file);
    player.render(64 * kRowFrames + 1);
    uint8_t order = 0, row = 0;
    qtr_xm_get_position(player.ctx, &order, nullptr, &row, nullptr);
    EXPECT_EQ(order, 1);
    EXPECT_EQ(row, 17);
}

TEST(XmPlayer, ResetsToTheSongsStartWhateverItEndedWith)
{
    XmFile file = oneNote({});
    file.channels = 3;
    file.patterns[0].rows = 4;
    file.patterns[0].slots.clear();
    file.slot(0, 0, 0) = {kC4, 1};
    file.slot(0, 2, 1) = {0, 0, 0, 15, 64};
    file.slot(0, 3, 1) = {0, 0, 0, 15, 3};
    file.slot(0, 3, 2) = {0, 0, 0, 16, 0};
    XmPlayer fresh(file), player(file);
    const std::vector<float> expected = fresh.render(40000);

    // Two rows at 125 BPM, then one at 64 BPM and tempo 6, and one at tempo 3.
    EXPECT_EQ(qtr_xm_get_remaining_samples(player.ctx), 2 * kRowFrames + 6 * 1875 + 3 * 1875);
    qtr_xm_reset(player.ctx);
    uint16_t bpm = 0, tempo = 0;
    qtr_xm_get_playing_speed(player.ctx, &bpm, &tempo);
    EXPECT_EQ(bpm, 125);
    EXPECT_EQ(tempo, 6);
    EXPECT_EQ(qtr_xm_get_loop_count(player.ctx), 0);
    EXPECT_EQ(player.render(40000), expected);

    // A song that has faded out starts again at full volume.
    player.render(100000);
    qtr_xm_reset(player.ctx);
    EXPECT_EQ(player.render(40000), expected);
}

TEST(XmPlayer, MutesChannelsAndInstrumentsAndTellsOfTriggers)
{
    XmFile file = oneNote({});
    file.instruments.push_back(steady(64));
    file.slot(0, 1, 1) = {kC4, 2};
    XmPlayer player(file);
    player.render(100);
    EXPECT_EQ(qtr_xm_get_latest_trigger_of_channel(player.ctx, 1), 100u);
    EXPECT_EQ(qtr_xm_get_latest_trigger_of_instrument(player.ctx, 1), 100u);
    EXPECT_EQ(qtr_xm_get_latest_trigger_of_sample(player.ctx, 1, 0), 100u);
    EXPECT_EQ(qtr_xm_get_latest_trigger_of_channel(player.ctx, 2), 0u);
    player.render(10000);
    EXPECT_EQ(qtr_xm_get_latest_trigger_of_instrument(player.ctx, 2), 10100u);

    EXPECT_FALSE(qtr_xm_mute_channel(player.ctx, 1, true));
    EXPECT_FALSE(qtr_xm_mute_instrument(player.ctx, 2, true));
    EXPECT_THAT(player.render(1000), Each(0));
    EXPECT_TRUE(qtr_xm_mute_channel(player.ctx, 1, false));
    EXPECT_NE(gainOf(player.render(1000)), 0);
}
