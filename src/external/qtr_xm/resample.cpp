// Reads a sample at a voice's pitch, through its loop.
#include "external/qtr_xm/player.h"

#include <bit>
#include <cmath>

namespace qtr_xm {
namespace {

// A step longer than its loop can bounce a voice right out of the sample.
float valueAt(const Sample& sample, uint32_t index) { return index < sample.length ? sample.data[index] : 0; }

void wrapIntoLoop(Voice& voice)
{
    const Sample& sample = *voice.sample;
    if (voice.position < sample.loopEnd) return;
    voice.position -= sample.loopLength;
    if (voice.position < sample.loopEnd) return;
    const double start = sample.loopEnd - sample.loopLength;
    voice.position = static_cast<float>(start + std::fmod(voice.position - start, sample.loopLength));
}

void bounceOffEnd(Voice& voice)
{
    const Sample& sample = *voice.sample;
    if (voice.position < sample.loopEnd) return;
    voice.forward = false;
    voice.position = 2.0f * sample.loopEnd - voice.position;
    if (voice.position >= sample.length) voice.position -= sample.length - 1;
}

void bounceOffStart(Voice& voice)
{
    if (voice.position > voice.sample->loopStart) return;
    voice.forward = true;
    voice.position = 2.0f * voice.sample->loopStart - voice.position;
}

bool movesBackward(const Voice& voice) { return voice.sample->loop == Loop::PingPong && !voice.forward; }

// One frame, wherever the voice is.
float readFrame(Voice& voice)
{
    const Sample& sample = *voice.sample;
    const uint32_t index = static_cast<int>(std::min<float>(voice.position, sample.length));
    const float fraction = voice.position - index;
    uint32_t from = index, to = index + 1;

    if (movesBackward(voice)) {
        to = index;
        if (index > sample.loopStart + 1) from = index - 1;
        voice.position -= voice.step;
        bounceOffStart(voice);
    } else {
        voice.position += voice.step;
        if (sample.loop == Loop::Forward) {
            if (to == sample.loopEnd) to = sample.loopStart;
            wrapIntoLoop(voice);
        } else if (sample.loop == Loop::PingPong) {
            if (to >= sample.loopEnd) to = index;
            bounceOffEnd(voice);
        } else if (voice.position >= sample.length) {
            voice.position = kEnded;
        }
    }
    const float first = valueAt(sample, from);
    return first + (valueAt(sample, to) - first) * fraction;
}

/// Frames in which the position goes up or down by the same amount, and meets neither end of the sample or loop.
struct Stretch {
    int frames = 0;
    float increment = 0;
};

// A position is a float, and is rounded at every frame. But between two powers of two floats are evenly spaced, so
// there each rounding is the same, and frame k's position can be had exactly without going through those before it.
Stretch stretchAhead(const Voice& voice, int maxFrames)
{
    constexpr uint32_t kExponentBits = 0x7F800000;
    const Sample& sample = *voice.sample;
    const float position = voice.position;
    const float powerBelow = std::bit_cast<float>(std::bit_cast<uint32_t>(position) & kExponentBits);
    const bool backward = movesBackward(voice);

    const float step = backward ? -voice.step : voice.step, next = position + step, increment = next - position;
    // A step exactly halfway between two floats rounds one way at first, and the other way from then on.
    if ((next + step) - next != increment || position >= sample.length) return {};

    const uint32_t end = sample.loop == Loop::None ? sample.length : sample.loopEnd;
    const float room = backward ? position - std::max<float>(powerBelow, sample.loopStart + 2)
                                : std::min<float>(2 * powerBelow, end - 1) - position;
    const float stride = std::abs(increment);
    if (room <= stride) return {};
    if (room > stride * maxFrames) return {maxFrames, increment};
    const int frames = static_cast<int>(room / stride);
    return {stride * frames < room ? frames : frames - 1, increment};
}

void readStretch(const Voice& voice, Stretch stretch, float* __restrict values)
{
    const float* data = voice.sample->data;
    const int lag = movesBackward(voice) ? 1 : 0;
    const float start = voice.position;
    for (int k = 0; k < stretch.frames; ++k) {
        const float position = start + k * stretch.increment;
        const int index = static_cast<int>(position);
        const float first = data[index - lag], second = data[index - lag + 1];
        values[k] = first + (second - first) * (position - index);
    }
}

} // namespace

size_t resample(Voice& voice, float* values, size_t frames)
{
    size_t done = 0;
    while (done < frames && voice.position >= 0) {
        const Stretch stretch = stretchAhead(voice, static_cast<int>(frames - done));
        if (values) readStretch(voice, stretch, values + done);
        voice.position += stretch.frames * stretch.increment;
        done += stretch.frames;
        if (done == frames) break;

        const float value = readFrame(voice);
        if (values) values[done] = value;
        ++done;
    }
    return done;
}

} // namespace qtr_xm
