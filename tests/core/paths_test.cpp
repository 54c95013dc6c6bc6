/*
 * Checks the path helpers on tables of awkward strings and the file system calls on real files.
 * The helpers work on the text alone, so their paths need not exist. The file tests create a
 * ScratchDirectory first, which makes relative names resolve inside it.
 */
#include "support/log_capture.h"
#include "support/scratch_directory.h"

#include <zorvik/zorvik.h>

#include <gmock/gmock.h>

#include <ctime>

using namespace zorvik::test;
using namespace testing;

TEST(Paths, SplitIntoDirectoryNameAndExtension)
{
    // Both slashes separate, and a relative directory gets "./" in front. The stem ends at the
    // first dot but the extension starts after the last, so archive.tar.gz gives "archive" and
    // "gz". A leading dot starts no extension. A null in the table asks for a null result, which
    // EXPECT_STREQ tells apart from an empty string.
    const struct {
        const char *path, *directory, *name, *stem, *extension;
    } cases[] = {
        {"file.txt", "./", "file.txt", "file", "txt"},
        {"dir/sub\\archive.tar.gz", "./dir/sub", "archive.tar.gz", "archive", "gz"},
        {"/home/a/b.obj", "/home/a", "b.obj", "b", "obj"},
        {"/b.obj", "/", "b.obj", "b", "obj"},
        {"C:\\data\\x.png", "C:\\data", "x.png", "x", "png"},
        {"dir/", "./dir", "", "", nullptr},
        {".hidden", "./", ".hidden", "", nullptr},
        {"", "./", "", "", nullptr},
        {nullptr, "./", nullptr, "", nullptr},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(GetDirectoryPath(c.path), c.directory);
        EXPECT_STREQ(GetFileName(c.path), c.name);
        EXPECT_STREQ(GetFileNameWithoutExt(c.path), c.stem);
        EXPECT_STREQ(GetExtension(c.path), c.extension);
    }
    // Passes the function its own result, which must be read correctly while the new one is made.
    EXPECT_STREQ(GetDirectoryPath(GetDirectoryPath("dir/sub/file.txt")), "././dir");
}

TEST(Paths, PreviousDirectoryStopsAtARoot)
{
    // A root is kept whole, with its separator. A trailing slash counts as the last separator, so
    // "/a/b/" loses just that, and a name without any separator leaves nothing.
    const struct {
        const char *path, *previous;
    } cases[] = {
        {"/a/b/", "/a/b"}, {"/usr", "/"}, {"C:\\games", "C:\\"}, {"ab/cd", "ab"}, {"abcd", ""}, {"..", ".."},
    };
    for (const auto& c : cases) EXPECT_STREQ(GetPrevDirectoryPath(c.path), c.previous);
    EXPECT_STREQ(GetPrevDirectoryPath(GetPrevDirectoryPath("/usr/share/doc")), "/usr");
}

TEST(Paths, ExtensionsMatchAnyEntryInEitherCase)
{
    // Entries are split at semicolons and need their dot; empty ones match nothing. An entry must
    // match as a whole, so ".pn" is not found in ".png", and a name that is all extension has
    // none.
    const struct {
        const char *name, *list;
        bool matches;
    } cases[] = {
        {"photo.PNG", ".png", true}, {"font.otf", ".ttf;.OTF", true}, {"a.png", ";;.png;", true},
        {".png", ".png", false},     {"a.png", "png", false},         {"a.pn", ".png", false},
        {"a.png", "", false},        {"png", ".png", false},
    };
    for (const auto& c : cases) EXPECT_EQ(IsFileExtension(c.name, c.list), c.matches) << c.name << " " << c.list;
}

TEST(Paths, AreCutInsideTheirBuffers)
{
    // Both parts are longer than the results can be: 127 characters and a terminator fill 128
    // bytes, and "./" with 4093 characters and a terminator fills 4096.
    const std::string path = std::string(5000, 'd') + "/" + std::string(200, 'f');
    EXPECT_EQ(GetFileNameWithoutExt(path.c_str()), std::string(127, 'f'));
    EXPECT_EQ(GetDirectoryPath(path.c_str()), "./" + std::string(4093, 'd'));
    EXPECT_EQ(GetPrevDirectoryPath(path.c_str()), std::string(4095, 'd'));
}

TEST(FileSystem, AnswersForFilesAndDirectories)
{
    ScratchDirectory scratch;
    createFile("dir/file", "x");

    EXPECT_TRUE(DirectoryExists("dir"));
    EXPECT_FALSE(DirectoryExists("dir/file"));
    // A failed change leaves the working directory alone, or the relative "dir" in the next step
    // would not be found.
    EXPECT_FALSE(ChangeDirectory("missing"));
    EXPECT_TRUE(ChangeDirectory("dir"));
    EXPECT_EQ(GetWorkingDirectory(), scratch.path() / "dir");
    EXPECT_TRUE(FileExists("file"));
    EXPECT_FALSE(FileExists("missing"));
    // Ten minutes of slack, in seconds, for clocks that disagree.
    EXPECT_NEAR(GetFileModTime("file"), std::time(nullptr), 600);
    EXPECT_EQ(GetFileModTime("missing"), 0);
}

TEST(FileSystem, ListsEveryEntryOfALargeDirectory)
{
    ScratchDirectory scratch;
    LogCapture log;
    std::vector<std::string> expected{".", ".."};
    // emplace_back returns the new string, so the name is expected and its file created in one
    // step.
    for (int i = 0; i < 600; i++) createFile(expected.emplace_back(std::to_string(i)), "");

    int count = 0;
    char** names = GetDirectoryFiles(".", &count);
    // The names are copied into strings here, before the next listing is asked for.
    EXPECT_THAT(std::vector<std::string>(names, names + count), UnorderedElementsAreArray(expected));

    // A failed listing is an empty one and not a null pointer, so a loop up to the count does
    // nothing.
    EXPECT_NE(GetDirectoryFiles("missing", &count), nullptr);
    EXPECT_EQ(count, 0);
    EXPECT_THAT(log.take(), ElementsAre("WARNING: FILEIO: Failed to open requested directory"));
    // The list belongs to the library and is given back through this call, not freed by the
    // caller.
    ClearDirectoryFiles();
}
