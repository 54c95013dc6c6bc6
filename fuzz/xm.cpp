/*
 * Loads an XM module straight from memory, renders it as 16-bit samples, then resets it and
 * renders once more as floats.
 */
#include "input.h"

#include <zorvik/qtr_xm.h>

#include <array>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr uint32_t kRate = 48000;
    constexpr size_t kFrames = 256;
    constexpr int kPasses = 64;

    XmContext* context = nullptr;
    // Any result but 0 is a failed load, which leaves nothing to render.
    if (qtr_xm_create_context_safe(&context, reinterpret_cast<const char*>(data), size, kRate) != 0) return 0;
    qtr_xm_set_max_loop_count(context, 1);
    // Two samples to a frame, left and right, so 512 for 256 frames.
    std::array<short, 2 * kFrames> frames;
    for (int pass = 0; pass < kPasses; pass++) qtr_xm_generate_samples_16bit(context, frames.data(), kFrames);
    qtr_xm_get_remaining_samples(context);
    qtr_xm_reset(context);
    std::array<float, 2 * kFrames> floats;
    qtr_xm_generate_samples(context, floats.data(), kFrames);
    qtr_xm_free_context(context);
    return 0;
}
