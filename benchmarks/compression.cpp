/*
 * Times DecompressData() against zlib's uncompress() on the same streams and checks their verdicts
 * on the way. contentOf() generates the bytes, and streamOf() compresses them and hands out a copy
 * altered to the wanted form, all before the timed loops begin. Both benchmarks expect a damaged
 * stream to be refused and the other two forms to be accepted. The registrations alternate between
 * the two inflaters, so that results to be compared stand next to each other.
 */
#include <zorvik/zorvik.h>

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <cstdlib>
#include <map>
#include <random>
#include <string>

namespace {

// 20 * 1,048,576 = 20,971,520 bytes, which still fits the int lengths that CompressData() takes.
constexpr size_t kInflatedSize = 20 << 20;

enum class Data { words, noise };
enum class Form { whole, trailing, damaged };

// Words of a small vocabulary in a random order, which deflate to about a fifth of their size, or random bytes,
// which the deflater stores as they are.
std::string contentOf(Data data)
{
    constexpr const char* kWords[] = {"frame ", "sprite ", "texture ", "batch ", "vertex ", "glyph ",
                                      "mesh ",  "sound ",  "stream ",  "pixel ", "matrix ", "atlas "};
    // The fixed seed gives the same content in each run, so results can be compared between runs.
    std::mt19937 random(7);
    std::string result;
    // For noise this loop fills the string to its full size, so the loop for words after it finds
    // nothing left to add.
    if (data == Data::noise)
        while (result.size() < kInflatedSize) result += static_cast<char>(random());
    while (result.size() < kInflatedSize) result += kWords[random() % std::size(kWords)];
    // The last word can run past the wanted size and is cut here.
    result.resize(kInflatedSize);
    return result;
}

// A whole stream, one with bytes after it, or one whose checksum is wrong. Each content is deflated once.
std::string streamOf(Data data, Form form)
{
    // The key is the content alone, without the form: the changes below are made to a copy, so the
    // cached stream stays whole for later calls.
    static std::map<Data, std::string> streams;
    if (!streams.contains(data)) {
        const std::string content = contentOf(data);
        int length = 0;
        unsigned char* compressed = CompressData(reinterpret_cast<const unsigned char*>(content.data()),
                                                 static_cast<int>(content.size()), &length);
        // The length is passed because compressed bytes may include zeros, at which a plain C
        // string would end.
        streams[data].assign(reinterpret_cast<char*>(compressed), length);
        std::free(compressed);
    }
    std::string stream = streams[data];
    if (form == Form::trailing) stream += "and bytes that follow the stream";
    // The checksum closes the stream, so flipping the lowest bit of the last byte leaves the
    // compressed data intact. The mismatch can be found only once everything has been inflated.
    if (form == Form::damaged) stream.back() = static_cast<char>(stream.back() ^ 1);
    return stream;
}

void decompressOurs(benchmark::State& state, Data data, Form form)
{
    const std::string stream = streamOf(data, form);
    SetTraceLogLevel(LOG_ERROR); // Each refusal warns.
    for (auto _ : state) {
        int length = 0;
        unsigned char* inflated = DecompressData(reinterpret_cast<const unsigned char*>(stream.data()),
                                                 static_cast<int>(stream.size()), &length);
        if ((inflated != nullptr) != (form != Form::damaged)) state.SkipWithError("the stream was judged wrongly");
        // A refused stream gives null, which free() accepts, so the damaged form needs no branch.
        std::free(inflated);
    }
    // Back to the level that main() set, for the benchmarks that run after this one.
    SetTraceLogLevel(LOG_WARNING);
    // The rate counts inflated bytes, so words and noise compare whatever their compressed sizes.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kInflatedSize));
}

// The reference inflater, told the size beforehand as its interface asks.
void decompressZlib(benchmark::State& state, Data data, Form form)
{
    const std::string stream = streamOf(data, form);
    // This buffer is allocated once and reused, whereas decompressOurs() gets and frees a new one
    // in each timed iteration.
    std::string inflated(kInflatedSize, '\0');
    for (auto _ : state) {
        // uncompress() reads the capacity from this variable and writes the inflated size to it,
        // so it is set anew each time.
        uLongf length = inflated.size();
        const int result = uncompress(reinterpret_cast<Bytef*>(inflated.data()), &length,
                                      reinterpret_cast<const Bytef*>(stream.data()), stream.size());
        if ((result == Z_OK) != (form != Form::damaged)) state.SkipWithError("the stream was judged wrongly");
        benchmark::DoNotOptimize(inflated.data());
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(kInflatedSize));
}

BENCHMARK_CAPTURE(decompressOurs, words_whole, Data::words, Form::whole)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decompressZlib, words_whole, Data::words, Form::whole)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decompressOurs, words_trailing, Data::words, Form::trailing)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decompressZlib, words_trailing, Data::words, Form::trailing)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decompressOurs, words_damaged, Data::words, Form::damaged)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decompressZlib, words_damaged, Data::words, Form::damaged)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decompressOurs, noise_whole, Data::noise, Form::whole)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decompressZlib, noise_whole, Data::noise, Form::whole)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decompressOurs, noise_trailing, Data::noise, Form::trailing)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decompressZlib, noise_trailing, Data::noise, Form::trailing)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decompressOurs, noise_damaged, Data::noise, Form::damaged)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(decompressZlib, noise_damaged, Data::noise, Form::damaged)->Unit(benchmark::kMillisecond);

} // namespace
