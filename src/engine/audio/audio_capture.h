#pragma once
// The default capture device (a microphone) through SDL, as mono 48 kHz floats. SDL's
// thread puts what it captured into a fixed ring (no lock, no allocation there) that the
// app's thread takes once a frame, so memory stays small however long the recording. SDL_AUDIODRIVER=disk captures from the
// raw float file SDL_DISKAUDIOFILEIN instead (tests).

#include <SDL.h>

#include <string>
#include <vector>

#include "engine/audio/sample_ring.h"

namespace bk {

class AudioCapture {
public:
    static constexpr int kRate = 48000;
    AudioCapture() = default;
    ~AudioCapture();
    AudioCapture(const AudioCapture&) = delete;
    AudioCapture& operator=(const AudioCapture&) = delete;

    // Opens the default capture device and starts it; false with `error` set when there is
    // none.
    bool open(std::string& error);
    void pause(bool paused);
    void close();
    bool isOpen() const { return device_ != 0; }
    // What was captured since the last call. What the ring could not hold (the app's thread
    // held up for seconds) is dropped with a log line.
    std::vector<float> take();

private:
    static void onAudio(void* self, Uint8* stream, int bytes);
    SDL_AudioDeviceID device_ = 0;
    bool subsystem_ = false;
    SampleRing captured_{std::size_t(kRate) * 4};  // four seconds
};

}  // namespace bk
