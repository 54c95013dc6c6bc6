// Writes small MOD files cell by cell, and reads the player's output.
#pragma once

#include "support/scratch_directory.h"

#include <zorvik/qtr_mod.h>

#include <gmock/gmock.h>

#include <array>
#include <cmath>
#include <span>
#include <string>
#include <vector>

namespace zorvik::test {

// The order of the members lets a test write a cell as {1, 428, 14, 0xC2}: sample, period, effect,
// parameter.
struct ModCell {
    uint8_t sample = 0; ///< From 1.
    uint16_t period = 0;
    uint8_t effect = 0, parameter = 0;
};

// The header stores sizes in words of two bytes, so an odd length would lose its last byte there
// while the data kept it.
struct ModFileSample {
    std::vector<int8_t> data; ///< Of an even length.
    uint8_t volume = 64, finetune = 0;
    uint32_t loopStart = 0, loopLength = 0; ///< In bytes.
};

/// A module of 31 samples, or of 15 when the signature is not one of the known ones.
struct ModFile {
    std::string signature = "M.K.";
    int channels = 4;
    std::vector<uint8_t> orders = {0};
    std::vector<std::vector<ModCell>> patterns = {{}}; ///< Rows times channels cells; missing ones are empty.
    std::vector<ModFileSample> samples;

    // Makes the patterns up to this one and all 64 rows of it on demand. Set the channel count
    // before the first call: row 2, channel 1 is cell 9 of four channels, but cell 17 of eight.
    ModCell& cell(int pattern, int row, int channel)
    {
        if (patterns.size() <= static_cast<size_t>(pattern)) patterns.resize(pattern + 1);
        auto& cells = patterns[pattern];
        cells.resize(64 * channels);
        return cells[row * channels + channel];
    }

    // Lays the file out as title, sample headers, orders, signature, patterns and sample data.
    // With 31 samples the patterns begin at 20 + 31 * 30 + 130 + 4 = 1084, and with 15, which have
    // no signature, at 600.
    std::string bytes() const
    {
        const bool old = signature.size() != 4 || !known();
        const int sampleCount = old ? 15 : 31;
        std::string file(20, '\0');
        file.replace(0, 4, "test");
        for (int i = 0; i < sampleCount; ++i) {
            // A slot without a sample still needs its 30 bytes of header, here with no length and
            // no volume.
            const ModFileSample sample = i < static_cast<int>(samples.size()) ? samples[i] : ModFileSample{{}, 0};
            std::string header(30, '\0');
            putWords(header, 22, sample.data.size());
            header[24] = static_cast<char>(sample.finetune);
            header[25] = static_cast<char>(sample.volume);
            putWords(header, 26, sample.loopStart);
            putWords(header, 28, sample.loopLength);
            file += header;
        }
        file += static_cast<char>(orders.size());
        file += '\x7F';
        std::string table(128, '\0');
        // The table has room for 128 orders, and a longer list would be copied past its end.
        std::copy(orders.begin(), orders.end(), table.begin());
        file += table;
        if (!old) file += signature;

        // The highest order decides how many patterns are written, so {1, 0, 1} gives two. The
        // orders must not be empty.
        const int patternCount = *std::max_element(orders.begin(), orders.end()) + 1;
        for (int p = 0; p < patternCount; ++p)
            for (int i = 0; i < 64 * channels; ++i) {
                const ModCell c =
                    static_cast<size_t>(p) < patterns.size() && static_cast<size_t>(i) < patterns[p].size()
                        ? patterns[p][i]
                        : ModCell{};
                // The sample number is split over two bytes around the period. {1, 428, 14, 0xC2}
                // becomes 01 AC 1E C2, as 428 is 0x1AC. The period has 12 bits and the effect 4.
                file += static_cast<char>((c.sample & 0xF0) | c.period >> 8);
                file += static_cast<char>(c.period & 0xFF);
                file += static_cast<char>((c.sample & 0x0F) << 4 | c.effect);
                file += static_cast<char>(c.parameter);
            }
        for (const ModFileSample& sample : samples) file.append(sample.data.begin(), sample.data.end());
        return file;
    }

private:
    bool known() const
    {
        // An entry without channels ends the table.
        for (const ModSignature* s = qtr_mod_signatures; s->channelCount > 0; ++s)
            if (signature == s->signature) return true;
        return false;
    }

    // Writes the count in words, high byte first: 70000 bytes are 35000 words, or 88 B8.
    static void putWords(std::string& bytes, size_t offset, size_t byteCount)
    {
        bytes[offset] = static_cast<char>(byteCount / 2 >> 8);
        bytes[offset + 1] = static_cast<char>(byteCount / 2);
    }
};

/// A sample that loops on one value.
inline ModFileSample steady(int8_t value, uint8_t volume = 64)
{
    // The loop covers all 64 bytes, so the level stays the same wherever the player reads.
    return {std::vector<int8_t>(64, value), volume, 0, 0, 64};
}

/// Interleaved frames.
using Frames = std::vector<short>;

// Goes on from where the context stands, so two calls in a row give successive parts of the song.
inline Frames render(ModContext& ctx, size_t frames)
{
    Frames out(2 * frames);
    qtr_mod_fillbuffer(&ctx, out.data(), frames, nullptr);
    return out;
}

// Left, then right; there must be at least one frame.
inline std::array<short, 2> lastFrame(const Frames& frames) { return {frames[frames.size() - 2], frames.back()}; }

/// The left side of frames [first, first + count).
inline std::vector<short> leftOf(const Frames& frames, size_t first, size_t count)
{
    std::vector<short> left(count);
    for (size_t i = 0; i < count; ++i) left[i] = frames[2 * (first + i)];
    return left;
}

inline double rms(std::span<const short> samples)
{
    double sum = 0;
    for (const short sample : samples) sum += static_cast<double>(sample) * sample;
    return std::sqrt(sum / static_cast<double>(samples.size()));
}

/// Cycles a second, from the times the samples change sign.
inline double pitchOf(std::span<const short> samples, int rate = 48000)
{
    // A cycle changes sign twice, so 880 changes in 48000 samples make 440 Hz. Zero counts as
    // positive.
    size_t crossings = 0;
    for (size_t i = 1; i < samples.size(); ++i) crossings += (samples[i - 1] < 0) != (samples[i] < 0);
    return static_cast<double>(crossings) / 2 * rate / static_cast<double>(samples.size());
}

} // namespace zorvik::test
