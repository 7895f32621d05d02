#pragma once
// What a playing voice reads its samples from: the clip's samples in memory, or a stream
// that a decoder thread keeps a little ahead of it (clip_stream.h).

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/sample_buffer.h"

namespace bk {

class FrameSource {
public:
    virtual ~FrameSource() = default;
    // Sound thread. Copies interleaved frames from clip sample `frame` into `out`, never past
    // the clip's end, and returns how many; they may be fewer than asked (a ring's seam),
    // 0 when none can be had (the caller plays silence).
    virtual std::size_t read(std::int64_t frame, std::span<float> out) = 0;
    // Main thread or sound thread; never blocks.
    virtual void setLoop(bool) {}
    // Sound thread: from now on only a short fade-out reads on: stop decoding ahead.
    virtual void retire() {}
    // Main thread, before a voice has it: decodes its first `frames` here, so that the sound
    // thread finds them at once (a jump while a device plays).
    virtual void prime(std::int64_t /*frames*/) {}
    // Main thread: waits until the next `frames` are decoded (for pulls faster than a
    // device's); false when they did not come.
    virtual bool awaitAhead(std::int64_t /*frames*/) { return true; }
    // Main thread: lines about what could not be decoded, to be logged there.
    virtual std::vector<std::string> takeProblems() { return {}; }
    // Main thread, once no voice holds it: gives back its memory and files now.
    virtual void close() {}
};

using FrameSourcePtr = std::shared_ptr<FrameSource>;

// A clip's samples in memory, shared with the clip (never changed: clips copy on write).
class MemoryFrames final : public FrameSource {
public:
    MemoryFrames(std::shared_ptr<const SampleBuffer> data, int channels)
        : data_(std::move(data)), channels_(channels) {}
    std::size_t read(std::int64_t frame, std::span<float> out) override;

private:
    std::shared_ptr<const SampleBuffer> data_;
    int channels_;
};

}  // namespace bk
