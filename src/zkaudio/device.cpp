/*
 * Opens and closes the playback device and connects it to the mixer. InitAudioDevice() sets up the
 * log, the context and the device in that order, starts playback and then creates the pool;
 * CloseAudioDevice() ends the device before it releases the pool. Once started, miniaudio calls
 * OnSendAudioDataToDevice() on its own thread whenever it needs frames, and that runs
 * mixBuffers().
 */
#include "zkaudio/audio.h"

#include <atomic>
#include <string_view>

namespace zorvik {

AudioState AUDIO;

namespace {

// The context keeps a pointer to it, so it is uninitialised after the context.
ma_log backendLog;
std::atomic<bool> probing = false;

// While miniaudio tries one backend and device after another, an error only means that it goes on to the next.
void OnLog(void*, ma_uint32 level, const char* message)
{
    if (level != MA_LOG_LEVEL_ERROR) return;
    std::string_view line = message;
    // printLine() adds a newline itself. The shortened view has no terminator at its end, hence
    // the explicit length in the format.
    if (line.ends_with('\n')) line.remove_suffix(1);
    TraceLog(probing ? LOG_WARNING : LOG_ERROR, "miniaudio: %.*s", static_cast<int>(line.size()), line.data());
}

void OnSendAudioDataToDevice(ma_device*, void* output, const void*, ma_uint32 frameCount)
{
    // The span counts single samples, not frames: 480 stereo frames make 960 floats.
    mixBuffers({static_cast<float*>(output), frameCount * kMixFormat.channels});
}

bool openContext()
{
    if (ma_log_init(nullptr, &backendLog) != MA_SUCCESS) return false;
    ma_log_register_callback(&backendLog, ma_log_callback_init(OnLog, nullptr));

    ma_context_config config = ma_context_config_init();
    config.pLog = &backendLog;
    if (ma_context_init(nullptr, 0, &config, &AUDIO.context) == MA_SUCCESS) return true;
    ma_log_uninit(&backendLog);
    return false;
}

void closeContext()
{
    ma_context_uninit(&AUDIO.context);
    ma_log_uninit(&backendLog);
}

bool openDevice()
{
    ma_device_config config = ma_device_config_init(ma_device_type_playback);
    // Asks for the mixer's own format, so the callback can write floats directly; miniaudio
    // converts to what the hardware takes.
    config.playback.format = kMixFormat.sample;
    config.playback.channels = kMixFormat.channels;
    config.sampleRate = kMixFormat.rate;
    config.dataCallback = OnSendAudioDataToDevice;
    return ma_device_init(&AUDIO.context, &config, &AUDIO.device) == MA_SUCCESS;
}

// Gives the step that failed, with nothing left open; null on success.
const char* startPlayback()
{
    if (!openContext()) return "initialize context";
    if (!openDevice()) {
        closeContext();
        return "initialize playback device";
    }
    // The callback may run from here on, before the pool exists.
    if (ma_device_start(&AUDIO.device) != MA_SUCCESS) {
        ma_device_uninit(&AUDIO.device);
        closeContext();
        return "start playback device";
    }
    return nullptr;
}

void logDevice()
{
    const auto& playback = AUDIO.device.playback;
    TraceLog(LOG_INFO, "AUDIO: Device initialized successfully");
    TraceLog(LOG_INFO, "    > Backend:       miniaudio / %s", ma_get_backend_name(AUDIO.context.backend));
    TraceLog(LOG_INFO, "    > Format:        %s -> %s", ma_get_format_name(playback.format),
             ma_get_format_name(playback.internalFormat));
    TraceLog(LOG_INFO, "    > Channels:      %d -> %d", playback.channels, playback.internalChannels);
    TraceLog(LOG_INFO, "    > Sample rate:   %d -> %d", AUDIO.device.sampleRate, playback.internalSampleRate);
    TraceLog(LOG_INFO, "    > Periods size:  %d", playback.internalPeriodSizeInFrames * playback.internalPeriods);
}

} // namespace
} // namespace zorvik

using namespace zorvik;

void InitAudioDevice()
{
    if (AUDIO.ready) return;

    // Covers all of startPlayback(), so that errors from miniaudio meanwhile are logged as
    // warnings and the final failure as an error.
    probing = true;
    const char* failedStep = startPlayback();
    probing = false;
    if (failedStep) {
        TraceLog(LOG_ERROR, "AUDIO: Failed to %s", failedStep);
        // `ready` stays false and nothing is left open, so a later call can try again.
        return;
    }

    logDevice();
    createPool();
    TraceLog(LOG_INFO, "AUDIO: Multichannel pool size: %i", kPoolSize);
    AUDIO.ready = true;
}

void CloseAudioDevice()
{
    if (!AUDIO.ready) {
        TraceLog(LOG_WARNING, "AUDIO: Device could not be closed, not currently initialized");
        return;
    }
    // Ends the callbacks, so the mixer isn't reading the pool when it is released below. The
    // device goes before the context it was opened on.
    ma_device_uninit(&AUDIO.device);
    closeContext();
    releasePool();
    AUDIO.ready = false;
    TraceLog(LOG_INFO, "AUDIO: Device closed successfully");
}

bool IsAudioDeviceReady() { return AUDIO.ready; }

void SetMasterVolume(float volume) { ma_device_set_master_volume(&AUDIO.device, volume); }
