// Unpacks a file's header, patterns, instruments and samples.
#include "external/qtr_xm/context.h"
#include "external/qtr_xm/layout.h"

#include <bit>

namespace qtr_xm {
namespace {

// Turns the bytes of a module file into the records of module.h in a single walk: the header, then
// each pattern, then each instrument with its samples. The read functions for patterns and
// instruments return the view where the next one starts, so they have to run in file order. Memory
// comes from Areas: when it only measures, the spans are empty, records go to scratch objects and
// no slots or sample values are decoded. The same walk then fills a real block, which keeps the
// measured size and the filled layout in step.
constexpr uint16_t kDefaultBpm = 125;

// Copies at most Size - 1 characters and leaves the last one untouched, so the name ends in a zero
// only if the record was zeroed beforehand.
template <size_t Size>
void readName(std::array<char, Size>& name, FileView text)
{
    text.copyTo(name.data(), Size - 1);
}

void readHeader(Module& module, FileHeader header)
{
    readName(module.name, header.from(17));
    readName(module.trackerName, header.from(38));
    module.songLength = header.songLength();
    module.restartPosition = header.u16(66);
    module.channelCount = header.channelCount();
    module.patternCount = header.patternCount();
    module.instrumentCount = header.instrumentCount();
    module.frequencyTable = header.u16(74) & 1 ? FrequencyTable::Linear : FrequencyTable::Amiga;
    module.tempo = header.u16(76);
    module.bpm = header.u16(78) ? header.u16(78) : kDefaultBpm;
    // Fills all 256 entries whatever the song length; those past the file's end become 0.
    header.from(80).copyTo(module.orders.data(), module.orders.size());
}

// A byte with its top bit set says which fields follow, lowest bit first: 0x83, 49, 1 gives note
// 49, instrument 1 and zeros for the rest. A byte without that bit is itself the note, so it is
// not consumed as a flag, and four more fields follow it. Slots left over when the packed data
// runs out are not written.
void unpackSlots(std::span<Slot> slots, FileView packed, size_t packedSize)
{
    constexpr uint8_t kFlagByte = 0x80, kAllFields = 0x1F;
    size_t used = 0;
    for (Slot& slot : slots) {
        if (used >= packedSize) break;
        const uint8_t present = packed.u8(used) & kFlagByte ? packed.u8(used++) : kAllFields;
        std::array<uint8_t, sizeof(Slot)> fields{};
        for (size_t i = 0; i < fields.size(); ++i)
            if (present >> i & 1) fields[i] = packed.u8(used++);
        // Works because Slot is five single-byte members in the file's order.
        slot = std::bit_cast<Slot>(fields);
    }
}

// The record that a file's i-th one is read into: while only measuring, there are none, and a scratch one takes
// each in turn.
template <typename T>
T& recordOf(std::span<T> records, size_t i, T& scratch)
{
    return records.empty() ? scratch : records[i];
}

// Gives what follows the pattern in the file.
FileView readPattern(Pattern& pattern, PatternHeader header, uint64_t channelCount, Areas& areas)
{
    // The 64-bit channelCount widens the product, since two 16-bit counts multiplied can exceed an
    // int.
    const std::span slots = areas.take<Slot>(header.rowCount() * channelCount);
    unpackSlots(slots, header.packedData(), header.packedSize());
    pattern = {header.rowCount(), slots.data()};
    // Found from the header's sizes alone, so it is the same whether or not the slots were
    // unpacked.
    return header.next();
}

// `marks` are the sustain point and the loop's two points. One that names no stored point is switched off.
// A value above the top would amplify, or pan past a side.
Envelope readEnvelope(FileView points, uint8_t pointCount, FileView marks, uint8_t type)
{
    constexpr uint8_t kOn = 1, kSustains = 2, kLoops = 4;
    constexpr uint16_t kTopOfEnvelope = kVolumeSteps;
    Envelope envelope{.pointCount = std::min<uint8_t>(pointCount, kEnvelopePoints),
                      .sustainPoint = marks.u8(0),
                      .loopStartPoint = marks.u8(1),
                      .loopEndPoint = marks.u8(2)};
    for (size_t i = 0; i < envelope.pointCount; ++i)
        envelope.points[i] = {points.u16(4 * i), std::min(points.u16(4 * i + 2), kTopOfEnvelope)};
    envelope.on = type & kOn;
    // The marks are compared with the array's size because stepEnvelope uses them as indexes into
    // points.
    envelope.sustains = (type & kSustains) && envelope.sustainPoint < kEnvelopePoints;
    envelope.loops = (type & kLoops) && std::max(envelope.loopStartPoint, envelope.loopEndPoint) < kEnvelopePoints;
    return envelope;
}

// An instrument numbers its waveforms otherwise than the effects: sine, square, then the two ramps.
Waveform autoVibratoWaveform(uint8_t type)
{
    constexpr std::array kWaveforms = {Waveform::Sine, Waveform::Square, Waveform::RampDown, Waveform::RampUp};
    // A type of 4 converts to RampUp; a higher one matches no case in waveformAt, which then gives
    // 0.
    return type < kWaveforms.size() ? kWaveforms[type] : Waveform{type};
}

// The file gives the loop in bytes, and this turns it into values and clips it to the sample. With
// 16-bit values, a start of 100, a length of 50 and a sample of 60 values, the loop runs from 50
// to 60 and its length is cut from 25 to 10.
void readLoop(Sample& sample, SampleHeader header)
{
    const uint32_t width = header.bytesPerValue();
    // Kept in 64 bits so that start + length cannot wrap.
    const uint64_t start = header.u32(4), length = header.u32(8);
    sample.loopStart = std::min<uint64_t>(start / width, sample.length);
    sample.loopEnd = std::min<uint64_t>((start + length) / width, sample.length);
    sample.loopLength = std::min<uint64_t>(length / width, sample.loopEnd - sample.loopStart);
    // A loop with nothing left after clipping is switched off, which keeps loops from being empty.
    const int type = sample.loopLength > 0 ? header.type() & 3 : 0;
    sample.loop = type == 0 ? Loop::None : type == 1 ? Loop::Forward : Loop::PingPong;
}

// Each stored value is the difference from the one before, so they must be summed in order. The
// sum wraps at 16 bits, and 8-bit differences go in the upper byte so that both widths share one
// scale: 8-bit steps of 64 and 64 give 0.5, then -1.
void decodeDeltas(std::span<float> values, FileView deltas, bool wide)
{
    constexpr float kFullScale = 32768;
    uint16_t sum = 0;
    for (size_t i = 0; i < values.size(); ++i) {
        sum += wide ? deltas.u16(2 * i) : deltas.u8(i) << 8;
        values[i] = static_cast<int16_t>(sum) / kFullScale;
    }
}

void readSample(Sample& sample, SampleHeader header, FileView deltas, Areas& areas)
{
    readName(sample.name, header.from(18));
    sample.bits = 8 * header.bytesPerValue();
    sample.length = header.length();
    readLoop(sample, header);
    sample.volume = header.u8(12) / kVolumeSteps;
    sample.finetune = static_cast<int8_t>(header.u8(13));
    sample.panning = header.u8(15) / kPanningSteps;
    sample.relativeNote = static_cast<int8_t>(header.u8(16));

    // The length must be set by now, as it decides how much is taken. While measuring, the span is
    // empty and decodeDeltas does nothing.
    const std::span values = areas.take<float>(sample.length);
    decodeDeltas(values, deltas, sample.bits == 16);
    sample.data = values.data();
}

// Gives what follows the instrument in the file.
FileView readInstrument(Instrument& instrument, InstrumentHeader header, Areas& areas)
{
    readName(instrument.name, header.from(4));
    instrument.sampleCount = header.sampleCount();
    // Sample values start after the last sample header, one sample's after another's.
    FileView data = header.sampleData();
    // Without samples, the rest of the header is not read and the envelopes and samples pointer
    // stay as they were.
    if (instrument.sampleCount == 0) return data;

    header.from(33).copyTo(instrument.sampleOfNote.data(), kNotes);
    instrument.volumeEnvelope = readEnvelope(header.from(129), header.u8(225), header.from(227), header.u8(233));
    instrument.panningEnvelope = readEnvelope(header.from(177), header.u8(226), header.from(230), header.u8(234));
    instrument.vibratoWaveform = autoVibratoWaveform(header.u8(235));
    instrument.vibratoSweep = header.u8(236);
    instrument.vibratoDepth = header.u8(237);
    instrument.vibratoRate = header.u8(238);
    instrument.fadeout = header.u16(239);

    const std::span samples = areas.take<Sample>(instrument.sampleCount);
    instrument.samples = samples.data();
    Sample scratch;
    for (size_t i = 0; i < instrument.sampleCount; ++i) {
        readSample(recordOf(samples, i, scratch), header.sample(i), data, areas);
        // Moves by the stored byte count rather than by the values read: 7 bytes of 16-bit data
        // hold 3 values, but the next sample starts 7 bytes on.
        data = data.from(header.sample(i).byteCount());
    }
    return data;
}

} // namespace

void loadModule(XmContext& ctx, FileHeader header, Areas& areas)
{
    Module& module = ctx.module;
    readHeader(module, header);
    // Needs readHeader to have run. The members not listed return to their defaults, which are the
    // song's start.
    ctx.playback = {module.tempo, module.bpm};

    const std::span patterns = areas.take<Pattern>(module.patternCount);
    const std::span instruments = areas.take<Instrument>(module.instrumentCount);
    module.patterns = patterns.data();
    module.instruments = instruments.data();

    Pattern scratchPattern;
    Instrument scratchInstrument;
    FileView next = header.firstPattern();
    for (size_t i = 0; i < module.patternCount; ++i)
        next = readPattern(recordOf(patterns, i, scratchPattern), {next}, module.channelCount, areas);
    // The limit matters only while measuring; when a block is being filled, the measured size
    // stays 0 and the loop runs through every instrument.
    for (size_t i = 0; i < module.instrumentCount && !areas.overLimit(); ++i)
        next = readInstrument(recordOf(instruments, i, scratchInstrument), {next}, areas);
}

} // namespace qtr_xm

using namespace qtr_xm;

// Fills an area the caller has already sized, since no limit applies here, and returns the place
// where the next area would start.
char* qtr_xm_load_module(XmContext* ctx, const char* data, size_t length, char* area)
{
    Areas areas(area);
    loadModule(*ctx, {{data, length}}, areas);
    return areas.free();
}
