// A voice's cross-fade, volume and panning.
#include "external/qtr_xm/player.h"

namespace qtr_xm {
namespace {

// The most that volume and panning change in a frame; any faster would click.
constexpr float kRamp = 1.0f / 128;

// Blends in a straight line from the previous sound to the new one: frame 0 is all previous, and
// halfway each counts for half. The early return also keeps the index inside previousSound.
float crossFade(const Voice& voice, float value, int frame)
{
    if (frame >= kCrossFadeFrames) return value;
    const float previous = voice.previousSound[frame];
    return previous + (value - previous) * frame / kCrossFadeFrames;
}

// Gives how many values the voice had left. With null `values` it only moves on.
size_t readVoice(Voice& voice, float* values, size_t frames)
{
    // An empty sample never runs out: it yields silence for all the frames asked for.
    const bool empty = voice.sample->length == 0;
    if (!empty) frames = resample(voice, values, frames);

    const int fading = std::min<int>(kCrossFadeFrames - voice.fadedFrames, frames);
    if (values && empty) std::fill_n(values, frames, 0.0f);
    if (values && !empty)
        for (int i = 0; i < fading; ++i) values[i] = crossFade(voice, values[i], voice.fadedFrames + i);
    voice.fadedFrames += fading;
    return frames;
}

float nextValue(Voice& voice)
{
    const int frame = voice.fadedFrames;
    // Without a sound of its own, the voice still lets the previous one fade to 0, which avoids a
    // sudden stop.
    if (!voice.sample || voice.position < 0)
        return frame < kCrossFadeFrames ? voice.previousSound[frame] * (1 - 1.0f * frame / kCrossFadeFrames) : 0;
    if (voice.sample->length == 0) return 0;
    float value = 0;
    resample(voice, &value, 1);
    return crossFade(voice, value, frame);
}

bool isRamping(const Voice& voice)
{
    return voice.heardVolume != voice.targetVolume || voice.heardPanning != voice.targetPanning;
}

void addFrame(float* frame, float value, float volume, float panning)
{
    // Adds to what other voices have left in the buffer. Panning 0.25 sends three quarters to the
    // first value and one quarter to the second.
    frame[0] += value * volume * (1 - panning);
    frame[1] += value * volume * panning;
}

} // namespace

void mixVoice(Voice& voice, bool muted, std::span<float> stereo)
{
    if (!voice.sample || voice.position < 0) return;
    // An inaudible voice still moves on through its sample and its ramps, so it is in the right
    // place when it is heard again.
    const bool audible = !muted && (voice.heardVolume != 0 || voice.targetVolume != 0);
    // The caller must not ask for more than kMaxRunFrames frames at once.
    std::array<float, kMaxRunFrames> values;
    const size_t frames = readVoice(voice, audible ? values.data() : nullptr, stereo.size() / 2);

    size_t i = 0;
    for (; i < frames && isRamping(voice); ++i) {
        if (audible) addFrame(&stereo[2 * i], values[i], voice.heardVolume, voice.heardPanning);
        voice.heardVolume = approach(voice.heardVolume, voice.targetVolume, kRamp);
        voice.heardPanning = approach(voice.heardPanning, voice.targetPanning, kRamp);
    }
    if (!audible) return;
    const float volume = voice.heardVolume, panning = voice.heardPanning;
    for (; i < frames; ++i) addFrame(&stereo[2 * i], values[i], volume, panning);
}

// Call this while the voice still holds the old sound, because it plays on from there to fill
// previousSound.
void startCrossFade(Voice& voice)
{
    for (float& value : voice.previousSound) value = nextValue(voice);
    voice.fadedFrames = 0;
}

} // namespace qtr_xm
