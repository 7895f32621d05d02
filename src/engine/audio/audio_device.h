#pragma once
// The window build's sound output: SDL's default audio device, pulling mono 48 kHz floats
// from a mixer on SDL's sound thread. Headless runs never open it.
//
//   AudioDevice::start(Mixer::instance());   // after SDL_Init, when the window opens
//   AudioDevice::stop();                     // before SDL_Quit
//
// SDL_AUDIODRIVER=disk (with SDL_DISKAUDIOFILE) writes the stream to a file instead.

namespace bk {

class Mixer;

class AudioDevice {
public:
    // Opens the device and starts it; false (with a log line) when there is none, and the
    // mixer then goes on keeping time by the frame clock. Starting again restarts.
    static bool start(Mixer& mixer);
    // Closes the device; the mixer keeps time by the frame clock again. Harmless when
    // nothing is open.
    static void stop();
    static bool running();
};

}  // namespace bk
