/*
 * Draws an integer from min to max, both included and in either order, joining two rand() results
 * for wide spans.
 */
#include <zorvik/zorvik.h>

#include <cstdint>
#include <cstdlib>
#include <utility>

int GetRandomValue(int min, int max)
{
    constexpr int64_t kValuesPerDraw = int64_t{RAND_MAX} + 1;
    if (min > max) std::swap(min, max);
    const int64_t span = int64_t{max} - min + 1;
    int64_t draw = std::rand();
    if (span > kValuesPerDraw) draw = draw * kValuesPerDraw + std::rand();
    return static_cast<int>(min + draw % span);
}
