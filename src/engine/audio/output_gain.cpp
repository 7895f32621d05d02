#include "engine/audio/output_gain.h"

#include <algorithm>

namespace bk {

void OutputGain::setCeiling(float fraction) {
    if (!(fraction == fraction)) fraction = 1.0f;  // NaN
    ceiling_.store(std::clamp(fraction, kLowestCeiling, 1.0f), std::memory_order_relaxed);
}

void OutputGain::setVolume(float fraction) {
    if (!(fraction == fraction)) return;  // NaN
    volume_.store(std::clamp(fraction, 0.0f, 1.0f), std::memory_order_relaxed);
}

float OutputGain::volume() const { return std::min(volume_.load(std::memory_order_relaxed), ceiling()); }

void OutputGain::fadeOut(std::int64_t frames) {
    frames = std::max<std::int64_t>(frames, 1);
    fadeLeft_.store(frames, std::memory_order_relaxed);
    fadeTotal_.store(frames, std::memory_order_release);
}

void OutputGain::cancelFade() {
    fadeTotal_.store(0, std::memory_order_release);
    fadeLeft_.store(0, std::memory_order_relaxed);
}

void OutputGain::apply(std::span<float> out) {
    const float ceiling = volume();
    const std::int64_t total = fadeTotal_.load(std::memory_order_acquire);
    if (total <= 0) {
        if (ceiling < 1.0f)
            for (float& s : out) s *= ceiling;
        return;
    }
    std::int64_t left = fadeLeft_.load(std::memory_order_relaxed);
    for (float& s : out) {
        if (left > 0) --left;
        s *= ceiling * float(double(left) / double(total));
    }
    fadeLeft_.store(left, std::memory_order_relaxed);
}

}  // namespace bk
