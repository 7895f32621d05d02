/*
 * Notes for each level of a ladder the first and last block that reached it, so the range to keep
 * can be picked once the gain is known. add() gathers samples into blocks across calls,
 * closeBlock() files each full one, and keep() works on a copy, so adding may continue afterwards.
 */
#include "audio/SilenceBounds.h"

#include <algorithm>
#include <cmath>

namespace bk {

void SilenceBounds::add(std::span<const float> samples) {
    for (float s : samples) {
        blockSum_ += double(s) * s;
        if (++blockFill_ == kBlock) closeBlock();
    }
    frames_ += std::int64_t(samples.size());
}

void SilenceBounds::closeBlock() {
    double meanSquare = blockSum_ / double(std::max<std::int64_t>(blockFill_, 1));
    double level = meanSquare > 0 ? 10.0 * std::log10(meanSquare) : -HUGE_VAL;
    // Climbs from the quietest step and stops at the first one missed: a block at -15 dBFS marks
    // steps 47 down to 3 (-16) but not 2 (-14).
    for (int k = kSteps - 1; k >= 0 && level >= stepDbfs(k); --k) {
        if (!seen_[std::size_t(k)]) first_[std::size_t(k)] = blockIndex_;
        seen_[std::size_t(k)] = true;
        last_[std::size_t(k)] = blockIndex_;
    }
    blockSum_ = 0;
    blockFill_ = 0;
    ++blockIndex_;
}

SilenceBounds::Range SilenceBounds::keep(double gainDb) const {
    // The last, unfinished block counts too.
    SilenceBounds whole = *this;
    if (whole.blockFill_ > 0) whole.closeBlock();
    // The ladder step at or just below the silence level before the gain.
    double wanted = kSilenceDbfs - gainDb;
    // With a gain of 6 dB the wanted level is -61, 25.5 rounds up to step 26, and that is -62
    // dBFS.
    int k = int(std::ceil((-10.0 - wanted) / 2.0));
    k = std::clamp(k, 0, kSteps - 1);
    if (!whole.seen_[std::size_t(k)]) return {};
    std::int64_t begin = whole.first_[std::size_t(k)] * kBlock - kPadFrames;
    std::int64_t end = (whole.last_[std::size_t(k)] + 1) * kBlock + kPadFrames;
    return {std::max<std::int64_t>(begin, 0), std::min(end, frames_)};
}

}  // namespace bk
