#pragma once
// Joining recordings into one clip, as the personalised stories are assembled.

#include <span>
#include <string>

#include "engine/audio/audio_clip.h"

namespace bk {

// One mono 48 kHz clip named `audioClipName` + "PERS" holding every present clip's samples
// in list order, copied as they are; absent entries are skipped. Null when nothing was
// written. Parts that are not loaded are decoded straight into the joined buffer, so no
// second copy of them is made; a part that cannot be decoded is silence of its length.
AudioClipPtr CombineAudioClips(const std::string& audioClipName, std::span<const AudioClipPtr> clips);

}  // namespace bk
