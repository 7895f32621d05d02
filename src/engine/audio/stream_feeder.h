#pragma once
// The decoder thread of a mixer: keeps every open stream's ring filled a little ahead of its
// player, off the sound thread and off the main thread. Started with the first stream,
// stopped and joined with its mixer.

#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace bk {

class ClipStream;

// How a stream tells the decoder thread that it has room or wants another position.
struct FeedSignal {
    void wake();
    std::mutex mutex;
    std::condition_variable cv;
    bool pending = false;
    bool stop = false;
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
    std::vector<std::weak_ptr<ClipStream>> streams_;  // under signal_->mutex
    std::thread thread_;
};

}  // namespace bk
