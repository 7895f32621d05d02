#pragma once
// The window build's sound output: SDL's default audio device, pulling mono 48 kHz floats
// from a mixer on SDL's sound thread. Headless runs never open it.
//
//   AudioDevice::start(Mixer::instance());   // after SDL_Init, when the window opens
//   AudioDevice::keepAwake(engine.time());   // once a frame, before the frame's audio step
//   AudioDevice::stop();                     // before SDL_Quit
//
// While no voice plays the device sleeps (it is closed: a paused SDL 2 device still runs its
// thread and mixes silence) and it opens again before the next sound is mixed. The mixer
// stays device-driven meanwhile, so a sound started then begins at its first sample.
//
// SDL_AUDIODRIVER=disk (with SDL_DISKAUDIOFILE) writes the stream to a file instead; each
// waking opens that file anew.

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
    // Started and not stopped (asleep or not).
    static bool running();
    // Puts the device to sleep after a short silence and wakes it when a voice plays; `now`
    // is the frame clock's time. A device that cannot be opened again is given up with a
    // log line, and the mixer keeps time by the frame clock.
    static void keepAwake(double now);
    static bool asleep();
};

}  // namespace bk
