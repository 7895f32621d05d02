#include "engine/audio/voice.h"

#include <algorithm>
#include <cmath>

namespace bk {

namespace {

// One output sample of the voice at its cursor (channels averaged down to mono).
inline float sampleAt(const Voice& v, std::int64_t frame) {
    const float* s = v.data->data() + frame * v.channels;
    if (v.channels == 1) return s[0];
    float sum = 0;
    for (int c = 0; c < v.channels; ++c) sum += s[c];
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

// The common case: clip at the output rate, no ramps. Tight loop over whole spans.
std::size_t mixPlain(Voice& v, std::span<float> out) {
    std::size_t done = 0;
    const float* data = v.data ? v.data->data() : nullptr;
    while (done < out.size() && v.playing) {
        std::int64_t at = std::int64_t(v.cursor);
        std::int64_t left = v.frames - at;
        std::size_t n = std::min<std::size_t>(out.size() - done, std::size_t(std::max<std::int64_t>(left, 0)));
        if (data && v.channels == 1) {
            const float* src = data + at;
            float* dst = out.data() + done;
            float g = v.volume;
            for (std::size_t i = 0; i < n; ++i) dst[i] += g * src[i];
        } else if (data) {
            for (std::size_t i = 0; i < n; ++i) out[done + i] += v.volume * sampleAt(v, at + std::int64_t(i));
        }
        done += n;
        v.cursor = double(at + std::int64_t(n));
        if (v.cursor >= double(v.frames)) {
            if (v.loop && v.frames > 0) v.cursor = 0;
            else v.playing = false;
        }
    }
    return done;
}

// Any rate and the ramps, one frame at a time (linear interpolation between frames).
void mixGeneral(Voice& v, std::span<float> out) {
    for (float& o : out) {
        if (!v.playing) return;
        if (v.cursor >= double(v.frames)) {
            if (v.loop && v.frames > 0) {
                v.cursor = std::fmod(v.cursor, double(v.frames));
            } else {
                v.cursor = double(v.frames);
                v.playing = false;
                return;
            }
        }
        float gain = rampGain(v);
        if (v.data) {
            std::int64_t i = std::int64_t(v.cursor);
            float frac = float(v.cursor - double(i));
            float a = sampleAt(v, i);
            float b = i + 1 < v.frames ? sampleAt(v, i + 1) : (v.loop ? sampleAt(v, 0) : a);
            o += gain * (a + (b - a) * frac);
        }
        v.cursor += v.step;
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
    if (v.cursor < double(v.frames)) return;
    if (v.loop && v.frames > 0) {
        v.cursor = std::fmod(v.cursor, double(v.frames));
    } else {
        v.cursor = double(v.frames);
        v.playing = false;
    }
}

void mixVoices(std::span<Voice> voices, std::span<float> out) {
    for (Voice& v : voices) mixVoice(v, out);
}

}  // namespace bk
