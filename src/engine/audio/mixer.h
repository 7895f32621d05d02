#pragma once
// The mixer: every player's voice, added into one mono 48 kHz stream.
//
// Players live on the main thread and keep their own position; the mixer keeps one voice
// per player (plus a short fading tail) that the sound thread plays. The two meet only
// under the mixer's lock: players write their voice when they are told to play, pause,
// stop or jump, and take the position back once per frame, in `advance`, so everything
// the main thread reads stays the same for the rest of the frame. Long clips reach their
// voice through a stream that the mixer's decoder thread fills (stream_feeder.h).

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "engine/audio/output_gain.h"
#include "engine/audio/stream_feeder.h"
#include "engine/audio/voice.h"

namespace bk {

class AudioSource;

class Mixer {
public:
    static constexpr int kOutputRate = 48000;

    Mixer();
    ~Mixer();
    Mixer(const Mixer&) = delete;
    Mixer& operator=(const Mixer&) = delete;

    // The app's mixer: the one the sound device plays and the audio manager's players use.
    static Mixer& instance();

    // Frame step 2. Without a device, playing voices move on by dt (rounded to whole output
    // frames) and nothing is decoded; with one, they are where the device has taken them.
    // Then every player takes its position and learns whether its clip ended; streams of
    // voices that ended are given back, and what their decoding could not read is logged.
    void advance(double dt);

    // The sound thread: `out` (mono, 48 kHz) becomes the sum of all playing voices, clamped
    // to [-1, 1]. Never allocates or frees; a stream whose next samples are not decoded yet
    // (just after a jump) is waited for, so what is heard does not depend on timing.
    void mix(std::span<float> out);

    // The ceiling and the closing fade, applied to everything mixed.
    OutputGain& gain() { return gain_; }

    // The decoder thread that fills this mixer's streams.
    StreamFeeder& feeder() { return feeder_; }

    // Whether any voice plays (or a tail still fades out): the sound device sleeps otherwise.
    bool audible() const;

    // Set by the sound device while it pulls from this mixer.
    void setDeviceDriven(bool on);
    bool deviceDriven() const;

private:
    friend class AudioSource;
    struct Channel {
        AudioSource* owner = nullptr;
        Voice main;
        Voice tail;  // what was playing before a pause, stop or jump, fading out
    };

    Channel* addChannel(AudioSource* owner);
    void removeChannel(Channel* channel);
    std::unique_lock<std::mutex> lock() const { return std::unique_lock(mutex_); }
    // Main thread, outside the lock: sources no voice holds any more give back their memory.
    static void release(std::vector<FrameSourcePtr>& sources);

    // Declared first: its thread is joined after every channel has let go of its streams.
    StreamFeeder feeder_;
    mutable std::mutex mutex_;
    std::vector<std::unique_ptr<Channel>> channels_;
    bool deviceDriven_ = false;
    OutputGain gain_;
};

}  // namespace bk
