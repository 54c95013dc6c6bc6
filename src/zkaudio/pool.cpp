// The voices through which one sound can play several times at once. They borrow its samples.
#include "zkaudio/audio.h"

#include <algorithm>
#include <utility>

namespace zorvik {
namespace {

bool isBusy(const AudioBuffer* slot) { return slot->audible(); }

// False before createPool and again after releasePool, and also if even one slot failed to load.
bool hasPool() { return std::find(AUDIO.pool.begin(), AUDIO.pool.end(), nullptr) == AUDIO.pool.end(); }

// The samples belong to the sound, so the slot drops its pointer and frees nothing.
void giveBackSamples(AudioBuffer& slot)
{
    resetBuffer(slot);
    slot.data = nullptr;
    slot.size = 0;
}

// Takes the first free slot, or else the one that started longest ago. False if a copy had to be cut off.
bool startCopy(const AudioBuffer& source)
{
    auto& stamps = AUDIO.poolStamps;
    auto index = std::find_if_not(AUDIO.pool.begin(), AUDIO.pool.end(), isBusy) - AUDIO.pool.begin();
    const bool free = index < kPoolSize;
    // With every slot busy and stamps of 7, 5 and 6, the slot stamped 5 is cut off and takes the
    // counter's next value.
    if (!free) index = std::min_element(stamps.begin(), stamps.end()) - stamps.begin();
    stamps[index] = AUDIO.poolCounter++;

    AudioBuffer& slot = *AUDIO.pool[index];
    slot.volume = source.volume;
    slot.looping = source.looping;
    slot.usage = source.usage;
    slot.size = source.size;
    slot.data = source.data;
    slot.processed = {false, false};
    startBuffer(slot);
    return free;
}

} // namespace

void createPool()
{
    for (AudioBuffer*& slot : AUDIO.pool)
        slot = LoadAudioBuffer(kMixFormat.sample, kMixFormat.channels, kMixFormat.rate, 0, AUDIOBUF_STATIC);
}

void releasePool()
{
    for (AudioBuffer* slot : std::exchange(AUDIO.pool, {})) {
        withBuffer(slot, giveBackSamples);
        UnloadAudioBuffer(slot);
    }
}

void stopPoolCopies(const AudioBuffer& buffer)
{
    // Idle slots have null data too, so a null here would match them.
    if (!buffer.data) return;
    // Held over the whole loop, so the mixer can't read a slot between the comparison and the
    // reset.
    const std::scoped_lock lock(AUDIO.mixingLock);
    for (AudioBuffer* slot : AUDIO.pool)
        if (slot && slot->data == buffer.data) giveBackSamples(*slot);
}

} // namespace zorvik

using namespace zorvik;

void PlaySoundMulti(Sound sound)
{
    const AudioBuffer* source = sound.stream.buffer;
    // Slots are created in the mix format and startCopy passes on no format, so other samples
    // would be misread.
    if (!hasPool() || !source || source->format() != kMixFormat) return;

    // Read before startCopy raises the counter: it is the number of copies started earlier.
    const uint32_t count = AUDIO.poolCounter;
    if (!withBuffer(source, startCopy)) TraceLog(LOG_WARNING, "SOUND: Buffer pool is already full, count: %i", count);
}

void StopSoundMulti()
{
    for (AudioBuffer* slot : AUDIO.pool) StopAudioBuffer(slot);
}

int GetSoundsPlaying() { return std::count_if(AUDIO.pool.begin(), AUDIO.pool.end(), IsAudioBufferPlaying); }
