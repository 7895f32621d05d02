#pragma once
// Measures loudness, true peak and the bounds of the sound on a thread of its own, so that
// measuring overlaps with encoding the same blocks. A few blocks wait at most.

#include <condition_variable>
#include <deque>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace bk {

class LoudnessMeter;
class SilenceBounds;

class MeasuringThread {
public:
    static constexpr std::size_t kAhead = 8;

    MeasuringThread(LoudnessMeter& meter, SilenceBounds& bounds);
    // Measures what is queued, then ends the thread.
    ~MeasuringThread();
    MeasuringThread(const MeasuringThread&) = delete;
    MeasuringThread& operator=(const MeasuringThread&) = delete;

    // Queues a copy; waits while kAhead blocks are queued.
    void add(std::span<const float> samples);
    // Waits until everything queued was measured; the meter and bounds may then be read.
    void finish();

private:
    void run();

    LoudnessMeter& meter_;
    SilenceBounds& bounds_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::vector<float>> queued_;
    bool ending_ = false;
    std::thread worker_;
};

}  // namespace bk
