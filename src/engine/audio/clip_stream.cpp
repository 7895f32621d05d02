/*
 * Decodes a clip into a ring that one thread fills while another reads it without locking. Ring
 * positions only grow; a segment (ring position plus clip sample) says which clip sample each
 * position holds. The writer publishes samples through written_, and the reader gives room back
 * through readFrom_. A read outside the run posts a numbered request, and reads then return
 * nothing until the writer has begun a new segment there and published the same number. Writers
 * and waiting callers share fillMutex_.
 */
#include "engine/audio/clip_stream.h"

#include <algorithm>
#include <chrono>
#include <cstring>

#include "engine/audio/stream_feeder.h"

namespace bk {

namespace {
// Longer than any decoder stall; past it a caller that waits for samples gives up.
constexpr auto kLongestWait = std::chrono::seconds(2);
}  // namespace

// Ring position 0 stands for clip sample `start`, so the first run needs no jump.
ClipStream::ClipStream(std::unique_ptr<FrameReader> reader, Shape shape, std::int64_t start, bool loop,
                       std::shared_ptr<FeedSignal> signal)
    : reader_(std::move(reader)),
      shape_(shape),
      signal_(std::move(signal)),
      ring_(std::size_t(std::max<std::int64_t>(shape.capacity, 1) * shape.channels)),
      segmentBase_(start),
      loop_(loop) {}

// Works only while the ring is still empty; `head` must begin at the stream's start sample, since
// it is copied to slot 0.
void ClipStream::seed(std::span<const float> head) {
    std::lock_guard held(fillMutex_);
    const std::int64_t start = segmentBase_.load(std::memory_order_relaxed);
    const std::int64_t frames = std::min<std::int64_t>(std::int64_t(head.size()) / shape_.channels,
                                                       std::min(shape_.capacity, shape_.frames - start));
    if (frames <= 0 || written_.load(std::memory_order_relaxed) != 0) return;
    std::memcpy(ring_.data(), head.data(), std::size_t(frames * shape_.channels) * sizeof(float));
    written_.store(frames, std::memory_order_release);
}

// With 48000 frames and a segment that puts sample 47000 at position 1000, position 2500 gives
// 48500: sample 500 when looping, otherwise a value past the end, which decodeLocked takes as
// nothing left.
std::int64_t ClipStream::clipFrameAt(std::int64_t t, std::int64_t segT, std::int64_t segBase) const {
    std::int64_t f = segBase + (t - segT);
    if (shape_.frames > 0 && f >= shape_.frames && loop_.load(std::memory_order_relaxed)) f %= shape_.frames;
    return f;
}

void ClipStream::request(std::int64_t frame) {
    // Number and sample share one atomic, so the writer never sees one without the other. The
    // number grows even when the same sample is asked for twice, so each request counts as new.
    const std::uint64_t number = (wanted_.load(std::memory_order_relaxed) >> kFrameBits) + 1;
    wanted_.store(number << kFrameBits | (std::uint64_t(frame) & kFrameMask), std::memory_order_release);
    signal_->wake();
}

std::size_t ClipStream::read(std::int64_t frame, std::span<float> out) {
    if (!heard_.exchange(true, std::memory_order_relaxed)) signal_->wake();
    if (closed_.load(std::memory_order_relaxed) || shape_.frames <= 0 || frame < 0) return 0;
    const std::uint64_t wanted = wanted_.load(std::memory_order_relaxed);
    if ((wanted >> kFrameBits) != served_.load(std::memory_order_acquire)) {
        return 0;  // a jump is on its way
    }
    const std::int64_t segT = segmentAt_.load(std::memory_order_relaxed);
    const std::int64_t segBase = segmentBase_.load(std::memory_order_relaxed);
    const std::int64_t written = written_.load(std::memory_order_acquire);
    const std::int64_t from = std::max(readFrom_.load(std::memory_order_relaxed), segT);
    // The distance is taken round the clip, so a loop's wrap counts as going forward: in 48000
    // frames, from sample 47900 to sample 100 is -47800, which becomes 200.
    std::int64_t offset = (frame - clipFrameAt(from, segT, segBase)) % shape_.frames;
    if (offset < 0) offset += shape_.frames;
    const std::int64_t count = written - from;
    if (offset > count) {
        // Not what comes next: a new position.
        if (!retired_.load(std::memory_order_relaxed)) request(frame);
        return 0;
    }
    // Everything before `frame` has been heard: its room goes back to the writer.
    const std::int64_t at = from + offset;
    // Only what lies before this read is freed; the frames copied below stay in the ring until a
    // later read moves on, so the next read may begin inside this one.
    readFrom_.store(at, std::memory_order_release);
    const std::int64_t have = count - offset;
    if (have == 0) {
        if (!retired_.load(std::memory_order_relaxed)) {
            signal_->wake();
            }
        return 0;
    }
    const std::int64_t slot = at % shape_.capacity;
    const std::int64_t toEnd = shape_.frames - frame;
    // One copy stops at the ring's edge and at the clip's end, so a short count does not mean the
    // stream ran dry: with 48000 slots, a read at slot 47500 gets at most 500 frames.
    const std::int64_t n = std::min({std::int64_t(out.size()) / shape_.channels, have, toEnd, shape_.capacity - slot});
    std::memcpy(out.data(), ring_.data() + slot * shape_.channels, std::size_t(n * shape_.channels) * sizeof(float));
    readTo_.store(at + n, std::memory_order_relaxed);
    if (!retired_.load(std::memory_order_relaxed) && have - n < shape_.capacity / 2) signal_->wake();
    return std::size_t(n);
}

void ClipStream::setLoop(bool loop) { loop_.store(loop, std::memory_order_relaxed); }

// Ends decoding, requests and wakes, while samples already in the ring can still be read.
void ClipStream::retire() { retired_.store(true, std::memory_order_relaxed); }

std::vector<std::string> ClipStream::takeProblems() {
    std::lock_guard held(fillMutex_);
    return std::exchange(problems_, {});
}

void ClipStream::close() {
    // The lock keeps out a decode still writing to the ring. read() takes no lock, so the sound
    // thread must be done with the stream by now.
    std::lock_guard held(fillMutex_);
    closed_.store(true, std::memory_order_relaxed);
    SampleBuffer().swap(ring_);
    reader_.reset();
    decoded_.notify_all();
}

bool ClipStream::fill(std::int64_t maxFrames) {
    std::lock_guard held(fillMutex_);
    return decodeLocked(maxFrames, false);
}

void ClipStream::prime(std::int64_t frames) {
    std::lock_guard held(fillMutex_);
    // One decode stops at the clip's end or the ring's edge, hence the loop: 4800 frames from
    // sample 47000 of a looping 48000-frame clip take 1000, then 3800.
    while (aheadOfReader() < frames && decodeLocked(frames - aheadOfReader(), true)) {
    }
}

std::int64_t ClipStream::aheadOfReader() const {
    const std::int64_t from = std::max(readFrom_.load(std::memory_order_acquire), segmentAt_.load(std::memory_order_relaxed));
    return written_.load(std::memory_order_relaxed) - from;
}

bool ClipStream::decodeLocked(std::int64_t maxFrames, bool evenUnheard) {
    if (closed_.load(std::memory_order_relaxed)) return false;
    const std::int64_t written = written_.load(std::memory_order_relaxed);
    const std::uint64_t wanted = wanted_.load(std::memory_order_acquire);
    if ((wanted >> kFrameBits) != servedLocal_) {
        // Start over where the reader asked: what the ring holds from here on is the new run.
        servedLocal_ = wanted >> kFrameBits;
        // The segment is stored before served_ is released, so a reader that sees the new number
        // also sees the segment that goes with it.
        segmentAt_.store(written, std::memory_order_relaxed);
        segmentBase_.store(std::int64_t(wanted & kFrameMask), std::memory_order_relaxed);
        served_.store(servedLocal_, std::memory_order_release);
        decoded_.notify_all();
    }
    // Nothing decodes ahead of a voice that is not heard (headless time, a paused start).
    if (retired_.load(std::memory_order_relaxed) || (!evenUnheard && !heard_.load(std::memory_order_relaxed))) return false;
    const std::int64_t segT = segmentAt_.load(std::memory_order_relaxed);
    std::int64_t at = clipFrameAt(written, segT, segmentBase_.load(std::memory_order_relaxed));
    if (at >= shape_.frames) return false;  // the end, not looping
    const std::int64_t readFrom = std::max(readFrom_.load(std::memory_order_acquire), segT);
    const std::int64_t slot = written % shape_.capacity;
    // Room is what the reader has given back: with capacity 48000, written 60000 and readFrom
    // 20000, 8000 frames fit. After a jump the old run counts as free.
    const std::int64_t room = shape_.capacity - (written - std::min(readFrom, written));
    const std::int64_t n = std::min({maxFrames, room, shape_.capacity - slot, shape_.frames - at});
    if (n <= 0) return false;
    // The slots written here lie past what the reader may read, so it goes on meanwhile.
    reader_->read(at, std::span<float>(ring_.data() + slot * shape_.channels, std::size_t(n * shape_.channels)));
    for (auto& p : reader_->takeProblems()) problems_.push_back(std::move(p));
    // Published only after decoding, so the reader never sees a slot still being filled.
    written_.store(written + n, std::memory_order_release);
    decoded_.notify_all();
    return true;
}

bool ClipStream::awaitAhead(std::int64_t frames) {
    std::unique_lock held(fillMutex_);
    auto enough = [&] {
        if (closed_.load(std::memory_order_relaxed) || retired_.load(std::memory_order_relaxed)) return true;
        if ((wanted_.load(std::memory_order_acquire) >> kFrameBits) != servedLocal_) return false;
        const std::int64_t segT = segmentAt_.load(std::memory_order_relaxed);
        // Counted from where the last read ended: that is where the next one begins.
        const std::int64_t from = std::max({readFrom_.load(std::memory_order_acquire), readTo_.load(std::memory_order_relaxed), segT});
        const std::int64_t ahead = written_.load(std::memory_order_relaxed) - from;
        const std::int64_t next = clipFrameAt(from, segT, segmentBase_.load(std::memory_order_relaxed));
        const bool looping = loop_.load(std::memory_order_relaxed);
        const std::int64_t left = looping ? frames : std::max<std::int64_t>(0, shape_.frames - next);
        // Capped by what the clip has left and by the ring's size, or the wait could never be met:
        // with 300 frames left and no loop, 300 are enough for a request of 1024.
        return ahead >= std::min({frames, left, shape_.capacity});
    };
    while (!enough()) {
        // The decoder thread is told to go on; a stream nobody has heard yet is decoded here.
        if (!heard_.load(std::memory_order_relaxed)) {
            if (!decodeLocked(frames, true)) break;
            continue;
        }
        signal_->wake();
        // Waiting releases fillMutex_, which the decoder thread needs in order to fill. Each
        // notice leads to a new check and a new full wait.
        if (decoded_.wait_for(held, kLongestWait) == std::cv_status::timeout) return enough();
    }
    return enough();
}

}  // namespace bk
