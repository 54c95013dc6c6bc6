#pragma once

#include "support/process.h"
#include "support/scratch_directory.h"

#include <optional>
#include <vector>

namespace zorvik::test {

/// The 32-bit build has no PulseAudio client library, and plays to miniaudio's null device: in real time, but unheard.
constexpr bool kSoundIsHeard = sizeof(void*) == 8;

/// A private PulseAudio server, which is the default one for this process and its children while this lives.
/// It works in a scratch directory of its own, and makes that the working directory.
class SoundServer {
public:
    SoundServer();
    ~SoundServer();

    /// Starts to record what the server plays, and returns once the recording runs.
    void listen();
    /// The recording so far, as float stereo at 44100 Hz.
    std::vector<float> heard() const;

private:
    ScratchDirectory home_;
    std::optional<BackgroundProcess> server_, recorder_;
};

} // namespace zorvik::test
