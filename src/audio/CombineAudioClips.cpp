#include "audio/CombineAudioClips.h"

#include <cstdint>

#include "engine/log.h"

namespace bk {

AudioClipPtr CombineAudioClips(const std::string& audioClipName, std::span<const AudioClipPtr> clips) {
    Log::info("Pocetak spajanja");
    if (clips.empty()) return nullptr;
    std::size_t total = 0;
    for (const AudioClipPtr& clip : clips) {
        if (clip) total += std::size_t(clip->samples()) * std::size_t(clip->channels());
    }
    AudioClip::Samples joined(total);
    std::size_t written = 0;
    for (const AudioClipPtr& clip : clips) {
        if (!clip) continue;
        std::size_t count = std::size_t(clip->samples()) * std::size_t(clip->channels());
        // A part that cannot be read is logged by the clip and left silent.
        clip->getData(std::span<float>(joined.data() + written, count), 0);
        written += count;
    }
    if (written == 0) return nullptr;
    return AudioClip::create(audioClipName + "PERS", std::move(joined), 1, 48000);
}

}  // namespace bk
