/*
 * Builds joined and volume-adjusted clips as views over existing ones, leaving sample access to
 * AudioClip.
 */
#include "audio/CombineAudioClips.h"

#include <cmath>
#include <cstdint>

#include "engine/log.h"

namespace bk {

AudioClipPtr CombineAudioClips(const std::string& audioClipName, std::span<const AudioClipPtr> clips) {
    Log::info("Pocetak spajanja");
    if (clips.empty()) return nullptr;
    std::vector<AudioClipPtr> parts;
    std::int64_t total = 0;
    for (const AudioClipPtr& clip : clips) {
        if (!clip) continue;
        total += clip->samples() * clip->channels();
        parts.push_back(clip);
    }
    // Present clips may all be empty, so the sum of samples over channels decides whether anything
    // is left to join.
    if (total == 0) return nullptr;
    return AudioClip::sequence(audioClipName + "PERS", std::move(parts));
}

// Decibels are amplitude ratios: 20 gives 10, -20 gives 0.1, and 0 gives 1.
float gainFactor(float db) { return float(std::pow(10.0, double(db) / 20.0)); }

AudioClipPtr withGain(const AudioClipPtr& clip, float db) {
    if (!clip || db == 0.0f) return clip;
    return AudioClip::scaled(clip->name(), clip, gainFactor(db));
}

}  // namespace bk
