#pragma once
// The audio script of one personalised story: narration and word slots in playing order,
// and the passages that may be swapped for an alternative.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "audio/WordRecords.h"
#include "engine/audio/audio_clip.h"
#include "engine/inspect.h"
#include "records/Enums.h"

namespace bk {

// A changeable passage: one of the alternatives goes to position `Id` of the script.
struct PersRandomStoryPart {
    std::int32_t Id = 0;
    std::vector<AudioClipPtr> randomAudioClips;
    void describe(Inspector& in) { in.BK_FIELD(Id).BK_FIELD(randomAudioClips); }
};

// Assembly writes the profile's words into the slots in place; they stay there until the
// next assembly of the same script.
struct PersonalizedStoryTrack {
    std::string name;
    GenderEnum genderType = GenderEnum::Male;
    std::vector<AudioClipPtr> audioClips;
    std::vector<PersRandomStoryPart> randomClips;
    // Position -> gain in dB that brings a word to the loudness of the narration around that
    // slot (measured by the content build); a slot without one takes its word as it is.
    std::map<std::int32_t, float> slotGains;
    void describe(Inspector& in) {
        in.BK_FIELD(name).BK_FIELD(genderType).BK_FIELD(audioClips)
            .BK_FIELD(randomClips);
    }
};

// A built script (pack/catalogue/personalized/NN.json). Passages whose Id is not a
// position of the script are dropped with an error line: they could never be placed.
// Empty when the file is not a script at all.
std::optional<PersonalizedStoryTrack> readPersonalizedStoryTrack(const Json& script, RecordingShelf& shelf,
                                                                 const std::string& file);

}  // namespace bk
