// The resampler reads long stretches at once; it must give what reading one frame at a time gives.
#include "external/qtr_xm/player.h"

#include <gmock/gmock.h>

#include <random>

using namespace qtr_xm;
using namespace testing;

namespace {

// Reads outside the data give silence, so the reference can look at the neighbour of the first or
// last value without a check of its own.
float at(const std::vector<float>& data, int64_t index)
{
    return index >= 0 && index < static_cast<int64_t>(data.size()) ? data[index] : 0;
}

// One frame, as the format's rules put it: interpolated between the value at the position and the next one read.
float referenceFrame(const Sample& sample, const std::vector<float>& data, Voice& voice)
{
    // The position is cut to the index i, and the rest, t, is the weight of the second value. Both
    // are taken before the voice moves on.
    const auto i = static_cast<int64_t>(voice.position);
    const float t = voice.position - i;
    float a = at(data, i), b = 0;
    const float loopStart = sample.loopStart, loopEnd = sample.loopEnd;
    switch (sample.loop) {
    case Loop::None:
        // The last value fades towards 0, as nothing follows it. A position of -1 then marks the
        // voice as ended, and the loops in the test stop on it.
        b = i + 1 < sample.length ? at(data, i + 1) : 0;
        voice.position += voice.step;
        if (voice.position >= sample.length) voice.position = -1;
        break;
    case Loop::Forward:
        // The last value of the loop blends into its first: for a loop from 100 to 900, index 899
        // pairs with index 100.
        b = i + 1 == sample.loopEnd ? at(data, sample.loopStart) : at(data, i + 1);
        // One step can pass a short loop several times. With the loop from 998 to 999 and step
        // 17.3, position 1003.4 needs five subtractions to reach 998.4.
        voice.position += voice.step;
        while (voice.position >= loopEnd) voice.position -= sample.loopLength;
        break;
    case Loop::PingPong:
        if (voice.forward) {
            voice.position += voice.step;
            b = i + 1 < sample.loopEnd ? at(data, i + 1) : at(data, i);
            // The position is mirrored at the end, so 900.5 becomes 899.5. It is mirrored once, so
            // a step longer than the loop leaves it outside: with the loop from 500 to 502, 519
            // becomes 485.
            if (voice.position >= loopEnd) {
                voice.forward = false;
                voice.position = 2 * loopEnd - voice.position;
            }
            if (voice.position >= sample.length) {
                voice.forward = false;
                voice.position -= sample.length - 1;
            }
        } else {
            voice.position -= voice.step;
            // Running backwards, the pair is the value before the position and the one at it.
            // Close to the loop's start the value at the position serves for both.
            const float c = i > 0 && i - 1 > sample.loopStart ? at(data, i - 1) : at(data, i);
            if (voice.position <= loopStart) {
                voice.forward = true;
                voice.position = 2 * loopStart - voice.position;
            }
            if (voice.position <= 0) {
                voice.forward = true;
                voice.position = 0;
            }
            a = c;
            b = at(data, i);
        }
        break;
    }
    return a + (b - a) * t;
}

} // namespace

TEST(XmResampler, ReadsLongStretchesExactlyAsFrameByFrame)
{
    // A fixed seed gives the same data and stretch lengths on each run, so a mismatch can be
    // repeated.
    std::minstd_rand random(5);
    std::uniform_real_distribution<float> level(-1, 1);
    std::vector<float> data(1000);
    for (float& value : data) value = level(random);

    const struct {
        Loop loop;
        uint32_t loopStart, loopEnd;
    } loops[] = {{Loop::None, 0, 0},        {Loop::Forward, 100, 900},  {Loop::Forward, 0, 1000},
                 {Loop::Forward, 998, 999}, {Loop::PingPong, 100, 900}, {Loop::PingPong, 0, 1000},
                 {Loop::PingPong, 500, 502}};
    for (const auto& l : loops) {
        for (const float step : {0.37f, 1.0f, 2.71f, 0.0123f, 0.5f, 17.3f, 0.9999f}) {
            SCOPED_TRACE(testing::Message() << "loop " << static_cast<int>(l.loop) << " from " << l.loopStart << " to "
                                            << l.loopEnd << ", step " << step);
            Sample sample{.length = static_cast<uint32_t>(data.size()),
                          .loopStart = l.loopStart,
                          .loopLength = l.loopEnd - l.loopStart,
                          .loopEnd = l.loopEnd,
                          .loop = l.loop,
                          .data = data.data()};
            // The reference is a copy, so both voices start from the same state and can be
            // compared at the end.
            Voice voice{.sample = &sample, .step = step}, reference = voice;
            std::vector<float> values(20000), expected;
            size_t done = 0;
            while (done < values.size() && voice.position >= 0) {
                // Stretches of 1 to 700 frames put the calls' borders at irregular places,
                // including close to loop ends. The count returned may fall short of the one
                // wanted when the sample ends.
                const size_t wanted = std::min<size_t>(random() % 700 + 1, values.size() - done);
                done += resample(voice, &values[done], wanted);
            }
            values.resize(done);
            // Unlooped, step 17.3 ends the sample after 58 frames, while step 0.0123 gets only to
            // about 246 in 20000. The loop therefore stops on either condition.
            while (expected.size() < 20000 && reference.position >= 0)
                expected.push_back(referenceFrame(sample, data, reference));
            ASSERT_EQ(values.size(), expected.size());
            for (size_t i = 0; i < values.size(); ++i) ASSERT_EQ(values[i], expected[i]) << "frame " << i;
            // Equal frames are not enough: the voice must also be left where a following call
            // would go on correctly.
            EXPECT_EQ(voice.position, reference.position);
        }
    }
}
