/*
 * Hands jobs from the calling thread to one worker and their results back, through a queue, a
 * current job and a finished list that share one mutex. The lock is released only while a
 * recording is processed, so callers never wait for that; during it, progress_ carries the
 * fraction out and the cancel request in.
 */
#include "audio/RecordingImporter.h"

namespace bk {

RecordingImporter::~RecordingImporter() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
        queue_.clear();
        progress_.cancel = true;
    }
    // The lock is released before the join, because the worker needs it once more to see stopping_
    // and return.
    wake_.notify_all();
    if (worker_.joinable()) worker_.join();
}

void RecordingImporter::enqueue(Job job) {
    std::lock_guard lock(mutex_);
    // The bar starts from nothing, not from where the last recording ended.
    if (!current_ && queue_.empty()) progress_.fraction = 0;
    queue_.push_back(std::move(job));
    if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    wake_.notify_all();
}

void RecordingImporter::cancelAll() {
    std::lock_guard lock(mutex_);
    for (auto& job : queue_) {
        Finished f{std::move(job), {}};
        f.result.problem = ImportProblem::Cancelled;
        finished_.push_back(std::move(f));
    }
    queue_.clear();
    // Set only while a job is current: run() clears the flag under the same lock when it takes a
    // job, so a request cannot be wiped. With A running and B and C waiting, B and C come out
    // first, then A.
    if (current_) progress_.cancel = true;
}

std::optional<RecordingImporter::Finished> RecordingImporter::takeFinished() {
    std::lock_guard lock(mutex_);
    if (finished_.empty()) return std::nullopt;
    Finished f = std::move(finished_.front());
    finished_.pop_front();
    return f;
}

bool RecordingImporter::busy() const {
    std::lock_guard lock(mutex_);
    return current_.has_value() || !queue_.empty();
}

std::size_t RecordingImporter::waiting() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

std::set<std::string> RecordingImporter::reservedIds() const {
    std::lock_guard lock(mutex_);
    std::set<std::string> ids;
    if (current_) ids.insert(current_->id);
    for (const auto& j : queue_) ids.insert(j.id);
    for (const auto& f : finished_) ids.insert(f.job.id);
    return ids;
}

void RecordingImporter::run() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) return;
        current_ = std::move(queue_.front());
        queue_.pop_front();
        progress_.fraction = 0;
        progress_.cancel = false;
        // A copy, because current_ must keep the id for reservedIds() while the worker uses the
        // job without the lock.
        Job job = *current_;
        lock.unlock();
        ProcessedRecording result = processRecording(job.source, job.destination, progress_);
        lock.lock();
        current_.reset();
        if (stopping_) return;
        finished_.push_back({std::move(job), std::move(result)});
    }
}

}  // namespace bk
