// A display that one test has to itself, for input that a window manager and a synthetic keyboard deliver.
#pragma once

#include "support/process.h"

#include <functional>
#include <memory>
#include <string>

namespace zorvik::test {

/// Starts a virtual X server and a window manager on a free display, and points DISPLAY at it while this lives.
class PrivateDisplay {
public:
    PrivateDisplay();
    PrivateDisplay(const PrivateDisplay&) = delete;
    ~PrivateDisplay();

    /// Runs xdotool on this display, as in xdotool("key a"); gives what it printed.
    std::string xdotool(const std::string& arguments) const;

private:
    std::string name_, previous_;
    std::unique_ptr<BackgroundProcess> server_, manager_;
};

/// Draws one empty frame, which also reads the input that has arrived.
void drawFrame();

/// Draws frames, each after `step`, until the condition holds after one of them; false if 20 s pass first.
bool framesUntil(const std::function<bool()>& condition, const std::function<void()>& step = {});

} // namespace zorvik::test
