/*
 * Holds the catalogues of words that personalised stories are built from, along with the story
 * scripts, and loads or releases the recordings of a profile's words. awake reads everything from
 * the resources, start sorts the lists for display and, a second later, loads the active profile's
 * recordings. Profiles store entry ids, which the getters turn into pointers into the lists;
 * ProfileWords gathers those pointers for one profile, and the load and unload calls work on the
 * clips behind them.
 */
#include "audio/AudioDataManager.h"

#include <filesystem>

#include "audio/AudioManager.h"
#include "audio/CroatianCollation.h"
#include "engine/scene/engine.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/scene/scene.h"
#include "model/DataManager.h"

namespace bk {

namespace {

// Searches by id, not by position, so sorting a list does not change what an id finds. Gives the
// first match, or null for an unknown id. The pointer leads into the vector itself: after a sort
// it may show a different entry, and after a reload it must not be used, so keep the id and look
// it up again.
template <class T>
T* findById(std::vector<T>& list, int id) {
    for (T& entry : list) {
        if (entry.id == id) return &entry;
    }
    return nullptr;
}

// An entry may lack a recording; the null check here and in unloadClip lets callers pass clips on
// unchecked.
void loadClip(const AudioClipPtr& clip) {
    if (clip) clip->loadAudioData();
}
void unloadClip(const AudioClipPtr& clip) {
    if (clip) clip->unloadAudioData();
}

// Scripts are numbered files 00, 01 ... without gaps.
std::string scriptFile(int k) {
    // 7 gives "personalized/07.json" and 12 gives "personalized/12.json". The padding makes two
    // digits only below 100, which kMaxScripts keeps to.
    return std::string("personalized/") + (k < 10 ? "0" : "") + std::to_string(k) + ".json";
}
constexpr int kMaxScripts = 100;

}  // namespace

void AudioDataManager::describe(Inspector& in) {
    in.field("personalizedStoryTracks", personalizedStoryTracks)
        .field("names", names)
        .field("hair", hair)
        .field("thoughts", thoughts)
        .field("foods", foods)
        .field("toys", toys)
        .field("sports", sports)
        .field("jobs", jobs)
        .field("eyeColors", eyeColors);
    in.op("GetProfileNameObject", &AudioDataManager::GetProfileNameObject)
        .op("GetHairObject", &AudioDataManager::GetHairObject)
        .op("GetThoughtObject", &AudioDataManager::GetThoughtObject)
        .op("GetSportObject", &AudioDataManager::GetSportObject)
        .op("GetToyObject", &AudioDataManager::GetToyObject)
        .op("GetFoodObject", &AudioDataManager::GetFoodObject)
        .op("GetJobNameObject", &AudioDataManager::GetJobNameObject)
        .op("GetEyeColorObject", &AudioDataManager::GetEyeColorObject)
        .op("GetCurrentEntityListLenght", &AudioDataManager::GetCurrentEntityListLenght)
        .op("LoadAudioData", &AudioDataManager::LoadAudioData)
        .op("UnloadAudioData", &AudioDataManager::UnloadAudioData)
        .op("LoadNameAudioData", &AudioDataManager::LoadNameAudioData)
        .op("LoadHairAudioData", &AudioDataManager::LoadHairAudioData)
        .op("LoadThoughtAudioData", &AudioDataManager::LoadThoughtAudioData)
        .op("LoadSportAudioData", &AudioDataManager::LoadSportAudioData)
        .op("LoadToyAudioData", &AudioDataManager::LoadToyAudioData)
        .op("LoadFoodAudioData", &AudioDataManager::LoadFoodAudioData)
        .op("LoadJobsAudioData", &AudioDataManager::LoadJobsAudioData)
        .op("LoadEyeColorsAudioData", &AudioDataManager::LoadEyeColorsAudioData)
        .op("UnloadNameAudioData", &AudioDataManager::UnloadNameAudioData)
        .op("UnloadHairAudioData", &AudioDataManager::UnloadHairAudioData)
        .op("UnloadThoughtAudioData", &AudioDataManager::UnloadThoughtAudioData)
        .op("UnloadSportAudioData", &AudioDataManager::UnloadSportAudioData)
        .op("UnloadToyAudioData", &AudioDataManager::UnloadToyAudioData)
        .op("UnloadFoodAudioData", &AudioDataManager::UnloadFoodAudioData)
        .op("UnloadJobsAudioData", &AudioDataManager::UnloadJobsAudioData)
        .op("UnloadEyeColorsAudioData", &AudioDataManager::UnloadEyeColorsAudioData);
}

// The catalogues and references are taken when first loaded, so the other managers' start
// steps can look entries up and load words.
void AudioDataManager::awake() {
    audioManager = scene().findOn<AudioManager>("ScriptsManager");
    dataManager = scene().findOn<DataManager>("ScriptsManager");
    LoadCatalogues(engine().platform().resources);
}

// Sorting comes first because it moves entries within the lists; the routine looks its words up
// afterwards, so its pointers match the sorted order.
void AudioDataManager::start() {
    SortCatalogues();
    startRoutine(LoadActiveProfileWordsSoon());
}

// The profile is read after the wait, so a profile chosen during that second is the one whose
// words are loaded.
Routine AudioDataManager::LoadActiveProfileWordsSoon() {
    co_await Wait::seconds(1);
    LoadAudioData();
}

void AudioDataManager::LoadCatalogues(const Resources& resources) {
    // One shelf serves all the word lists and is passed on to LoadScripts, so every reader in this
    // load takes its recordings from the same place.
    RecordingShelf shelf(resources);
    auto read = [&resources](const char* file) { return resources.readCatalogue(file); };
    names = readNames(read("words/names.json"), shelf, "words/names.json");
    hair = readHair(read("words/hair.json"), shelf, "words/hair.json");
    thoughts = readThoughts(read("words/thoughts.json"), shelf, "words/thoughts.json");
    foods = readFoods(read("words/foods.json"), shelf, "words/foods.json");
    toys = readToys(read("words/toys.json"), shelf, "words/toys.json");
    sports = readSports(read("words/sports.json"), shelf, "words/sports.json");
    jobs = readJobs(read("words/jobs.json"), shelf, "words/jobs.json");
    eyeColors = readEyeColors(read("words/eyeColors.json"), shelf, "words/eyeColors.json");
    LoadScripts(resources, shelf);
}

void AudioDataManager::LoadScripts(const Resources& resources, RecordingShelf& shelf) {
    // Cleared first, so that loading again replaces the scripts instead of appending to them.
    personalizedStoryTracks.clear();
    for (int k = 0; k < kMaxScripts; ++k) {
        const std::string file = scriptFile(k);
        // The first missing number ends the search: with 00, 01 and 03 present, only 00 and 01 are
        // loaded. A script's index in the vector therefore equals its file number.
        if (!std::filesystem::exists(resources.cataloguePath(file))) break;
        auto script = readPersonalizedStoryTrack(resources.readCatalogue(file), shelf, file);
        // An unreadable script still takes its place, so the scripts keep their numbers.
        personalizedStoryTracks.push_back(script ? std::move(*script) : PersonalizedStoryTrack{});
    }
    // Read after the scripts, since both checks below compare the table with them.
    slotTable_ = SlotTable::fromJson(resources.readCatalogue("personalized/slots.json"), "personalized/slots.json");
    // Only surplus rows are reported here: 12 rows for 10 scripts log an error, 8 rows for 10 do
    // not. Loading goes on either way.
    if (slotTable_.rowCount() > int(personalizedStoryTracks.size())) {
        Log::error("Word slot table has " + std::to_string(slotTable_.rowCount()) + " rows but the pack has " +
                   std::to_string(personalizedStoryTracks.size()) + " personalised scripts");
    }
    slotTable_.check(personalizedStoryTracks);
}

// Orders the lists by the text they show. Hair is not among them and keeps the order it was read
// in.
void AudioDataManager::SortCatalogues() {
    CroatianCollation hr;
    hr.sortBy(names, &Name::name);
    hr.sortBy(jobs, &Job::description);
    hr.sortBy(eyeColors, &EyeColor::description);
    hr.sortBy(toys, &Toy::description);
    hr.sortBy(foods, &Food::description);
    hr.sortBy(sports, &Sport::description);
    hr.sortBy(thoughts, &Thought::description);
}

// Despite their names, the index parameters of these getters are entry ids. Each getter returns
// null when its list has no such id, so callers must check the result.
Name* AudioDataManager::GetProfileNameObject(int nameIndex) { return findById(names, nameIndex); }
// Points at the text inside the entry, so it is valid only as long as the entry stays where it is;
// null for an unknown id.
const std::string* AudioDataManager::ProfileNameText(int nameIndex) {
    const Name* name = GetProfileNameObject(nameIndex);
    return name ? &name->name : nullptr;
}
Hair* AudioDataManager::GetHairObject(int index) { return findById(hair, index); }
Thought* AudioDataManager::GetThoughtObject(int thoughtIndex) { return findById(thoughts, thoughtIndex); }
Sport* AudioDataManager::GetSportObject(int sportIndex) { return findById(sports, sportIndex); }
Toy* AudioDataManager::GetToyObject(int toyIndex) { return findById(toys, toyIndex); }
Food* AudioDataManager::GetFoodObject(int foodIndex) { return findById(foods, foodIndex); }
Job* AudioDataManager::GetJobNameObject(int jobIndex) { return findById(jobs, jobIndex); }
EyeColor* AudioDataManager::GetEyeColorObject(int eyeColorIndex) { return findById(eyeColors, eyeColorIndex); }

// Both hair roles share one list. Any value without a case of its own counts the names, so a new
// kind of word with its own list needs a case here, or it would silently get the number of names.
int AudioDataManager::GetCurrentEntityListLenght(EntitiesEnum entityType) {
    switch (entityType) {
        case EntitiesEnum::Hair:
        case EntitiesEnum::LoveInterestHair: return int(hair.size());
        case EntitiesEnum::HappyThought: return int(thoughts.size());
        case EntitiesEnum::FavoriteSport: return int(sports.size());
        case EntitiesEnum::FavoriteToy: return int(toys.size());
        case EntitiesEnum::FavoriteFood: return int(foods.size());
        case EntitiesEnum::JobName: return int(jobs.size());
        case EntitiesEnum::EyeColor: return int(eyeColors.size());
        default: return int(names.size());
    }
}

// Six roles (the child, mom, dad, two friends and the love interest) draw on the names list and
// two on the hair list, so two roles with the same id get the same entry. An id that is not found
// leaves its word null. The result points into the catalogues and should be used at once, not kept
// across a sort or reload.
ProfileWords AudioDataManager::GetProfileWords(const Profile& p) {
    ProfileWords w;
    w.name = GetProfileNameObject(p.nameIndex);
    w.hair = GetHairObject(p.hairIndex);
    w.thought = GetThoughtObject(p.happyThoughtIndex);
    w.sport = GetSportObject(p.sportIndex);
    w.toy = GetToyObject(p.toyIndex);
    w.food = GetFoodObject(p.foodIndex);
    w.mom = GetProfileNameObject(p.momIndex);
    w.dad = GetProfileNameObject(p.dadIndex);
    w.friendName = GetProfileNameObject(p.friendNameIndex);
    w.secondFriendName = GetProfileNameObject(p.secondFriendNameIndex);
    w.loveInterest = GetProfileNameObject(p.loveInterestIndex);
    w.loveInterestHair = GetHairObject(p.loveInterestHairIndex);
    w.job = GetJobNameObject(p.jobIndex);
    w.eyeColor = GetEyeColorObject(p.eyeColorIndex);
    return w;
}

// A missing data manager and a missing active profile are treated alike: a warning and an empty
// set of words, so loading and releasing need no check of their own.
ProfileWords AudioDataManager::ActiveProfileWords() {
    Profile* profile = dataManager ? dataManager->ActiveProfile() : nullptr;
    if (!profile) {
        Log::warning("No active profile: no word recordings to load or release");
        return {};
    }
    return GetProfileWords(*profile);
}

void AudioDataManager::LoadAudioData() {
    for (const AudioClipPtr& clip : ActiveProfileWords().recordings()) loadClip(clip);
}

// Works on the profile that is active at the time of the call. To release the words of a profile
// being left, call this before switching; afterwards it would address the new profile's words.
void AudioDataManager::UnloadAudioData() {
    for (const AudioClipPtr& clip : ActiveProfileWords().recordings()) unloadClip(clip);
}

// A name has three recordings, one for each grammatical case used, and they are loaded together. A
// null name is ignored, so the result of GetProfileNameObject can be passed straight in.
void AudioDataManager::LoadNameAudioData(Name* n) {
    if (!n) return;
    loadClip(n->nameNominativeAudioClip);
    loadClip(n->nameGenitiveAudioClip);
    loadClip(n->nameDativeAudioClip);
}
void AudioDataManager::UnloadNameAudioData(Name* n) {
    if (!n) return;
    unloadClip(n->nameNominativeAudioClip);
    unloadClip(n->nameGenitiveAudioClip);
    unloadClip(n->nameDativeAudioClip);
}
// The other words have a single recording each. Both a null entry and an entry without a clip are
// passed over.
void AudioDataManager::LoadHairAudioData(Hair* e) { if (e) loadClip(e->hairAudioClip); }
void AudioDataManager::LoadThoughtAudioData(Thought* e) { if (e) loadClip(e->thoughtAudioClip); }
void AudioDataManager::LoadSportAudioData(Sport* e) { if (e) loadClip(e->sportAudioClip); }
void AudioDataManager::LoadToyAudioData(Toy* e) { if (e) loadClip(e->toyAudioClip); }
void AudioDataManager::LoadFoodAudioData(Food* e) { if (e) loadClip(e->foodAudioClip); }
void AudioDataManager::LoadJobsAudioData(Job* e) { if (e) loadClip(e->jobAudioClip); }
void AudioDataManager::LoadEyeColorsAudioData(EyeColor* e) { if (e) loadClip(e->eyeColorAudioClip); }
// Nothing here tracks who else uses a word: if a profile has hair id 3 for both hair roles,
// releasing it for one role acts on the clip the other role uses too.
void AudioDataManager::UnloadHairAudioData(Hair* e) { if (e) unloadClip(e->hairAudioClip); }
void AudioDataManager::UnloadThoughtAudioData(Thought* e) { if (e) unloadClip(e->thoughtAudioClip); }
void AudioDataManager::UnloadSportAudioData(Sport* e) { if (e) unloadClip(e->sportAudioClip); }
void AudioDataManager::UnloadToyAudioData(Toy* e) { if (e) unloadClip(e->toyAudioClip); }
void AudioDataManager::UnloadFoodAudioData(Food* e) { if (e) unloadClip(e->foodAudioClip); }
void AudioDataManager::UnloadJobsAudioData(Job* e) { if (e) unloadClip(e->jobAudioClip); }
void AudioDataManager::UnloadEyeColorsAudioData(EyeColor* e) { if (e) unloadClip(e->eyeColorAudioClip); }

}  // namespace bk
