#pragma once
// The mixer: every player's voice, added into one mono 48 kHz stream.
//
// Players live on the main thread and keep their own position; the mixer keeps one voice
// per player (plus a short fading tail) that the sound thread owns and plays. The two never
// share a lock: a player hands its new voice over in a mailbox (the latest wins), the sound
// thread takes it at the start of its next pull and hands back what it let go of, and it
// publishes each voice's position, which players take once per frame in `advance`, so
// everything the main thread reads stays the same for the rest of the frame. Long clips
// reach their voice through a stream that the mixer's decoder thread fills
// (stream_feeder.h). Without a device the main thread plays the sound thread's part.

#include <atomic>
#include <cstdint>
#include <memory>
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
    // to [-1, 1]. Never locks, waits, allocates or frees; a stream whose next samples are not
    // decoded yet plays silence and its decoder is woken.
    void mix(std::span<float> out);

    // What the sound thread measured of its own pulls.
    struct PullStats {
        std::uint64_t pulls = 0;
        std::uint64_t shortReads = 0;    // reads that found their samples not decoded yet
        std::int64_t longestNanos = 0;   // the longest pull
    };
    PullStats pullStats() const;
    void resetPullStats();

    // Main thread, for a caller that pulls faster than a device would (tests, listening
    // offline): waits (at most two seconds) until every playing stream has its next
    // `frames` decoded.
    void awaitDecoded(std::int64_t frames);

    // The ceiling and the closing fade, applied to everything mixed.
    OutputGain& gain() { return gain_; }

    // The decoder thread that fills this mixer's streams.
    StreamFeeder& feeder() { return feeder_; }

    // Whether any voice plays (or a tail still fades out): the sound device sleeps otherwise.
    bool audible() const;

    // Set by the sound device while it pulls from this mixer (main thread, with the device
    // closed or its callback not yet running).
    void setDeviceDriven(bool on);
    bool deviceDriven() const { return deviceDriven_; }

private:
    friend class AudioSource;
    // A player's new voice on its way to the sound thread, and on the way back what the sound
    // thread let go of (freed on the main thread).
    struct Handover {
        Voice voice;
        bool cut = false;  // what was sounding fades out as the tail
        std::uint32_t generation = 0;
        Voice oldMain, oldTail;
        Handover* next = nullptr;  // in the given-back list
    };

    // One voice as the main thread last sent it and as the sound thread plays it, published
    // back through a sequence counter (odd while being written) that the sound thread never waits on.
    struct Channel {
        AudioSource* owner = nullptr;
        // Main thread.
        std::uint32_t sent = 0;
        bool sentPlaying = false;
        FrameSourcePtr feed;  // the last voice's source, for its problems and for waiting on it
        // Sound thread.
        Voice main;
        Voice tail;  // what was playing before a pause, stop or jump, fading out
        std::uint32_t playing = 0;  // generation of `main`
        // Between them.
        std::atomic<Handover*> mailbox{nullptr};
        std::atomic<Handover*> spare{nullptr};  // for giving back the sources of ended voices
        std::atomic<bool> loop{false};
        std::atomic<float> volume{1.0f};
        std::atomic<std::uint32_t> seq{0};
        std::atomic<std::uint32_t> generation{0};
        std::atomic<double> cursor{0};
        std::atomic<bool> mainPlaying{false};
        std::atomic<bool> tailPlaying{false};
    };
    struct Table;
    struct Retired;

    Channel* addChannel(AudioSource* owner);
    void removeChannel(Channel* channel);
    // Main thread: the player's new voice, for the sound thread to take.
    void post(Channel& channel, std::unique_ptr<Handover> handover);
    // The sound thread's part: takes the handed-over voices, then plays or moves them on.
    void takeHandovers(const Table& table);
    void publish(Channel& channel);
    void giveBack(Handover* handover);
    // Sound thread: the sources of voices that ended go back at once, not at the next change.
    void giveBackEnded(Channel& channel);
    // Main thread: frees what the sound thread let go of and tables no pull can still see.
    void collect();
    void retire(std::unique_ptr<Table> table, std::unique_ptr<Channel> channel);
    // Main thread, outside the sound thread's reach: sources give back their memory.
    static void release(std::vector<FrameSourcePtr>& sources);

    // Declared first: its thread is joined after every channel has let go of its streams.
    StreamFeeder feeder_;
    std::vector<Channel*> channels_;  // main thread's list
    std::atomic<Table*> table_;       // what the sound thread mixes
    std::atomic<std::uint64_t> pulling_{0};  // odd while a pull runs
    std::atomic<Handover*> given_back_{nullptr};  // handovers the sound thread is done with
    std::vector<Retired> retired_;
    bool deviceDriven_ = false;
    OutputGain gain_;
    std::atomic<std::uint64_t> pulls_{0};
    std::atomic<std::uint64_t> shortReads_{0};
    std::atomic<std::int64_t> longestNanos_{0};
};

}  // namespace bk
