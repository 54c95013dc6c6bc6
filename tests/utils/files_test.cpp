/*
 * Saves and loads files by relative name and compares both the results and the captured log lines.
 * Taking the log also empties it, so a check covers only what was logged since the one before. The
 * failures come from real files, pipes, directories and limits, and the generated C header goes
 * through a real compiler.
 */
#include "support/log_capture.h"
#include "support/process.h"
#include "support/scratch_directory.h"
#include "utils/c_array.h"
#include "utils/files.h"

#include <zorvik/zorvik.h>

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>

using namespace zorvik;
using namespace zorvik::test;
using namespace testing;

namespace {

struct Files : Test {
    ScratchDirectory scratch;
    LogCapture log;
};

} // namespace

TEST_F(Files, BytesAndTextComeBackAsSaved)
{
    // The zero in the middle shows that the length comes from the size and not from a terminator.
    SaveFileData("data", "a\0b", 3);
    SaveFileText("text", "100%\r\n");
    unsigned int size = 0;
    unsigned char* data = LoadFileData("data", &size);
    char* text = LoadFileText("text");

    EXPECT_THAT(std::vector(data, data + size), ElementsAre('a', 0, 'b'));
    EXPECT_STREQ(text, "100%\r\n");
    EXPECT_THAT(log.take(), ElementsAre("INFO: FILEIO: [data] File saved successfully",
                                        "INFO: FILEIO: [text] Text file saved successfully",
                                        "INFO: FILEIO: [data] File loaded successfully",
                                        "INFO: FILEIO: [text] Text file loaded successfully"));
    free(data);
    free(text);
}

TEST_F(Files, WhatCannotBeLoadedIsRefusedWithAWarning)
{
    createFile("empty", "");
    createFile("huge", "");
    // Cut to 32 bits this size would be 5, and a load of five bytes would seem to work.
    std::filesystem::resize_file("huge", (uint64_t{1} << 32) + 5);
    // Opening a pipe to read normally waits for a writer, and none comes here, so a loader that
    // did so would hang.
    ASSERT_EQ(mkfifo("pipe", 0600), 0);

    const struct {
        const char *name, *reason;
    } cases[] = {
        {nullptr, "File name provided is not valid"},
        {"missing", "[missing] Failed to open"},
        {"empty", "[empty] Failed to read"},
        {".", "[.] Failed to read"},
        {"pipe", "[pipe] Failed to read"},
        {"huge", "[huge] Failed to read"},
    };
    for (const auto& c : cases) {
        // Starts at 1 so that the zero below has to come from the failed load.
        unsigned int size = 1;
        EXPECT_EQ(LoadFileData(c.name, &size), nullptr);
        EXPECT_EQ(size, 0u);
        EXPECT_EQ(LoadFileText(c.name), nullptr);
        EXPECT_THAT(log.take(), AllOf(SizeIs(2), Each(StartsWith(std::string("WARNING: FILEIO: ") + c.reason))));
    }
}

TEST_F(Files, AFailedWriteIsNeverReportedAsSaved)
{
    createFullFile("full");
    createFile("emptied", "old");
    const uint8_t byte[1] = {};

    const struct {
        const char* name;
        size_t size;
        std::string reason;
    } cases[] = {
        {"full", 1, "[full] Failed to write"},
        {"no/folder", 1, "[no/folder] Failed to open"},
        {"emptied", 0, "[emptied] Failed to write"},
    };
    for (const auto& c : cases) {
        EXPECT_FALSE(writeFile(c.name, {byte, c.size}));
        EXPECT_FALSE(writeTextFile(c.name, {"x", c.size}));
        EXPECT_THAT(log.take(), ElementsAre("WARNING: FILEIO: " + c.reason + " file",
                                            "WARNING: FILEIO: " + c.reason + " text file"));
    }
    // Writing no bytes counts as failed, yet opening the file has already dropped its old
    // contents.
    EXPECT_EQ(contentsOf("emptied"), "");
}

TEST_F(Files, AWriteThatIsCutShortSaysSo)
{
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    // Lowers just the soft limit, so that the old one can be set again without privileges.
    const rlimit fourBytes{4, before.rlim_max};
    // By default this signal ends the process; when it is ignored, a write past the limit returns
    // an error or a short count.
    std::signal(SIGXFSZ, SIG_IGN);
    setrlimit(RLIMIT_FSIZE, &fourBytes);
    SaveFileData("data", "12345678", 8);
    SaveFileText("text", "12345678");
    setrlimit(RLIMIT_FSIZE, &before);

    EXPECT_THAT(log.take(), ElementsAre("WARNING: FILEIO: [data] File partially written",
                                        "WARNING: FILEIO: [text] Failed to write text file"));
}

TEST_F(Files, ACArrayCompilesAndHoldsTwentyBytesToALine)
{
    std::vector<uint8_t> bytes(23, 0xA);
    bytes.back() = 0xFF;
    const CArrayHeader header{"", 60, "Title", "Heading", {{"SIZE  ", -3, " // remark"}}};

    ASSERT_TRUE(writeCArray("my_bytes.v2.h", header, bytes));
    // Line breaks follow bytes 0 and 20, which splits the 23 bytes into 1, 20 and 2.
    std::string fullLine;
    for (int i = 0; i < 19; i++) fullLine += "0xa, ";
    EXPECT_THAT(contentsOf("my_bytes.v2.h"),
                EndsWith(std::string(60, '/') + "\n\n// Heading\n#define MY_BYTES_SIZE  -3 // remark\n\n" +
                         "static unsigned char MY_BYTES_DATA[23] = { 0xa,\n" + fullLine + "0xa,\n0xa, 0xff };\n"));
    EXPECT_NO_THROW(run("cc -x c -std=c99 -pedantic-errors -fsyntax-only my_bytes.v2.h"));

    // ISO C has no arrays of size zero, so no header is written for no bytes.
    EXPECT_FALSE(writeCArray("empty.h", header, {}));
    EXPECT_FALSE(FileExists("empty.h"));
}
