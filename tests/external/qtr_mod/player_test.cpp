/*
 * Checks the player on small modules built for each case. A test fills a ModFile, the fixture
 * writes it to disk and loads it into its one context, and render() advances the song by an exact
 * number of frames. The results are then read from the context's fields or from the samples
 * themselves. Because the player works frame by frame, the number of frames rendered decides which
 * row and tick a test sees. Settings outlast a load, so a test that changes them must set them
 * again before it needs others.
 */
#include "mod_file.h"

#include <cstring>
#include <filesystem>
#include <random>
#include <vector>

using namespace zorvik::test;
using namespace testing;

namespace {

// At 48000 Hz, speed 6 and 125 BPM a row is 5760 frames long and a tick 960; each is read on the frame that finds
// its counter above that, so rows come every 5762 frames and ticks every 962.
constexpr size_t kRowFrames = 5762, kTickFrames = 962;

/// Frames to render to have played so many rows and then so many ticks of the next.
constexpr size_t through(size_t rows, size_t ticks) { return rows * kRowFrames + ticks * kTickFrames + 1; }

// Tests with a table of cases load one module after another into this context, and a.mod is
// written anew each time.
struct ModPlayer : Test {
    ScratchDirectory scratch;
    ModContext ctx;

    ModPlayer() { qtr_mod_init(&ctx); }
    ~ModPlayer() override { qtr_mod_unload(&ctx); }

    // Gives the size of the file in bytes, or 0 if the player refused it.
    unsigned long load(const ModFile& file)
    {
        createFile("a.mod", file.bytes());
        return qtr_mod_load_file(&ctx, "a.mod");
    }

    // With neither the filter nor the blending of the two sides, so that each frame is the plain sum.
    unsigned long loadPlain(const ModFile& file)
    {
        // The last two arguments switch off the blending and the filter. They stay off for later
        // calls of load() until a test sets them again.
        qtr_mod_setcfg(&ctx, 48000, 16, 1, 0, 0);
        return load(file);
    }
};

// The sample loops, so the note sounds for as long as a test renders. Its volume of 32 is half of
// full, which leaves room for slides both ways. A finetune of 15 stands for -1.
ModFile oneNote(ModCell cell, uint8_t finetune = 0)
{
    ModFile file;
    file.samples = {steady(10, 32)};
    file.samples[0].finetune = finetune;
    file.cell(0, 0, 0) = cell;
    return file;
}

} // namespace

// The note goes on the last channel, where it is found only if the player takes the right number
// of cells to a row.
TEST_F(ModPlayer, ReadsEverySignatureAndTakesAnyOtherForFifteenSamples)
{
    int signatures = 0;
    for (const ModSignature* known = qtr_mod_signatures; known->channelCount > 0; ++known, ++signatures) {
        SCOPED_TRACE(known->signature);
        ModFile file;
        file.signature = known->signature;
        file.channels = known->channelCount;
        file.samples = {steady(10)};
        file.cell(0, 0, file.channels - 1) = {1, 428};
        ASSERT_GT(load(file), 0u);
        EXPECT_EQ(ctx.channelCount, known->channelCount);
        render(ctx, 2);
        EXPECT_EQ(ctx.channels[file.channels - 1].period, 428);
    }
    // Makes sure that the loop went through the whole table and didn't stop at an early end mark.
    EXPECT_EQ(signatures, 19);

    ModFile old;
    old.signature = "ABCD";
    // The song starts with pattern 1, so the note in that pattern's first row is the first thing
    // played, and the file has to hold two patterns.
    old.orders = {1, 0, 1};
    old.samples = {steady(10), steady(20)};
    old.cell(1, 0, 3) = {2, 428};
    // The whole file is counted: 600 bytes of header, two patterns of 1024 and two samples of 64
    // make 2776.
    ASSERT_EQ(load(old), old.bytes().size());
    EXPECT_EQ(ctx.channelCount, 4);
    EXPECT_EQ(std::string(ctx.song.signature, 4), "M.K.");
    EXPECT_EQ(ctx.song.length, 3);
    // The fourth entry is the table's padding, beyond the song's length of 3.
    EXPECT_THAT(std::vector(ctx.song.orders, ctx.song.orders + 4), ElementsAre(1, 0, 1, 0));
    EXPECT_EQ(ctx.song.samples[15].length, 0u);
    render(ctx, 2);
    // Samples count from 1 in a cell and from 0 in the context, so sample 2 is at index 1.
    EXPECT_EQ(ctx.channels[3].sampleData, ctx.sampleData[1]);
    EXPECT_EQ(ctx.sampleData[1][0], 20);
}

// A refused file must leave the context empty but usable: it renders silence and has no length.
TEST_F(ModPlayer, RefusesFilesThatAreEmptyHugeOrCutShort)
{
    ModFile file;
    file.samples = {steady(10), steady(20)};
    const std::string whole = file.bytes();
    createFile("whole.mod", whole);
    createFile("empty.mod", "");
    // This is the header and the one pattern in full, without any of the 128 bytes of samples.
    createFile("in-patterns.mod", whole.substr(0, 1084 + 1024));
    createFile("in-samples.mod", whole.substr(0, whole.size() - 1));
    ModFile tooMany = file;
    // Order 128 calls for 129 patterns. bytes() writes them all, so the file is complete and only
    // their number is wrong.
    tooMany.orders = {128};
    createFile("too-many-patterns.mod", tooMany.bytes());
    createFile("huge.mod", whole);
    // The growth adds zeros after a whole module, so nothing but the size, 32 MiB, sets it apart
    // from the file that loads.
    std::filesystem::resize_file("huge.mod", 0x2000000);
    std::filesystem::create_directory("folder.mod");

    // A good module goes first, so that the first refusal also has to clear what was loaded
    // before.
    EXPECT_EQ(qtr_mod_load_file(&ctx, "whole.mod"), whole.size());
    for (const char* name : {"empty.mod", "in-patterns.mod", "in-samples.mod", "too-many-patterns.mod", "huge.mod",
                             "folder.mod", "none.mod"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(qtr_mod_load_file(&ctx, name), 0u);
        EXPECT_FALSE(ctx.loaded);
        EXPECT_THAT(render(ctx, 100), Each(0));
        EXPECT_EQ(qtr_mod_max_samples(&ctx), 0u);
    }
}

TEST_F(ModPlayer, PlacesSamplesAfterOnesLongerThan64KiB)
{
    ModFile file;
    // A length of 70000 fits the header as 35000 words but not 16 bits as bytes, where it would
    // become 4464.
    ModFileSample big{std::vector<int8_t>(70000, 1)};
    big.loopLength = 70000;
    file.samples = {big, steady(100)};
    file.cell(0, 0, 0) = {2, 428};
    ASSERT_GT(loadPlain(file), 0u);
    EXPECT_EQ(ctx.song.samples[0].length, 70000u);
    EXPECT_EQ(ctx.song.samples[0].loopLength, 70000u);
    // Sample 2 gives 100 * 64 = 6400. Had the player placed it too early, inside the first sample,
    // the level would be 1 * 64. Channel 0 sounds only on the left.
    EXPECT_EQ(lastFrame(render(ctx, 1000)), (std::array<short, 2>{6400, 0}));
}

// Pins the timing that kRowFrames and kTickFrames rest on, then how speed, BPM and output rate
// change it.
TEST_F(ModPlayer, ReadsRowsAndTicksAtTheirFrames)
{
    ASSERT_GT(load(oneNote({1, 428, 1, 1})), 0u);
    // A tick is 48000 * 5 / (2 * 125) = 960 frames, and a row has 6 of them.
    EXPECT_EQ(ctx.rowLength, 5760u);
    EXPECT_EQ(ctx.stepConstant, 73u);
    // The table holds the steps of finetune between notes: 428 is the plain note and 425 the same
    // note at finetune +1.
    EXPECT_THAT(std::vector(ctx.finePeriods + 576, ctx.finePeriods + 584),
                ElementsAre(428, 425, 422, 419, 416, 413, 410, 407));
    EXPECT_THAT(std::vector(ctx.finePeriods + 1143, ctx.finePeriods + 1152), ElementsAre(7, 0, 0, 0, 0, 0, 0, 0, 0));
    render(ctx, kRowFrames);
    // The position counts cells, so each row adds 4, the number of channels. The second row is not
    // read until the next frame.
    EXPECT_EQ(ctx.rowPosition, 4);
    EXPECT_EQ(ctx.channels[0].ticks, kRowFrames);
    // Portamento up by 1 a tick: five ticks follow the row's own.
    EXPECT_EQ(ctx.channels[0].period, 428 - 5);
    render(ctx, 1);
    EXPECT_EQ(ctx.rowPosition, 8);

    // Parameter 0 changes nothing, 1 to 32 set the speed, and from 33 on it is the BPM. The tick
    // is rounded down before it is multiplied: at 33 BPM, 240000 / 66 gives 3636, and 6 ticks make
    // 21816.
    const struct {
        uint8_t parameter;
        int speed, bpm;
        uint64_t rowLength;
    } speeds[] = {{0, 6, 125, 5760}, {1, 1, 125, 960}, {32, 32, 125, 30720}, {33, 6, 33, 21816}, {255, 6, 255, 2820}};
    for (const auto& s : speeds) {
        SCOPED_TRACE(s.parameter);
        ASSERT_GT(load(oneNote({1, 428, 15, s.parameter})), 0u);
        render(ctx, 1);
        EXPECT_EQ(ctx.song.speed, s.speed);
        EXPECT_EQ(ctx.bpm, s.bpm);
        EXPECT_EQ(ctx.rowLength, s.rowLength);
    }
    // The last case left 255 BPM behind, which a song started again must not keep.
    qtr_mod_seek_start(&ctx);
    EXPECT_EQ(ctx.bpm, 125);
    EXPECT_EQ(ctx.rowLength, 5760u);

    qtr_mod_setcfg(&ctx, 44100, 16, 1, 1, 1);
    ASSERT_GT(load(oneNote({})), 0u);
    // At 44100 Hz a tick is 882 frames, and 6 of them make 5292.
    EXPECT_EQ(ctx.rowLength, 5292u);
    EXPECT_EQ(ctx.stepConstant, 80u);
    // Seeking resets the song's tempo but not the output rate.
    qtr_mod_seek_start(&ctx);
    EXPECT_EQ(ctx.rate, 44100u);
}

// Each case plays its rows up to one tick and compares the pitch and the volume there. Tone
// portamento moves 64 a tick from 428 towards 214: three ticks give 236, and the fourth stops at
// 214 instead of passing it to 172. Fine slides act once: 0x1F gives 428 - 15 = 413 and is still
// there at tick 3.
TEST_F(ModPlayer, AppliesEachEffectAsItsTableSays)
{
    const struct {
        const char* name;
        std::vector<ModCell> rows; ///< On channel 0 of the first rows.
        uint8_t finetune;
        // Tick 0 is the reading of the row itself. Row 1, tick 3 is reached after 5762 + 3 * 962 +
        // 1 = 8649 frames.
        size_t row, ticks;
        int period, volume; ///< The period is the one mixed, after arpeggio and vibrato.
    } cases[] = {
        {"finetune +1", {{1, 428}}, 1, 0, 0, 425, 32},
        {"finetune -1", {{1, 428}}, 15, 0, 0, 432, 32},
        {"portamento up", {{1, 428, 1, 0x10}}, 0, 0, 2, 396, 32},
        {"portamento up past 113", {{1, 428, 1, 0xFF}}, 0, 0, 2, 113, 32},
        {"portamento down", {{1, 428, 2, 0x10}}, 0, 0, 3, 476, 32},
        {"tone portamento", {{1, 428}, {0, 214, 3, 0x40}}, 0, 1, 3, 236, 32},
        {"tone portamento arrives", {{1, 428}, {0, 214, 3, 0x40}}, 0, 1, 4, 214, 32},
        {"tone portamento and slide", {{1, 856}, {0, 428, 3, 0x40}, {0, 214, 5, 0x02}}, 0, 2, 2, 408, 28},
        {"arpeggio, tick 1", {{1, 428, 0, 0x47}}, 0, 0, 1, 428, 32},
        {"arpeggio, tick 2", {{1, 428, 0, 0x47}}, 0, 0, 2, 339, 32},
        {"arpeggio, tick 3", {{1, 428, 0, 0x47}}, 0, 0, 3, 285, 32},
        {"arpeggio, tick 4", {{1, 428, 0, 0x47}}, 0, 0, 4, 428, 32},
        {"vibrato, tick 2", {{1, 428, 4, 0x48}}, 0, 0, 2, 422, 32},
        {"vibrato, tick 3", {{1, 428, 4, 0x48}}, 0, 0, 3, 417, 32},
        {"vibrato and slide", {{1, 428, 4, 0x48}, {0, 0, 6, 0x20}}, 0, 1, 1, 414, 34},
        {"volume slide up", {{1, 428, 10, 0x20}}, 0, 0, 3, 428, 38},
        {"volume slide down to 0", {{1, 428, 10, 0x0F}}, 0, 0, 3, 428, 0},
        {"set volume above 64", {{1, 428, 12, 80}}, 0, 0, 0, 428, 64},
        {"fine portamento up", {{1, 428, 14, 0x1F}}, 0, 0, 3, 413, 32},
        {"fine portamento down", {{1, 428, 14, 0x2F}}, 0, 0, 3, 443, 32},
        {"fine portamento down to 856", {{1, 850, 14, 0x2F}}, 0, 0, 0, 856, 32},
        {"fine volume up", {{1, 428, 14, 0xA5}}, 0, 0, 2, 428, 37},
        {"fine volume down", {{1, 428, 14, 0xB5}}, 0, 0, 2, 428, 27},
        {"fine volume down past 0", {{1, 428, 12, 3}, {0, 0, 14, 0xB5}}, 0, 1, 0, 428, 0},
        {"note cut before its tick", {{1, 428, 14, 0xC2}}, 0, 0, 1, 428, 32},
        {"note cut at its tick", {{1, 428, 14, 0xC2}}, 0, 0, 2, 428, 0},
        {"note cut at once", {{1, 428, 14, 0xC0}}, 0, 0, 0, 428, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts with an empty cell, which the case's own first row then replaces.
        ModFile file = oneNote({}, c.finetune);
        for (size_t row = 0; row < c.rows.size(); ++row) file.cell(0, row, 0) = c.rows[row];
        ASSERT_GT(load(file), 0u);
        render(ctx, through(c.row, c.ticks));
        const ModChannel& channel = ctx.channels[0];
        // Arpeggio and vibrato keep their bend in offsets apart from the period. At arpeggio tick
        // 2 the offset is 428 - 339 = 89.
        EXPECT_EQ(channel.period - channel.arpeggioOffset - channel.vibratoOffset, c.period);
        EXPECT_EQ(channel.volume, c.volume);
    }
}

// Checks where a sample offset starts, and then how the effects that steer the song add up, by the
// length of the whole song.
TEST_F(ModPlayer, SteersBySampleOffsetJumpsBreaksLoopsAndDelays)
{
    ModFile offset = oneNote({1, 428, 9, 2});
    offset.samples[0] = {std::vector<int8_t>(1000, 10)};
    ASSERT_GT(load(offset), 0u);
    render(ctx, 1);
    // Positions count 1/1024 of a byte. Parameter 2 skips 512 bytes, and the first frame has
    // already moved on by 74752 / 428 = 174.
    EXPECT_EQ(ctx.channels[0].position, (512u << 10) + (73u << 10) / 428);

    // Each case gives the rows heard, by pattern and row, up to the song's end.
    const struct {
        const char* name;
        std::vector<uint8_t> orders;
        std::vector<std::tuple<int, int, int, ModCell>> cells; ///< Pattern, row, channel and cell.
        // Break parameters are decimal digits: 0x10 goes to row 10, so rows 0 to 5 and 10 to 63
        // are heard, 6 + 54. A row past 63 becomes row 0. A break after a jump keeps the jump's
        // order and changes the row, while a jump after a break starts at row 0. A loop with
        // repeats left goes before a break or jump in its row. A jump back ends the song.
        size_t rows;
    } cases[] = {
        {"two patterns", {0, 1}, {}, 128},
        {"break to row 10 of the next", {0, 1}, {{0, 5, 1, {0, 0, 13, 0x10}}}, 6 + 54},
        {"break to the last row", {0, 1, 2}, {{0, 5, 1, {0, 0, 13, 0x63}}}, 6 + 1 + 64},
        {"break past the last row", {0, 1, 2}, {{0, 5, 1, {0, 0, 13, 0x70}}}, 6 + 64 + 64},
        {"break to row 64", {0, 1}, {{0, 5, 1, {0, 0, 13, 0x64}}}, 6 + 64},
        {"two breaks", {0, 1, 2}, {{0, 5, 1, {0, 0, 13, 0x05}}, {0, 5, 2, {0, 0, 13, 0x02}}}, 6 + 62 + 64},
        {"jump, then break", {0, 1, 2, 3}, {{0, 5, 1, {0, 0, 11, 2}}, {0, 5, 2, {0, 0, 13, 0x05}}}, 6 + 59 + 64},
        {"break, then jump", {0, 1, 2, 3}, {{0, 5, 1, {0, 0, 13, 0x05}}, {0, 5, 2, {0, 0, 11, 2}}}, 6 + 64 + 64},
        {"jump forward", {0, 1, 1}, {{0, 5, 1, {0, 0, 11, 2}}}, 6 + 64},
        {"jump back", {0, 1}, {{1, 9, 1, {0, 0, 11, 0}}}, 64 + 10},
        {"jump beyond the song", {0, 1}, {{0, 3, 1, {0, 0, 11, 9}}}, 4},
        {"loop twice", {0}, {{0, 2, 1, {0, 0, 14, 0x60}}, {0, 4, 1, {0, 0, 14, 0x62}}}, 64 + 2 * 3},
        {"loop, then break",
         {0, 1},
         {{0, 2, 1, {0, 0, 14, 0x60}}, {0, 4, 1, {0, 0, 14, 0x61}}, {0, 4, 2, {0, 0, 13, 0x00}}},
         5 + 3 + 64},
        {"break, then loop",
         {0, 1},
         {{0, 2, 2, {0, 0, 14, 0x60}}, {0, 4, 1, {0, 0, 13, 0x00}}, {0, 4, 2, {0, 0, 14, 0x61}}},
         5 + 3 + 64},
        {"loop and a jump", {0, 1, 2}, {{0, 1, 1, {0, 0, 14, 0x61}}, {0, 1, 2, {0, 0, 11, 2}}}, 2 + 2 + 64},
        {"pattern delay", {0}, {{0, 0, 1, {0, 0, 14, 0xE3}}}, 64 + 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ModFile file = oneNote({1, 428});
        file.orders = c.orders;
        file.cell(1, 0, 0) = {};
        for (const auto& [pattern, row, channel, cell] : c.cells) file.cell(pattern, row, channel) = cell;
        ASSERT_GT(load(file), 0u);
        // The loop from row 2 to row 4, played twice more, adds 2 * 3 rows: 70 * 5762 = 403340
        // frames.
        EXPECT_EQ(qtr_mod_max_samples(&ctx), c.rows * kRowFrames);
        // Measuring must leave the song at its start, with nothing counted as played.
        EXPECT_EQ(ctx.loopCount, 0);
        EXPECT_EQ(ctx.orderPosition, 0);
        EXPECT_EQ(ctx.rowPosition, 0);
        EXPECT_EQ(ctx.generatedFrames, 0u);
    }
}

TEST_F(ModPlayer, SendsChannelsLeftOrRightAndBlendsThemIfAsked)
{
    for (int channel = 0; channel < 8; ++channel) {
        SCOPED_TRACE(channel);
        ModFile file;
        file.signature = "8CHN";
        file.channels = 8;
        file.samples = {steady(100)};
        file.cell(0, 0, channel) = {1, 428};
        // The sides repeat every four channels as left, right, right, left.
        const bool left = channel % 4 == 0 || channel % 4 == 3;

        ASSERT_GT(loadPlain(file), 0u);
        EXPECT_EQ(lastFrame(render(ctx, 100)), (left ? std::array<short, 2>{6400, 0} : std::array<short, 2>{0, 6400}));

        // Blended, each side takes half of the other; the second half is of the new left.
        qtr_mod_setcfg(&ctx, 48000, 16, 1, 1, 1);
        // Loading again starts the song over, so the filter has no earlier frame to average with.
        ASSERT_GT(load(file), 0u);
        const Frames frames = render(ctx, 100);
        // From the left, 6400 stays and the right gets 3200. From the right, the left gets 3200,
        // and the right then becomes 6400 + 3200 / 2 = 8000.
        EXPECT_EQ(lastFrame(frames), (left ? std::array<short, 2>{6400, 3200} : std::array<short, 2>{3200, 8000}));
        // The filter averages each frame with the one before, which is silent at the start.
        EXPECT_EQ(frames[0], left ? 3200 : 1600);
    }
}

// Puts a sum that is too loud on the left and a single short sample on the right, so that each can
// be checked without the other.
TEST_F(ModPlayer, ClipsTheSumAndFallsSilentWhenAOneShotSampleEnds)
{
    ModFile file;
    file.signature = "16CH";
    file.channels = 16;
    file.samples = {steady(127), {std::vector<int8_t>(100, 10)}};
    // Most samples start at 0, but one that doesn't mustn't leave its first byte hanging after the end.
    file.samples[1].data[0] = 50;
    // These are the eight left channels. Together they reach 8 * 127 * 64 = 65024, about twice
    // what a 16-bit sample holds.
    for (const int channel : {0, 3, 4, 7, 8, 11, 12, 15}) file.cell(0, 0, channel) = {1, 428};
    file.cell(0, 0, 1) = {2, 428};
    ASSERT_GT(loadPlain(file), 0u);
    const Frames frames = render(ctx, 2000);
    EXPECT_EQ(frames[2 * 100], 32767);
    EXPECT_EQ(frames[2 * 100 + 1], 640);
    // 100 bytes at 73 / 428 of a byte a frame end at frame 588.
    EXPECT_EQ(frames[2 * 587 + 1], 640);
    for (size_t i = 588; i < 2000; ++i) ASSERT_EQ(frames[2 * i + 1], 0) << "frame " << i;
    // The end of one channel's sample leaves the others playing.
    EXPECT_EQ(lastFrame(frames)[0], 32767);
    // A length of 0 marks the channel as having nothing left to play.
    EXPECT_EQ(ctx.channels[1].length, 0u);
}

// Measures a full row, so that the slide's ticks are heard as well as the first volume. A volume
// of 80 let through would give 8000 instead of 6400.
TEST_F(ModPlayer, NeverPlaysAboveFullVolume)
{
    const struct {
        const char* name;
        uint8_t sampleVolume;
        ModCell cell;
    } cases[] = {
        {"set volume 64", 32, {1, 428, 12, 0x40}},
        {"set volume 80", 32, {1, 428, 12, 0x50}},
        {"set volume 255", 32, {1, 428, 12, 0xFF}},
        {"a sample's volume of 80", 80, {1, 428}},
        {"a sample's volume of 255, sliding up", 255, {1, 428, 10, 0x10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ModFile file;
        file.samples = {steady(100, c.sampleVolume)};
        file.cell(0, 0, 0) = c.cell;
        ASSERT_GT(loadPlain(file), 0u);
        // A byte of 100 at full volume.
        EXPECT_DOUBLE_EQ(rms(leftOf(render(ctx, kRowFrames), 0, kRowFrames)), 100 * 64);
    }
}

// The bend of an arpeggio or vibrato must end with its row, or the rest of the note would stay out
// of tune.
TEST_F(ModPlayer, LetsGoOfThePitchInRowsWithoutArpeggioOrVibrato)
{
    // A square wave of 32 bytes a cycle, played at 73 * 1024 / period 1/1024 bytes a frame.
    ModFileSample square{std::vector<int8_t>(32, 64), 64, 0, 0, 32};
    std::fill_n(square.data.begin() + 16, 16, -64);
    // The division is a whole-number one, as in the player: a step of 174, which makes about 254.9
    // Hz.
    const double notePitch = 48000.0 * (73 * 1024 / 428) / 1024 / 32;

    const struct {
        const char* name;
        std::vector<ModCell> rows; ///< The first rows of channel 0; the note sounds plain after them.
    } cases[] = {
        {"arpeggio", {{1, 428, 0, 0x47}}},
        {"vibrato", {{1, 428, 4, 0x48}}},
        {"vibrato, then vibrato and volume slide", {{1, 428, 4, 0x48}, {0, 0, 6, 0x01}}},
        {"arpeggio, then vibrato", {{1, 428, 0, 0x47}, {0, 0, 4, 0x48}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ModFile file;
        file.samples = {square};
        for (size_t row = 0; row < c.rows.size(); ++row) file.cell(0, row, 0) = c.rows[row];
        ASSERT_GT(loadPlain(file), 0u);
        // Eight plain rows last 0.96 s, so one sign change more or less shifts the measured pitch
        // by about 0.5 Hz, within the 1.3 Hz allowed below.
        const size_t bent = c.rows.size() * kRowFrames, plain = 8 * kRowFrames;
        const Frames frames = render(ctx, bent + plain);
        EXPECT_GT(std::abs(pitchOf(leftOf(frames, 0, bent)) - notePitch), notePitch / 100); // It was bent.
        EXPECT_NEAR(pitchOf(leftOf(frames, bent, plain)), notePitch, notePitch / 200);
    }
}

// Asks for one state a row and compares each with the cells written. The second is taken as row 1
// is read, after all five volume slides of row 0.
TEST_F(ModPlayer, TracesWhatItPlays)
{
    ModFile file = oneNote({1, 428, 10, 0x01});
    file.cell(0, 1, 2) = {1, 214, 12, 40};
    ASSERT_GT(load(file), 0u);
    std::vector<ModTraceState> states(8);
    // There is room for 8 states, but three rows fill only 3, and the fourth must stay as it was,
    // all zero.
    ModTrace trace{.maxStates = 8, .frameStep = static_cast<int>(kRowFrames), .states = states.data()};
    Frames out(2 * 3 * kRowFrames);
    qtr_mod_fillbuffer(&ctx, out.data(), 3 * kRowFrames, &trace);

    EXPECT_EQ(trace.stateCount, 3);
    EXPECT_STREQ(trace.title, "test");
    EXPECT_THAT(states[0], FieldsAre(4, 125, 6, 0, 1, 0, 0, _));
    // Effect and parameter share one number, the effect in the high byte: 10 and 1 give 0x0A01.
    EXPECT_THAT(states[0].channels[0], FieldsAre(0, 428, 32, 0x0A01, 0));
    const ModTraceState& second = states[1];
    EXPECT_THAT(second, FieldsAre(4, 125, 6, 0, 2, 0, static_cast<int>(kRowFrames), _));
    EXPECT_THAT(second.channels[0], FieldsAre(0, 428, 32 - 5, 0, 0));
    EXPECT_THAT(second.channels[2], FieldsAre(0, 214, 40, 0x0C28, 0));
    EXPECT_THAT(states[3], FieldsAre(0, 0, 0, 0, 0, 0, 0, _));

    // Rendering what was traced again gives the same frames.
    qtr_mod_seek_start(&ctx);
    EXPECT_EQ(render(ctx, 3 * kRowFrames), out);
}

// Compares the player's output with a plain model that moves one frame at a time. The cases cover
// loops at the start, middle and end of the sample, steps above one byte, and offsets beyond the
// loop.
TEST_F(ModPlayer, MixesRunsExactlyAsFrameByFrame)
{
    // The fixed seed gives the same bytes each run, so a failure can be repeated.
    std::minstd_rand random(9);
    std::vector<int8_t> bytes(2000);
    for (int8_t& value : bytes) value = static_cast<int8_t>(random());

    const struct {
        uint32_t loopStart, loopLength;
        uint16_t period;
        uint8_t offset; ///< Of a sample-offset effect, in 256 bytes.
    } cases[] = {
        {0, 0, 428, 0},     {0, 0, 57, 0},    {0, 2, 1712, 0},  {100, 1800, 428, 0}, {100, 1800, 113, 0},
        {1990, 10, 300, 0}, {0, 2000, 57, 0}, {500, 4, 999, 0}, {100, 1000, 428, 6}, {100, 1000, 428, 40},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "loop " << c.loopStart << "+" << c.loopLength << ", period " << c.period
                                        << ", offset " << int{c.offset});
        ModFile file;
        file.samples = {{bytes, 64, 0, c.loopStart, c.loopLength}};
        // An offset of 0 writes no effect at all, so the note starts at the sample's beginning.
        file.cell(0, 0, 0) = {1, c.period, static_cast<uint8_t>(c.offset ? 9 : 0), c.offset};
        ASSERT_GT(loadPlain(file), 0u);
        const Frames frames = render(ctx, 20000);

        // Each frame moves the position on, wraps it into the loop or ends the sample, and adds the byte there.
        uint64_t position = uint64_t{c.offset} * 256 * 1024, length = bytes.size();
        // Period 428 gives a step of 174, less than a byte, and period 57 gives 1311, which skips
        // bytes.
        const uint64_t step = 73 * 1024 / c.period, end = uint64_t{c.loopStart + c.loopLength} * 1024;
        for (size_t i = 0; i < 20000; ++i) {
            position += step;
            // A loop of 2 bytes or less counts as none. The remainder keeps what went beyond the
            // end: offset 40 starts at byte 10240, and with the end at 1100 that leaves 340, so
            // play goes on at byte 440.
            if (c.loopLength > 2 && position >= end)
                position = uint64_t{c.loopStart} * 1024 + position % end;
            else if (c.loopLength <= 2 && position >= length * 1024)
                length = position = 0;
            const uint64_t index = position / 1024;
            const int expected = index < length ? bytes[index] * 64 : 0;
            // Stops at the first wrong frame, since a position that is off once would fail in most
            // frames after it.
            ASSERT_EQ(frames[2 * i], expected) << "frame " << i;
        }
    }
}
