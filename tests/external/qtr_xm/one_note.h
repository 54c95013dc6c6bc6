// A song of one note on one channel, and what is heard of it.
#pragma once

#include "external/qtr_xm/context.h"
#include "xm_file.h"

namespace zorvik::test {

// At 48000 Hz and 125 BPM a tick lasts 960 frames, and a row of tempo 6 lasts 5760.
constexpr size_t kTickFrames = 960, kRowFrames = 5760;
constexpr int kC4 = 49;
constexpr float kAmplification = 0.25f;

/// One instrument heard on the left, at half full scale and half volume unless it says otherwise.
inline XmFile oneNote(XmSlot slot)
{
    XmFile file;
    file.instruments = {steady(64, 32)};
    slot.note = slot.note ? slot.note : kC4;
    slot.instrument = 1;
    file.slot(0, 0, 0) = slot;
    return file;
}

/// The volume of the left side's last frame, after the sample's level and the amplification.
inline float gainOf(const std::vector<float>& frames, float level = 0.5f)
{
    return frames[frames.size() - 2] / (level * kAmplification);
}

} // namespace zorvik::test
