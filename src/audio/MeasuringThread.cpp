/*
 * A bounded queue carries copies of sample blocks from the caller to one worker, which feeds the
 * meter and the bounds outside the lock, in the order given.
 */
#include "audio/MeasuringThread.h"

#include "audio/LoudnessMeter.h"
#include "audio/SilenceBounds.h"

namespace bk {

// The thread starts here; worker_ is declared last, so everything run() uses is already built.
MeasuringThread::MeasuringThread(LoudnessMeter& meter, SilenceBounds& bounds)
    : meter_(meter), bounds_(bounds), worker_([this] { run(); }) {}

MeasuringThread::~MeasuringThread() { finish(); }

void MeasuringThread::add(std::span<const float> samples) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return queued_.size() < kAhead; });
    queued_.emplace_back(samples.begin(), samples.end());
    changed_.notify_all();
}

void MeasuringThread::finish() {
    {
        std::lock_guard lock(mutex_);
        ending_ = true;
    }
    changed_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void MeasuringThread::run() {
    while (true) {
        std::vector<float> block;
        {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [this] { return ending_ || !queued_.empty(); });
            // Ending returns only once the queue is empty, so no queued block is lost.
            if (queued_.empty()) return;
            block = std::move(queued_.front());
            queued_.pop_front();
        }
        changed_.notify_all();
        meter_.add(block);
        bounds_.add(block);
    }
}

}  // namespace bk
