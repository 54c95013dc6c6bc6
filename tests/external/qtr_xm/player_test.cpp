// The song as a whole: its rows and ticks, its steering and repeats, its reset, its output and its switches.
#include "one_note.h"

#include <cmath>
#include <utility>

using namespace zorvik::test;
using namespace testing;

// A render call reads a new row when the first frame of that row is wanted, and the position it
// reports is already the row after the one sounding. So one frame in gives row 1, the remaining
// 5759 frames change nothing, and frame 5761 moves the report to 2.
TEST(XmPlayer, ReadsRowsAtTheirTicksForTempoAndBpm)
{
    // The delay sits on the second channel, so the note on the first is left as it was.
    XmFile file = oneNote({});
    file.slot(0, 2, 1) = {0, 0, 0, 14, 0xE2};
    XmPlayer player(file);
    // Starting at 9, a value that no expected position has, shows that the call really writes the
    // zeros.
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
    // By now 28800 frames are rendered: rows 0 and 1 take 11520 and the held row 2 takes 17280.
    // Row 3 is due on the next frame, so the report still stands at 3.
    qtr_xm_get_position(player.ctx, nullptr, nullptr, &row, nullptr);
    EXPECT_EQ(row, 3);
    player.render(1);
    qtr_xm_get_position(player.ctx, nullptr, nullptr, &row, nullptr);
    EXPECT_EQ(row, 4);

    // Effect 15 sets the tempo for parameters up to 31 and the BPM from 32 on. The list takes both
    // sides of that border, and 0, which leaves the song's own 125 and 6.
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
        // A row need not be a whole number of frames. At 255 BPM six ticks take 6 * 48000 / 102 =
        // 2823.5 frames, so row 0 still gives frame 2824 and row 1 begins on the one after.
        faster.render(rowFrames - 1);
        qtr_xm_get_position(faster.ctx, nullptr, nullptr, &row, nullptr);
        EXPECT_EQ(row, 1);
        faster.render(1);
        qtr_xm_get_position(faster.ctx, nullptr, nullptr, &row, nullptr);
        EXPECT_EQ(row, 2);
    }
}

// Eight channels at full level add up to 8 * 127 / 128 * 0.25 = 1.98, or -2 for the lowest value,
// about twice full scale. Float output passes that sum on as it is, while the integer outputs must
// stop at their limits instead of wrapping to the other sign.
TEST(XmPlayer, SaturatesTheIntegerOutputs)
{
    for (const int level : {127, -128}) {
        SCOPED_TRACE(level);
        XmFile file;
        file.channels = 8;
        file.instruments = {steady(level)};
        for (int channel = 0; channel < 8; ++channel) file.slot(0, 0, channel) = {kC4, 1};
        // Rendering advances a context, so each output format gets a player of its own and all
        // three are read at the same frame.
        XmPlayer floats(file), shorts(file), chars(file);
        // Samples are panned fully left, and left values have the even indices: 2 * 299 is the
        // left side of the last of 300 frames.
        EXPECT_NEAR(floats.render(300)[2 * 299], 8 * level / 128.0f * kAmplification, 1e-6);
        std::vector<short> wide(600);
        qtr_xm_generate_samples_16bit(shorts.ctx, wide.data(), 300);
        EXPECT_EQ(wide[2 * 299], level > 0 ? 32767 : -32768);
        std::vector<char> narrow(600);
        qtr_xm_generate_samples_8bit(chars.ctx, narrow.data(), 300);
        EXPECT_EQ(narrow[2 * 299], level > 0 ? 127 : -128);
    }
}

// The pattern is cut to four rows of two channels, eight slots, so that one pass takes 23040
// frames. The repeat is counted when the first frame beyond the end is rendered, which is why the
// count is still 0 after exactly one pass and 1 after the next call.
TEST(XmPlayer, FallsSilentOnceTheSongHasRepeatedIfAsked)
{
    XmFile file = oneNote({});
    file.patterns[0].rows = 4;
    file.patterns[0].slots.resize(8);
    // A limit of 0 lets the song repeat without end; a limit of 1 silences it as soon as the count
    // reaches 1.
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
        // The cases count the rows that sound before the song comes back to a place it has played.
        // A break's parameter is read as two decimal digits, so 0x10 means row 10: rows 0 to 5 of
        // one pattern and 10 to 63 of the next make 6 + 54.
        const char* name;
        std::vector<uint8_t> orders;
        std::vector<std::tuple<int, int, XmSlot>> slots; ///< Pattern, row and the slot of channel 1.
        // Effects count from the row that carries them: with tempo 3 on row 1, row 0 lasts 5760
        // frames and the other 63 last 2880. Looping rows 2 to 4 twice more adds 6 rows, and a
        // delay of 3 adds 3.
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
        // Naming a slot of pattern 1 creates that pattern, since the file starts with pattern 0
        // alone. Its 64 rows stay empty.
        file.slot(1, 0, 0) = {};
        for (const auto& [pattern, row, slot] : c.slots) file.slot(pattern, row, 1) = slot;
        XmPlayer player(file);
        // Nothing has been rendered yet, so what remains is the length of the whole song.
        EXPECT_EQ(qtr_xm_get_remaining_samples(player.ctx), c.frames);
    }

    // Unless a jump or break takes its place, a loop's start is also where the next pattern starts.
    XmFile file = oneNote({});
    // The loop start on row 16 has no loop end to use it. One frame into the second pattern, row
    // 16 is sounding, so the reported position is 17 rather than 1.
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

namespace {

// A song whose rows can be told apart by ear: row r of pattern k plays note kFirstNote + kRows * k + r on the last
// of three channels, which leaves the first two for the effects that steer the song.
constexpr int kRows = 8, kFirstNote = 25, kNoteChannel = 2;
// The instrument's one cycle of a square wave.
constexpr int kCycle = 8;

using Place = std::pair<int, int>; ///< Pattern and row.

// The three patterns take notes 25 to 32, 33 to 40 and 41 to 48, so no two rows share a pitch. Row
// 5 of pattern 1, for instance, plays 25 + 8 + 5 = 38.
XmFile rowsByNote()
{
    XmFile file;
    file.channels = 3;
    file.orders = {0, 1, 2};
    // The loop covers all eight values, so the note sounds for the whole row, and its panning of 0
    // puts it on the left, where the listener below reads it.
    XmFileSample square{{100, 100, 100, 100, -100, -100, -100, -100}, false, 0, kCycle, 1};
    file.instruments = {{{square}}};
    file.patterns.resize(3);
    for (int pattern = 0; pattern < 3; ++pattern) {
        file.patterns[pattern].rows = kRows;
        for (int row = 0; row < kRows; ++row)
            file.slot(pattern, row, kNoteChannel) = {static_cast<uint8_t>(kFirstNote + kRows * pattern + row), 1};
    }
    return file;
}

// Tells each row by the pitch of its note: the rising edges of the square give its cycle.
std::vector<Place> placesHeard(XmPlayer& player, size_t rows)
{
    // Rendering goes on one row at a time, which holds only while the song keeps tempo 6 and 125
    // BPM. Steering effects that changed the speed would put the windows out of step with the
    // rows.
    std::vector<Place> places;
    for (size_t row = 0; row < rows; ++row) {
        const std::vector<float> frames = player.render(kRowFrames);
        std::vector<float> edges;
        // Past the cross-fade from the row before.
        for (size_t i = 64; i < kRowFrames; ++i) {
            // The crossing is placed between two frames by a straight line: from -0.2 to 0.6 it
            // lies a quarter of a frame after the first. Whole frames would blur the pitch of
            // short cycles.
            const float before = frames[2 * (i - 1)], after = frames[2 * i];
            if (before < 0 && after >= 0) edges.push_back(i - 1 + before / (before - after));
        }
        // One edge gives no cycle to measure. The place (-1, -1) matches no expected row, so a
        // silent row fails the comparison.
        if (edges.size() < 2) {
            places.emplace_back(-1, -1);
            continue;
        }
        // The linear table puts note 49 at 8363 Hz, and the sample plays a cycle in kCycle of its frames.
        const float hertz = (edges.size() - 1) * 48000.0f / (edges.back() - edges.front());
        // Half the pitch of note 49 is twelve semitones lower, note 37. Less kFirstNote that is
        // 12, which is pattern 1, row 4.
        const int note = 49 + static_cast<int>(std::lround(12 * std::log2(hertz * kCycle / 8363)));
        places.emplace_back((note - kFirstNote) / kRows, (note - kFirstNote) % kRows);
    }
    return places;
}

} // namespace

// When several commands share a row, a loop with repeats left goes first, and the jump or break
// waits until the loop is used up. The order of the channels makes no difference to that, but it
// does between a jump and a break.
TEST(XmPlayer, CombinesTheJumpsBreaksAndLoopsOfOneRow)
{
    const XmSlot loopStart = {0, 0, 0, 14, 0x60}, jump = {0, 0, 0, 11, 2};
    // The low four bits hold the number of repeats, and the rows sound once more than that.
    // Parameter 0x60 marks the start instead.
    const auto loop = [](uint8_t repeats) { return XmSlot{0, 0, 0, 14, static_cast<uint8_t>(0x60 | repeats)}; };
    const auto breakTo = [](uint8_t row) { return XmSlot{0, 0, 0, 13, row}; };
    const struct {
        const char* name;
        std::vector<std::tuple<int, int, XmSlot>> slots; ///< Row and channel of pattern 0, and the slot.
        // With a start on row 2 and one repeat on row 4, rows 0 to 4 are heard, then 2 to 4, and
        // then the break leads to pattern 1. A break to row 5 before a jump loses its row and
        // gives (2, 0); after the jump it keeps it and gives (2, 5). A loop without a start
        // returns to row 0.
        std::vector<Place> heard;
    } cases[] = {
        {"a loop and then a break",
         {{2, 0, loopStart}, {4, 0, loop(1)}, {4, 1, breakTo(0)}},
         {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 2}, {0, 3}, {0, 4}, {1, 0}, {1, 1}}},
        {"a break and then a loop",
         {{2, 1, loopStart}, {4, 0, breakTo(0)}, {4, 1, loop(1)}},
         {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 2}, {0, 3}, {0, 4}, {1, 0}, {1, 1}}},
        {"a loop twice and then a break",
         {{1, 0, loopStart}, {3, 0, loop(2)}, {3, 1, breakTo(5)}},
         {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 1}, {0, 2}, {0, 3}, {0, 1}, {0, 2}, {0, 3}, {1, 5}, {1, 6}}},
        {"a break and then a loop twice",
         {{1, 1, loopStart}, {3, 0, breakTo(5)}, {3, 1, loop(2)}},
         {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {0, 1}, {0, 2}, {0, 3}, {0, 1}, {0, 2}, {0, 3}, {1, 5}, {1, 6}}},
        {"a break and then a jump",
         {{3, 0, breakTo(5)}, {3, 1, jump}},
         {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {2, 0}, {2, 1}}},
        {"a jump and then a break",
         {{3, 0, jump}, {3, 1, breakTo(5)}},
         {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {2, 5}, {2, 6}}},
        {"a jump after a loop's start", {{1, 0, loopStart}, {3, 1, jump}}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}, {2, 0}}},
        {"a loop and a jump", {{1, 0, loop(1)}, {1, 1, jump}}, {{0, 0}, {0, 1}, {0, 0}, {0, 1}, {2, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        XmFile file = rowsByNote();
        // Channel 2 holds the notes, so the commands must stay on channels 0 and 1 or a row would
        // lose its pitch.
        for (const auto& [row, channel, slot] : c.slots) file.slot(0, row, channel) = slot;
        XmPlayer player(file);
        EXPECT_THAT(placesHeard(player, c.heard.size()), ElementsAreArray(c.heard));
    }
}

// The song ends with another BPM, another tempo and a global volume of 0. A reset that forgot one
// of them would start the next pass too slow, too fast or silent.
TEST(XmPlayer, ResetsToTheSongsStartWhateverItEndedWith)
{
    XmFile file = oneNote({});
    file.channels = 3;
    file.patterns[0].rows = 4;
    // Slots are laid out by the channel count, so the grid made for two channels is dropped and
    // slot() builds a new one for three.
    file.patterns[0].slots.clear();
    file.slot(0, 0, 0) = {kC4, 1};
    file.slot(0, 2, 1) = {0, 0, 0, 15, 64};
    file.slot(0, 3, 1) = {0, 0, 0, 15, 3};
    file.slot(0, 3, 2) = {0, 0, 0, 16, 0};
    XmPlayer fresh(file), player(file);
    // One pass takes 28395 frames, so 40000 also cover the start of the repeat, where the changed
    // speed and volume still hold.
    const std::vector<float> expected = fresh.render(40000);

    // Two rows at 125 BPM, then one at 64 BPM and tempo 6, and one at tempo 3.
    EXPECT_EQ(qtr_xm_get_remaining_samples(player.ctx), 2 * kRowFrames + 6 * 1875 + 3 * 1875);
    qtr_xm_reset(player.ctx);
    uint16_t bpm = 0, tempo = 0;
    qtr_xm_get_playing_speed(player.ctx, &bpm, &tempo);
    EXPECT_EQ(bpm, 125);
    EXPECT_EQ(tempo, 6);
    EXPECT_EQ(qtr_xm_get_loop_count(player.ctx), 0);
    // The frames must be equal to the last bit: the reset player has to match one that has never
    // played.
    EXPECT_EQ(player.render(40000), expected);

    // A song that has faded out starts again at full volume.
    player.render(100000);
    qtr_xm_reset(player.ctx);
    EXPECT_EQ(player.render(40000), expected);
}

// Channels and instruments are counted from 1 here, and samples from 0. A channel that has not
// played yet reports 0.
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
    // The note starts at frame 5760, inside this call, yet its trigger carries the count at the
    // call's end, 100 + 10000. Triggers are thus as fine as the render calls are short.
    EXPECT_EQ(qtr_xm_get_latest_trigger_of_instrument(player.ctx, 2), 10100u);

    // The return value is the state before the call: false when first muted, true when unmuted
    // below.
    EXPECT_FALSE(qtr_xm_mute_channel(player.ctx, 1, true));
    EXPECT_FALSE(qtr_xm_mute_instrument(player.ctx, 2, true));
    // One note is silenced through its channel and the other through its instrument, so silence
    // needs both switches to work.
    EXPECT_THAT(player.render(1000), Each(0));
    EXPECT_TRUE(qtr_xm_mute_channel(player.ctx, 1, false));
    EXPECT_NE(gainOf(player.render(1000)), 0);
}
