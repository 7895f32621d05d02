/*
 * Moves story states, profiles and favourites between SavedLists and their XML files, with
 * statexml handling the text and writeFile() the writing. start() loads the story states and then
 * the profiles; favourites are not read there but by a separate call that returns the records. The
 * loaders share one pattern: a file that cannot be used is logged and moved aside, one used in
 * part is copied aside, and the lists in memory change only after the text has been read.
 */
#include "storage/XmlManager.h"

#include <algorithm>

#include "engine/scene/engine.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "records/Enums.h"
#include "storage/FileReplace.h"
#include "storage/SavedLists.h"
#include "storage/StateXml.h"

namespace bk {

namespace {

struct StateFile {
    std::string_view name;
    int trackType;
    bool withFavorite;
};

// Personalized stories have no favourite flag in their file, so it is neither written nor read
// there.
constexpr StateFile kSaveOrder[] = {
    {statexml::kClassicFile, TrackType::Classic, true},
    {statexml::kWorldFile, TrackType::World, true},
    {statexml::kOriginalFile, TrackType::Original, true},
    {statexml::kYoungestFile, TrackType::Youngest, true},
    {statexml::kPersonalizedFile, TrackType::Personalized, false},
    {statexml::kBibleFile, TrackType::Bible, true},
    {statexml::kGreekFile, TrackType::Greek, true},
};

// The same seven entries with the personalized stories last. They are picked by index, so
// inserting or reordering in kSaveOrder means revising this list.
constexpr StateFile kLoadOrder[] = {kSaveOrder[0], kSaveOrder[1], kSaveOrder[2], kSaveOrder[3],
                                    kSaveOrder[5], kSaveOrder[6], kSaveOrder[4]};

}  // namespace

void XmlManager::describe(Inspector& in) {
    in.op("SaveXmlExternal", &XmlManager::SaveXmlExternal)
        .op("LoadXmlExternal", &XmlManager::LoadXmlExternal)
        .op("SaveXmlProfilesList", &XmlManager::SaveXmlProfilesList)
        .op("LoadXMLProfilesList", &XmlManager::LoadXMLProfilesList)
        .op("SaveXmlFavoriteList", &XmlManager::SaveXmlFavoriteList)
        .op("LoadXMLFavoriteList", &XmlManager::LoadXMLFavoriteList)
        .op("SaveMarkedFavoriteList", &XmlManager::SaveMarkedFavoriteList);
}

SavedLists* XmlManager::data() {
    // Looked up on first use and kept; while the search finds nothing, it is repeated at the next
    // call.
    if (!dataManager) dataManager = scene().findOn<SavedLists>("ScriptsManager");
    return dataManager;
}

void XmlManager::start() {
    if (!data()) return;
    Files& files = engine().platform().files;
    // Any of the seven, not only the classic one: a classic file moved aside (or lost)
    // must not make the next save write defaults over the other six.
    bool anyStateFile = std::any_of(std::begin(kSaveOrder), std::end(kSaveOrder),
                                    [&](const StateFile& f) { return files.exists(f.name); });
    if (anyStateFile) {
        LoadXmlExternal();
        Log::info("Loaded XML from external place");
    }
    // LoadXMLProfilesList does not test for the file itself, so a first start must not reach it.
    if (files.exists(statexml::kProfilesFile)) {
        LoadXMLProfilesList();
        Log::info("Loaded XML from external place");
    }
}

// The save methods below ignore the result, so the log line is their only sign of a failed write.
bool XmlManager::writeFile(std::string_view file, const std::string& bytes) {
    if (statefiles::replaceIfChanged(engine().platform().files, file, bytes)) return true;
    Log::error("Could not write " + std::string(file));
    return false;
}

void XmlManager::SaveXmlExternal() {
    SavedLists* dm = data();
    if (!dm) return;
    // Each file is written on its own: a failed write does not stop the ones after it, and a track
    // type without a list is passed over.
    for (const StateFile& f : kSaveOrder) {
        if (const auto* stories = dm->StoryArrayOfTrackType(f.trackType))
            writeFile(f.name, statexml::writeStoryState(*stories, f.withFavorite));
    }
}

// An absent file is no error and returns false without a log line. `stories` must be in the order
// it was saved in, since records are matched by position.
bool XmlManager::readStoryStateFile(std::string_view file, std::vector<StoryTrackPtr>& stories,
                                    bool withFavorite) {
    Files& files = engine().platform().files;
    if (!files.exists(file)) return false;
    std::string error;
    std::vector<std::string> skipped;
    auto text = files.read(file, error);
    std::optional<std::vector<statexml::StoryStateRecord>> records;
    if (text) records = statexml::readStoryState(*text, withFavorite, error, &skipped);
    if (!records) {
        Log::error("Unreadable story state " + std::string(file) + ": " + error);
        files.moveAside(file);
        return false;
    }
    if (!skipped.empty()) files.copyAside(file);
    statexml::applyStoryState(*records, stories);
    return true;
}

void XmlManager::LoadXmlExternal() {
    SavedLists* dm = data();
    if (!dm) return;
    for (const StateFile& f : kLoadOrder) {
        if (auto* stories = dm->StoryArrayOfTrackType(f.trackType))
            readStoryStateFile(f.name, *stories, f.withFavorite);
    }
}

void XmlManager::SaveXmlProfilesList() {
    if (SavedLists* dm = data()) writeFile(statexml::kProfilesFile, statexml::writeProfiles(dm->SavedProfiles()));
}

// The saved profiles are replaced as a whole or left alone: an unreadable file and one without a
// usable profile both keep the present list.
void XmlManager::LoadXMLProfilesList() {
    SavedLists* dm = data();
    if (!dm) return;
    Files& files = engine().platform().files;
    std::string error;
    std::vector<std::string> skipped;
    auto text = files.read(statexml::kProfilesFile, error);
    std::optional<std::vector<Profile>> profiles;
    if (text) profiles = statexml::readProfiles(*text, error, &skipped);
    if (!profiles) {
        Log::error("Unreadable profiles file: " + error);
        files.moveAside(statexml::kProfilesFile);
        // Its profile numbers would be re-owned to the configured children and saved so.
        files.holdReadOnly(statexml::kFavoritesFile, "its profile numbers refer to the unreadable profiles file");
        return;
    }
    if (!skipped.empty()) files.copyAside(statexml::kProfilesFile);
    if (profiles->empty()) {
        // Every profile index falls back to the first child; there must be one.
        Log::warning("The profiles file holds no profile; the configured profiles are kept");
        return;
    }
    dm->SavedProfiles() = std::move(*profiles);
}

// Writes the list whatever the favourite flags say; SaveMarkedFavoriteList filters by them.
void XmlManager::SaveXmlFavoriteList() {
    if (SavedLists* dm = data())
        writeFile(statexml::kFavoritesFile, statexml::writeFavorites(dm->SavedFavorites()));
}

// An unreadable file and an absent one both give an empty list here; ReadFavoriteRecords tells
// them apart.
std::vector<FavoriteList> XmlManager::LoadXMLFavoriteList() {
    return ReadFavoriteRecords().value_or(std::vector<FavoriteList>{});
}

std::optional<std::vector<FavoriteList>> XmlManager::ReadFavoriteRecords() {
    Files& files = engine().platform().files;
    // No file means no favourites yet, a valid empty result; nullopt is left for a file that could
    // not be read.
    if (!files.exists(statexml::kFavoritesFile)) return std::vector<FavoriteList>{};
    std::string error;
    std::vector<std::string> skipped;
    auto text = files.read(statexml::kFavoritesFile, error);
    std::optional<std::vector<FavoriteList>> records;
    if (text) records = statexml::readFavorites(*text, error, &skipped);
    if (!records) {
        Log::error("Unreadable favorites file: " + error);
        files.moveAside(statexml::kFavoritesFile);
        return records;
    }
    if (!skipped.empty()) files.copyAside(statexml::kFavoritesFile);
    return records;
}

void XmlManager::SaveMarkedFavoriteList() {
    SavedLists* dm = data();
    // Before the favourites are loaded the list may lack what the file holds, and saving it would
    // overwrite them.
    if (!dm || !dm->favoritesLoaded()) return;
    std::vector<StoryTrackPtr> marked;
    const std::vector<StoryTrackPtr>& favorites = dm->SavedFavorites();
    // Only the file loses the unmarked entries; the list in memory keeps them.
    std::copy_if(favorites.begin(), favorites.end(), std::back_inserter(marked),
                 [](const StoryTrackPtr& s) { return s && s->isStoryFavorited; });
    writeFile(statexml::kFavoritesFile, statexml::writeFavorites(marked));
}

}  // namespace bk
