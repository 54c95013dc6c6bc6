/*
 * Gives tests a fresh working directory that is removed afterwards, and file helpers that use only
 * the standard library and the file system.
 */
#include "support/scratch_directory.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace fs = std::filesystem;

namespace zorvik::test {

ScratchDirectory::ScratchDirectory() : previous_(fs::current_path())
{
    std::string pattern = fs::temp_directory_path() / "zorvik-test-XXXXXX";
    if (!mkdtemp(pattern.data())) throw std::runtime_error("can't make a scratch directory");
    // Resolves symbolic links, so that path() equals what the process reports as its working
    // directory.
    path_ = fs::canonical(pattern);
    fs::current_path(path_);
}

ScratchDirectory::~ScratchDirectory()
{
    // A destructor must not throw, so failures are dropped. The process leaves the directory
    // before deleting it.
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
}

std::string contentsOf(const fs::path& file)
{
    std::ostringstream contents;
    contents << std::ifstream(file, std::ios::binary).rdbuf();
    return contents.str();
}

void createFile(const fs::path& file, std::string_view contents)
{
    if (file.has_parent_path()) fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << contents;
}

void createFullFile(const fs::path& file) { fs::create_symlink("/dev/full", file); }

} // namespace zorvik::test
