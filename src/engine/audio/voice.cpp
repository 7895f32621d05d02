#include "engine/audio/voice.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace bk {

namespace {

// Clip values read per step; on the sound thread's stack.
constexpr std::size_t kScratchValues = 2048;
using Scratch = std::array<float, kScratchValues>;

// `frames` clip frames from `at` into the scratch; what the source cannot give is silence.
void readFrames(Voice& v, std::int64_t at, std::int64_t frames, Scratch& s) {
    const std::size_t values = std::size_t(frames * v.channels);
    std::size_t filled = 0;
    while (v.source && filled < values) {
        std::size_t got = v.source->read(at + std::int64_t(filled) / v.channels,
                                         std::span<float>(s.data() + filled, values - filled));
        if (got == 0) {
            // A fading tail's stream no longer decodes ahead: its silence is expected.
            if (v.fadeOutLeft < 0) ++v.shortReads;
            break;
        }
        filled += got * std::size_t(v.channels);
    }
    std::fill(s.begin() + std::ptrdiff_t(filled), s.begin() + std::ptrdiff_t(values), 0.0f);
}

// Frame `i` of the scratch, channels averaged down to mono.
inline float frameAt(const Voice& v, const Scratch& s, std::int64_t i) {
    const float* f = s.data() + i * v.channels;
    if (v.channels == 1) return f[0];
    float sum = 0;
    for (int c = 0; c < v.channels; ++c) sum += f[c];
    return sum / float(v.channels);
}

// Gain of the ramps at this output frame; advances them.
inline float rampGain(Voice& v) {
    float gain = v.volume;
    if (v.fadeInLeft > 0) {
        gain *= 1.0f - float(v.fadeInLeft) / float(kFadeFrames);
        --v.fadeInLeft;
    }
    if (v.fadeOutLeft >= 0) {
        gain *= float(v.fadeOutLeft) / float(kFadeFrames);
        if (v.fadeOutLeft > 0) --v.fadeOutLeft;
        if (v.fadeOutLeft == 0) v.playing = false;
    }
    return gain;
}

// At the clip's end: back to the start when looping, else stop exactly at the length.
// False when the voice stopped.
bool wrapAtEnd(Voice& v) {
    if (v.cursor < double(v.frames)) return true;
    if (v.loop && v.frames > 0) {
        v.cursor = std::fmod(v.cursor, double(v.frames));
        return true;
    }
    v.cursor = double(v.frames);
    v.playing = false;
    return false;
}

// The common case: clip at the output rate, no ramps, whole frames.
void mixPlain(Voice& v, std::span<float> out) {
    Scratch s;
    const std::size_t perStep = kScratchValues / std::size_t(v.channels);
    std::size_t done = 0;
    while (done < out.size() && v.playing) {
        if (!wrapAtEnd(v)) return;
        const std::int64_t at = std::int64_t(v.cursor);
        const std::size_t n = std::min({out.size() - done, std::size_t(v.frames - at), perStep});
        if (v.source) {
            readFrames(v, at, std::int64_t(n), s);
            float* dst = out.data() + done;
            const float g = v.volume;
            if (v.channels == 1) {
                for (std::size_t i = 0; i < n; ++i) dst[i] += g * s[i];
            } else {
                for (std::size_t i = 0; i < n; ++i) dst[i] += g * frameAt(v, s, std::int64_t(i));
            }
        }
        done += n;
        v.cursor = double(at + std::int64_t(n));
    }
    wrapAtEnd(v);
}

// Any rate and the ramps, one output frame at a time (linear interpolation between frames).
void mixGeneral(Voice& v, std::span<float> out) {
    Scratch s;
    const std::int64_t perStep = std::int64_t(kScratchValues) / v.channels;
    const std::size_t outPerStep = std::max<std::size_t>(1, std::size_t(double(perStep - 2) / std::max(v.step, 1e-9)));
    std::size_t o = 0;
    while (o < out.size() && v.playing) {
        if (!wrapAtEnd(v)) return;
        const std::int64_t base = std::int64_t(v.cursor);
        const std::size_t m = std::min(out.size() - o, outPerStep);
        const std::int64_t last = std::int64_t(v.cursor + double(m) * v.step) + 2;
        const std::int64_t have = std::min({last - base, v.frames - base, perStep});
        if (v.source) readFrames(v, base, have, s);
        for (std::size_t k = 0; k < m && v.playing && v.cursor < double(v.frames); ++k, ++o) {
            const float gain = rampGain(v);
            if (v.source) {
                const std::int64_t i = std::int64_t(v.cursor) - base;
                const float frac = float(v.cursor - std::floor(v.cursor));
                const float a = frameAt(v, s, i);
                const float b = i + 1 < have ? frameAt(v, s, i + 1) : a;
                out[o] += gain * (a + (b - a) * frac);
            }
            v.cursor += v.step;
        }
    }
    if (v.playing && v.cursor >= double(v.frames) && !v.loop) {
        v.cursor = double(v.frames);
        v.playing = false;
    }
}

}  // namespace

void mixVoice(Voice& v, std::span<float> out) {
    if (!v.playing) return;
    bool plain = v.step == 1.0 && v.fadeOutLeft < 0 && v.cursor == std::floor(v.cursor);
    if (plain && v.fadeInLeft > 0) {
        std::size_t ramp = std::min<std::size_t>(out.size(), std::size_t(v.fadeInLeft));
        mixGeneral(v, out.first(ramp));
        out = out.subspan(ramp);
    }
    if (plain) mixPlain(v, out);
    else mixGeneral(v, out);
}

void advanceVoice(Voice& v, std::int64_t outFrames) {
    if (!v.playing || outFrames <= 0) return;
    if (v.fadeOutLeft >= 0) {
        // A fading tail is only heard; it ends with its ramp.
        v.fadeOutLeft = int(std::max<std::int64_t>(0, v.fadeOutLeft - outFrames));
        if (v.fadeOutLeft == 0) v.playing = false;
        return;
    }
    v.fadeInLeft = int(std::max<std::int64_t>(0, v.fadeInLeft - outFrames));
    v.cursor += double(outFrames) * v.step;
    wrapAtEnd(v);
}

void mixVoices(std::span<Voice> voices, std::span<float> out) {
    for (Voice& v : voices) mixVoice(v, out);
}

}  // namespace bk
