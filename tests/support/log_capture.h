#pragma once

#include <string>
#include <vector>

namespace zorvik::test {

/// Collects the log while it lives, as lines such as "WARNING: FILEIO: ...". No message ends the process meanwhile.
class LogCapture {
public:
    LogCapture();
    LogCapture(const LogCapture&) = delete;
    ~LogCapture();

    /// The lines since the last take.
    std::vector<std::string> take();
    /// The warnings and errors since the last take; the other lines are dropped.
    std::vector<std::string> takeWarnings();
};

} // namespace zorvik::test
