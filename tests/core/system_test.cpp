/*
 * Checks saved values, opening URLs, compression and random numbers by what can be seen from
 * outside: file contents, log lines, the arguments another program received and the verdicts of
 * Python's zlib. Tests that use files create a ScratchDirectory first, so that the library, the
 * test and the programs it runs meet under the same relative names. Buffers from CompressData and
 * DecompressData belong to the caller, who releases them with std::free.
 */
#include "support/log_capture.h"
#include "support/process.h"
#include "support/scratch_directory.h"

#include <zorvik/zorvik.h>

#include <gmock/gmock.h>

#include <climits>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <sstream>

using namespace zorvik::test;
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;
using testing::Not;

namespace fs = std::filesystem;

namespace {

// Builds the expected bytes of a storage file: four per value in the machine's own byte order, so
// position n starts at byte 4 * n.
std::string wordsOf(std::initializer_list<int32_t> words)
{
    std::string bytes(words.size() * sizeof(int32_t), '\0');
    std::memcpy(bytes.data(), std::data(words), bytes.size());
    return bytes;
}

TEST(StorageValues, CreateTheFileWithZerosBeforeTheFirstValue)
{
    const ScratchDirectory scratch;
    LogCapture log;
    EXPECT_EQ(LoadStorageValue(0), 0);
    SaveStorageValue(3, 7);
    EXPECT_THAT(log.take(), Contains("INFO: FILEIO: [storage.data] File not found, creating it"));
    // Position 3 is the fourth slot, so a new file is 16 bytes long and the three slots before it
    // are zero.
    EXPECT_EQ(contentsOf("storage.data"), wordsOf({0, 0, 0, 7}));
    EXPECT_EQ(LoadStorageValue(3), 7);
    EXPECT_EQ(LoadStorageValue(0), 0);
    // A stored zero and a missing slot both load as 0, so the warning is what tells them apart:
    // none up to here, one for position 4, just past the end.
    EXPECT_THAT(log.takeWarnings(), IsEmpty());
    EXPECT_EQ(LoadStorageValue(4), 0);
    EXPECT_THAT(log.takeWarnings(), ElementsAre("WARNING: SYSTEM: Failed to find storage position"));
}

TEST(StorageValues, RewriteOneSlotAndGrowWithZeros)
{
    const ScratchDirectory scratch;
    createFile("storage.data", wordsOf({1, 2, 3, 4}));
    // A position inside the file changes its own four bytes and leaves the length alone.
    SaveStorageValue(1, -1);
    EXPECT_EQ(contentsOf("storage.data"), wordsOf({1, -1, 3, 4}));
    // Position 6 needs seven slots, so the file grows from 16 to 28 bytes and slots 4 and 5 become
    // zero.
    SaveStorageValue(6, 9);
    EXPECT_EQ(contentsOf("storage.data"), wordsOf({1, -1, 3, 4, 0, 0, 9}));
    EXPECT_EQ(LoadStorageValue(6), 9);
    EXPECT_EQ(LoadStorageValue(5), 0);
}

TEST(StorageValues, RefuseAPositionBeyondWhatAFileCanHold)
{
    const ScratchDirectory scratch;
    createFile("storage.data", wordsOf({1, 2}));
    LogCapture log;
    // Each position fails in its own way once multiplied by 4. 0x40000000 gives 2^32, which wraps
    // to 0 in 32 bits and would hit the first slot. 0x1FFFFFFF gives 2147483644, which still fits
    // an int, but the end of its slot, 4 bytes on, does not.
    for (const unsigned position : {UINT_MAX, 0x40000000u, 0x1FFFFFFFu}) {
        SaveStorageValue(position, 5);
        EXPECT_EQ(LoadStorageValue(position), 0);
    }
    EXPECT_EQ(contentsOf("storage.data"), wordsOf({1, 2}));
    // The offset in the message is UINT_MAX * 4 cut to 32 bits, 2^32 - 4, and the 8 is the size of
    // the two-value file.
    EXPECT_THAT(log.takeWarnings(), Contains("WARNING: FILEIO: [storage.data] Failed to realloc data (8), position in "
                                             "bytes (4294967292) bigger than actual file size"));
}

TEST(StorageValues, ReportAFailedSave)
{
    const ScratchDirectory scratch;
    // Prepares a file to which the write fails, so the failure comes after the position has been
    // accepted.
    createFullFile("storage.data");
    LogCapture log;
    SaveStorageValue(0, 1);
    const std::vector<std::string> lines = log.take();
    EXPECT_THAT(lines, Contains("WARNING: FILEIO: [storage.data] Failed to write file"));
    // The success line has to depend on the write's result, or a lost value would be reported as
    // saved.
    EXPECT_THAT(lines, Not(Contains("INFO: FILEIO: [storage.data] File saved successfully")));
}

/// Puts a program named xdg-open first on the path, which writes its arguments to "arguments", one a line.
class OpenUrl : public testing::Test {
protected:
    // The path is copied into a string, as the pointer from getenv may not outlive the setenv
    // below.
    OpenUrl() : path_(std::getenv("PATH"))
    {
        // Writes the number of arguments first, so a URL split into several would show even if the
        // text looked the same.
        createFile("bin/xdg-open", "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > arguments\n");
        fs::permissions("bin/xdg-open", fs::perms::owner_all);
        // The old path stays behind the new entry, because the script still needs the system's
        // shell.
        setenv("PATH", (scratch_.path() / "bin").string().append(":").append(path_).c_str(), 1);
    }
    // The body runs before the members are destroyed, so the path is restored while its copy and
    // the directory still exist.
    ~OpenUrl() override { setenv("PATH", path_.c_str(), 1); }

    ScratchDirectory scratch_;
    std::string path_;
};

TEST_F(OpenUrl, HandsTheUrlOverAsOneArgumentWithNoShell)
{
    // A shell would split this at the space, run the part after the semicolon and expand the $( );
    // either touch would leave a file named "hacked".
    OpenURL("https://example.com/a b;touch hacked $(touch hacked)");
    EXPECT_EQ(contentsOf("arguments"), "1\nhttps://example.com/a b;touch hacked $(touch hacked)\n");
    EXPECT_FALSE(fs::exists("hacked"));
}

TEST_F(OpenUrl, RefusesAQuoteOrALeadingDash)
{
    LogCapture log;
    // A quote inside, a dash in front that a program would take for an option, and a quote alone.
    // The missing "arguments" file shows that no program was started.
    for (const char* url : {"https://example.com/it's", "--help", "'"}) OpenURL(url);
    EXPECT_FALSE(fs::exists("arguments"));
    EXPECT_THAT(log.takeWarnings(),
                ElementsAre("WARNING: SYSTEM: Provided URL is not valid", "WARNING: SYSTEM: Provided URL is not valid",
                            "WARNING: SYSTEM: Provided URL is not valid"));
}

TEST(Compression, MakesZlibStreamsThatOtherToolsRead)
{
    const ScratchDirectory scratch;
    std::string text;
    // The squares modulo 977 repeat every 977 numbers, which gives the compressor long matches to
    // find; hence the demand for less than half the size.
    for (int i = 0; i < 20000; i++) text += std::to_string(i * i % 977) + " ";
    int length = 0;
    unsigned char* stream = CompressData(reinterpret_cast<const unsigned char*>(text.data()), text.size(), &length);
    ASSERT_NE(stream, nullptr);
    EXPECT_LT(length, static_cast<int>(text.size()) / 2);
    // The length is passed along, since a compressed stream may contain zero bytes.
    createFile("ours.z", {reinterpret_cast<char*>(stream), static_cast<size_t>(length)});
    std::free(stream);
    // zlib.decompress checks the header and the checksum too, so equal text means a well-formed
    // stream.
    EXPECT_EQ(
        run("python3 -c 'import sys, zlib; sys.stdout.buffer.write(zlib.decompress(open(\"ours.z\", \"rb\").read()))'"),
        text);

    // The other direction: three copies of bytes that are already compressed, so the input is
    // binary and its gain lies in matches that reach back a whole copy.
    run("python3 -c 'import zlib; open(\"theirs.z\", \"wb\").write(zlib.compress(open(\"ours.z\", \"rb\").read() * 3, "
        "9))'");
    const std::string theirs = contentsOf("theirs.z");
    unsigned char* inflated =
        DecompressData(reinterpret_cast<const unsigned char*>(theirs.data()), theirs.size(), &length);
    ASSERT_NE(inflated, nullptr);
    const std::string ours = contentsOf("ours.z");
    EXPECT_EQ(std::string(reinterpret_cast<char*>(inflated), length), ours + ours + ours);
    std::free(inflated);
}

TEST(Compression, RoundTripsNothingAndRefusesAStreamThatDoesNotDecode)
{
    // Lengths start at -1 so that an expected 0 must have been written by the call.
    int length = -1;
    const unsigned char none[1] = {};
    unsigned char* stream = CompressData(none, 0, &length);
    ASSERT_NE(stream, nullptr);
    int inflatedLength = -1;
    unsigned char* inflated = DecompressData(stream, length, &inflatedLength);
    // Null is the sign of failure, so an empty result still needs a buffer.
    EXPECT_NE(inflated, nullptr);
    EXPECT_EQ(inflatedLength, 0);
    std::free(stream);
    std::free(inflated);

    const unsigned char garbage[] = "this is no zlib stream";
    LogCapture log;
    EXPECT_EQ(DecompressData(garbage, sizeof garbage, &length), nullptr);
    // One byte is too short for the two-byte zlib header.
    EXPECT_EQ(DecompressData(garbage, 1, &length), nullptr);
    EXPECT_THAT(log.take(), ElementsAre("WARNING: SYSTEM: Failed to decompress data",
                                        "WARNING: SYSTEM: Failed to decompress data"));
    // A negative size is refused before the data is used.
    EXPECT_EQ(CompressData(garbage, -1, &length), nullptr);
}

TEST(Compression, RefusesACutOrDamagedStreamAndIgnoresWhatFollowsAWholeOne)
{
    std::string text;
    for (int i = 0; i < 250; i++) text += std::to_string(i * 7919 % 1000) + ",";
    int length = 0;
    unsigned char* compressed = CompressData(reinterpret_cast<const unsigned char*>(text.data()), text.size(), &length);
    ASSERT_NE(compressed, nullptr);
    // Keeps the exact bytes, so that the cases below can cut and change copies.
    const std::string stream(reinterpret_cast<char*>(compressed), length);
    std::free(compressed);

    // What a stream gives: nothing, or all of the text and no other bytes.
    const auto outcome = [&](const std::string& bytes) {
        // A refusal must set the length to 0; if it stays at -1 or holds a partial size, the
        // outcome gets a text of its own and the checks fail.
        int inflatedLength = -1;
        unsigned char* inflated =
            DecompressData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &inflatedLength);
        if (!inflated) return inflatedLength == 0 ? std::string("refused") : std::string("refused with a length");
        std::string result(reinterpret_cast<char*>(inflated), inflatedLength);
        std::free(inflated);
        return result == text ? std::string("whole") : std::string("corrupted");
    };
    EXPECT_EQ(outcome(stream), "whole");
    EXPECT_EQ(outcome(stream + std::string(3, '\0')), "whole");
    EXPECT_EQ(outcome(stream + "bytes that follow the stream"), "whole");
    // Tries each proper prefix, from one byte to all but the last, so a cut in the header, the
    // blocks or the checksum must be noticed.
    for (size_t cut = 1; cut < stream.size(); cut++) ASSERT_EQ(outcome(stream.substr(0, cut)), "refused") << cut;

    // Only the unused bits after the last block may change unnoticed.
    int unnoticed = 0;
    // Flips one bit at a time. The shift binds tighter than the ^, so bit 13 changes byte 1 by 1
    // << 5 = 32.
    for (size_t bit = 0; bit < stream.size() * 8; bit++) {
        std::string flipped = stream;
        flipped[bit / 8] = static_cast<char>(flipped[bit / 8] ^ 1 << bit % 8);
        const std::string result = outcome(flipped);
        ASSERT_NE(result, "corrupted") << bit;
        unnoticed += result == "whole";
    }
    // The blocks may end inside a byte while the checksum starts on a whole one, which leaves at
    // most 7 bits of padding that no decoder checks.
    EXPECT_LT(unnoticed, 8);
    std::string checksum = stream;
    // The last byte belongs to the checksum, so the text itself still decodes and the refusal must
    // come from comparing the sums.
    checksum.back() = static_cast<char>(checksum.back() ^ 1);
    EXPECT_EQ(outcome(checksum), "refused");
}

// Streams of both deflaters, in stored and in coded blocks: whole, with bytes after them, cut, or with a wrong
// checksum and the right one a few bytes on. zlib's own inflater judges each one as well.
TEST(Compression, JudgesStreamsAsZlibDoes)
{
    const ScratchDirectory scratch;
    std::string text;
    for (int i = 0; i < 3000; i++) text += std::to_string(i * 7919 % 1000) + ",";
    createFile("text", text);
    int length = 0;
    unsigned char* compressed = CompressData(reinterpret_cast<const unsigned char*>(text.data()), text.size(), &length);
    ASSERT_NE(compressed, nullptr);
    std::vector<std::pair<std::string, std::string>> streams = {
        {"ours", std::string(reinterpret_cast<char*>(compressed), length)}};
    std::free(compressed);
    // Level 0 stores the text without coding it; 1 and 9 compress it with little and with much
    // searching.
    for (const char* level : {"0", "1", "9"}) {
        run(std::string("python3 -c 'import zlib; open(\"stream\", \"wb\").write(zlib.compress(open(\"text\", "
                        "\"rb\").read(), ") +
            level + "))'");
        streams.emplace_back(std::string("level ") + level, contentsOf("stream"));
    }

    std::vector<std::pair<std::string, std::string>> cases;
    for (const auto& [name, stream] : streams) {
        // A zlib stream ends in a four-byte checksum, which is split off here so that it can be
        // changed, moved or left out.
        const std::string data = stream.substr(0, stream.size() - 4), checksum = stream.substr(stream.size() - 4);
        std::string flipped = checksum;
        flipped[0] = static_cast<char>(flipped[0] ^ 0x10);
        cases.emplace_back(name + ", whole", stream);
        cases.emplace_back(name + ", three zeros after it", stream + std::string(3, '\0'));
        cases.emplace_back(name + ", text after it", stream + "bytes that follow the stream");
        cases.emplace_back(name + ", cut in its checksum", stream.substr(0, stream.size() - 1));
        cases.emplace_back(name + ", without its checksum", data);
        cases.emplace_back(name + ", one bit of its checksum flipped", data + flipped);
        // The sum has to stand right after the data: a decoder that looked further on would find
        // the right one here and accept the stream.
        cases.emplace_back(name + ", a wrong checksum, then the right one", data + flipped + checksum);
        // The four zero bytes take the place of the checksum, so the right one starts gap + 4
        // bytes late: 4, 9 and 13.
        for (const int gap : {0, 5, 9})
            cases.emplace_back(name + ", a zero checksum, then the right one " + std::to_string(gap + 4) + " bytes on",
                               data + std::string(4, '\0') + std::string(gap, 'x') + checksum);
    }

    std::vector<std::string> ours;
    LogCapture log;
    // The index ties three things together: our verdict, the file name that the judge opens and
    // the line it prints. The order must stay the same in all of them.
    for (size_t i = 0; i < cases.size(); i++) {
        const std::string& bytes = cases[i].second;
        createFile("case" + std::to_string(i), bytes);
        int inflatedLength = -1;
        unsigned char* inflated =
            DecompressData(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), &inflatedLength);
        if (!inflated)
            ours.emplace_back(inflatedLength == 0 ? "refused" : "refused with a length");
        else
            ours.emplace_back(std::string(reinterpret_cast<char*>(inflated), inflatedLength) == text ? "whole"
                                                                                                     : "corrupted");
        // Also reached with null after a refusal, for which free does nothing.
        std::free(inflated);
    }
    // Prints one word a case, spelled as in the verdicts above. "refused with a length" has no
    // counterpart here, so such a result always fails the comparison.
    createFile("judge.py", R"(import sys, zlib
text = open("text", "rb").read()
for i in range(int(sys.argv[1])):
    try: print("whole" if zlib.decompress(open(f"case{i}", "rb").read()) == text else "corrupted")
    except zlib.error: print("refused")
)");
    std::istringstream theirs(run("python3 judge.py " + std::to_string(cases.size())));
    for (size_t i = 0; i < cases.size(); i++) {
        std::string verdict;
        // Stops if the judge printed fewer lines than there are cases, as it would after an error
        // of its own.
        ASSERT_TRUE(std::getline(theirs, verdict));
        EXPECT_EQ(ours[i], verdict) << cases[i].first;
    }
}

TEST(RandomValues, StayInTheRangeEitherWayRound)
{
    // A fixed seed gives std::rand the same sequence on each run.
    std::srand(11);
    std::set<int> seen;
    for (int i = 0; i < 1000; i++) {
        // The larger bound comes first on purpose; the result must still lie between the two.
        const int value = GetRandomValue(5, 1);
        ASSERT_GE(value, 1);
        ASSERT_LE(value, 5);
        seen.insert(value);
    }
    // Both ends belong to the range. With 1000 draws over five values, missing one by chance is
    // next to impossible.
    EXPECT_EQ(seen.size(), 5u);
    EXPECT_EQ(GetRandomValue(3, 3), 3);

    std::set<int> wide;
    // The whole int range has 2^32 values, a count that overflows an int and becomes 0 in 32
    // unsigned bits, so the width has to be worked out in a larger type or handled apart.
    for (int i = 0; i < 100; i++) wide.insert(GetRandomValue(INT_MIN, INT_MAX));
    // The set drops duplicates, so this asks for a real spread, and the two checks after it for
    // values on both sides of zero.
    EXPECT_GT(wide.size(), 90u);
    EXPECT_TRUE(std::any_of(wide.begin(), wide.end(), [](int v) { return v < 0; }));
    EXPECT_TRUE(std::any_of(wide.begin(), wide.end(), [](int v) { return v > 0; }));
}

} // namespace
