/*
 * Holds allocation, byte reading and float conversion to their limits, with inputs that give a
 * plausible wrong answer if a size is narrowed or multiplied without a check.
 */
#include "utils/byte_reader.h"
#include "utils/memory.h"
#include "utils/numbers.h"

#include <gmock/gmock.h>

using namespace zorvik;
using namespace testing;

TEST(Allocation, RefusesCountsThatAreNegativeEmptyOrOverflow)
{
    const Block<int> zeros = allocateZeroed<int>(2, 3u);
    EXPECT_THAT(std::vector(zeros.begin(), zeros.end()), AllOf(SizeIs(6), Each(0)));
    EXPECT_FALSE(allocate<int>(0));
    // The product is 6, so the counts have to be checked one by one.
    EXPECT_FALSE(allocate<int>(-2, -3));
    EXPECT_FALSE(allocate<int>(1 << 29));
    // The first four factors make 2^64, which wraps to 0 in 64 bits.
    EXPECT_FALSE(allocate<char>(65536, 65536, 65536, 65536, 3));
    // Cut to 32 bits, this count would be 1.
    EXPECT_FALSE(allocate<char>((uint64_t{1} << 32) + 1));
}

TEST(ByteReader, ReadsBothByteOrdersAtAnyAlignment)
{
    const uint8_t bytes[] = {1, 2, 3, 4, 5, 6, 7};
    ByteReader reader(bytes);
    EXPECT_EQ(reader.seek(1).read<uint32_t>(), 0x05040302u);
    EXPECT_EQ(reader.readBigEndian<uint16_t>(), 0x0607);
    const Block<uint16_t> words = reader.seek(3).readArray<uint16_t>(2);
    EXPECT_THAT(std::vector(words.begin(), words.end()), ElementsAre(0x0504, 0x0706));
    EXPECT_TRUE(reader.ok());
}

TEST(ByteReader, StaysFailedOnceARequestPassesTheEnd)
{
    const uint8_t bytes[] = {1, 2, 3};
    // In 32 bits the offset 2^32 would be 0, and 2^30 items of four bytes would take 0 bytes.
    const std::function<void(ByteReader&)> requests[] = {
        [](ByteReader& r) { r.read<uint32_t>(); },
        [](ByteReader& r) { r.seek(uint64_t{1} << 32); },
        [](ByteReader& r) { r.take(-1); },
        [](ByteReader& r) { r.readArray<uint32_t>(1u << 30); },
    };
    for (const auto& request : requests) {
        ByteReader reader(bytes);
        request(reader);
        // Offset 0 is valid and holds 1, but a failed reader gives 0.
        EXPECT_EQ(reader.seek(0).read<uint8_t>(), 0);
        EXPECT_FALSE(reader.ok());
    }
}

TEST(Numbers, ToIntTruncatesAndSaturates)
{
    EXPECT_EQ(toInt(-2.9f), -2);
    EXPECT_EQ(toInt(2147483648.0f), INT_MAX);
    EXPECT_EQ(toInt(-INFINITY), INT_MIN);
    EXPECT_EQ(toInt(NAN), 0);
}
