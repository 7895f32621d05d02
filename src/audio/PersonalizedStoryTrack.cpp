/*
 * Turns the JSON of a built script into a PersonalizedStoryTrack, taking its clips from the
 * recording shelf. The clip list is read first, because its length decides which changeable
 * passages have a valid position. Only a script without an "audioClips" list is refused as a
 * whole; a bad passage or gain is dropped by itself and the rest is kept.
 */
#include "audio/PersonalizedStoryTrack.h"

#include <cmath>
#include <limits>

#include "engine/log.h"

namespace bk {

namespace {

// A word is brought a little up or down; more than this is a damaged script.
constexpr double kMaxSlotGainDb = 12.0;

// Adds exactly one element per list entry, whatever the shelf returns, because the index in the
// result is the position that slots and passages refer to. Leaving an entry out would shift every
// later one.
std::vector<AudioClipPtr> readClips(const Json& list, RecordingShelf& shelf, const std::string& where) {
    std::vector<AudioClipPtr> clips;
    for (std::size_t i = 0; i < list.size(); ++i) {
        clips.push_back(shelf.get(list[i], where + " position " + std::to_string(i)));
    }
    return clips;
}

std::optional<PersRandomStoryPart> readPart(const Json& part, std::size_t positions, RecordingShelf& shelf,
                                            const std::string& where) {
    if (!part.is_object() || !part.contains("Id") || !part["Id"].is_number_integer() ||
        !part.contains("randomAudioClips") || !part["randomAudioClips"].is_array()) {
        Log::error("Personalised script " + where + " skipped: needs \"Id\" and \"randomAudioClips\"");
        return std::nullopt;
    }
    const std::int64_t id = part["Id"].get<std::int64_t>();
    // Checked in 64 bits before the Id is narrowed, so a huge value cannot wrap into a valid
    // position. With 5 positions, 0 to 4 pass and 5 is dropped; an empty script accepts none.
    if (id < 0 || id >= std::int64_t(positions)) {
        Log::error("Personalised script " + where + " skipped: Id " + std::to_string(id) +
                   " is not a position of the script (0.." + std::to_string(std::int64_t(positions) - 1) + ")");
        return std::nullopt;
    }
    PersRandomStoryPart out;
    out.Id = std::int32_t(id);
    out.randomAudioClips = readClips(part["randomAudioClips"], shelf, where);
    return out;
}

// The "slots" list of a built script: [{"position": 1, "word": "C.N", "gain": -0.8}, ...].
std::map<std::int32_t, float> readSlotGains(const Json& slots, const std::string& file) {
    std::map<std::int32_t, float> gains;
    for (std::size_t i = 0; slots.is_array() && i < slots.size(); ++i) {
        const Json& slot = slots[i];
        // A slot without a gain is normal and passes without a log line; its word is played as it
        // is.
        if (!slot.is_object() || !slot.contains("gain")) continue;
        const bool positioned = slot.contains("position") && slot["position"].is_number_integer();
        // The limit is inclusive in both directions: -0.8 and 12.0 are kept, 12.5 is ignored.
        const bool sound = slot["gain"].is_number() && std::abs(slot["gain"].get<double>()) <= kMaxSlotGainDb;
        if (!positioned || !sound) {
            Log::error("Personalised script " + file + " slot " + std::to_string(i) +
                       ": gain ignored (needs a position and a gain within ±" +
                       std::to_string(int(kMaxSlotGainDb)) + " dB)");
            continue;
        }
        const std::int64_t position = slot["position"].get<std::int64_t>();
        // Keeps the narrowing below from wrapping. The script's length is not checked here:
        // WriteWords skips positions past its end before it looks up a gain. If a position occurs
        // twice, the last gain stays.
        if (position < 0 || position > std::numeric_limits<std::int32_t>::max()) continue;
        gains[std::int32_t(position)] = float(slot["gain"].get<double>());
    }
    return gains;
}

}  // namespace

std::optional<PersonalizedStoryTrack> readPersonalizedStoryTrack(const Json& script, RecordingShelf& shelf,
                                                                 const std::string& file) {
    if (script.is_null()) return std::nullopt;  // the reader has already said why
    if (!script.is_object() || !script.contains("audioClips") || !script["audioClips"].is_array()) {
        Log::error("Personalised script " + file + " is not a script: it needs an \"audioClips\" list");
        return std::nullopt;
    }
    PersonalizedStoryTrack track;
    if (script.contains("name") && script["name"].is_string()) track.name = script["name"].get<std::string>();
    if (script.contains("genderType") && script["genderType"].is_number_integer()) {
        track.genderType = GenderEnum(script["genderType"].get<int>());
    }
    track.audioClips = readClips(script["audioClips"], shelf, file);
    if (script.contains("slots")) track.slotGains = readSlotGains(script["slots"], file);
    // A missing list becomes an empty one, and a value that is not a list ends the loop before its
    // first step, so either way the script simply has no changeable passages.
    const Json& parts = script.contains("randomClips") ? script["randomClips"] : Json::array();
    for (std::size_t i = 0; parts.is_array() && i < parts.size(); ++i) {
        const std::string where = file + " randomClips " + std::to_string(i);
        if (auto part = readPart(parts[i], track.audioClips.size(), shelf, where)) {
            track.randomClips.push_back(std::move(*part));
        }
    }
    return track;
}

}  // namespace bk
