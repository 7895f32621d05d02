/*
 * Runs a RecordingSource on a worker thread and passes its blocks through a bounded queue guarded
 * by one mutex and condition variable. The worker waits while kAhead blocks are queued and
 * finishes after queuing an empty block, which marks the end or damage; next() waits for a block
 * and hands out a view of it.
 */
#include "audio/SourcePrefetcher.h"

namespace bk {

// worker_ is declared last, so all that run() touches exists before the thread starts.
SourcePrefetcher::SourcePrefetcher(std::unique_ptr<RecordingSource> source)
    : source_(std::move(source)), worker_([this] { run(); }) {}

SourcePrefetcher::~SourcePrefetcher() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    worker_.join();
}

void SourcePrefetcher::run() {
    while (true) {
        Block block;
        auto samples = source_->next(block.error);
        // Copied because the source's span lasts only until its next call.
        block.samples.assign(samples.begin(), samples.end());
        framesRead_ = source_->framesRead();
        bool last = block.samples.empty();
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [this] { return stopping_ || ready_.size() < kAhead; });
        if (stopping_) return;
        ready_.push_back(std::move(block));
        changed_.notify_all();
        if (last) return;
    }
}

std::span<const float> SourcePrefetcher::next(std::string& error) {
    if (ended_) return {};
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !ready_.empty(); });
    // Held in a member so the returned span outlives the lock, until the following call.
    current_ = std::move(ready_.front());
    ready_.pop_front();
    changed_.notify_all();
    if (current_.samples.empty()) {
        ended_ = true;
        error = current_.error;
        return {};
    }
    return current_.samples;
}

}  // namespace bk
