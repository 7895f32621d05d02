#pragma once
// A playing clip decoded a little ahead of its voice: a ring of about a second that the
// decoder thread fills and the sound thread reads. The clip itself is never held whole.
//
// Positions are sample-exact: the ring holds a run of consecutive samples (past the end it
// goes on at 0 while the voice loops), and a read at a sample the ring does not hold makes
// the decoder start over there. A read that finds its sample not decoded yet waits for it,
// so what is heard never depends on how fast the decoder thread was. Nothing is decoded
// before the first read: headless time moves positions only.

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

    // Decoder thread: decodes up to `maxFrames` into the ring's free room; true when it did.
    bool fill(std::int64_t maxFrames);

private:
    // Under mutex_: where `frame` stands in the ring, or -1 when the ring does not hold it.
    std::int64_t offsetOf(std::int64_t frame) const;
    // Under mutex_: whether the decoder thread will write `frame` next anyway.
    bool comesNext(std::int64_t frame) const;
    void drop(std::int64_t frames);

    std::unique_ptr<FrameReader> reader_;  // the decoder thread's, once the stream is open
    const Shape shape_;
    const std::shared_ptr<FeedSignal> signal_;
    SampleBuffer ring_;

    mutable std::mutex mutex_;
    std::condition_variable decoded_;
    std::int64_t first_ = 0;      // clip sample of the ring's oldest value (runs past the end when looping)
    std::int64_t count_ = 0;      // samples held
    std::int64_t head_ = 0;       // ring slot of the oldest
    std::int64_t wanted_ = -1;    // a new position asked for by the reader
    std::uint64_t generation_ = 0;
    bool loop_ = false;
    bool retired_ = false;
    bool closed_ = false;
    bool heard_ = false;          // read at least once: decoding ahead is worth it
    bool busy_ = false;           // the decoder thread is writing into the ring
    std::condition_variable idle_;
    std::vector<std::string> problems_;
};

}  // namespace bk
