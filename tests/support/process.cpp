/*
 * Starts shell commands, either to completion with their output collected or in the background for
 * an object's lifetime, and polls for conditions that such processes bring about.
 */
#include "support/process.h"

#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <thread>

namespace zorvik::test {

std::string run(const std::string& command)
{
    std::FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) throw std::runtime_error("can't start: " + command);

    std::string output;
    char chunk[4096];
    while (const size_t count = std::fread(chunk, 1, sizeof chunk, pipe)) output.append(chunk, count);
    if (pclose(pipe) != 0) throw std::runtime_error("failed: " + command + "\n" + output);
    return output;
}

BackgroundProcess::BackgroundProcess(const std::string& command)
{
    // With exec the command takes over the shell's process, so id_ names the command itself and
    // the destructor's signal reaches it.
    const std::string replaceShell = "exec " + command;
    id_ = fork();
    if (id_ < 0) throw std::runtime_error("can't start: " + command);
    if (id_ == 0) {
        // Asks the kernel to end the child if its parent dies without running the destructor.
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        execl("/bin/sh", "sh", "-c", replaceShell.c_str(), nullptr);
        _exit(127);
    }
}

BackgroundProcess::~BackgroundProcess()
{
    kill(id_, SIGTERM);
    // Waits until the process is gone and leaves no zombie behind.
    waitpid(id_, nullptr, 0);
}

bool eventually(const std::function<bool()>& condition, std::chrono::seconds limit)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

} // namespace zorvik::test
