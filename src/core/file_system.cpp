/*
 * Answers questions about files and directories through POSIX calls, and keeps one directory
 * listing for the program, which the next listing or ClearDirectoryFiles empties.
 */
#include "core/name_list.h"

#include <zorvik/zorvik.h>

#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <climits>
#include <memory>

using namespace zorvik;

namespace {

// unique_ptr calls this only for a non-null handle, so a failed opendir needs no check before
// closing.
struct DirectoryCloser {
    void operator()(DIR* directory) const { closedir(directory); }
};
using Directory = std::unique_ptr<DIR, DirectoryCloser>;

NameList directoryListing;

Directory openDirectory(const char* dirPath) { return Directory(dirPath ? opendir(dirPath) : nullptr); }

} // namespace

bool FileExists(const char* fileName) { return fileName && access(fileName, F_OK) == 0; }

bool DirectoryExists(const char* dirPath) { return openDirectory(dirPath) != nullptr; }

// Returns 0 for a null name or a failed stat, which can't be told from a file dated at the epoch.
long GetFileModTime(const char* fileName)
{
    struct stat status {};
    return fileName && stat(fileName, &status) == 0 ? status.st_mtime : 0;
}

const char* GetWorkingDirectory()
{
    // The buffer is static, so the returned pointer stays valid, but the next call overwrites its
    // text. On failure the text is empty.
    static std::array<char, PATH_MAX> currentDir;
    if (!getcwd(currentDir.data(), currentDir.size() - 1)) currentDir[0] = '\0';
    return currentDir.data();
}

bool ChangeDirectory(const char* dir) { return dir && chdir(dir) == 0; }

char** GetDirectoryFiles(const char* dirPath, int* count)
{
    // Opened before the clearing, since the path may be a name from the last listing.
    const Directory directory = openDirectory(dirPath);
    ClearDirectoryFiles();

    if (directory)
        while (const dirent* entry = readdir(directory.get())) directoryListing.add(entry->d_name);
    else
        TraceLog(LOG_WARNING, "FILEIO: Failed to open requested directory");

    *count = directoryListing.count();
    // The names include the entries "." and ".." where readdir reports them.
    return directoryListing.lend();
}

void ClearDirectoryFiles() { directoryListing.clear(); }
