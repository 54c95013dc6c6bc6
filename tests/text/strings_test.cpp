/*
 * These tests pin down the string and UTF-8 helpers at their edges: null and empty input,
 * positions out of range, full buffers and malformed bytes. They need no window or driver. Some
 * helpers return memory that the caller must free, which `owned` handles, while others return text
 * that the caller does not free.
 */
#include <zorvik/zorvik.h>

#include <gmock/gmock.h>

#include <climits>

using namespace testing;

namespace {

// Copies the text and frees the block. Null becomes "(null)", since a std::string can't be built
// from a null pointer and a refusal can then be compared like any other result.
std::string owned(char* text)
{
    const std::string copy = text ? text : "(null)";
    free(text);
    return copy;
}

std::vector<std::string> split(const char* text, char delimiter)
{
    // `TextSplit` must overwrite the -1 even for null text, where a count of 0 makes the range
    // below empty.
    int count = -1;
    const char** pieces = TextSplit(text, delimiter, &count);
    return {pieces, pieces + count};
}

} // namespace

TEST(Strings, FormatKeepsItsLastFourResults)
{
    const char* results[5];
    // The fifth result reuses the storage of the first, so `results[0]` reads "04" as well.
    for (int i = 0; i < 5; i++) results[i] = TextFormat("%02i", i);
    EXPECT_THAT(results, ElementsAre(StrEq("04"), StrEq("01"), StrEq("02"), StrEq("03"), StrEq("04")));
}

TEST(Strings, IntegersEndAtTheFirstOtherByteAndSaturate)
{
    // A leading blank or a second sign already counts as another byte, so no digit is reached and
    // the value is 0.
    const struct {
        const char* text;
        int value;
    } cases[] = {
        {"-42x", -42},
        {"+7", 7},
        {" 5", 0},
        {"", 0},
        {"--1", 0},
        {"-2147483648", INT_MIN},
        {"99999999999999999999", INT_MAX},
    };
    for (const auto& c : cases) EXPECT_EQ(TextToInteger(c.text), c.value) << c.text;
}

TEST(Strings, SubtextAndInsertStayInsideTheText)
{
    // A position outside the text moves to its nearest end, but the length is not shortened for
    // it: -2 with length 2 still gives "he".
    const struct {
        int position, length;
        const char *subtext, *inserted;
    } cases[] = {
        {1, 3, "ell", "h_ello"}, {3, 10, "lo", "hel_lo"}, {9, 1, "", "hello_"},
        {-2, 2, "he", "_hello"}, {0, -1, "", "_hello"},
    };
    for (const auto& c : cases) {
        EXPECT_STREQ(TextSubtext("hello", c.position, c.length), c.subtext);
        EXPECT_EQ(owned(TextInsert("hello", "_", c.position)), c.inserted);
    }
}

TEST(Strings, ReplaceResumesAfterEachMatch)
{
    // The match at 0 ends at 2, where a single "a" is left. Inserted text isn't searched again, or
    // the "--" below would keep growing.
    EXPECT_EQ(owned(TextReplace("aaa", "aa", "b")), "ba");
    EXPECT_EQ(owned(TextReplace("a-b-", "-", "--")), "a--b--");
    EXPECT_EQ(owned(TextReplace("abc", "", "x")), "(null)");
    EXPECT_EQ(owned(TextReplace("abc", "b", nullptr)), "(null)");
}

TEST(Strings, JoinSkipsAnEntryThatDoesNotFit)
{
    const std::string tooLong(1022, 'x');
    const char* texts[] = {"a", tooLong.c_str(), "b", "c"};
    // After "a, " the long text would need 3 + 1022 = 1025 characters, over the limit of 1023, so
    // it is left out and joining goes on.
    EXPECT_STREQ(TextJoin(texts, 4, ", "), "a, b, c");
    EXPECT_STREQ(TextJoin(texts, 0, ", "), "");
    // Only one character is free after 1022, so the delimiter is cut to its comma and "b" has no
    // room.
    EXPECT_EQ(TextJoin(texts + 1, 2, ", "), tooLong + ",");
}

TEST(Strings, SplitKeepsEmptyPiecesUpToItsLimit)
{
    EXPECT_THAT(split("a;b;", ';'), ElementsAre("a", "b", ""));
    EXPECT_THAT(split("", ';'), ElementsAre(""));
    EXPECT_THAT(split("ab", '\0'), ElementsAre("ab"));
    EXPECT_THAT(split(nullptr, ';'), IsEmpty());
    // The 127 delimiters open a 128th piece, the last allowed, which comes back empty without its
    // text.
    EXPECT_THAT(split((std::string(127, ';') + "dropped").c_str(), ';'), AllOf(SizeIs(128), Each("")));
}

TEST(Strings, CaseConversions)
{
    EXPECT_STREQ(TextToUpper("aB1\xC3\xA9"), "AB1\xC3\xA9");
    // The outer call reads what the inner one returned, so a function's own result must be valid
    // input to it.
    EXPECT_STREQ(TextToLower(TextToLower("aB1")), "ab1");
    EXPECT_STREQ(TextToPascal("my_var_nAme_"), "MyVarNAme");
    // A leading underscore stays. Of the pair, the first is dropped and the second takes the place
    // of the raised letter, so "b" stays small.
    EXPECT_STREQ(TextToPascal("_a__b"), "_a_b");
}

TEST(Strings, CopyAppendAndFind)
{
    char text[16];
    // The returned length, 3, is where `TextAppend` writes next; it then moves the position to 6.
    int position = TextCopy(text, "abc");
    TextAppend(text, "abc", &position);
    EXPECT_TRUE(TextIsEqual(text, "abcabc"));
    EXPECT_EQ(position, 6);
    EXPECT_EQ(TextFindIndex(text, "ca"), 2);
    EXPECT_EQ(TextFindIndex(text, "cc"), -1);
    EXPECT_EQ(TextCopy(nullptr, "abc"), 0);
}

TEST(Strings, LongTextsAreCutInsideTheirBuffers)
{
    const std::string source(3000, '1');
    const char* text = source.c_str();
    for (const char* result :
         {TextFormat("%s", text), TextSubtext(text, 0, 2000), TextToUpper(text), TextToLower(text), TextToPascal(text)})
        EXPECT_EQ(TextLength(result), 1023u);
    EXPECT_THAT(split(text, ';'), ElementsAre(SizeIs(1023)));

    int count = 0;
    // Codepoints are stored up to a limit of their own, 512, not the 1023 of the texts.
    GetCodepoints(text, &count);
    EXPECT_EQ(count, 512);
}

TEST(Utf8, BadSequencesDecodeAsAQuestionMark)
{
    // `length` is how many bytes the decoder consumes, so it decides where reading resumes. In
    // "\xC3z" it takes in the "z" too.
    const struct {
        const char* text;
        int length;
    } cases[] = {
        {"\x80", 1},
        {"\xF5\x80", 1},
        {"\xC1\x81", 1},
        {"\xC3z", 2},
        {"\xE0\x80\x80", 2},
        {"\xED\xA0\x80", 2},
        {"\xF0\x8F\xBF\xBF", 2},
        {"\xF4\x90\x80\x80", 2},
        // Cut off by the terminator, which the length never takes in.
        {"\xC0", 1},
        {"\xE2\x82", 2},
        {"\xE0\x80", 2},
        {"\xF0\x9F\x98", 3},
    };
    for (const auto& c : cases) {
        int length = 0;
        EXPECT_EQ(GetNextCodepoint(c.text, &length), '?') << PrintToString(c.text);
        EXPECT_EQ(length, c.length) << PrintToString(c.text);
    }
}

TEST(Utf8, CodepointsAtEachBoundaryRoundTrip)
{
    // These lie on both sides of each change in encoded length and of the surrogate gap. The last
    // is past Unicode's end and yields no bytes, so nine come back from ten.
    const int codepoints[] = {0x7F, 0x80, 0x7FF, 0x800, 0xD7FF, 0xE000, 0xFFFF, 0x10000, 0x10FFFF, 0x110000};
    const std::string text = owned(TextToUtf8(codepoints, 10));
    int count = 0;
    const int* decoded = GetCodepoints(text.c_str(), &count);
    EXPECT_THAT(std::vector(decoded, decoded + count), ElementsAreArray(codepoints, 9));

    int length = 0;
    const char* euro = CodepointToUtf8(0x20AC, &length);
    EXPECT_EQ(std::string(euro, length), "\xE2\x82\xAC");
}

TEST(Utf8, CountingTakesABadSequenceByteByByte)
{
    int stored = 0;
    GetCodepoints("a\xC3z", &stored);
    // Decoding swallows "z" with the bad lead byte, giving "a" and "?", while counting takes all
    // three bytes singly. The two numbers agree only on well-formed text within the storage limit.
    EXPECT_EQ(stored, 2);
    EXPECT_EQ(GetCodepointsCount("a\xC3z"), 3);
    EXPECT_EQ(GetCodepointsCount("\xF0\x9F"), 2);
}
