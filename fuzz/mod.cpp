/*
 * Loads the input as a .mod file and, if that works, measures the song, renders it from its start,
 * then rewinds and renders once more.
 */
#include "input.h"

#include <zorvik/qtr_mod.h>

#include <array>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr unsigned long kFrames = 256;
    constexpr int kPasses = 64;

    const auto context = std::make_unique<ModContext>();
    qtr_mod_init(context.get());
    if (qtr_mod_load_file(context.get(), zorvik::fuzz::writeFile({data, size}, ".mod").c_str()) != 0) {
        qtr_mod_max_samples(context.get());
        std::array<short, 2 * kFrames> frames;
        // 64 passes of 256 frames are 16384 frames, about a third of a second at 48000 Hz.
        for (int pass = 0; pass < kPasses; pass++) qtr_mod_fillbuffer(context.get(), frames.data(), kFrames, nullptr);
        qtr_mod_seek_start(context.get());
        qtr_mod_fillbuffer(context.get(), frames.data(), kFrames, nullptr);
    }
    qtr_mod_unload(context.get());
    return 0;
}
