/*
 * Scales the mixed output by the lower of ceiling and volume, and by a linear fade when one is
 * asked for. The request travels as one atomic number that apply compares with the last one it
 * saw.
 */
#include "engine/audio/output_gain.h"

#include <algorithm>

namespace bk {

void OutputGain::setCeiling(float fraction) {
    // NaN would pass through the clamp, so it counts as full scale here, while setVolume keeps the
    // old value.
    if (!(fraction == fraction)) fraction = 1.0f;  // NaN
    ceiling_.store(std::clamp(fraction, kLowestCeiling, 1.0f), std::memory_order_relaxed);
}

void OutputGain::setVolume(float fraction) {
    if (!(fraction == fraction)) return;  // NaN
    volume_.store(std::clamp(fraction, 0.0f, 1.0f), std::memory_order_relaxed);
}

float OutputGain::volume() const { return std::min(volume_.load(std::memory_order_relaxed), ceiling()); }

void OutputGain::ask(std::int64_t frames) {
    const std::uint64_t number = (fadeAsked_.load(std::memory_order_relaxed) >> kFrameBits) + 1;
    // Cancelling is an ask for 0 frames, with a new number too.
    fadeAsked_.store(number << kFrameBits | (std::uint64_t(frames) & kFramesMask), std::memory_order_relaxed);
}

void OutputGain::fadeOut(std::int64_t frames) { ask(std::clamp<std::int64_t>(frames, 1, std::int64_t(kFramesMask))); }

void OutputGain::cancelFade() { ask(0); }

void OutputGain::apply(std::span<float> out) {
    const float ceiling = volume();
    const std::uint64_t asked = fadeAsked_.load(std::memory_order_relaxed);
    const auto total = std::int64_t(asked & kFramesMask);
    if (asked != fadeSeen_) {
        fadeSeen_ = asked;
        fadeLeft_ = total;
    }
    if (total <= 0) {
        if (ceiling < 1.0f)
            for (float& s : out) s *= ceiling;
        return;
    }
    for (float& s : out) {
        // Counts down before scaling: a fade over 4 frames gives 3/4, 1/2, 1/4, 0 and then stays
        // at 0.
        if (fadeLeft_ > 0) --fadeLeft_;
        s *= ceiling * float(double(fadeLeft_) / double(total));
    }
}

}  // namespace bk
