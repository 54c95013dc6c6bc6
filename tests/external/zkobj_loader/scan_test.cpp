/*
 * Checks the number readers parseFloat and my_atoi, which take the cursor by reference and move it
 * past what they read. parseFloat skips leading blanks and passes the whole token, even a part it
 * cannot read. my_atoi skips no blanks and stops at the first character that does not belong to
 * the number.
 */
#include "external/zkobj_loader/scan.h"

#include <gmock/gmock.h>

#include <cmath>
#include <string>

using namespace zkobj;

TEST(Numbers, ReadTheTokenAtTheCursor)
{
    // Trailing text does not spoil a number, as in "4x", but an exponent without digits makes the
    // result 0, as in "1e". Values too large become infinite and those too small become 0.
    const struct {
        const char* text;
        float value;
    } cases[] = {
        {"  -12.5e-1 ", -1.25f},
        {"3", 3},
        {"3.", 3},
        {"3.e2", 300},
        {"1e", 0},
        {"1e+", 0},
        {"1ex", 0},
        {"+7", 7},
        {"2.5.1", 2.5f},
        {"4x", 4},
        {"x4", 0},
        {"", 0},
        {"1.5\r", 1.5f},
        {".5", 0.5f},
        {"-.25", -0.25f},
        {"+.75e1", 7.5f},
        {".", 0},
        {"-.e1", 0},
        {"1E2", 100},
        {"3.1+e2", 3.1f},
        {"1e10", 1e10f},
        {"2.e01", 20},
        {"1e-2", 0.01f},
        {"0.000001", 1e-6f},
        {"1e5x", 1e5f},
        {"1e39", INFINITY},
        {"-1e400", -INFINITY},
        {"1e-50", 0},
        {"0e999999999999", 0},
        {"7e-99999999999", 0},
        {"99999999999999999999", 1e20f},
    };
    for (const auto& c : cases) {
        const char* cursor = c.text;
        EXPECT_EQ(parseFloat(cursor), c.value) << '"' << c.text << '"';
    }
    const char* negativeZero = "-0";
    // -0 compares equal to 0, so only the sign bit shows that the sign was kept.
    EXPECT_TRUE(std::signbit(parseFloat(negativeZero)));
}

TEST(Numbers, TheCursorEndsAfterTheToken)
{
    const std::string text = "  -12.5e-1 4x\t7/8\r9";
    const char* cursor = text.c_str();
    EXPECT_EQ(parseFloat(cursor), -1.25f);
    // Two blanks and the eight characters of the number make 10.
    EXPECT_EQ(cursor - text.c_str(), 10);
    EXPECT_EQ(parseFloat(cursor), 4);
    EXPECT_EQ(*cursor, '\t');
    EXPECT_EQ(parseFloat(cursor), 7);
    EXPECT_EQ(*cursor, '\r');
    // A carriage return ends the text for this reader: it gives 0 and stays where it is, so a
    // caller's loop has to check for it.
    EXPECT_EQ(parseFloat(cursor), 0);
    EXPECT_EQ(*cursor, '\r');
}

TEST(Numbers, IntegersStopAtTheFirstOtherCharacter)
{
    // Too large a number is held at the limit of int, but all its digits are still passed: eleven
    // for 99999999999. A lone sign is passed as well and gives 0.
    const struct {
        const char* text;
        int value;
        size_t length;
    } cases[] = {
        {"-17/3", -17, 3},
        {"/3", 0, 0},
        {"+5", 5, 2},
        {" 5", 0, 0},
        {"-", 0, 1},
        {"2147483647", 2147483647, 10},
        {"99999999999", 2147483647, 11},
        {"-99999999999", -2147483647 - 1, 12},
    };
    for (const auto& c : cases) {
        const char* cursor = c.text;
        EXPECT_EQ(my_atoi(cursor), c.value) << c.text;
        EXPECT_EQ(static_cast<size_t>(cursor - c.text), c.length) << c.text;
    }
}
