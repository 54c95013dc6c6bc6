#include "external/zkobj_loader/scan.h"

#include <array>
#include <cmath>

namespace zkobj {
namespace {

// Far enough to take any double out of a float's range, and near enough for the power of five to be finite,
// so that zero times it is still zero.
constexpr int kMaxExponent = 400;

constexpr auto kPowersOfFive = [] {
    std::array<double, kMaxExponent + 1> powers{1};
    for (size_t i = 1; i < powers.size(); i++) powers[i] = powers[i - 1] * 5;
    return powers;
}();

double timesPowerOfTen(double value, int exponent)
{
    const int steps = std::abs(std::clamp(exponent, -kMaxExponent, kMaxExponent));
    const double fives = kPowersOfFive[steps];
    return exponent < 0 ? std::ldexp(value * (1 / fives), -steps) : std::ldexp(value * fives, steps);
}

double takeMantissa(const char*& cursor)
{
    double value = 0;
    for (; isDigit(*cursor); cursor++) value = value * 10 + (*cursor - '0');
    if (*cursor != '.') return value;
    double place = 1;
    for (cursor++; isDigit(*cursor); cursor++) {
        place *= 0.1;
        value += (*cursor - '0') * place;
    }
    return value;
}

double takeNumber(const char*& cursor)
{
    const double sign = takeSign(cursor) ? -1 : 1;
    if (!isDigit(*cursor) && !(*cursor == '.' && isDigit(cursor[1]))) return 0;
    const double value = takeMantissa(cursor) * sign;
    if (*cursor != 'e' && *cursor != 'E') return value;

    const char* digits = ++cursor;
    takeSign(digits);
    return isDigit(*digits) ? timesPowerOfTen(value, my_atoi(cursor)) : 0;
}

} // namespace

float parseFloat(const char*& cursor)
{
    const char* next = cursor;
    skip_space(next);
    const double value = takeNumber(next);
    while (!endsToken(*next)) next++;
    cursor = next;
    return static_cast<float>(value);
}

} // namespace zkobj
