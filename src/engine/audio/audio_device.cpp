#include "engine/audio/audio_device.h"

#include <SDL.h>

#include <span>
#include <string>

#include "engine/audio/mixer.h"
#include "engine/log.h"

namespace bk {

namespace {

SDL_AudioDeviceID g_device = 0;
Mixer* g_mixer = nullptr;

// SDL's sound thread. It reads only the mixer's voices.
void pull(void* userdata, Uint8* stream, int bytes) {
    auto* mixer = static_cast<Mixer*>(userdata);
    mixer->mix(std::span<float>(reinterpret_cast<float*>(stream), std::size_t(bytes) / sizeof(float)));
}

}  // namespace

bool AudioDevice::start(Mixer& mixer) {
    stop();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log::error(std::string("No sound: ") + SDL_GetError());
        return false;
    }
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
    if (g_device == 0) {
        Log::error(std::string("No sound device: ") + SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    g_mixer = &mixer;
    mixer.setDeviceDriven(true);
    SDL_PauseAudioDevice(g_device, 0);
    Log::info(std::string("Sound on ") + SDL_GetCurrentAudioDriver());
    return true;
}

void AudioDevice::stop() {
    if (g_device == 0) return;
    // Closing waits for the sound thread to leave the callback.
    SDL_CloseAudioDevice(g_device);
    g_device = 0;
    if (g_mixer) g_mixer->setDeviceDriven(false);
    g_mixer = nullptr;
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool AudioDevice::running() { return g_device != 0; }

}  // namespace bk
