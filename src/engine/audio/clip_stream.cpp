/*
 * Passes decoded samples from the decoder thread, which calls fill, to the sound thread, which
 * calls read, through a ring guarded by one mutex. A read that misses the ring leaves its position
 * in wanted_, wakes the decoder and waits on decoded_; the next fill restarts the ring there.
 * Decoding runs with the mutex released and busy_ set, so close waits on idle_ before it frees the
 * ring and the reader.
 */
#include "engine/audio/clip_stream.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "engine/audio/stream_feeder.h"

namespace bk {

namespace {
// Longer than any decoder stall; past it the sound thread gives up and plays silence.
constexpr auto kLongestWait = std::chrono::seconds(2);
}  // namespace

ClipStream::ClipStream(std::unique_ptr<FrameReader> reader, Shape shape, std::int64_t start, bool loop,
                       std::shared_ptr<FeedSignal> signal)
    : reader_(std::move(reader)),
      shape_(shape),
      signal_(std::move(signal)),
      ring_(std::size_t(std::max<std::int64_t>(shape.capacity, 1) * shape.channels)),
      first_(start),
      loop_(loop) {}

// The values must begin at the clip sample first_ stands at; what exceeds the ring or the clip's
// end is left out.
void ClipStream::seed(std::span<const float> head) {
    std::lock_guard held(mutex_);
    const std::int64_t frames = std::min<std::int64_t>(std::int64_t(head.size()) / shape_.channels,
                                                       std::min(shape_.capacity, shape_.frames - first_));
    if (frames <= 0) return;
    std::memcpy(ring_.data(), head.data(), std::size_t(frames * shape_.channels) * sizeof(float));
    head_ = 0;
    count_ = frames;
}

std::int64_t ClipStream::offsetOf(std::int64_t frame) const {
    if (shape_.frames <= 0) return -1;
    // The distance is taken modulo the clip length, so a run across the loop seam is found. With
    // 100 frames, first_ 90 and count_ 20, frame 5 gives -85, then 15, which is held; frame 15
    // gives 25, which is not.
    std::int64_t offset = (frame - first_) % shape_.frames;
    if (offset < 0) offset += shape_.frames;
    return offset < count_ ? offset : -1;
}

bool ClipStream::comesNext(std::int64_t frame) const {
    if (wanted_ >= 0) return frame == wanted_;
    const std::int64_t next = first_ + count_;
    if (!loop_ || shape_.frames <= 0) return frame == next;
    return frame == next % shape_.frames;
}

void ClipStream::drop(std::int64_t frames) {
    first_ += frames;
    count_ -= frames;
    head_ = (head_ + frames) % shape_.capacity;
    // One subtraction is enough: the offsets passed in are smaller than the clip length.
    if (first_ >= shape_.frames) first_ -= shape_.frames;
}

// May return fewer frames than asked, stopping at the ring's seam, the clip's end or the last
// decoded sample; a read at the following frame continues.
std::size_t ClipStream::read(std::int64_t frame, std::span<float> out) {
    std::unique_lock held(mutex_);
    if (!heard_) {
        heard_ = true;
        signal_->wake();
    }
    std::int64_t offset = offsetOf(frame);
    if (offset < 0) {
        if (retired_ || closed_) return 0;
        // The sample right after the ring's is on its way; any other is a new position.
        if (!comesNext(frame)) wanted_ = frame;
        signal_->wake();
        // Waiting releases the mutex so fill can work. While wanted_ is set the ring still belongs
        // to the old position, so it is not searched.
        bool ready = decoded_.wait_for(held, kLongestWait, [&] {
            return closed_ || (wanted_ < 0 && (offset = offsetOf(frame)) >= 0);
        });
        if (!ready || offset < 0) return 0;
    }
    drop(offset);  // everything before `frame` has been heard
    const std::int64_t toEnd = shape_.frames - first_;
    const std::int64_t toSeam = shape_.capacity - head_;
    // The frames copied stay in the ring until a later read starts beyond them, so the same frame
    // can be read again.
    const std::int64_t n = std::min({std::int64_t(out.size()) / shape_.channels, count_, toEnd, toSeam});
    std::memcpy(out.data(), ring_.data() + head_ * shape_.channels, std::size_t(n * shape_.channels) * sizeof(float));
    if (!retired_ && count_ - n < shape_.capacity / 2) signal_->wake();
    return std::size_t(n);
}

void ClipStream::setLoop(bool loop) {
    std::lock_guard held(mutex_);
    loop_ = loop;
}

void ClipStream::retire() {
    std::lock_guard held(mutex_);
    retired_ = true;
}

std::vector<std::string> ClipStream::takeProblems() {
    std::lock_guard held(mutex_);
    return std::exchange(problems_, {});
}

void ClipStream::close() {
    std::unique_lock held(mutex_);
    // Set before waiting, so no new fill can begin once the running one is done.
    closed_ = true;
    idle_.wait(held, [this] { return !busy_; });
    SampleBuffer().swap(ring_);
    reader_.reset();
    count_ = 0;
    decoded_.notify_all();
}

bool ClipStream::fill(std::int64_t maxFrames) {
    std::unique_lock held(mutex_);
    if (closed_) return false;
    if (wanted_ >= 0) {
        first_ = wanted_;
        count_ = 0;
        head_ = 0;
        wanted_ = -1;
        ++generation_;
    }
    // Nothing decodes ahead of a voice that is not heard (headless time, a paused start).
    if (retired_ || !heard_) return false;
    std::int64_t at = first_ + count_;
    if (at >= shape_.frames) {
        if (!loop_ || shape_.frames <= 0) return false;
        at %= shape_.frames;
    }
    const std::int64_t slot = (head_ + count_) % shape_.capacity;
    // One decode must be contiguous in both ring and clip. With capacity 48000, head_ 40000 and
    // count_ 4000, slot is 44000 and at most 4000 frames fit before the seam, though 44000 are
    // free.
    const std::int64_t n = std::min({maxFrames, shape_.capacity - count_, shape_.capacity - slot, shape_.frames - at});
    if (n <= 0) return false;
    const std::uint64_t generation = generation_;
    busy_ = true;
    // Reads may go on meanwhile: the slots being written lie beyond count_, and drop moves head_
    // and count_ by opposite amounts, so slot stays the right place to append.
    held.unlock();

    reader_->read(at, std::span<float>(ring_.data() + slot * shape_.channels, std::size_t(n * shape_.channels)));
    std::vector<std::string> problems = reader_->takeProblems();

    held.lock();
    busy_ = false;
    for (auto& p : problems) problems_.push_back(std::move(p));
    // A new position asked for meanwhile makes these samples worthless.
    if (generation == generation_ && !closed_) count_ += n;
    held.unlock();
    idle_.notify_all();
    decoded_.notify_all();
    return true;
}

}  // namespace bk
