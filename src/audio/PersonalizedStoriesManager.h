#pragma once
// Assembles a personalised story for the active profile: the profile's words go into the
// script's word slots, changeable passages get a randomly chosen alternative, and the whole
// script is joined into one recording that the catalogue story keeps (a sequence of the
// script's recordings, played back to back; see CombineAudioClips.h).

#include <cstdint>
#include <random>
#include <string_view>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"

namespace bk {

class AudioDataManager;
class AudioManager;
class DataManager;
struct PersonalizedStoryTrack;
struct ProfileWords;
struct StoryTrack;

class PersonalizedStoriesManager final : public Component {
public:
    std::string_view typeName() const override { return "PersonalizedStoriesManager"; }
    void describe(Inspector& in) override;
    void awake() override;
    void start() override;

    // The player's entry point: assembles story k and returns its clip.
    AudioClipPtr StartAudioCombiningProcess(int personalizedIndex);
    AudioClipPtr IntegrateProfileDataWithPersonalizedStory(int personalizedStoryIndex);

    void LoadPersAudioDataAll(int persStoryId);
    void UnloadPersAudioDataAll(int persStoryId);
    void LoadPersRandomAudioDataAll(int persStoryId);
    void UnloadPersRandomAudioDataAll(int persStoryId);
    // One alternative per changeable passage, drawn uniformly.
    void RandomizePersonalizedStory(int persStoryId);

    DataManager* dataManager = nullptr;
    AudioDataManager* audioDataManager = nullptr;
    AudioManager* audioManager = nullptr;

private:
    PersonalizedStoryTrack* Script(int k);
    StoryTrack* CatalogueStory(int k);
    void WriteWords(PersonalizedStoryTrack& script, int k, const ProfileWords& words);
    // Unseeded unless the platform runs with a fixed seed (--seed), so tests repeat.
    std::mt19937_64 random_;
};

}  // namespace bk
