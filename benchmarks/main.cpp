/*
 * Runs the benchmarks that the command line selects, with the library's messages below warnings
 * silenced.
 */
#include <zorvik/zorvik.h>

#include <benchmark/benchmark.h>

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;
    SetTraceLogLevel(LOG_WARNING);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
