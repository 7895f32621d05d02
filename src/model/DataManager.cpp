/*
 * Brings the central state to life, saves it at the end and exposes it by name. On awake the
 * managers are looked up, the content pack fills the story lists, profiles, achievements, books
 * and settings, and a routine is started that waits four seconds. That routine then settles the
 * active profile, the favourites and the personalised titles, in that order, and saves the result
 * as one transaction. Quitting saves again through the same storage manager. The Inspector gets
 * the fields and operations under fixed string names.
 */
#include "model/DataManager.h"

#include "engine/scene/engine.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "model/Catalogue.h"
#include "storage/XmlManager.h"
#include "storage/StoreTransaction.h"

namespace bk {

void DataManager::awake() {
    // The managers are looked up once and kept as plain pointers. The saves further down test
    // xmlManager first, so without it the state still loads and only the saving is left out.
    xmlManager = scene().findOn<XmlManager>("ScriptsManager");
    achievementManager = FindAchievementManager();
    audioDataManager = FindAudioDataManager();
    LoadConfiguredContent();
    engine().setTargetFrameRate(30);
    startRoutine(DelayedStart());
}

void DataManager::start() { engine().platform().screen.setSleepNever(); }

// The listen counters and marks must survive an app that ends without leaving the player
// (the favourites run closes the app itself).
void DataManager::onApplicationQuit() {
    // A quit within the first four seconds can get here before DelayedStart has rebuilt the
    // favourites; favoritesLoaded() is what tells that state from a list that is really empty.
    if (!xmlManager) return;
    xmlManager->SaveXmlExternal();
    xmlManager->SaveMarkedFavoriteList();
}

Routine DataManager::DelayedStart() {
    // The transaction below is opened only after this suspension. Opened before it, it would stay
    // open for the whole wait, while the rest of the app runs.
    co_await Wait::seconds(4);
    // One save of what the start settles, titles included: not the templates first.
    StoreTransaction together(engine().platform().files);
    // This goes first because the steps below work for the active profile: a stored index of 3
    // with only two profiles becomes 0 here, before it is used.
    KeepActiveProfileInList();
    SetDataToFavoriteStories();
    SetActiveProfileIndexToPersonalizedStories();
    // The titles are copied while they are still as loaded. After the retitling on the next line,
    // the copy would pick up titles with a child's name already in them.
    CopyPersTitleDataToTemp();
    ReTitleStoriesAccordingProfileName();
    // The transaction object lives until the routine ends, so this save still falls inside it.
    if (xmlManager) xmlManager->SaveXmlExternal();  // replaces the save above in the commit
}

void DataManager::LoadConfiguredContent() {
    const Resources& res = engine().platform().resources;
    // The file name serves both as the path to read and as the label in log lines. A file that is
    // unreadable or refused gives an empty category, and the other files still load.
    auto stories = [&](const char* file) {
        return catalogue::storiesFromJson(res.readCatalogue(file), &res, file);
    };
    storyTracksClassicStories = stories("stories/classic.json");
    storyTracksWorldStories = stories("stories/world.json");
    storyTracksOriginalStories = stories("stories/original.json");
    storyTracksYoungestStories = stories("stories/youngest.json");
    storyTracksPersonalizedStories = stories("stories/personalized.json");
    storyTracksBibleStories = stories("stories/bible.json");
    storyTracksGreekStories = stories("stories/greek.json");
    // These are the configured profiles. Storage reaches the same vector through SavedProfiles(),
    // so saved profiles are read into the list filled here.
    profiles = catalogue::profilesFromJson(res.readCatalogue("profiles.json"));
    achivements = catalogue::achievementsFromJson(res.readCatalogue("achievements.json"));
    books = catalogue::booksFromJson(res.readCatalogue("books.json"));

    Json config = res.readCatalogue("config.json");
    // Without a usable config the settings below keep what they had; on a first load that is 30
    // seconds, no lullabies and no sample clip.
    if (!config.is_object()) return;
    // A value that is not a number is passed over silently, while a number that does not fit is
    // logged. For example, 5000000000 is above the 32-bit limit of 2147483647, so the 30 from the
    // header stays.
    if (auto it = config.find("antiCheatingTimerSeconds"); it != config.end() && it->is_number()) {
        std::string error;
        if (!detail::fromJson(*it, antiCheatingTimerSeconds, error))
            Log::error("config.json: antiCheatingTimerSeconds is " + error + "; the default is kept");
    }
    // Cleared first because the loop appends; a second load would otherwise double the list.
    lullabies.clear();
    if (auto it = config.find("lullabies"); it != config.end() && it->is_array()) {
        for (const Json& path : *it) {
            // A bad entry becomes a null clip instead of being skipped, because the position says
            // which lullaby it is. With a number in second place, the guitar clip still lands at
            // index 2. Users of the list must expect null elements.
            lullabies.push_back(path.is_string() ? AudioClip::fromResource(res, path.get<std::string>())
                                                 : nullptr);
        }
    }
    // A missing or non-string path leaves the current sample clip in place.
    if (auto it = config.find("personalizedPanelSample"); it != config.end() && it->is_string())
        personalizedPanelSample = AudioClip::fromResource(res, it->get<std::string>());
}

void DataManager::describe(Inspector& in) {
    // The names are plain strings that repeat the members' spelling, "achivements" included, so
    // renaming a member does not change its name here and the two must be kept in step by hand.
    // The manager pointers and favoritesLoaded_ are left out.
    in.field("storyTracksClassicStories", storyTracksClassicStories)
        .field("storyTracksWorldStories", storyTracksWorldStories)
        .field("storyTracksOriginalStories", storyTracksOriginalStories)
        .field("storyTracksYoungestStories", storyTracksYoungestStories)
        .field("storyTracksPersonalizedStories", storyTracksPersonalizedStories)
        .field("storyTracksFavoriteStories", storyTracksFavoriteStories)
        .field("books", books)
        .field("storyTracksBibleStories", storyTracksBibleStories)
        .field("storyTracksGreekStories", storyTracksGreekStories)
        .field("storyTracksOwnRecordings", storyTracksOwnRecordings)
        .field("profiles", profiles)
        .field("activeProfileIndex", activeProfileIndex)
        .field("editProfileIndex", editProfileIndex)
        .field("temporaryProfileIndex", temporaryProfileIndex)
        .field("isEditProfile", isEditProfile)
        .field("achivements", achivements)
        .field("selectedStoryType", selectedStoryType)
        .field("selectedStoryId", selectedStoryId)
        .field("storyOrderId", storyOrderId)
        .field("numberOfStoriesInCurrentStoryType", numberOfStoriesInCurrentStoryType)
        .field("isPlayAllFavorites", isPlayAllFavorites)
        .field("storyPoints", storyPoints)
        .field("antiCheatingTimerSeconds", antiCheatingTimerSeconds)
        .field("is30DropsCollected", is30DropsCollected)
        .field("showRatingPanelCounter", showRatingPanelCounter)
        .field("showRatingPanel", showRatingPanel)
        .field("isRated", isRated)
        .field("isAutoplayingOn", isAutoplayingOn)
        .field("isRelaxingMusicOn", isRelaxingMusicOn)
        .field("lullabyType", lullabyType)
        .field("lullabies", lullabies)
        .field("repeatLullabyOnFavoriteStories", repeatLullabyOnFavoriteStories)
        .field("isIntroOptionActive", isIntroOptionActive)
        .field("isLockScreen", isLockScreen)
        .field("isBackgroundMusicEnabled", isBackgroundMusicEnabled)
        .field("volumeCeiling", volumeCeiling)
        .field("isTutorialBeenPlayed", isTutorialBeenPlayed)
        .field("isTutorialStartedFromProfileMenu", isTutorialStartedFromProfileMenu)
        .field("isBkgTutorialStartedFromProfileMenu", isBkgTutorialStartedFromProfileMenu)
        .field("isSharedOnce", isSharedOnce)
        .field("isNewStuffPanelShownOnce", isNewStuffPanelShownOnce)
        .field("isDropsPanelShownOnce", isDropsPanelShownOnce)
        .field("isSilentWarningPanelShownOnce", isSilentWarningPanelShownOnce)
        .field("isPersBookChecked", isPersBookChecked)
        .field("isPresentBoxChecked", isPresentBoxChecked)
        .field("isBackgroudModeBoxChecked", isBackgroudModeBoxChecked)
        .field("personalizedPanelSample", personalizedPanelSample);

    // These are the real methods, side effects included: SetIsUnlockedToTrueForAchivement, for
    // instance, also sets isAchieved and informs the achievement manager. Some answer partly
    // through int& parameters, such as total in GetTotalListenNumberPerCategory, so the binding
    // has to handle references as well as values. Overloading a listed method would make its
    // address here ambiguous.
    in.op("GetStoryTrackObjectById", &DataManager::GetStoryTrackObjectById)
        .op("GetStoryTrackObjectByOrderId", &DataManager::GetStoryTrackObjectByOrderId)
        .op("GetNumberOfStoriesInStoryType", &DataManager::GetNumberOfStoriesInStoryType)
        .op("GetStoryTypeName", &DataManager::GetStoryTypeName)
        .op("GetBook", &DataManager::GetBook)
        .op("GetLullaby", &DataManager::GetLullaby)
        .op("GetAchivementByEnum", &DataManager::GetAchivementByEnum)
        .op("GetAchivementById", &DataManager::GetAchivementById)
        .op("IncreaseNumberOfTimesListenedStory", &DataManager::IncreaseNumberOfTimesListenedStory)
        .op("AddNewProfile", &DataManager::AddNewProfile)
        .op("DeleteProfile", &DataManager::DeleteProfile)
        .op("SetActiveProfileIndexToPersonalizedStories",
            &DataManager::SetActiveProfileIndexToPersonalizedStories)
        .op("OnChangeCurrentProfileResetGeneretedAudio",
            &DataManager::OnChangeCurrentProfileResetGeneretedAudio)
        .op("CopyPersTitleDataToTemp", &DataManager::CopyPersTitleDataToTemp)
        .op("ReTitleStoriesAccordingProfileName", &DataManager::ReTitleStoriesAccordingProfileName)
        .op("SetIsAchievedToTrueForAchivement", &DataManager::SetIsAchievedToTrueForAchivement)
        .op("SetIsNotAchievedToTrueForAchivement", &DataManager::SetIsNotAchievedToTrueForAchivement)
        .op("SetIsUnlockedToTrueForAchivement", &DataManager::SetIsUnlockedToTrueForAchivement)
        .op("SetDataToFavoriteStories", &DataManager::SetDataToFavoriteStories)
        .op("AddStoryTrackToFavorites", &DataManager::AddStoryTrackToFavorites)
        .op("AddStoryTrackToFavoritesForPersonalizedStory",
            &DataManager::AddStoryTrackToFavoritesForPersonalizedStory)
        .op("RemoveStoryTrackFromFavorites", &DataManager::RemoveStoryTrackFromFavorites)
        .op("CheckIfExistFavoritePersInsideFavoriteList",
            &DataManager::CheckIfExistFavoritePersInsideFavoriteList)
        .op("RemoveAllFavoritesForSpecificProfile", &DataManager::RemoveAllFavoritesForSpecificProfile)
        .op("CorrectProfilePersIndexAfterDelete", &DataManager::CorrectProfilePersIndexAfterDelete)
        .op("ResetFavoritesData", &DataManager::ResetFavoritesData)
        .op("GetNextPlayableStoryIndex", &DataManager::GetNextPlayableStoryIndex)
        .op("GetPreviousPlayableStoryIndex", &DataManager::GetPreviousPlayableStoryIndex)
        .op("GetNextStoryPosition", &DataManager::GetNextStoryPosition)
        .op("GetPreviousStoryPosition", &DataManager::GetPreviousStoryPosition)
        .op("GetAllStoriesTotalListenNumber", &DataManager::GetAllStoriesTotalListenNumber)
        .op("GetTotalListenNumberPerCategory", &DataManager::GetTotalListenNumberPerCategory)
        .op("IsEveryStoryInCategoryListened", &DataManager::IsEveryStoryInCategoryListened)
        .op("IsEveryStoryInPersonalizedCategoryListened",
            &DataManager::IsEveryStoryInPersonalizedCategoryListened)
        .op("IsAtLeastOneStoryInCategoryListened", &DataManager::IsAtLeastOneStoryInCategoryListened)
        .op("IsAtLeastOneInEveryCategoryListened", &DataManager::IsAtLeastOneInEveryCategoryListened)
        .op("GetMostListendStory", &DataManager::GetMostListendStory)
        .op("GetNumberOfAchivementsUnlocked", &DataManager::GetNumberOfAchivementsUnlocked)
        .op("AllAchivementsAchived", &DataManager::AllAchivementsAchived)
        .op("IsNewAchivementUnlockable", &DataManager::IsNewAchivementUnlockable);
}

}  // namespace bk
