// The state that the program's thread shares with the mixer's.
#pragma once

#include "zkaudio/converter.h"

#include <array>
#include <concepts>
#include <mutex>

/// The mixing lock guards every field that changes after loading. A stream's samples need no lock:
/// a half belongs to the program while it is marked processed, and to the mixer while it isn't.
struct AudioBuffer {
    ma_data_converter converter{};
    float volume = 1;
    float pitch = 1;
    bool playing = false;
    bool paused = false;
    bool looping = false;
    int usage = AUDIOBUF_STATIC;
    std::array<bool, 2> processed{true, true};
    uint32_t size = 0; ///< In frames, as are the next two.
    uint32_t cursor = 0;
    uint32_t framesProcessed = 0;
    uint8_t* data = nullptr; ///< Owned, except by the pool's slots.
    AudioBuffer* next = nullptr;
    AudioBuffer* prev = nullptr;

    bool converting = false;    ///< Whether frames have entered the converter since it was restarted.
    uint32_t end = 0;           ///< Where in the block a piece of music ends; 0 until its end is queued.
    uint32_t framesDecoded = 0; ///< Where a piece of music's decoder stands. The mixer never looks at it.

    bool audible() const { return playing && !paused; }
    uint32_t halfSize() const { return size / 2; }
    zorvik::PcmFormat format() const { return zorvik::inputFormat(converter); }

    std::span<uint8_t> frames(uint32_t first, uint32_t count) const
    {
        const size_t frameSize = format().frameSize();
        return {data + first * frameSize, count * frameSize};
    }
};

namespace zorvik {

constexpr int kPoolSize = 16;

struct AudioState {
    ma_context context{};
    ma_device device{};
    std::mutex mixingLock; ///< Outlives the device, so buffers can be loaded before it opens and unloaded after.
    bool ready = false;
    AudioBuffer* first = nullptr;
    AudioBuffer* last = nullptr;
    uint32_t defaultStreamSize = 4096;
    std::array<AudioBuffer*, kPoolSize> pool{};
    uint32_t poolCounter = 0;
    std::array<uint32_t, kPoolSize> poolStamps{};
};

extern AudioState AUDIO;

/// Runs `action` on a buffer under the mixing lock. With no buffer the result is zero.
auto withBuffer(std::convertible_to<const AudioBuffer*> auto buffer, auto action)
{
    if (!buffer) return decltype(action(*buffer))();
    const std::scoped_lock lock(AUDIO.mixingLock);
    return action(*buffer);
}

/// Plays a buffer from its first frame. The caller holds the mixing lock.
void startBuffer(AudioBuffer& buffer);
/// Stops a buffer and drops whatever is queued in it. The caller holds the mixing lock.
void resetBuffer(AudioBuffer& buffer);

/// One pass of the mixer: fills `output` with the next frames of every playing buffer, added together.
void mixBuffers(std::span<float> output);

void createPool();
void releasePool();
/// Stops the slots that play a buffer's samples, which are about to be freed.
void stopPoolCopies(const AudioBuffer& buffer);

constexpr int kNoHalf = -1;
/// The half of a stream that is to be filled next, or kNoHalf. The caller holds the mixing lock.
int claimHalf(AudioBuffer& buffer);

} // namespace zorvik
