#pragma once
// Where the sound of a recording begins and ends, found in the measuring pass before its
// gain is known: for each of a ladder of levels, the first and the last 20 ms block that
// reaches it. Constant memory whatever the length; the level is chosen afterwards.

#include <array>
#include <cstdint>
#include <span>

namespace bk {

class SilenceBounds {
public:
    static constexpr std::int64_t kBlock = 960;  // 20 ms at 48 kHz
    // Below this, after the gain, a block counts as silence.
    static constexpr double kSilenceDbfs = -55.0;
    // Kept before the first and after the last sound, so that nothing starts abruptly.
    static constexpr std::int64_t kPadFrames = 12000;

    void add(std::span<const float> samples);
    // [begin, end) in frames of what to keep once `gainDb` is applied; begin == end when
    // nothing reaches the silence level.
    struct Range {
        std::int64_t begin = 0, end = 0;
    };
    Range keep(double gainDb) const;
    std::int64_t frames() const { return frames_; }

private:
    static constexpr int kSteps = 48;  // from -10 dBFS down in steps of 2 dB
    static double stepDbfs(int k) { return -10.0 - 2.0 * k; }
    void closeBlock();

    std::array<std::int64_t, kSteps> first_{}, last_{};
    std::array<bool, kSteps> seen_{};
    double blockSum_ = 0;
    std::int64_t blockFill_ = 0, blockIndex_ = 0, frames_ = 0;
};

}  // namespace bk
