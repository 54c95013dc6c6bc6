#pragma once

#include <climits>
#include <cmath>

namespace zorvik {

/// Truncates towards zero. Unlike a cast it is defined for whatever a caller or a file supplies:
/// a value out of range saturates, and NaN gives 0.
inline int toInt(double value)
{
    if (std::fabs(value) <= INT_MAX) return static_cast<int>(value);
    if (std::isnan(value)) return 0;
    return value < 0 ? INT_MIN : INT_MAX;
}

} // namespace zorvik
