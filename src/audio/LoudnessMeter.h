#pragma once
// Integrated loudness (EBU R 128) and true peak of a 48 kHz mono signal, by libebur128.

#include <ebur128.h>

#include <span>

namespace bk {

class LoudnessMeter {
public:
    LoudnessMeter();
    ~LoudnessMeter();
    LoudnessMeter(const LoudnessMeter&) = delete;
    LoudnessMeter& operator=(const LoudnessMeter&) = delete;

    bool ok() const { return state_ != nullptr; }
    void add(std::span<const float> samples);
    // LUFS; -HUGE_VAL for silence.
    double integrated() const;
    // dBTP; -HUGE_VAL for silence.
    double truePeak() const;

private:
    ebur128_state* state_ = nullptr;
};

// The one gain that brings a recording to the narration level without its true peak passing
// the ceiling.
struct LoudnessGain {
    static constexpr double kTargetLufs = -20.0;
    static constexpr double kCeilingDbtp = -1.5;
    // The encoder's own overshoot stays below this, so the stored file keeps the ceiling.
    static constexpr double kCodecMarginDb = 0.7;
    static double decibels(double measuredLufs, double truePeakDbtp);
};

}  // namespace bk
