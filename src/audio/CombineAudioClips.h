#pragma once
// Joining recordings into one clip, as the personalised stories are assembled.

#include <span>
#include <string>

#include "engine/audio/audio_clip.h"

namespace bk {

// One mono 48 kHz clip named `audioClipName` + "PERS" that is every present clip's samples
// in list order, taken as they are; absent entries are skipped. Null when that is nothing.
// The parts are not copied into one buffer: the clip plays them back to back from where
// they are kept, sample for sample what the joined samples would be, and reading its
// samples gives exactly those. A part that cannot be decoded is silence of its length.
AudioClipPtr CombineAudioClips(const std::string& audioClipName, std::span<const AudioClipPtr> clips);

// The factor a gain of `db` decibels multiplies samples by.
float gainFactor(float db);
// `clip` brought up or down by `db` decibels, of the same name and read from where the clip
// is kept (nothing is copied); the clip itself at 0 dB or when it is null.
AudioClipPtr withGain(const AudioClipPtr& clip, float db);

}  // namespace bk
