/*
 * Routes the library's log into a list at file scope, because the callback is a plain function
 * that knows no object. Captures therefore share one list, and a mutex guards it against messages
 * from several threads.
 */
#include "support/log_capture.h"

#include <zorvik/zorvik.h>

#include <cstdio>
#include <mutex>
#include <utility>

namespace zorvik::test {
namespace {

std::mutex mutex;
std::vector<std::string> lines;

void record(int level, const char* format, va_list args)
{
    constexpr const char* kLevels[] = {"", "TRACE: ", "DEBUG: ", "INFO: ", "WARNING: ", "ERROR: ", "FATAL: "};
    char message[4096];
    std::vsnprintf(message, sizeof message, format, args);
    const std::scoped_lock lock(mutex);
    lines.push_back(std::string(kLevels[level]) + message);
}

} // namespace

LogCapture::LogCapture()
{
    // The list outlives each capture, so lines left by an earlier one are dropped first.
    take();
    SetTraceLogCallback(record);
}

// Ends the capture by removing the callback.
LogCapture::~LogCapture() { SetTraceLogCallback(nullptr); }

std::vector<std::string> LogCapture::take()
{
    const std::scoped_lock lock(mutex);
    return std::exchange(lines, {});
}

std::vector<std::string> LogCapture::takeWarnings()
{
    std::vector<std::string> taken = take();
    std::erase_if(taken,
                  [](const std::string& line) { return !line.starts_with("WARNING") && !line.starts_with("ERROR"); });
    return taken;
}

} // namespace zorvik::test
