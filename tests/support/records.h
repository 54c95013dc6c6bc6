// Compares and prints the interface's small records.
#pragma once

#include <zorvik/zorvik.h>

#include <gmock/gmock.h>

#include <array>
#include <bit>
#include <ostream>

inline bool operator==(Color a, Color b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

inline std::ostream& operator<<(std::ostream& out, Color c)
{
    return out << "{" << +c.r << ", " << +c.g << ", " << +c.b << ", " << +c.a << "}";
}

namespace zorvik::test {

/// The fields of a record that holds only floats: a vector, matrix, rectangle or box.
template <typename Record>
auto floatsOf(const Record& record)
{
    return std::bit_cast<std::array<float, sizeof(Record) / sizeof(float)>>(record);
}

/// Matches such a record field by field.
template <typename Record>
testing::Matcher<Record> near(const Record& expected, float tolerance = 1e-5f)
{
    return testing::ResultOf("floats", floatsOf<Record>,
                             testing::Pointwise(testing::FloatNear(tolerance), floatsOf(expected)));
}

} // namespace zorvik::test
