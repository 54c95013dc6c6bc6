// Splits paths as plain strings; nothing here asks the file system.
#include "utils/static_text.h"

#include <zorvik/zorvik.h>

#include <strings.h>

using namespace zorvik;

namespace {

constexpr size_t kNameCapacity = 128;
constexpr size_t kPathCapacity = 4096;
constexpr size_t kWholePathLength = 3;    // A path this short, as a root (C:/ or /) or "..", is kept whole.
constexpr size_t kDriveRootSeparator = 2; // Where the separator of a drive's root stands, as in C:/

// Both slashes count, so in a path that mixes them the later one wins; npos when there is neither.
size_t lastSeparator(std::string_view path) { return path.find_last_of("/\\"); }

bool hasDriveLetter(std::string_view path) { return path.size() > 1 && path[1] == ':'; }

bool equalIgnoringCase(std::string_view a, std::string_view b)
{
    // The sizes are compared first: strncasecmp() gets one length for both, and a view needn't end
    // in a zero.
    return a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

} // namespace

// For "a.PNG" and ".jpg;.png", the entry ".jpg" fails, then ".png" drops its first character and
// matches "PNG".
bool IsFileExtension(const char* fileName, const char* ext)
{
    const char* extension = GetExtension(fileName);
    if (!extension) return false;

    for (std::string_view list = viewOf(ext); !list.empty();) {
        const std::string_view entry = list.substr(0, list.find(';'));
        if (!entry.empty() && equalIgnoringCase(entry.substr(1), extension)) return true;
        // The last entry has no ';' after it, and remove_prefix() must not go past the end of the
        // list.
        list.remove_prefix(std::min(entry.size() + 1, list.size()));
    }
    return false;
}

// The result points into fileName. A dot in first place, as in ".profile", starts a name and no
// extension.
const char* GetExtension(const char* fileName)
{
    const size_t dot = viewOf(fileName).rfind('.');
    return dot == kNowhere || dot == 0 ? nullptr : fileName + dot + 1;
}

const char* GetFileName(const char* filePath)
{
    const size_t separator = lastSeparator(viewOf(filePath));
    return separator == kNowhere ? filePath : filePath + separator + 1;
}

// Cuts at the first dot, so "dir/a.tar.gz" gives "a".
const char* GetFileNameWithoutExt(const char* filePath)
{
    static std::array<char, kNameCapacity> fileName;
    const std::string_view name = viewOf(GetFileName(filePath));
    return storeText(fileName, name.substr(0, name.find('.')));
}

// "/a" gives "/", "C:/dir/a" gives "C:/dir", and the relative "dir/a" gives "./dir".
const char* GetDirectoryPath(const char* filePath)
{
    static std::array<char, kPathCapacity> dirPath;
    const std::string_view path = viewOf(filePath);
    const size_t separator = lastSeparator(path);
    const std::string_view directory = path.substr(0, separator == kNowhere ? 0 : separator);

    if (path.starts_with('/')) return storeText(dirPath, directory.empty() ? "/" : directory);
    if (hasDriveLetter(path)) return storeText(dirPath, directory);
    return storeText(dirPath, "./", directory);
}

const char* GetPrevDirectoryPath(const char* dirPath)
{
    static std::array<char, kPathCapacity> prevDirPath;
    const std::string_view path = viewOf(dirPath);
    if (path.size() <= kWholePathLength) return storeText(prevDirPath, path);

    const size_t separator = lastSeparator(path);
    if (separator == kNowhere) return storeText(prevDirPath, "");
    // A root keeps its separator: "/home" gives "/" and "C:/dir" gives "C:/", while "/home/a"
    // gives "/home".
    const bool endsRoot = separator == 0 || (separator == kDriveRootSeparator && hasDriveLetter(path));
    return storeText(prevDirPath, path.substr(0, endsRoot ? separator + 1 : separator));
}
