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

// The decoder's interface doesn't say where in the input a stream's data ends, so this calls its inner function
// and reads the place from its state: the bytes it has taken, less the whole bytes still unused in its bit buffer.
// That holds only while input is left, since at the end the decoder goes on as if it read zeros. It takes at most
// three bytes past the data, so the four of a checksum after the data keep it from the end.
zorvik::Block<uint8_t> zorvik::inflateZlibData(Bytes input, size_t& end)
{
    constexpr int kFirstGuess = 16384; // As stbi_zlib_decode_malloc() starts.
    stbi__zbuf decoder;
    decoder.zbuffer = const_cast<stbi_uc*>(input.data());
    decoder.zbuffer_end = decoder.zbuffer + input.size();
    char* const first = static_cast<char*>(STBI_MALLOC(kFirstGuess));
    if (!first) return {};
    if (!stbi__do_zlib(&decoder, first, kFirstGuess, 1, 1)) {
        STBI_FREE(decoder.zout_start);
        return {};
    }
    Block<uint8_t> inflated(reinterpret_cast<uint8_t*>(decoder.zout_start),
                            static_cast<size_t>(decoder.zout - decoder.zout_start));
    if (decoder.zbuffer == decoder.zbuffer_end) return {};
    end = static_cast<size_t>(decoder.zbuffer - input.data()) - static_cast<size_t>(decoder.num_bits / CHAR_BIT);
    return inflated;
}
