#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace zorvik::test {

/// A new, empty working directory for as long as this lives.
class ScratchDirectory {
public:
    ScratchDirectory();
    ScratchDirectory(const ScratchDirectory&) = delete;
    ~ScratchDirectory();

    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path previous_, path_;
};

/// A file's bytes, read without the library; empty if there is no such file.
std::string contentsOf(const std::filesystem::path& file);

/// Writes a file without the library, and makes the folders that lead to it.
void createFile(const std::filesystem::path& file, std::string_view contents);

/// Makes a file of this name to which every write fails, as on a full disk.
void createFullFile(const std::filesystem::path& file);

} // namespace zorvik::test
