#pragma once
// What the sound thread knows of one playing player: where its samples come from and a
// cursor. The sound thread only reads samples and moves the cursor.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/audio/frame_source.h"

namespace bk {

struct Voice {
    FrameSourcePtr source;    // null: plays silence, time still runs
    int channels = 1;
    std::int64_t frames = 0;  // samples per channel of the clip
    double step = 1.0;        // clip frames per output frame (clip frequency / 48000)
    double cursor = 0;        // clip frames played
    bool loop = false;
    bool playing = false;     // cleared by the sound thread when a non-looping clip ends
    float volume = 1.0f;
    int fadeInLeft = 0;       // output frames of the start ramp still to go
    int fadeOutLeft = -1;     // >= 0 for a tail that fades out after a stop or a jump
    std::uint32_t shortReads = 0;  // reads that found nothing decoded yet (silence instead)
};

// Output frames of the short ramps that keep starts and stops mid-clip from clicking.
inline constexpr int kFadeFrames = 240;  // 5 ms at 48 kHz

// Adds every voice into `out` (mono) and moves their cursors; never allocates or frees.
void mixVoices(std::span<Voice> voices, std::span<float> out);
void mixVoice(Voice& voice, std::span<float> out);
// Moves a voice on by `outFrames` output frames exactly as mixing would, without sound
// (headless time).
void advanceVoice(Voice& voice, std::int64_t outFrames);

}  // namespace bk
