// What the long runs share: how long they run, and what a process holds.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <malloc.h>

namespace zorvik::test {

/// The short form runs in every test pass; ZORVIK_LONG_RUNS=1 in the environment gives the full one.
inline bool longRuns()
{
    const char* value = std::getenv("ZORVIK_LONG_RUNS");
    return value != nullptr && *value != '\0' && *value != '0';
}

/// The files and sockets that this process has open.
inline long openFiles()
{
    const std::filesystem::directory_iterator folder("/proc/self/fd");
    return std::distance(folder, std::filesystem::directory_iterator()) - 1; // The listing's own.
}

/// The bytes that the heap has handed out and not yet taken back; 0 under a sanitizer, whose allocator
/// keeps its own count and checks for leaks at exit.
inline size_t heapInUse() { return mallinfo2().uordblks; }

} // namespace zorvik::test
