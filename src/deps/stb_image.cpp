#include "utils/memory.h"

// The inflater would grow its output past what the int that reports its length can count.
#define STBI_MALLOC(size) std::malloc(size)
#define STBI_REALLOC(block, size) (zorvik::checkedSize(size) ? std::realloc(block, size) : nullptr)
#define STBI_FREE(block) std::free(block)
#define STBI_NO_FAILURE_STRINGS
#define STB_IMAGE_IMPLEMENTATION
#include "deps/stb_image.h"

// The decoder's interface gives GIF frames only all at once, through a function with the faults named in the header.
// This walk calls its own functions instead, and knows that the one for the next frame returns the address of the
// context after the last. Neither is promised, so the build accepts only the version this was checked against
// (cmake/Dependencies.cmake).
void zorvik::forEachGifFrame(Bytes file, const std::function<bool(Bytes)>& visit)
{
    stbi__context context;
    stbi__start_mem(&context, file.data(), static_cast<int>(file.size()));
    const auto* const endMark = reinterpret_cast<stbi_uc*>(&context);
    stbi__gif gif{};
    for (;;) {
        // Given no earlier frame, the decoder restores from its own copy of the picture, which is the right one.
        const stbi_uc* frame = stbi__gif_load_next(&context, &gif, nullptr, STBI_rgb_alpha, nullptr);
        if (!frame || frame == endMark || !visit({frame, size_t{STBI_rgb_alpha} * gif.w * gif.h})) break;
    }
    STBI_FREE(gif.out);
    STBI_FREE(gif.history);
    STBI_FREE(gif.background);
}
