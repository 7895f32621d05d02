#pragma once
// A playing clip decoded a little ahead of its voice: a ring of about a second that the
// decoder thread fills and the sound thread reads. The clip itself is never held whole.
//
// One writer (the decoder thread, or the main thread priming the stream before its voice
// has it) and one reader (the sound thread) meet only through atomics: the reader never
// locks or waits. Positions are sample-exact: the ring holds a run of consecutive samples
// (past the end it goes on at 0 while the voice loops). A read at a sample not decoded yet
// gives nothing (the voice plays silence) and wakes the decoder; a read at a sample the ring
// does not hold asks the decoder to start over there. Nothing is decoded before the first
// read or a prime: headless time moves positions only.

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/frame_reader.h"
#include "engine/audio/frame_source.h"
#include "engine/audio/sample_buffer.h"

namespace bk {

struct FeedSignal;

class ClipStream final : public FrameSource {
public:
    struct Shape {
        std::int64_t frames = 0;    // of the clip
        int channels = 1;
        std::int64_t capacity = 0;  // frames the ring holds
    };
    ClipStream(std::unique_ptr<FrameReader> reader, Shape shape, std::int64_t start, bool loop,
               std::shared_ptr<FeedSignal> signal);

    // Main thread, before the decoder thread sees the stream: the clip's first samples, so
    // a start at 0 needs no decoding at all.
    void seed(std::span<const float> head);

    std::size_t read(std::int64_t frame, std::span<float> out) override;
    void setLoop(bool loop) override;
    void retire() override;
    std::vector<std::string> takeProblems() override;
    void close() override;
    void prime(std::int64_t frames) override;
    bool awaitAhead(std::int64_t frames) override;

    // Decoder thread: decodes up to `maxFrames` into the ring's free room; true when it did.
    bool fill(std::int64_t maxFrames);

private:
    // Under fillMutex_: decodes up to `maxFrames` at the write position; true when it did.
    bool decodeLocked(std::int64_t maxFrames, bool evenUnheard);
    // The clip sample that ring position `t` holds (segment of the last jump).
    std::int64_t clipFrameAt(std::int64_t t, std::int64_t segT, std::int64_t segBase) const;
    // Sound thread: asks the decoder to start over at `frame`.
    void request(std::int64_t frame);
    std::int64_t aheadOfReader() const;

    static constexpr int kFrameBits = 40;
    static constexpr std::uint64_t kFrameMask = (std::uint64_t(1) << kFrameBits) - 1;

    std::unique_ptr<FrameReader> reader_;  // the writer's, once the stream is open
    const Shape shape_;
    const std::shared_ptr<FeedSignal> signal_;
    SampleBuffer ring_;

    // Ring positions count samples written since the stream opened; slot = position % capacity.
    std::atomic<std::int64_t> written_{0};  // writer: published up to here
    std::atomic<std::int64_t> readFrom_{0};  // reader: nothing before here is read again
    std::atomic<std::int64_t> readTo_{0};    // reader: the end of its last read
    // Where the last jump's samples begin in the ring, and which clip sample that is.
    std::atomic<std::int64_t> segmentAt_{0};
    std::atomic<std::int64_t> segmentBase_{0};
    // The reader's last jump asked for (number << 40 | clip sample), and the number served.
    std::atomic<std::uint64_t> wanted_{0};
    std::atomic<std::uint64_t> served_{0};
    std::atomic<bool> loop_{false};
    std::atomic<bool> retired_{false};
    std::atomic<bool> closed_{false};
    std::atomic<bool> heard_{false};  // read at least once: decoding ahead is worth it

    // Between the writer and the main thread only (never the sound thread).
    std::mutex fillMutex_;
    std::condition_variable decoded_;
    std::uint64_t servedLocal_ = 0;
    std::vector<std::string> problems_;
};

}  // namespace bk
