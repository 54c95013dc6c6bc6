/*
 * Moves periods up and down in pitch by eighths of a semitone. buildFinePeriods() spreads a table
 * of semitones into the context's finer one, and transpose() finds a period's place there and
 * steps along it. The table must therefore be built before any note is played, which
 * qtr_mod_init() sees to.
 */
#include "external/qtr_mod/player.h"

#include <algorithm>
#include <array>
#include <functional>

namespace qtr_mod {
namespace {

constexpr size_t kNotes = 144, kStepsPerNote = 8;

// clang-format off
constexpr std::array<uint16_t, kNotes> kPeriods = {
    27392, 25856, 24384, 23040, 21696, 20480, 19328, 18240, 17216, 16256, 15360, 14496,
    13696, 12928, 12192, 11520, 10848, 10240,  9664,  9120,  8606,  8128,  7680,  7248,
     6848,  6464,  6096,  5760,  5424,  5120,  4832,  4560,  4304,  4064,  3840,  3624,
     3424,  3232,  3048,  2880,  2712,  2560,  2416,  2280,  2152,  2032,  1920,  1812,
     1712,  1616,  1524,  1440,  1356,  1280,  1208,  1140,  1076,  1016,   960,   906,
      856,   808,   762,   720,   678,   640,   604,   570,   538,   508,   480,   453,
      428,   404,   381,   360,   339,   320,   302,   285,   269,   254,   240,   226,
      214,   202,   190,   180,   170,   160,   151,   143,   135,   127,   120,   113,
      107,   101,    95,    90,    85,    80,    75,    71,    67,    63,    60,    56,
       53,    50,    47,    45,    42,    40,    37,    35,    33,    31,    30,    28,
       27,    25,    24,    22,    21,    20,    19,    18,    17,    16,    15,    14,
       13,    13,    12,    11,    11,    10,     9,     9,     8,     8,     7,     7,
};
// clang-format on

static_assert(kNotes * kStepsPerNote == QTR_MOD_FINE_PERIODS);

} // namespace

// Never rises, and ends in zeros: every period has a place in it.
void buildFinePeriods(ModContext& ctx)
{
    std::ranges::fill(ctx.finePeriods, 0);
    // Each gap is divided in whole numbers: from 428 to 404 the step is 24 / 8 = 3, giving 428,
    // 425 and so on to 407. The last note only closes the gap before it.
    for (size_t note = 0; note + 1 < kNotes; ++note)
        for (size_t step = 0; step < kStepsPerNote; ++step)
            ctx.finePeriods[note * kStepsPerNote + step] =
                kPeriods[note] - step * ((kPeriods[note] - kPeriods[note + 1]) / kStepsPerNote);
}

uint16_t transpose(const ModContext& ctx, uint16_t period, int eighths)
{
    const std::span fine = ctx.finePeriods;
    // The table falls, so this finds the first entry not above the period: 430 lands on 428.
    const auto place = std::ranges::lower_bound(fine, period, std::greater()) - fine.begin();
    return fine[std::clamp<ptrdiff_t>(place + eighths, 0, fine.size() - 1)];
}

} // namespace qtr_mod
