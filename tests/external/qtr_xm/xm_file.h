// Writes small XM files slot by slot.
#pragma once

#include <zorvik/qtr_xm.h>

#include <gmock/gmock.h>

#include <array>
#include <string>
#include <vector>

namespace zorvik::test {

// A field of 0 counts as absent and is left out of the packed pattern.
struct XmSlot {
    uint8_t note = 0, instrument = 0, volume = 0, effect = 0, parameter = 0;
};

// The writer has room for 12 points and drops further ones. It stores a value's low byte alone, so
// values must stay below 256.
struct XmEnvelope {
    std::vector<std::pair<uint16_t, uint16_t>> points; ///< Frame and value.
    uint8_t sustain = 0, loopStart = 0, loopEnd = 0, type = 0;
};

// Lengths and loop marks are counted in values here, and bytes() turns them into bytes by the
// sample's width.
struct XmFileSample {
    std::vector<int> values; ///< Signed 8-bit or 16-bit.
    bool wide = false;
    uint32_t loopStart = 0, loopLength = 0; ///< In values.
    uint8_t loopType = 0, volume = 64, panning = 0;
    int8_t finetune = 0, relativeNote = 0;
};

struct XmFileInstrument {
    std::vector<XmFileSample> samples;
    // Left at zero, the table gives every note the first sample.
    std::array<uint8_t, 96> sampleOfNote{};
    XmEnvelope volumeEnvelope, panningEnvelope;
    uint8_t vibratoType = 0, vibratoSweep = 0, vibratoDepth = 0, vibratoRate = 0;
    uint16_t fadeout = 0;
};

struct XmFilePattern {
    int rows = 64;
    std::vector<XmSlot> slots; ///< Rows times channels; missing ones are empty.
    bool packedEmpty = false;  ///< Written with a packed size of 0.
};

// The defaults make a song of one empty pattern of 64 rows on two channels at 125 BPM and tempo 6.
struct XmFile {
    uint16_t channels = 2, flags = 1, tempo = 6, bpm = 125, restart = 0;
    std::vector<uint8_t> orders = {0};
    std::vector<XmFilePattern> patterns = {{}};
    std::vector<XmFileInstrument> instruments;

    // Creates the patterns up to the one named and fills out its grid. Set the channel count and
    // the pattern's rows first: a later change moves where a row's slots lie. The reference holds
    // only until a later call has to grow the patterns or the grid.
    XmSlot& slot(int pattern, int row, int channel)
    {
        if (patterns.size() <= static_cast<size_t>(pattern)) patterns.resize(pattern + 1);
        auto& slots = patterns[pattern].slots;
        slots.resize(patterns[pattern].rows * channels);
        return slots[row * channels + channel];
    }

    // Builds the file front to back: header and order table, patterns, then instruments with their
    // samples. Numbers go in with the low byte first.
    std::string bytes() const
    {
        std::string file = "Extended Module: ";
        file += fixed("test module", 20);
        file += '\x1A';
        file += fixed("test tracker", 20);
        put16(file, 0x0104);
        // The header size counts itself, eight 16-bit fields and the order table: 4 + 16 + 256 =
        // 276.
        put32(file, 276);
        put16(file, orders.size());
        put16(file, restart);
        put16(file, channels);
        put16(file, patterns.size());
        put16(file, instruments.size());
        put16(file, flags);
        put16(file, tempo);
        put16(file, bpm);
        // The table has a fixed 256 entries, so orders must not hold more than that.
        std::string table(256, '\0');
        std::copy(orders.begin(), orders.end(), table.begin());
        file += table;

        for (const XmFilePattern& pattern : patterns) {
            std::string packed;
            for (int i = 0; i < pattern.rows * channels && !pattern.packedEmpty; ++i) {
                const XmSlot s = static_cast<size_t>(i) < pattern.slots.size() ? pattern.slots[i] : XmSlot{};
                const std::array<uint8_t, 5> fields = {s.note, s.instrument, s.volume, s.effect, s.parameter};
                // The top bit marks a packed slot, and bits 0 to 4 tell which fields follow. Note
                // 49 with instrument 1 becomes 0x83, 0x31, 0x01, and an empty slot is the single
                // byte 0x80.
                uint8_t present = 0x80;
                for (int k = 0; k < 5; ++k) present |= (fields[k] != 0) << k;
                packed += static_cast<char>(present);
                for (int k = 0; k < 5; ++k)
                    if (fields[k]) packed += static_cast<char>(fields[k]);
            }
            // The pattern header's 9 bytes are this length, the packing type, the row count and
            // the packed size: 4 + 1 + 2 + 2.
            put32(file, 9);
            file += '\0';
            put16(file, pattern.rows);
            put16(file, packed.size());
            file += packed;
        }

        for (const XmFileInstrument& instrument : instruments) {
            std::string header;
            put32(header, 263);
            header += fixed("instrument", 22);
            header += '\0';
            put16(header, instrument.samples.size());
            // Size of a sample header: three 32-bit numbers, six single bytes and a name of 22
            // bytes.
            put32(header, 40);
            header.append(instrument.sampleOfNote.begin(), instrument.sampleOfNote.end());
            for (const XmEnvelope* envelope : {&instrument.volumeEnvelope, &instrument.panningEnvelope}) {
                std::string points(48, '\0');
                for (size_t i = 0; i < envelope->points.size() && i < 12; ++i) {
                    points[4 * i] = static_cast<char>(envelope->points[i].first);
                    points[4 * i + 1] = static_cast<char>(envelope->points[i].first >> 8);
                    points[4 * i + 2] = static_cast<char>(envelope->points[i].second);
                }
                header += points;
            }
            const XmEnvelope &v = instrument.volumeEnvelope, &p = instrument.panningEnvelope;
            for (const size_t count : {v.points.size(), p.points.size()}) header += static_cast<char>(count);
            // The order is the format's own: the marks of both envelopes come before their two
            // types, and the vibrato after those.
            for (const uint8_t mark :
                 {v.sustain, v.loopStart, v.loopEnd, p.sustain, p.loopStart, p.loopEnd, v.type, p.type,
                  instrument.vibratoType, instrument.vibratoSweep, instrument.vibratoDepth, instrument.vibratoRate})
                header += static_cast<char>(mark);
            put16(header, instrument.fadeout);
            // The fields above fill 241 bytes, and zeros make up the 263 that the header declares.
            header.resize(263, '\0');
            file += header;

            // All sample headers of an instrument come before the first sample's data, so the data
            // is gathered apart and added after the loop.
            std::string data;
            for (const XmFileSample& sample : instrument.samples) {
                const uint32_t width = sample.wide ? 2 : 1;
                std::string sampleHeader;
                put32(sampleHeader, sample.values.size() * width);
                put32(sampleHeader, sample.loopStart * width);
                put32(sampleHeader, sample.loopLength * width);
                sampleHeader += static_cast<char>(sample.volume);
                sampleHeader += static_cast<char>(sample.finetune);
                sampleHeader += static_cast<char>(sample.loopType | (sample.wide ? 0x10 : 0));
                sampleHeader += static_cast<char>(sample.panning);
                sampleHeader += static_cast<char>(sample.relativeNote);
                sampleHeader += '\0';
                sampleHeader += fixed("sample", 22);
                file += sampleHeader;
                int previous = 0;
                for (const int value : sample.values) {
                    // Values are stored as differences that wrap at the sample's width. From 100
                    // to -100 the difference is -200, stored as byte 56, and 100 + 56 = 156 reads
                    // as -100 again.
                    const int delta = value - previous;
                    previous = value;
                    if (sample.wide)
                        put16(data, static_cast<uint16_t>(delta));
                    else
                        data += static_cast<char>(delta);
                }
            }
            file += data;
        }
        return file;
    }

    static void put16(std::string& bytes, unsigned value)
    {
        bytes += static_cast<char>(value);
        bytes += static_cast<char>(value >> 8);
    }

    static void put32(std::string& bytes, unsigned value)
    {
        put16(bytes, value & 0xFFFF);
        put16(bytes, value >> 16);
    }

private:
    static std::string fixed(std::string text, size_t size)
    {
        // Pads with zeros or cuts, so the fields after a name keep their offsets.
        text.resize(size, '\0');
        return text;
    }
};

/// An instrument of one sample that loops on one value, heard on the left only.
inline XmFileInstrument steady(int value, uint8_t volume = 64)
{
    XmFileInstrument instrument;
    // The loop spans all 64 values, so the sample sounds at one level for as long as the note is
    // held.
    instrument.samples = {{std::vector<int>(64, value), false, 0, 64, 1, volume}};
    return instrument;
}

/// Owns a context.
struct XmPlayer {
    XmContext* ctx = nullptr;

    // For tests that call create() themselves to look at its result.
    XmPlayer() = default;
    explicit XmPlayer(const XmFile& file, uint32_t rate = 48000) { EXPECT_EQ(create(file.bytes(), rate), 0); }
    // A copy would free the same context a second time.
    XmPlayer(const XmPlayer&) = delete;
    ~XmPlayer() { qtr_xm_free_context(ctx); }

    // Drops the context held so far before making a new one, so a player can be used for several
    // files. A result of 0 means success.
    int create(const std::string& bytes, uint32_t rate = 48000)
    {
        qtr_xm_free_context(ctx);
        return qtr_xm_create_context_safe(&ctx, bytes.data(), bytes.size(), rate);
    }

    /// Interleaved frames.
    std::vector<float> render(size_t frames)
    {
        // Two values a frame: left at the even indices, right at the odd ones.
        std::vector<float> out(2 * frames);
        qtr_xm_generate_samples(ctx, out.data(), frames);
        return out;
    }
};

} // namespace zorvik::test
