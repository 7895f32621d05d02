#include "audio/LoudnessMeter.h"

#include <algorithm>
#include <cmath>

#include "audio/RecordingSource.h"

namespace bk {

// The histogram keeps the meter's memory the same whatever the length; without it libebur128
// keeps every 400 ms block (3 MB for two hours).
LoudnessMeter::LoudnessMeter()
    : state_(ebur128_init(1, RecordingSource::kRate,
                          EBUR128_MODE_I | EBUR128_MODE_TRUE_PEAK | EBUR128_MODE_HISTOGRAM)) {}

LoudnessMeter::~LoudnessMeter() {
    if (state_) ebur128_destroy(&state_);
}

void LoudnessMeter::add(std::span<const float> samples) {
    if (state_ && !samples.empty()) ebur128_add_frames_float(state_, samples.data(), samples.size());
}

double LoudnessMeter::integrated() const {
    double lufs = -HUGE_VAL;
    if (!state_ || ebur128_loudness_global(state_, &lufs) != EBUR128_SUCCESS) return -HUGE_VAL;
    return lufs;
}

double LoudnessMeter::truePeak() const {
    double peak = 0;
    if (!state_ || ebur128_true_peak(state_, 0, &peak) != EBUR128_SUCCESS || !(peak > 0)) return -HUGE_VAL;
    return 20.0 * std::log10(peak);
}

double LoudnessGain::decibels(double measuredLufs, double truePeakDbtp) {
    double gain = kTargetLufs - measuredLufs;
    double headroom = kCeilingDbtp - kCodecMarginDb - truePeakDbtp;
    return std::min(gain, headroom);
}

}  // namespace bk
