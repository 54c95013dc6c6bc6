#include "input.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>

namespace zorvik::fuzz {

void quietLog() { SetTraceLogLevel(LOG_ERROR); }

void useImage(Image image)
{
    if (image.data == nullptr) return;
    Image copy = ImageCopy(image);
    if (copy.format > 0 && copy.format <= PIXFMT_R32G32B32A32F) {
        Color* pixels = GetImageData(copy);
        std::free(pixels);
        ImageFormat(&copy, PIXFMT_R8G8B8A8);
        ImageFlipHorizontal(&copy);
    }
    UnloadImage(copy);
    UnloadImage(image);
}

std::string writeFile(std::span<const uint8_t> bytes, const char* extension)
{
    // Removed with everything in it when the run ends.
    static const struct Folder {
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("zorvik-fuzz-" + std::to_string(getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() { std::filesystem::remove_all(path); }
    } folder;
    const std::string path = (folder.path / "input").string() + extension;
    FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) std::abort();
    if (!bytes.empty() && std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) std::abort();
    std::fclose(file);
    return path;
}

} // namespace zorvik::fuzz
