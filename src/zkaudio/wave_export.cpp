/*
 * Saves a wave as a WAV file, as bare sample bytes, or as a C array. The extension chooses between
 * the first two, and any other one counts as a failed export. A WAV is checked in full before its
 * file is opened, so a wave that is refused leaves an existing file untouched. The header is then
 * built in memory and written in one piece ahead of the samples.
 */
#include "utils/c_array.h"
#include "utils/files.h"
#include "zkaudio/converter.h"
#include "zkaudio/wave.h"

#include <array>

using namespace zorvik;

namespace {

constexpr uint16_t kIntegerPcm = 1;
constexpr uint16_t kFloatPcm = 3;
constexpr size_t kCodeFrameWidth = 82;

using Tag = std::array<char, 4>;

// Written to the file just as it lies in memory, so the order and width of the fields are the
// format itself. WAV numbers are little-endian, and so must the machine be.
struct WavHeader {
    Tag riff{'R', 'I', 'F', 'F'};
    uint32_t riffSize;
    Tag wave{'W', 'A', 'V', 'E'};
    Tag format{'f', 'm', 't', ' '};
    // The bytes from encoding through sampleSize: 2 + 2 + 4 + 4 + 2 + 2.
    uint32_t formatSize = 16;
    uint16_t encoding;
    uint16_t channels;
    uint32_t sampleRate;
    uint32_t bytesPerSecond;
    uint16_t frameSize;
    uint16_t sampleSize;
    Tag data{'d', 'a', 't', 'a'};
    uint32_t dataSize;
};
static_assert(sizeof(WavHeader) == 44);

bool SaveWAV(const Wave& wave, const char* fileName)
{
    const PcmFormat format{sampleFormatOf(wave.sampleSize), wave.channels, wave.sampleRate};
    if (!isSampleSize(wave.sampleSize) || !isConvertible(format)) return false;
    const auto frameSize = static_cast<uint16_t>(format.frameSize());
    // Refuses a wave that claims more than its data holds, which would be read past its end. One
    // of zero frames passes and gives a bare header.
    if (uint64_t{frameCountOf(wave)} * frameSize > bytesOf(wave).size()) return false;

    const uint32_t size = frameCountOf(wave) * frameSize;
    const uint32_t padding = size % 2; // Chunks start on even offsets.
    // The RIFF size leaves out its own field and the tag before it. Three frames of 8 bit mono
    // have a size of 3 and a padding of 1, so riffSize is 36 + 3 + 1 = 40, while dataSize stays 3.
    const WavHeader header{
        .riffSize = static_cast<uint32_t>(sizeof(WavHeader) - offsetof(WavHeader, wave) + size + padding),
        .encoding = format.sample == ma_format_f32 ? kFloatPcm : kIntegerPcm,
        .channels = static_cast<uint16_t>(wave.channels),
        .sampleRate = wave.sampleRate,
        .bytesPerSecond = wave.sampleRate * frameSize,
        .frameSize = frameSize,
        .sampleSize = static_cast<uint16_t>(wave.sampleSize),
        .dataSize = size,
    };

    File file(std::fopen(fileName, "wb"));
    const auto write = [&](const void* bytes, size_t count) {
        // Writing zero bytes makes fwrite return 0, which would look like a failure.
        return count == 0 || std::fwrite(bytes, count, 1, file.get()) == 1;
    };
    // Closing flushes what is still buffered, so its result counts too. Releasing the file first
    // keeps it from being closed twice.
    return file && write(&header, sizeof header) && write(wave.data, size) && write("", padding) &&
           std::fclose(file.release()) == 0;
}

} // namespace

void ExportWave(Wave wave, const char* fileName)
{
    const bool saved = IsFileExtension(fileName, ".wav")
                           ? SaveWAV(wave, fileName)
                           : IsFileExtension(fileName, ".raw") && wave.data && writeFile(fileName, bytesOf(wave));
    if (saved)
        TraceLog(LOG_INFO, "FILEIO: [%s] Wave data exported successfully", fileName);
    else
        TraceLog(LOG_WARNING, "FILEIO: [%s] Failed to export wave data", fileName);
}

void ExportWaveAsCode(Wave wave, const char* fileName)
{
    writeCArray(fileName,
                {.opening = "\n",
                 .frameWidth = kCodeFrameWidth,
                 .title = "WaveAsCode exporter v1.0 - Wave data exported as an array of bytes",
                 .heading = "Wave data information",
                 .macros = {{"SAMPLE_COUNT     ", wave.sampleCount},
                            {"SAMPLE_RATE      ", wave.sampleRate},
                            {"SAMPLE_SIZE      ", wave.sampleSize},
                            {"CHANNELS         ", wave.channels}}},
                bytesOf(wave));
}
