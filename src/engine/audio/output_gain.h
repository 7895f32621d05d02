#pragma once
// The last stage of the mixed output: the loudest the app may play (a parent's ceiling), the
// volume the desktop's media controls set below it, and a fade to silence at the end of an
// evening. Set on the main thread, applied on the sound thread; they meet only through
// atomics, and a fade asked for is one value, so one started or cancelled during a pull is
// never lost.

#include <atomic>
#include <cstdint>
#include <span>

namespace bk {

class OutputGain {
public:
    static constexpr float kLowestCeiling = 0.3f;

    // A fraction of full scale, kept within [kLowestCeiling, 1].
    void setCeiling(float fraction);
    float ceiling() const { return ceiling_.load(std::memory_order_relaxed); }

    // A fraction of full scale asked for from outside the app (kept within [0, 1]); what is
    // played and shown is the lower of it and the ceiling. Not kept between runs.
    void setVolume(float fraction);
    float volume() const;

    // From the next sample on, the output falls linearly to silence over `frames` frames and
    // stays silent until the fade is cancelled.
    void fadeOut(std::int64_t frames);
    void cancelFade();
    bool fading() const { return (fadeAsked_.load(std::memory_order_relaxed) & kFramesMask) > 0; }

    // Sound thread.
    void apply(std::span<float> out);

private:
    // A fade asked for: (number << 40) | frames (0: none). Each ask has a new number, so the
    // sound thread starts it over even when it asks for the same length again.
    static constexpr int kFrameBits = 40;
    static constexpr std::uint64_t kFramesMask = (std::uint64_t(1) << kFrameBits) - 1;
    void ask(std::int64_t frames);

    std::atomic<float> ceiling_{1.0f};
    std::atomic<float> volume_{1.0f};
    std::atomic<std::uint64_t> fadeAsked_{0};
    // The sound thread's own.
    std::uint64_t fadeSeen_ = 0;
    std::int64_t fadeLeft_ = 0;
};

}  // namespace bk
