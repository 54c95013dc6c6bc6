// Runs the real programs that the tests lean on: servers, converters, compilers.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <functional>
#include <string>

namespace zorvik::test {

/// Runs a shell command and gives what it printed. Throws, and so fails the test, unless it exits with 0.
std::string run(const std::string& command);

/// One command that runs for as long as this lives, and never outlives the test's process.
class BackgroundProcess {
public:
    explicit BackgroundProcess(const std::string& command);
    BackgroundProcess(const BackgroundProcess&) = delete;
    ~BackgroundProcess();

private:
    pid_t id_;
};

/// Polls a condition until it holds; false if the time runs out first.
[[nodiscard]] bool eventually(const std::function<bool()>& condition,
                              std::chrono::seconds limit = std::chrono::seconds(60));

} // namespace zorvik::test
