/*
 * Records from the default microphone into a ring that take() empties. SDL calls onAudio() on its
 * own thread, and the ring is the only thing the two threads exchange samples through. open()
 * starts from a closed state, and close() can be called at any stage because it undoes only what
 * was done.
 */
#include "engine/audio/audio_capture.h"

#include <span>
#include <string>

#include "engine/log.h"

namespace bk {

AudioCapture::~AudioCapture() { close(); }

void AudioCapture::onAudio(void* self, Uint8* stream, int bytes) {
    auto* capture = static_cast<AudioCapture*>(self);
    capture->captured_.write(std::span<const float>(reinterpret_cast<const float*>(stream),
                                                    std::size_t(bytes) / sizeof(float)));
}

bool AudioCapture::open(std::string& error) {
    close();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = SDL_GetError();
        return false;
    }
    // Set before the device is opened, so that close() also gives the subsystem back when opening
    // fails.
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = kRate;
    want.format = AUDIO_F32SYS;
    want.channels = 1;
    want.samples = 1024;
    want.callback = &AudioCapture::onAudio;
    want.userdata = this;
    SDL_AudioSpec have{};
    // The 1 asks for capture. The final 0 allows no format changes, so SDL converts to what was
    // asked and onAudio() can rely on mono floats at kRate.
    device_ = SDL_OpenAudioDevice(nullptr, 1, &want, &have, 0);
    if (device_ == 0) {
        error = SDL_GetError();
        if (error.empty()) error = "no capture device";
        close();
        return false;
    }
    // SDL opens devices paused; no callback comes before this.
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void AudioCapture::pause(bool paused) {
    if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

void AudioCapture::close() {
    // The device goes first, so the callback no longer runs when the ring is destroyed after the
    // destructor.
    if (device_) SDL_CloseAudioDevice(device_);
    device_ = 0;
    if (subsystem_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystem_ = false;
}

std::vector<float> AudioCapture::take() {
    std::vector<float> out;
    captured_.drainInto(out);
    if (std::uint64_t lost = captured_.takeDropped())
        Log::warning("Recording: " + std::to_string(lost) + " captured samples did not fit and were dropped");
    return out;
}

}  // namespace bk
