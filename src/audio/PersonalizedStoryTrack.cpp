/*
 * Turns the JSON of one personalised script into a PersonalizedStoryTrack, with its recordings
 * fetched from the shelf. The main clip list is read before the passages, because its length
 * decides which passage ids are valid. An unusable document gives an empty optional, while a bad
 * passage costs only itself.
 */
#include "audio/PersonalizedStoryTrack.h"

#include "engine/log.h"

namespace bk {

namespace {

std::vector<AudioClipPtr> readClips(const Json& list, RecordingShelf& shelf, const std::string& where) {
    std::vector<AudioClipPtr> clips;
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Every list entry adds exactly one element, whatever the shelf returns, so indexes here
        // match the positions that word slots and passage ids refer to.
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
    // Compared in 64 bits before the narrowing below, so an oversized id cannot wrap into a valid
    // position. With 12 positions, ids 0 to 11 pass; with an empty script none does.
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

}  // namespace

std::optional<PersonalizedStoryTrack> readPersonalizedStoryTrack(const Json& script, RecordingShelf& shelf,
                                                                 const std::string& file) {
    if (script.is_null()) return std::nullopt;  // the reader has already said why
    if (!script.is_object() || !script.contains("audioClips") || !script["audioClips"].is_array()) {
        Log::error("Personalised script " + file + " is not a script: it needs an \"audioClips\" list");
        return std::nullopt;
    }
    PersonalizedStoryTrack track;
    // Name and genderType are optional: when absent or of the wrong type, the struct's default
    // stays.
    if (script.contains("name") && script["name"].is_string()) track.name = script["name"].get<std::string>();
    if (script.contains("genderType") && script["genderType"].is_number_integer()) {
        track.genderType = GenderEnum(script["genderType"].get<int>());
    }
    track.audioClips = readClips(script["audioClips"], shelf, file);
    const Json& parts = script.contains("randomClips") ? script["randomClips"] : Json::array();
    // A randomClips value that is not an array counts as no passages, without an error line.
    for (std::size_t i = 0; parts.is_array() && i < parts.size(); ++i) {
        const std::string where = file + " randomClips " + std::to_string(i);
        if (auto part = readPart(parts[i], track.audioClips.size(), shelf, where)) {
            track.randomClips.push_back(std::move(*part));
        }
    }
    return track;
}

}  // namespace bk
