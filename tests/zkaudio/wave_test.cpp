/*
 * Checks loading, exporting, converting, cropping and unpacking of waves, with the sox command
 * line tools as the independent other side. Several tests let synthesize() write a 440 Hz tone,
 * load it, and measure the first channel through signalOf(). Others damage such a file, or wrap
 * their own samples with waveOf(), and compare fields, bytes or log lines. Waves that the library
 * is to change are copied with WaveCopy first.
 */
#include "signals.h"
#include "support/process.h"

#include <random>

using namespace zorvik;
using namespace zorvik::test;
using namespace testing;

using Waves = AudioTest;

namespace {

// The output string holds sox's format options followed by the file name, since sox applies
// options to the file they precede. -D turns dithering off, so no noise is added, and vol 0.5 sets
// the peak that the loading test looks for.
void synthesize(const std::string& output, const std::string& seconds = "0.25")
{
    run("sox -D -n " + output + " synth " + seconds + " sine 440 vol 0.5 2>&1");
}

// Keeps the first channel only. sampleCount counts the samples of all channels, so the step is the
// channel count: 8 stereo samples give 4 values. The array from GetWaveData belongs to the caller.
Signal signalOf(const Wave& wave)
{
    float* samples = GetWaveData(wave);
    Signal signal;
    for (size_t i = 0; i < wave.sampleCount; i += wave.channels) signal.push_back(samples[i]);
    free(samples);
    return signal;
}

const auto kEmptyWave = FieldsAre(0, 0, 0, 0, nullptr);

} // namespace

TEST_F(Waves, LoadFromEveryKindOfFile)
{
    // sampleSize is what LoadWave gives, not what the file stores: each WAV encoding here comes
    // out as 16 bits, the MP3 as 32. The upper-case .WAV shows that the extension's case does not
    // matter.
    const struct {
        std::string options, name;
        unsigned sampleSize, channels;
        const char* message;
    } cases[] = {
        {"-b 16", "a.WAV", 16, 2, "FILEIO: [a.WAV] File loaded successfully"},
        {"-b 8", "a.wav", 16, 1, "FILEIO: [a.wav] File loaded successfully"},
        {"-b 24", "a.wav", 16, 3, "FILEIO: [a.wav] File loaded successfully"},
        {"-e float", "a.wav", 16, 1, "FILEIO: [a.wav] File loaded successfully"},
        {"-e ms-adpcm", "a.wav", 16, 2, "FILEIO: [a.wav] File loaded successfully"},
        {"", "a.ogg", 16, 1, "WAVE: [a.ogg] OGG file loaded successfully (32000 Hz, 16 bit, Mono)"},
        {"", "a.mp3", 32, 2, "WAVE: [a.mp3] MP3 file loaded successfully (32000 Hz, 32 bit, Stereo)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.options + " " + c.name);
        synthesize("-r 32000 -c " + std::to_string(c.channels) + " " + c.options + " " + c.name);
        const Wave wave = LoadWave(c.name.c_str());
        EXPECT_EQ(log.take().back(), std::string("INFO: ") + c.message);
        ASSERT_THAT(wave, FieldsAre(Ge(8000 * c.channels), 32000, c.sampleSize, c.channels, NotNull()));
        EXPECT_LE(wave.sampleCount, 11000 * c.channels); // An encoder fills up its last block.

        const Signal signal = signalOf(wave);
        // Leaves out the ends, where lossy encoders add padding or smear the tone. The 4000 frames
        // kept are 55 whole periods of 440 Hz.
        const Signal middle(signal.begin() + 3000, signal.begin() + 7000);
        EXPECT_NEAR(frequencyOf(middle, 32000), 440, 0.5);
        EXPECT_NEAR(peakOf(middle), 0.5, 0.04);
        UnloadWave(wave);
    }
}

TEST_F(Waves, FromRealFilesMatchAnotherDecoder)
{
    // Copied to get the .ogg ending, as LoadWave chooses the decoder by extension.
    std::filesystem::copy_file("/usr/share/sounds/freedesktop/stereo/bell.oga", "bell.ogg");
    for (const std::string name : {"bell.ogg", "/usr/share/games/circuslinux/data/sounds/applause.wav"}) {
        run("sox -D " + name + " -b 16 -e signed reference.wav");
        const Wave wave = LoadWave(name.c_str()), reference = LoadWave("reference.wav");
        EXPECT_GT(wave.sampleCount, 1000);
        EXPECT_LT(largestDifference(signalOf(wave), signalOf(reference)), 1e-4) << name;
        UnloadWave(wave);
        UnloadWave(reference);
    }
}

TEST_F(Waves, FromOggWarnOnlyAboveTenSeconds)
{
    synthesize("-r 8000 ten.ogg", "10");
    synthesize("-r 8000 more.ogg", "10.5");
    UnloadWave(LoadWave("ten.ogg"));
    UnloadWave(LoadWave("more.ogg"));
    EXPECT_THAT(log.takeWarnings(), ElementsAre("WARNING: WAVE: [more.ogg] Ogg audio length larger than 10 seconds "
                                                "(10.500000), that's a big file in memory, consider music streaming"));
}

TEST_F(Waves, ThatCannotBeLoadedAreEmpty)
{
    const std::pair<std::string, const char*> cases[] = {{"a.wav", "Failed to load WAV data"},
                                                         {"a.ogg", "Failed to open OGG file"},
                                                         {"a.mp3", "Failed to load MP3 data"},
                                                         {"a.xm", "File format not supported"}};
    for (const auto& [name, message] : cases) {
        const std::string warning = "WARNING: FILEIO: [" + name + "] " + message;
        EXPECT_THAT(LoadWave(name.c_str()), kEmptyWave);
        EXPECT_EQ(log.take().back(), warning);
        createFile(name, std::string(500, 'x'));
        EXPECT_THAT(LoadWave(name.c_str()), kEmptyWave);
        EXPECT_THAT(log.takeWarnings(), ElementsAre(warning));
    }
}

TEST_F(Waves, FromACutOffFileHoldWhatIsThere)
{
    synthesize("-b 16 -c 2 a.wav");
    // 402 bytes stay after the 44 of the header. A 16-bit stereo frame takes 4, so 100 whole
    // frames or 200 samples remain, and the last 2 bytes are ignored.
    std::filesystem::resize_file("a.wav", 44 + 402);
    const Wave wave = LoadWave("a.wav");
    EXPECT_EQ(wave.sampleCount, 200);
    UnloadWave(wave);
}

TEST_F(Waves, FromOggWithALyingCommentCountAreRefused)
{
    synthesize("a.ogg");
    std::string bytes = contentsOf("a.ogg");
    // The vendor text's length follows the packet's 7-byte mark, then come the text and the
    // comment count, both numbers in 4 bytes with the lowest first. Setting the count's top byte
    // turns 1 into 0x40000001; times 8 bytes per pointer that is 0x200000008, of which 32 bits
    // keep 8. Taking the length from one byte needs a vendor text shorter than 128 bytes.
    const size_t vendor = bytes.find("\3vorbis") + 7;
    bytes[vendor + 4 + bytes[vendor] + 3] = 0x40; // The size of a table of that many wraps round to one entry.
    createFile("a.ogg", bytes);
    EXPECT_THAT(LoadWave("a.ogg"), kEmptyWave);
}

TEST_F(Waves, AndMusicSurviveDamagedFiles)
{
    std::mt19937 random(1);
    for (const std::string output : {"-b 16 a.wav", "-e ms-adpcm a.wav", "-e ima-adpcm a.wav", "a.mp3", "a.ogg"}) {
        const std::string name = output.substr(output.find("a."));
        synthesize("-r 8000 " + output, "0.1");
        const std::string whole = contentsOf(name);
        for (int round = 0; round < 100; round++) {
            std::string bytes = whole;
            // The first change falls within the first 128 bytes, to hit the headers, and the other
            // two anywhere. Since C++17 an assignment evaluates its right side first, so with the
            // fixed seed the same numbers go to the same places in each run. Every fourth round
            // then cuts the file too, possibly down to nothing.
            for (int i = 0; i < 3; i++) bytes[random() % (i ? bytes.size() : 128)] = random();
            createFile(name, round % 4 ? bytes : bytes.substr(0, random() % bytes.size()));

            UnloadWave(LoadWave(name.c_str()));
            const Music music = LoadMusicStream(name.c_str());
            PlayMusicStream(music);
            UpdateMusicStream(music);
            mix(64);
            UnloadMusicStream(music);
            ASSERT_THAT(log.takeWarnings(), Each(Not(StartsWith("ERROR")))) << output << ", round " << round;
        }
    }
}

// The s suffix keeps the full length of each string; plain literals would end at their first zero
// byte.
TEST_F(Waves, AndMusicFreeWhatAFailedOggSetupTook)
{
    using namespace std::string_literals;
    // Two pages: the identification header, then the comments and a setup whose one sparse codebook gives its
    // entries lengths of 32 bits, which the decoder refuses after taking a table for them. The leak checker
    // of the sanitized build sees whether that table is freed.
    const std::string file = "OggS\0\2\0\0\0\0\0\0\0\0\1\0\0\0\0\0\0\0\0\0\0\0\1\x1e"s +
                             "\1vorbis\0\0\0\0\1\x40\x1f\0\0\0\0\0\0\0\0\0\0\0\0\0\0\xb8\1"s +
                             "OggS\0\0\0\0\0\0\0\0\0\0\1\0\0\0\1\0\0\0\0\0\0\0\2\x10\x14"s +
                             "\3vorbis\0\0\0\0\0\0\0\0\1"s + "\5vorbis\0BCV\1\0\4\0\0\xfe\xff\xff\3"s;
    createFile("a.ogg", file);
    EXPECT_THAT(LoadWave("a.ogg"), kEmptyWave);
    const Music music = LoadMusicStream("a.ogg");
    EXPECT_EQ(music.context, nullptr);
    UnloadMusicStream(music);
}

TEST_F(Waves, ExportAsFilesThatAnotherProgramReads)
{
    // Three samples of 8 bits make an odd data size, after which a RIFF file needs a padding byte;
    // the check for an even file size at the end covers that.
    std::vector<uint8_t> bytes{1, 128, 255};
    std::vector<int16_t> shorts{1, -2, 300, -400};
    std::vector<float> floats{0.5f, -0.25f};
    for (const Wave wave : {waveOf(bytes, 1, 8000), waveOf(shorts, 2), waveOf(floats, 2, 48000)}) {
        ExportWave(wave, "a.wav");
        EXPECT_THAT(log.take(), ElementsAre("INFO: FILEIO: [a.wav] Wave data exported successfully"));
        ExportWave(wave, "a.raw");
        EXPECT_EQ(log.take().back(), "INFO: FILEIO: [a.raw] Wave data exported successfully");

        const std::string samples(static_cast<char*>(wave.data), wave.sampleCount * wave.sampleSize / 8);
        EXPECT_EQ(contentsOf("a.raw"), samples);
        EXPECT_EQ(run("sox -V1 a.wav -t raw -"), samples);
        EXPECT_EQ(std::stoi(run("soxi -V1 -r a.wav")), wave.sampleRate);
        EXPECT_EQ(std::stoi(run("soxi -V1 -c a.wav")), wave.channels);
        EXPECT_EQ(contentsOf("a.wav").size() % 2, 0);
    }
}

TEST_F(Waves, ReportAFailedExport)
{
    std::vector<int16_t> samples(4);
    createFullFile("full.wav");
    createFullFile("full.raw");
    // The full files exist but cannot take the data, the directory missing/ is not there, and .ogg
    // is no export format, so it must not even leave an empty file.
    for (const std::string name : {"full.wav", "full.raw", "missing/a.wav", "missing/a.raw", "a.ogg"}) {
        ExportWave(waveOf(samples), name.c_str());
        EXPECT_THAT(log.take(), AllOf(Each(StartsWith("WARNING")),
                                      Contains("WARNING: FILEIO: [" + name + "] Failed to export wave data")));
    }
    EXPECT_FALSE(std::filesystem::exists("a.ogg"));
}

TEST_F(Waves, ExportAsCode)
{
    // Bytes are written lowest first: 0x1ff becomes 0xff, 0x1 and 10 becomes 0xa, 0x0. The sample
    // count covers both channels, while the array length is in bytes: 2 * 16 / 8 = 4.
    std::vector<int16_t> samples{0x1ff, 10};
    ExportWaveAsCode(waveOf(samples, 2), "my_sound.h");
    const std::string text = contentsOf("my_sound.h");
    EXPECT_THAT(text, StartsWith("\n" + std::string(82, '/') + "\n"));
    EXPECT_THAT(text,
                HasSubstr("\n// WaveAsCode exporter v1.0 - Wave data exported as an array of bytes           //\n"));
    EXPECT_THAT(text, EndsWith("/\n\n// Wave data information\n"
                               "#define MY_SOUND_SAMPLE_COUNT     2\n"
                               "#define MY_SOUND_SAMPLE_RATE      44100\n"
                               "#define MY_SOUND_SAMPLE_SIZE      16\n"
                               "#define MY_SOUND_CHANNELS         2\n\n"
                               "static unsigned char MY_SOUND_DATA[4] = { 0xff,\n0x1, 0xa, 0x0 };\n"));
}

TEST_F(Waves, ConvertBetweenFormatsOrStayAsTheyWere)
{
    Signal signal = tone(440, kRate);
    // WaveFormat replaces the data, so it gets a copy that the library allocated, not the vector's
    // storage. The tone lasts one second, so the frame count must come out as the rate. Each
    // conversion starts from the result of the one before.
    Wave wave = WaveCopy(waveOf(signal));
    for (const auto& [rate, size, channels] : {std::tuple(48000, 16, 2), {22050, 32, 1}, {22050, 8, 2}}) {
        WaveFormat(&wave, rate, size, channels);
        ASSERT_THAT(wave, FieldsAre(_, rate, size, channels, NotNull()));
        EXPECT_NEAR(wave.sampleCount / channels, rate, 1);
        EXPECT_NEAR(frequencyOf(signalOf(wave), rate), 440, 0.5);
    }

    // A shallow copy: its pointer shows that a refused conversion left the samples in place. Both
    // share them, so only wave is unloaded.
    const Wave before = wave;
    for (const auto& [rate, size, channels] : {std::tuple(0, 16, 1), {-1, 16, 1}, {8000, 24, 1}, {8000, 16, -1}}) {
        WaveFormat(&wave, rate, size, channels);
        EXPECT_THAT(wave, FieldsAre(before.sampleCount, 22050, 8, 2, before.data));
        EXPECT_THAT(log.take(), ElementsAre("WARNING: WAVE: Failed to get frame count for format conversion"));
    }
    UnloadWave(wave);
}

TEST_F(Waves, CropByFramesButNeverToTheLastOne)
{
    // Eight stereo samples are four frames. The end is exclusive and must be below the frame
    // count, so (0, 4) is refused, and (1, 3) keeps frames 1 and 2, which are samples 2 to 5.
    std::vector<int16_t> samples{0, 1, 2, 3, 4, 5, 6, 7};
    Wave wave = WaveCopy(waveOf(samples, 2));
    for (const auto& [from, to] : {std::pair(0, 4), {-1, 2}, {2, 2}, {2, 1}}) {
        WaveCrop(&wave, from, to);
        EXPECT_THAT(log.take(), ElementsAre("WARNING: WAVE: Crop range out of bounds"));
    }
    WaveCrop(&wave, 1, 3);
    EXPECT_THAT(samplesOf<int16_t>(wave), ElementsAre(2, 3, 4, 5));
    UnloadWave(wave);
}

TEST_F(Waves, UnpackToFloats)
{
    // Bytes become (b - 127) / 256 and so span about half the range: 0 gives -0.496, 255 gives
    // 0.5. Shorts are divided by 32767, which puts -32768 just below -1.
    std::vector<uint8_t> bytes{0, 127, 255};
    std::vector<int16_t> shorts{32767, -32768};
    EXPECT_THAT(signalOf(waveOf(bytes)), ElementsAre(-127 / 256.0f, 0, 0.5f));
    EXPECT_THAT(signalOf(waveOf(shorts)), ElementsAre(1, -32768 / 32767.0f));
}
