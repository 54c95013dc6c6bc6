#pragma once

#include "utils/memory.h"

#include <zorvik/zorvik.h>

namespace zorvik {

/// A wave's samples; none if it has no data, or claims more than a block can hold.
inline Bytes bytesOf(const Wave& wave)
{
    const size_t size = wave.data ? checkedSize(uint64_t{wave.sampleCount} * wave.sampleSize / 8).value_or(0) : 0;
    return {static_cast<const uint8_t*>(wave.data), size};
}

inline uint32_t frameCountOf(const Wave& wave) { return wave.channels ? wave.sampleCount / wave.channels : 0; }

} // namespace zorvik
