#pragma once
// The catalogues of recorded words that profiles point to, the audio scripts of the
// personalised stories and their word-slot table, all read from the content pack. Only the
// active profile's word recordings are kept in memory.

#include <string_view>
#include <vector>

#include "audio/PersonalizedStoryTrack.h"
#include "audio/SlotTable.h"
#include "audio/WordRecords.h"
#include "engine/scene/component.h"
#include "model/ProfileNames.h"
#include "records/Enums.h"
#include "records/Profile.h"

namespace bk {

class AudioManager;
class DataManager;
class Resources;

class AudioDataManager final : public Component, public ProfileNames {
public:
    std::string_view typeName() const override { return "AudioDataManager"; }
    void describe(Inspector& in) override;
    void awake() override;
    void start() override;

    std::vector<PersonalizedStoryTrack> personalizedStoryTracks;
    std::vector<Name> names;
    std::vector<Hair> hair;
    std::vector<Thought> thoughts;
    std::vector<Food> foods;
    std::vector<Toy> toys;
    std::vector<Sport> sports;
    std::vector<Job> jobs;
    std::vector<EyeColor> eyeColors;

    // Lookups by id (what profiles store); null when no entry has it.
    Name* GetProfileNameObject(int nameIndex);
    const std::string* ProfileNameText(int nameIndex) override;
    Hair* GetHairObject(int index);
    Thought* GetThoughtObject(int thoughtIndex);
    Sport* GetSportObject(int sportIndex);
    Toy* GetToyObject(int toyIndex);
    Food* GetFoodObject(int foodIndex);
    Job* GetJobNameObject(int jobIndex);
    EyeColor* GetEyeColorObject(int eyeColorIndex);
    // Entries of the catalogue behind a profile field: all names for the six name kinds.
    int GetCurrentEntityListLenght(EntitiesEnum entityType);

    // The recordings of the active profile's fourteen words.
    void LoadAudioData();
    void UnloadAudioData();
    void LoadNameAudioData(Name* name);
    void LoadHairAudioData(Hair* entry);
    void LoadThoughtAudioData(Thought* entry);
    void LoadSportAudioData(Sport* entry);
    void LoadToyAudioData(Toy* entry);
    void LoadFoodAudioData(Food* entry);
    void LoadJobsAudioData(Job* entry);
    void LoadEyeColorsAudioData(EyeColor* entry);
    void UnloadNameAudioData(Name* name);
    void UnloadHairAudioData(Hair* entry);
    void UnloadThoughtAudioData(Thought* entry);
    void UnloadSportAudioData(Sport* entry);
    void UnloadToyAudioData(Toy* entry);
    void UnloadFoodAudioData(Food* entry);
    void UnloadJobsAudioData(Job* entry);
    void UnloadEyeColorsAudioData(EyeColor* entry);

    // The entries a profile points to, looked up in profile order.
    ProfileWords GetProfileWords(const Profile& profile);
    const SlotTable& slotTable() const { return slotTable_; }

    // Reads every catalogue, script and the slot table from the pack (done when first
    // loaded); the slot table is checked against the scripts.
    void LoadCatalogues(const Resources& resources);
    // Croatian alphabetical order for the lists the profile form shows; hair keeps its
    // stored order.
    void SortCatalogues();

    AudioManager* audioManager = nullptr;
    DataManager* dataManager = nullptr;

private:
    Routine LoadActiveProfileWordsSoon();
    void LoadScripts(const Resources& resources, RecordingShelf& shelf);
    ProfileWords ActiveProfileWords();
    SlotTable slotTable_;
};

}  // namespace bk
