/*
 * Runs one SDL output device that pulls mono float samples from a mixer, and closes it during
 * silence. Starting opens the device and keeps the mixer; a call each frame then asks the sleep
 * policy whether the device should be open, and closes or reopens it to match. A mixer pointer
 * that is set means started; with a zero device id beside it, asleep.
 */
#include "engine/audio/audio_device.h"

#include <SDL.h>

#include <span>
#include <string>

#include "engine/audio/device_sleep.h"
#include "engine/audio/mixer.h"
#include "engine/log.h"

namespace bk {

namespace {

SDL_AudioDeviceID g_device = 0;
Mixer* g_mixer = nullptr;  // set from start to stop, also while the device sleeps
DeviceSleep g_sleep;

// SDL's sound thread. It reads only the mixer's voices.
void pull(void* userdata, Uint8* stream, int bytes) {
    auto* mixer = static_cast<Mixer*>(userdata);
    mixer->mix(std::span<float>(reinterpret_cast<float*>(stream), std::size_t(bytes) / sizeof(float)));
}

bool openDevice(Mixer& mixer) {
    SDL_AudioSpec want{};
    want.freq = Mixer::kOutputRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;  // about 21 ms
    want.callback = pull;
    want.userdata = &mixer;
    SDL_AudioSpec have{};
    // No changes allowed: SDL converts to whatever the hardware wants.
    g_device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (g_device == 0) return false;
    // SDL opens a device paused, so no pull comes before this call.
    SDL_PauseAudioDevice(g_device, 0);
    return true;
}

void closeDevice() {
    // Closing waits for the sound thread to leave the callback.
    if (g_device != 0) SDL_CloseAudioDevice(g_device);
    g_device = 0;
}

}  // namespace

bool AudioDevice::start(Mixer& mixer) {
    stop();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::error(std::string("No sound: ") + SDL_GetError());
        return false;
    }
    if (!openDevice(mixer)) {
        Log::error(std::string("No sound device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    // Set only once the device is open, so a failed start leaves running() false.
    g_mixer = &mixer;
    g_sleep = DeviceSleep();
    mixer.setDeviceDriven(true);
    Log::info(std::string("Sound on ") + SDL_GetCurrentAudioDriver());
    return true;
}

void AudioDevice::stop() {
    if (!g_mixer) return;
    // The device goes first, so no pull is still inside mix() when the mixer stops being
    // device-driven.
    closeDevice();
    g_mixer->setDeviceDriven(false);
    g_mixer = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::running() { return g_mixer != nullptr; }

bool AudioDevice::asleep() { return g_mixer != nullptr && g_device == 0; }

void AudioDevice::keepAwake(double now) {
    if (!g_mixer) return;
    const bool open = g_sleep.wantOpen(g_mixer->audible(), now);
    if (!open && g_device != 0) {
        closeDevice();
    } else if (open && g_device == 0 && !openDevice(*g_mixer)) {
        Log::error(std::string("Sound device lost: ") + SDL_GetError());
        // The device id is already 0 here, so only the rest of stop()'s work remains.
        g_mixer->setDeviceDriven(false);
        g_mixer = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
}

}  // namespace bk
