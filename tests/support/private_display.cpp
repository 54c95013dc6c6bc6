/*
 * Brings up a virtual X server and then a window manager on it, waiting for each to report through
 * a file in a temporary folder. DISPLAY is changed in between, so the manager and later windows
 * connect to the new server. Frames are drawn by polling helpers that stop when a condition holds.
 */
#include "support/private_display.h"

#include "support/scratch_directory.h"

#include <zorvik/zorvik.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

namespace zorvik::test {
namespace {

std::filesystem::path notesFolder()
{
    // The process id keeps tests that run at the same time from reading each other's files.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zorvik-display-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

constexpr auto kPatience = std::chrono::seconds(20);

} // namespace

void drawFrame()
{
    BeginDrawing();
    ClearBackground({20, 20, 20, 255});
    EndDrawing();
}

bool framesUntil(const std::function<bool()>& condition, const std::function<void()>& step)
{
    // The condition is checked after the frame, so at least one frame is drawn even if it holds
    // from the start.
    return eventually(
        [&] {
            if (step) step();
            drawFrame();
            return condition();
        },
        kPatience);
}

PrivateDisplay::PrivateDisplay()
{
    const char* previous = std::getenv("DISPLAY");
    previous_ = previous ? previous : "";
    const std::filesystem::path folder = notesFolder();
    const std::filesystem::path number = folder / "number", managed = folder / "managed";

    // The server writes its display number once it accepts connections.
    server_ = std::make_unique<BackgroundProcess>("Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp -noreset 3>" +
                                                  number.string() + " 2>/dev/null");
    if (!eventually([&] { return !contentsOf(number).empty(); })) throw std::runtime_error("Xvfb gave no display");
    std::string digits = contentsOf(number);
    // Cuts the line break after the number, which would otherwise end up in DISPLAY.
    digits.erase(digits.find_last_not_of(" \n") + 1);
    name_ = ":" + digits;
    setenv("DISPLAY", name_.c_str(), 1);

    // The manager runs the startup command itself, so the file appears only once it is up.
    manager_ = std::make_unique<BackgroundProcess>("openbox --startup 'touch " + managed.string() + "' 2>/dev/null");
    if (!eventually([&] { return std::filesystem::exists(managed); }))
        throw std::runtime_error("openbox did not start");
    std::filesystem::remove_all(folder);
}

PrivateDisplay::~PrivateDisplay()
{
    // The manager is a client of the server, so it stops first.
    manager_.reset();
    server_.reset();
    if (previous_.empty())
        unsetenv("DISPLAY");
    else
        setenv("DISPLAY", previous_.c_str(), 1);
}

std::string PrivateDisplay::xdotool(const std::string& arguments) const
{
    return run("DISPLAY=" + name_ + " xdotool " + arguments);
}

} // namespace zorvik::test
