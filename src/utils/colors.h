// The colours the library names for itself.
#pragma once

#include <zorvik/zorvik.h>

namespace zorvik {

constexpr Color kWhite{255, 255, 255, 255};
constexpr Color kBlack{0, 0, 0, 255};

} // namespace zorvik
