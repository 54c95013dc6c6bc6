// The audio decoders of the dependencies, behind our checks of what they give back, as waves and as music.
#include "input.h"

#include <array>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    constexpr std::array kExtensions = {".wav", ".ogg", ".mp3"};
    constexpr int kUpdates = 4;

    zorvik::fuzz::Input input(data, size);
    // The first byte picks the format: 4 % 3 = 1 gives ".ogg", and an empty input takes 0 and
    // gives ".wav".
    const char* extension = kExtensions[input.take<uint8_t>() % kExtensions.size()];
    const std::string path = zorvik::fuzz::writeFile(input.rest(), extension);

    Wave wave = LoadWave(path.c_str());
    if (wave.data != nullptr) {
        Wave copy = WaveCopy(wave);
        // The end is half the frames: 1000 samples in 2 channels give 1000 / 2 / 2 = 250.
        WaveCrop(&copy, 0, copy.sampleCount / copy.channels / 2);
        WaveFormat(&copy, 22050, 16, 1);
        std::free(GetWaveData(copy));
        UnloadWave(copy);
    }
    UnloadWave(wave);

    Music music = LoadMusicStream(path.c_str());
    // A null context means that nothing was loaded, so playing is skipped, but the unload below
    // runs either way.
    if (music.context != nullptr) {
        PlayMusicStream(music);
        for (int i = 0; i < kUpdates; i++) UpdateMusicStream(music);
        GetMusicTimeLength(music);
    }
    UnloadMusicStream(music);
    return 0;
}
