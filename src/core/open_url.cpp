/*
 * Hands a URL to the desktop's xdg-open as a child process, with no shell in between, then waits
 * for that child so that it doesn't stay behind as a zombie.
 */
#include <zorvik/zorvik.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

void OpenURL(const char* url)
{
    // A leading '-' would be taken for an option.
    if (!url || url[0] == '-' || std::strchr(url, '\'')) {
        TraceLog(LOG_WARNING, "SYSTEM: Provided URL is not valid");
        return;
    }
    const char* const arguments[] = {"xdg-open", url, nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, arguments[0], nullptr, nullptr, const_cast<char* const*>(arguments), environ) != 0) return;
    while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) continue;
}
