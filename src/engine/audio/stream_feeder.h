#pragma once
// The decoder thread of a mixer: keeps every open stream's ring filled a little ahead of its
// player, off the sound thread and off the main thread. Started with the first stream,
// stopped and joined with its mixer.

#include <atomic>
#include <memory>
#include <mutex>
#include <semaphore>
#include <thread>
#include <vector>

namespace bk {

class ClipStream;

// How a stream tells the decoder thread that it has room or wants another position. Waking
// takes no lock, so the sound thread may do it.
struct FeedSignal {
    void wake();
    // Decoder thread: sleeps until woken (at once when a wake came meanwhile).
    void sleep();
    std::atomic<bool> pending{false};
    std::atomic<bool> stop{false};

private:
    std::counting_semaphore<> wakes_{0};
};

class StreamFeeder {
public:
    StreamFeeder();
    ~StreamFeeder();
    StreamFeeder(const StreamFeeder&) = delete;
    StreamFeeder& operator=(const StreamFeeder&) = delete;

    // Main thread. The feeder keeps only a weak hold: a stream lives as long as its voice.
    void add(const std::shared_ptr<ClipStream>& stream);
    const std::shared_ptr<FeedSignal>& signal() const { return signal_; }

private:
    void run();
    bool fillOnce();

    std::shared_ptr<FeedSignal> signal_;
    std::mutex streamsMutex_;  // the main thread and the decoder thread only
    std::vector<std::weak_ptr<ClipStream>> streams_;
    std::thread thread_;
};

}  // namespace bk
