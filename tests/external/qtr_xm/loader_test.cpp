/*
 * Checks how a module's bytes become a playable context, from the sanity check of the header,
 * through orders, patterns, instruments and samples, to the failures of loading by file name. Most
 * tests start from one small song and change either its description before it is packed or its
 * bytes at known offsets afterwards. They then load it through XmPlayer, or write it to a scratch
 * directory and load it by name. The last test uses up the memory of a child process, so that the
 * others keep theirs.
 */
#include "external/qtr_xm/context.h"
#include "support/address_space.h"
#include "support/scratch_directory.h"
#include "xm_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>

using namespace zorvik::test;
using namespace testing;

// Running out of memory is part of what these tests show: the sanitizers' allocators then give null too, as the
// C library's does. This holds for every test of the players' program, not only that one.
extern "C" const char* __asan_default_options() { return "allocator_may_return_null=1"; }
extern "C" const char* __tsan_default_options() { return "allocator_may_return_null=1"; }

namespace {

// The tests change copies of this song. Its one note is in pattern 0, so a song that plays that
// pattern is heard, and the loaded slots can be told from empty ones.
XmFile twoPatterns()
{
    XmFile file;
    file.orders = {0, 1, 0};
    file.patterns = {{}, {}};
    file.instruments = {steady(32)};
    file.slot(0, 0, 0) = {49, 1};
    return file;
}

} // namespace

TEST(XmLoader, ChecksTheFixedHeaderInOrder)
{
    const std::string good = twoPatterns().bytes();
    // The length is checked before the text: the last case is wrong in both and gives 4. The
    // version is stored low byte first, so 03 01 is 1.03. Sixty bytes are enough to be sane, and
    // such a song loads although all that follows its version is cut away.
    const struct {
        const char* name;
        std::string bytes;
        int code;
    } cases[] = {
        {"sane", good, 0},
        {"59 bytes", good.substr(0, 59), 4},
        {"60 bytes", good.substr(0, 60), 0},
        {"other text", "Extended Modulo: " + good.substr(17), 1},
        {"no marker", good.substr(0, 37) + 'x' + good.substr(38), 2},
        {"version 1.03", good.substr(0, 58) + "\x03\x01" + good.substr(60), 3},
        {"short and wrong", "Extended Modulo: ", 4},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(qtr_xm_check_sanity_preload(c.bytes.data(), c.bytes.size()), c.code);
        XmPlayer player;
        // Whatever the sanity code is, creating the context reports it as 1.
        EXPECT_EQ(player.create(c.bytes), c.code == 0 ? 0 : 1);
        EXPECT_EQ(player.ctx != nullptr, c.code == 0);
    }
}

TEST(XmLoader, CutsAMissingLastOrderButRefusesOneElsewhere)
{
    // Only patterns 0 and 1 exist. A lone order 7 is the last one too, yet it is refused rather
    // than cut down to an empty song, while a song that has no orders to begin with loads. The
    // length given for a refused song is not looked at.
    const struct {
        std::vector<uint8_t> orders;
        int result;
        uint16_t length;
    } cases[] = {
        {{0, 1, 0}, 0, 3}, {{0, 1, 7}, 0, 2}, {{0, 7, 1}, 1, 0}, {{7}, 1, 0}, {{}, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.orders));
        XmFile file = twoPatterns();
        file.orders = c.orders;
        XmPlayer player;
        ASSERT_EQ(player.create(file.bytes()), c.result);
        if (c.result != 0) continue;
        EXPECT_EQ(qtr_xm_get_module_length(player.ctx), c.length);
        // An empty song plays nothing.
        const std::vector<float> frames = player.render(5000);
        if (c.length == 0)
            EXPECT_THAT(frames, Each(0));
        else
            EXPECT_THAT(frames, Contains(Ne(0)));
    }
}

TEST(XmLoader, UnpacksPatternsAndInstrumentsAndDecodesSamples)
{
    XmFile file = twoPatterns();
    // This pattern has rows but no packed data, so its 3 rows of 2 channels must come out as six
    // empty slots.
    file.patterns[1] = {.rows = 3, .packedEmpty = true};
    file.slot(0, 5, 1) = {97, 0, 0x40, 12, 0x20};
    file.slot(0, 63, 1) = {0, 0, 0, 15, 3};
    XmFileInstrument& instrument = file.instruments[0];
    instrument.samples.push_back({{10, 0, 5}});
    instrument.samples.push_back({std::vector<int>(500, -20000), true, 100, 300, 2});
    // The samples are stored as differences. From -20000 to 32767 is 52767, too much for 16 signed
    // bits, so it is stored as -12769 and the decoder's sum has to wrap round.
    instrument.samples.back().values[1] = 32767;
    instrument.sampleOfNote[48] = 2;
    instrument.volumeEnvelope = {{{0, 64}, {10, 32}, {20, 0}}, 1, 0, 2, 7};
    // Fourteen points, of which twelve are kept. Index 12 is therefore just past the last one, and
    // the loader has to drop the sustain flag.
    instrument.panningEnvelope = {std::vector<std::pair<uint16_t, uint16_t>>(14, {3, 32}), 12, 0, 1, 3};
    instrument.vibratoType = 1;
    instrument.fadeout = 300;
    // Growing the list can move its elements, so the reference called instrument must not be used
    // from here on.
    file.instruments.push_back(steady(1));
    file.instruments.back().vibratoType = 2;
    file.instruments.push_back({});

    const XmPlayer player(file);
    const qtr_xm::Module& module = player.ctx->module;
    EXPECT_STREQ(qtr_xm_get_module_name(player.ctx), "test module");
    EXPECT_STREQ(qtr_xm_get_tracker_name(player.ctx), "test tracker");
    EXPECT_EQ(qtr_xm_get_number_of_channels(player.ctx), 2);
    EXPECT_EQ(qtr_xm_get_number_of_patterns(player.ctx), 2);
    EXPECT_EQ(qtr_xm_get_number_of_instruments(player.ctx), 3);
    // Patterns are counted from 0 here, but instruments from 1, as in a slot: instrument 3 is the
    // one without samples.
    EXPECT_EQ(qtr_xm_get_number_of_rows(player.ctx, 1), 3);
    EXPECT_EQ(qtr_xm_get_number_of_samples(player.ctx, 1), 3);
    EXPECT_EQ(qtr_xm_get_number_of_samples(player.ctx, 3), 0);

    const auto fieldsOf = [](const qtr_xm::Slot& s) {
        return std::array<int, 5>{s.note, s.instrument, s.volumeColumn, static_cast<int>(s.effect), s.parameter};
    };
    EXPECT_THAT(fieldsOf(module.patterns[0].slots[0]), ElementsAre(49, 1, 0, 0, 0));
    // Slots lie row by row: row 5, channel 1 of 2 is 5 * 2 + 1 = 11.
    EXPECT_THAT(fieldsOf(module.patterns[0].slots[11]), ElementsAre(97, 0, 0x40, 12, 0x20));
    EXPECT_THAT(fieldsOf(module.patterns[0].slots[127]), ElementsAre(0, 0, 0, 15, 3));
    for (int i = 0; i < 6; ++i) EXPECT_THAT(fieldsOf(module.patterns[1].slots[i]), Each(0));

    const qtr_xm::Instrument& first = module.instruments[0];
    EXPECT_EQ(first.sampleOfNote[48], 2);
    EXPECT_EQ(first.vibratoWaveform, qtr_xm::Waveform::Square);
    EXPECT_EQ(module.instruments[1].vibratoWaveform, qtr_xm::Waveform::RampDown);
    EXPECT_EQ(first.fadeout, 300);
    EXPECT_THAT(first.volumeEnvelope, FieldsAre(_, 3, 1, 0, 2, true, true, true));
    EXPECT_EQ(first.volumeEnvelope.points[1].frame, 10);
    EXPECT_EQ(first.volumeEnvelope.points[1].value, 32);
    // A sustain point beyond the twelve stored is not kept.
    EXPECT_THAT(first.panningEnvelope, FieldsAre(_, 12, 12, 0, 1, true, false, false));

    const qtr_xm::Sample& narrow = first.samples[1];
    EXPECT_EQ(narrow.bits, 8);
    EXPECT_EQ(narrow.length, 3u);
    EXPECT_THAT(std::vector(narrow.data, narrow.data + 3), ElementsAre(10 / 128.0f, 0, 5 / 128.0f));
    const qtr_xm::Sample& wide = first.samples[2];
    EXPECT_EQ(wide.bits, 16);
    // The loop starts at 100 and is 300 long, so it ends at 400. All of these count values, not
    // bytes.
    EXPECT_THAT(wide, FieldsAre(_, 16, 500, 100, 300, 400, _, _, qtr_xm::Loop::PingPong, _, _, _, _));
    EXPECT_THAT(std::vector(wide.data, wide.data + 3),
                ElementsAre(-20000 / 32768.0f, 32767 / 32768.0f, -20000 / 32768.0f));
    EXPECT_EQ(module.instruments[2].samples, nullptr);
}

TEST(XmLoader, RefusesSizesOutOfAllProportionToTheFileButNotACutOne)
{
    XmFile file = twoPatterns();
    std::string huge = file.bytes();
    // The first sample's length, 4 bytes after its instrument's header.
    const size_t sampleLength = huge.size() - 64 - 40;
    huge.replace(sampleLength, 4, "\xFF\xFF\xFF\x7F");
    std::string channels = file.bytes();
    channels.replace(68, 2, "\xFF\xFF");
    std::string rows = file.bytes();
    rows[336 + 5] = rows[336 + 6] = '\xFF';
    rows.replace(68, 2, "\xFF\x00");

    for (const std::string* bytes : {&huge, &channels, &rows}) {
        const auto start = std::chrono::steady_clock::now();
        XmPlayer player;
        EXPECT_EQ(player.create(*bytes), 1);
        // The limit catches a loader that works through a claimed size before it turns the file
        // down.
        EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
    }

    const std::string whole = contentsOf("/usr/share/games/frozen-bubble/snd/frozen-mainzik-2p.xm");
    XmPlayer cut;
    // Half a file is still sane and must play with what is there. It also needs less memory, since
    // the measure goes by the bytes given.
    ASSERT_EQ(cut.create(whole.substr(0, whole.size() / 2)), 0);
    EXPECT_LT(qtr_xm_get_memory_needed_for_context(whole.data(), whole.size() / 2),
              qtr_xm_get_memory_needed_for_context(whole.data(), whole.size()));
    EXPECT_THAT(cut.render(48000), Contains(Ne(0)));
}

TEST(XmLoader, FromAFileReportsEachFailureOnStandardError)
{
    ScratchDirectory scratch;
    createFile("good.xm", twoPatterns().bytes());
    createFile("junk.xm", std::string(100, 'x'));
    mkfifo("pipe.xm", 0600);
    // The junk is longer than a header, so it fails on its text and not on its length. A pipe
    // opens but cannot be sought in.
    const struct {
        const char* name;
        int result;
        const char* message;
    } cases[] = {
        {"good.xm", 0, ""},
        {"none.xm", 3, "Could not open input file"},
        {"junk.xm", 1, "could not create context: module is not sane\n"},
        {"pipe.xm", 4, "fseek() failed"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as a pointer that is not null, so that the check below shows that the call itself
        // clears it on failure.
        XmContext* ctx = reinterpret_cast<XmContext*>(1);
        testing::internal::CaptureStderr();
        EXPECT_EQ(qtr_xm_create_context_from_file(&ctx, 48000, c.name), c.result);
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.message);
        EXPECT_EQ(ctx != nullptr, c.result == 0);
        // Also reached with null after a failed load, which the call has to accept.
        qtr_xm_free_context(ctx);
    }
}

TEST(XmLoader, FromAFileGivesNoMemoryAndLetsTheProgramGoOn)
{
    ScratchDirectory scratch;
    // A sample of 15 million bytes, which the file doesn't hold, asks for a block of 60 MB.
    std::string bytes = twoPatterns().bytes();
    // Each 8-bit value becomes a float of 4 bytes, hence the 60 MB. The size is still one that the
    // loader takes, unlike the 2 GB above.
    const uint32_t length = 15'000'000;
    bytes.replace(bytes.size() - 64 - 40, 4, reinterpret_cast<const char*>(&length), 4);
    createFile("large.xm", bytes);
    XmPlayer loaded;
    // With memory to spare the same bytes load, so the failure below comes from the lack of it.
    ASSERT_EQ(loaded.create(bytes), 0);

    // Runs in a child process, whose exit code carries the result: 2 for no memory, or 100 if the
    // context was not cleared.
    EXPECT_EXIT(
        {
            fillAddressSpace();
            XmContext* ctx = reinterpret_cast<XmContext*>(1);
            const int result = qtr_xm_create_context_from_file(&ctx, 48000, "large.xm");
            _exit(ctx ? 100 : result);
        },
        ExitedWithCode(2), "^could not create context: malloc failed\n$");
}
