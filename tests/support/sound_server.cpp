/*
 * Starts a PulseAudio server with a null sink in a scratch directory and points this process at
 * its socket through the environment. listen() has parec write the sink's monitor to a file, which
 * heard() reads from the start on each call.
 */
#include "support/sound_server.h"

#include <cstdlib>
#include <cstring>
#include <stdexcept>

namespace zorvik::test {

SoundServer::SoundServer()
{
    const std::string home = home_.path();
    setenv("PULSE_SERVER", ("unix:" + home + "/socket").c_str(), 1);
    setenv("PULSE_COOKIE", (home + "/cookie").c_str(), 1);

    // Without norewinds the sink runs seconds ahead and takes back what it has already shown to its monitor.
    server_.emplace("env HOME='" + home + "' XDG_RUNTIME_DIR='" + home + "' XDG_CONFIG_HOME='" + home +
                    "' pulseaudio -n --exit-idle-time=-1 --use-pid-file=no --disable-shm=yes"
                    " -L 'module-null-sink sink_name=out rate=44100 format=float32le norewinds=1'"
                    " -L 'module-native-protocol-unix socket=" +
                    home + "/socket auth-anonymous=1' >server.log 2>&1");
    // The server starts in the background, so this polls until a client gets through. The relative
    // log name works because home_ is the working directory.
    if (!eventually([] { return std::system("pactl info >/dev/null 2>&1") == 0; }))
        throw std::runtime_error("PulseAudio did not start:\n" + contentsOf("server.log"));
}

SoundServer::~SoundServer()
{
    unsetenv("PULSE_SERVER");
    unsetenv("PULSE_COOKIE");
}

void SoundServer::listen()
{
    recorder_.emplace("parec -d out.monitor --format=float32le --rate=44100 --channels=2 --latency-msec=50 >'" +
                      (home_.path() / "heard").string() + "'");
    if (!eventually([&] { return !heard().empty(); })) throw std::runtime_error("nothing is being recorded");
}

std::vector<float> SoundServer::heard() const
{
    const std::string bytes = contentsOf(home_.path() / "heard");
    // Rounds down to whole stereo frames of 8 bytes, as the recorder may be halfway through one:
    // 20 bytes give 4 samples.
    std::vector<float> samples(bytes.size() / (2 * sizeof(float)) * 2);
    if (!samples.empty()) std::memcpy(samples.data(), bytes.data(), samples.size() * sizeof(float));
    return samples;
}

} // namespace zorvik::test
