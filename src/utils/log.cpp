/*
 * Drops messages below the level, passes the rest to the caller's callback or, without one, prints
 * each as a line on standard output. The thresholds and the callback are atomics, so one thread
 * can change them while another logs.
 */
#include <zorvik/zorvik.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr std::array kPrefixes{"TRACE: ", "DEBUG: ", "INFO: ", "WARNING: ", "ERROR: ", "FATAL: "};

// Atomic, because the audio device's thread logs too.
std::atomic<int> logTypeLevel = LOG_INFO;
std::atomic<int> logTypeExit = LOG_ERROR;
std::atomic<TraceLogCallback> logCallback = nullptr;

void printLine(int level, const char* format, va_list args)
{
    // Held from prefix to newline, so lines from two threads can't run into each other.
    flockfile(stdout);
    if (level >= LOG_TRACE && level <= LOG_FATAL) std::fputs(kPrefixes[level - LOG_TRACE], stdout);
    std::vprintf(format, args);
    std::putchar('\n');
    funlockfile(stdout);
}

} // namespace

void SetTraceLogLevel(int level) { logTypeLevel = level; }

void SetTraceLogExit(int level) { logTypeExit = level; }

void SetTraceLogCallback(TraceLogCallback callback) { logCallback = callback; }

void TraceLog(int level, const char* format, ...)
{
    if (level < logTypeLevel) return;

    // Read once, so that the choice of printer and the exit check below agree even if the callback
    // changes meanwhile.
    const TraceLogCallback callback = logCallback;
    va_list args;
    va_start(args, format);
    (callback ? callback : printLine)(level, format, args);
    va_end(args);

    if (!callback && level >= logTypeExit) std::exit(EXIT_FAILURE);
}
