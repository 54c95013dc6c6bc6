// What a slot does to its channel: volume, envelopes, pitch, panning and the start of each note.
#include "one_note.h"

#include <cmath>

using namespace zorvik::test;
using namespace testing;

namespace {

/// Frames to render to be well into a tick, after the volume and panning have ramped to what it set.
constexpr size_t into(size_t row, size_t tick) { return row * kRowFrames + tick * kTickFrames + 300; }

// The step is how many sample values the voice moves on per output frame, so at 48000 frames a
// second this is the rate at which the sample is read: 8363 for a C4 on the linear table.
float frequencyOf(const XmPlayer& player, int channel = 0) { return player.ctx->channels[channel].voice.step * 48000; }

float semitones(float count) { return std::exp2(count / 12); }

} // namespace

// Each case puts one slot in row 0 and looks at the gain 300 frames into the given tick. Slides
// per tick leave tick 0 alone, so two ticks of column 0x64 take 4 off the volume of 32 twice: 24 /
// 64 = 0.375. Fine slides act once.
TEST(XmPlayer, SetsVolumesAsTheVolumeColumnAndEffectsSay)
{
    // A gain of 1 is volume 64. Multi retrig 0x11 takes 1 off at ticks 1 and 2, leaving 30 / 64;
    // 0xF1 doubles 32 to 64 and is then held there. Tremor 0x12 sounds for two ticks and rests for
    // three, counted from tick 1, so tick 5 is still silent and tick 6 shows the volume coming
    // back.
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
        {"tremor lets go at the next row", 0, 29, 0x12, 6, 0.5f},
        {"multi retrig, less each time", 0, 27, 0x11, 2, 0.46875f},
        {"multi retrig, twice each time", 0, 27, 0xF1, 2, 1},
        {"tremolo", 0, 7, 0x48, 2, 0.5f + std::sin(6.283184f * 4 / 64) * 8 / 15},
        {"tremolo lets go at the next row", 0, 7, 0x48, 6, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XmPlayer player(oneNote({0, 0, c.column, c.effect, c.parameter}));
        EXPECT_NEAR(gainOf(player.render(into(0, c.ticks))), c.gain, 1e-5);
    }

    // Note 97 is a key off, which starts no sound. With nothing playing before it, the output must
    // be exactly 0.
    XmPlayer keyOff(oneNote({97}));
    EXPECT_THAT(keyOff.render(1000), Each(0));
}

TEST(XmPlayer, ShapesTheVolumeWithTheEnvelopeSustainAndFadeout)
{
    XmFile file = oneNote({});
    file.instruments = {steady(64)};
    // Flags 3 switch on the envelope (1) and its sustain (2), but not its loop (4). The sustain
    // point is index 1: value 32 at tick 10.
    file.instruments[0].volumeEnvelope = {{{0, 64}, {10, 32}, {20, 0}}, 1, 0, 0, 3};
    file.instruments[0].fadeout = 0x800;
    file.slot(0, 3, 0) = {97};
    XmPlayer player(file);
    EXPECT_NEAR(gainOf(player.render(into(0, 5))), 0.75f, 1e-5);
    // Held at the sustain point until the key is let go.
    EXPECT_NEAR(gainOf(player.render(into(2, 3) - into(0, 5))), 0.5f, 1e-5);
    // The key off comes on tick 18. By tick 19 the fadeout has been taken twice, 14 / 16 = 0.875,
    // but the envelope has moved only one tick past its sustain point: 32 - 3.2 = 28.8.
    EXPECT_NEAR(gainOf(player.render(into(3, 1) - into(2, 3))), 0.875f * 28.8f / 64, 1e-5);
    EXPECT_EQ(gainOf(player.render(into(8, 0) - into(3, 1))), 0);

    // A fadeout of 0x800 takes a sixteenth of the full volume at each tick from the key off's on.
    XmFile fading = oneNote({});
    // The flat envelope leaves the volume alone, but the note needs one: without it a key off
    // silences the note at once, and there would be no fade to follow.
    fading.instruments[0].volumeEnvelope = {{{0, 64}}, 0, 0, 0, 1};
    fading.instruments[0].fadeout = 0x800;
    fading.slot(0, 1, 0) = {97};
    XmPlayer faded(fading);
    for (int tick = 0; tick <= 16; ++tick) {
        // generatedFrames already counts the single frame that each round adds, so the subtraction
        // lands exactly 300 frames into the tick. Ticks above 5 run on into later rows.
        faded.render(into(1, tick) - faded.ctx->generatedFrames);
        EXPECT_NEAR(gainOf(faded.render(1)), 0.5f * std::max(15 - tick, 0) / 16, 1e-5) << tick;
    }
}

TEST(XmPlayer, KeepsEnvelopesWithinTheVolumeAndPanningRanges)
{
    XmFile file = oneNote({});
    // The envelope can swing only as far as the nearer side allows: 127 of 255 from here, but
    // nothing from a panning of 0.
    file.instruments[0].samples[0].panning = 128;
    // The points of both envelopes lie above the top value of 64. Held to 64, the volume stays at
    // the sample's own half, and the panning comes to 128 / 255 + 127 / 255 = 1.
    file.instruments[0].volumeEnvelope = {{{0, 0xFFFF}, {10, 0xFFFF}}, 0, 0, 0, 1};
    file.instruments[0].panningEnvelope = {{{0, 200}, {10, 200}}, 0, 0, 0, 1};
    XmPlayer player(file);
    // At most full volume, and all the way to the right.
    const std::vector<float> frames = player.render(into(0, 2));
    EXPECT_NEAR(frames[frames.size() - 2], 0, 1e-6);
    EXPECT_NEAR(frames.back(), 0.5f * 0.5f * kAmplification, 1e-6);
}

TEST(XmPlayer, FollowsTheFrequencyTablesAndPitchEffects)
{
    // On the Amiga table the rate is 7093789 over twice the period, which is 428 for a C4: about
    // 8287 Hz.
    constexpr float kLinearC4 = 8363, kAmigaC4 = 7093789 / (2 * 428.0f);
    // In semitones, at depth 8 of 15 and 4 steps into a cycle of 64: about -0.41, as this sine
    // begins by lowering the pitch.
    const float vibrato = 2 * -std::sin(6.283184f * 4 / 64) * 8 / 15;
    // Linear portamento 0x10 moves 16 * 4 units a tick, 64 to the semitone, so two ticks make 2
    // semitones; on the Amiga table 428 - 2 * 16 leaves 396. Extra fine steps are a quarter of the
    // fine ones. Column 0xF8 repeats its nibble to 0x88: 136 * 4 / 64 = 8.5 semitones. Tone
    // portamento 0x40 would cover 20 semitones in five ticks, but stops at its target. Arpeggio
    // 0x47 plays the second nibble before the first.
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
        {"extra fine portamento down", 1, {{kC4, 1, 0, 33, 0x22}}, 0, 3, kLinearC4 / semitones(2 / 64.0f)},
        {"Amiga fine portamento up", 0, {{kC4, 1, 0, 14, 0x14}}, 0, 3, 7093789 / (2 * 424.0f)},
        {"Amiga extra fine portamento up", 0, {{kC4, 1, 0, 33, 0x14}}, 0, 3, 7093789 / (2 * 427.0f)},
        {"tone portamento", 1, {{kC4}, {kC4 + 12, 0, 0, 3, 0x20}}, 1, 3, kLinearC4 * semitones(6)},
        {"tone portamento arrives", 1, {{kC4}, {kC4 + 12, 0, 0, 3, 0x40}}, 1, 5, 2 * kLinearC4},
        {"tone portamento in the column", 1, {{kC4}, {kC4 + 12, 0, 0xF8}}, 1, 1, kLinearC4 * semitones(8.5f)},
        {"arpeggio, tick 1", 1, {{kC4, 1, 0, 0, 0x47}}, 0, 1, kLinearC4 * semitones(7)},
        {"arpeggio, tick 2", 1, {{kC4, 1, 0, 0, 0x47}}, 0, 2, kLinearC4 * semitones(4)},
        {"arpeggio, tick 3", 1, {{kC4, 1, 0, 0, 0x47}}, 0, 3, kLinearC4},
        {"vibrato", 1, {{kC4, 1, 0, 4, 0x48}}, 0, 2, kLinearC4 * semitones(vibrato)},
        {"vibrato lets go", 1, {{kC4, 1, 0, 4, 0x48}, {}}, 1, 0, kLinearC4},
        {"column vibrato", 1, {{kC4, 1, 0xA4}, {0, 0, 0xB8}}, 1, 2, kLinearC4 * semitones(vibrato)},
        {"column vibrato lets go", 1, {{kC4, 1, 0, 4, 0x48}, {0, 0, 0xB8}, {}}, 2, 0, kLinearC4},
        {"set finetune", 1, {{kC4, 1, 0, 14, 0x5C}}, 0, 0, kLinearC4 * semitones(0.5f)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XmFile file = oneNote({});
        file.flags = c.flags;
        for (size_t row = 0; row < c.rows.size(); ++row) file.slot(0, row, 0) = c.rows[row];
        // Some cases leave the instrument out of their first row, and the note needs one to sound.
        // Later rows stay as the case gives them.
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
    // About -0.41 semitones lies 0.59 of the way from 453 to 428, a period of about 438.2.
    EXPECT_NEAR(frequencyOf(amigaVibrato), 7093789 / (2 * (453 - 25 * (1 + vibrato))), 1e-2);

    XmFile autoVibrato = oneNote({});
    autoVibrato.instruments[0].vibratoDepth = 8;
    autoVibrato.instruments[0].vibratoRate = 16;
    XmPlayer automatic(autoVibrato);
    automatic.render(into(0, 1));
    // At equal depth this vibrato bends an eighth as far as the effect does, and it starts
    // upwards, hence -vibrato / 8. Rate 16 reaches step 4 by tick 1, where the effect is at tick
    // 2.
    EXPECT_NEAR(frequencyOf(automatic), kLinearC4 * semitones(-vibrato / 8), 1e-2);

    XmFile tuned = oneNote({});
    // An octave down, then finetune 64 of 128 takes it half a semitone up again.
    tuned.instruments[0].samples[0].relativeNote = -12;
    tuned.instruments[0].samples[0].finetune = 64;
    XmPlayer player(tuned);
    player.render(1);
    EXPECT_NEAR(frequencyOf(player), kLinearC4 / 2 * semitones(0.5f), 1e-2);
}

TEST(XmPlayer, RunsAnInstrumentsVibratoOnTheWaveformOfItsType)
{
    // Rate 16 takes a cycle of 64 steps in 16 ticks, and full depth bends the pitch by a quarter of a semitone.
    // The sine and the square rise first; each ramp starts halfway and falls (type 2) or rises (type 3).
    constexpr float kSine45 = 0.70710678f;
    // The ticks keep clear of the jump at half a cycle. The falling ramp reaches -1 there and goes
    // on from 1, so 3/8 gives -0.75 and 5/8 gives 0.75.
    const struct {
        uint8_t type;
        std::array<float, 4> waves; ///< At ticks 2, 6, 10 and 14, a cycle's 1/8, 3/8, 5/8 and 7/8.
    } cases[] = {
        {0, {kSine45, kSine45, -kSine45, -kSine45}},
        {1, {1, 1, -1, -1}},
        {2, {-0.25f, -0.75f, 0.75f, 0.25f}},
        {3, {0.25f, 0.75f, -0.75f, -0.25f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int{c.type});
        XmFile file = oneNote({});
        file.instruments[0].vibratoType = c.type;
        file.instruments[0].vibratoDepth = 15;
        file.instruments[0].vibratoRate = 16;
        XmPlayer player(file);
        for (int i = 0; i < 4; ++i) {
            player.render(into(0, 2 + 4 * i) - player.ctx->generatedFrames);
            EXPECT_NEAR(frequencyOf(player), 8363 * semitones(0.25f * c.waves[i]), 1e-2) << i;
        }
    }
}

TEST(XmPlayer, PansAsTheSampleEffectsAndEnvelopeSay)
{
    // Column 0xC8 repeats its nibble to 0x88, which is 136. The column's slide left starts from
    // the 0xFF that effect 8 sets, since from the sample's panning of 0 it would show nothing.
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
        // The right side's share of the sum leaves the volume out of the comparison.
        EXPECT_NEAR(right / (left + right), c.panning, 1e-5);
    }

    // The envelope swings the panning within the room that it has on the nearer side.
    XmFile file = oneNote({});
    file.instruments[0].samples[0].panning = 192;
    file.instruments[0].panningEnvelope = {{{0, 0}, {4, 64}}, 0, 0, 0, 1};
    XmPlayer player(file);
    for (const size_t tick : {0, 2, 4}) {
        const std::vector<float> frames = player.render(into(0, tick) - (tick ? into(0, tick - 2) : 0));
        // The room is 63 of 255, as 192 is nearer the right, so the three ticks expect 129, 192
        // and 255 of 255.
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
    // Long enough for the position not to reach the end in this test, so that it tells how long
    // ago the note last began.
    file.instruments[0].samples[0] = {std::vector<int>(100000, 64)};
    file.slot(0, 1, 0) = {0, 0, 0, 14, 0xD3};
    XmPlayer player(file);
    const float step = 8363 / 48000.0f;
    for (const size_t tick : {1, 2, 3, 4}) {
        player.render(into(0, tick) - player.ctx->generatedFrames);
        // The tick of the last start: 0 for tick 1, 2 for ticks 2 and 3, and 4 for tick 4.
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
        // Offsets count in 256 bytes. Offset 4 is byte 1024, past the end of the 1000 8-bit
        // values, so no note starts and the position is -1; in the 16-bit sample it is value 512.
        file.slot(0, 1, 0) = {kC4, 1, 0, 9, 4};
        XmPlayer player(file);
        player.render(1);
        EXPECT_FLOAT_EQ(player.ctx->channels[0].voice.position, (wide ? 256 : 512) + 8363 / 48000.0f);
        // One frame is already rendered, so this ends one frame into row 1, a single step past the
        // new start.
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
    // For 32 frames the old 0.5 fades out while the new -0.5 fades in: 0.5 * (1 - k / 32) - 0.5 *
    // k / 32, which is 0 at frame 16.
    for (int k = 0; k < 40; ++k) EXPECT_FLOAT_EQ(fade[2 * k], (k < 32 ? 0.5f - k / 32.0f : -0.5f) * kAmplification);
}
