#include "model/DataManager.h"

#include "engine/scene/engine.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "model/Catalogue.h"
#include "storage/XmlManager.h"
#include "storage/StateXml.h"
#include "storage/StoreTransaction.h"

namespace bk {

void DataManager::awake() {
    xmlManager = scene().manager<XmlManager>();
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
    if (!xmlManager) return;
    xmlManager->SaveXmlExternal();
    xmlManager->SaveMarkedFavoriteList();
}

Routine DataManager::DelayedStart() {
    co_await Wait::seconds(4);
    // One save of what the start settles, titles included: not the templates first.
    StoreTransaction together(engine().platform().files);
    KeepActiveProfileInList();
    SetDataToFavoriteStories();
    SetActiveProfileIndexToPersonalizedStories();
    CopyPersTitleDataToTemp();
    ReTitleStoriesAccordingProfileName();
    if (xmlManager) xmlManager->SaveXmlExternal();  // replaces the save above in the commit
}

void DataManager::LoadConfiguredContent() {
    const Resources& res = engine().platform().resources;
    const Files& files = engine().platform().files;
    auto stories = [&](const char* file, std::string_view stateFile) {
        auto read = catalogue::readStories(res.readCatalogue(file), &res, file);
        if (read) return std::move(*read);
        // Saved against an empty category, its listens and hearts would be gone for good.
        std::string why = std::string("the catalogue ") + file + " of the content pack could not be read";
        files.holdReadOnly(stateFile, why);
        files.holdReadOnly(statexml::kFavoritesFile, why);
        return std::vector<StoryTrackPtr>{};
    };
    storyTracksClassicStories = stories("stories/classic.json", statexml::kClassicFile);
    storyTracksWorldStories = stories("stories/world.json", statexml::kWorldFile);
    storyTracksOriginalStories = stories("stories/original.json", statexml::kOriginalFile);
    storyTracksYoungestStories = stories("stories/youngest.json", statexml::kYoungestFile);
    storyTracksPersonalizedStories = stories("stories/personalized.json", statexml::kPersonalizedFile);
    storyTracksBibleStories = stories("stories/bible.json", statexml::kBibleFile);
    storyTracksGreekStories = stories("stories/greek.json", statexml::kGreekFile);
    profiles = catalogue::profilesFromJson(res.readCatalogue("profiles.json"));
    achivements = catalogue::achievementsFromJson(res.readCatalogue("achievements.json"));
    books = catalogue::booksFromJson(res.readCatalogue("books.json"));

    Json config = res.readCatalogue("config.json");
    if (!config.is_object()) return;
    if (auto it = config.find("antiCheatingTimerSeconds"); it != config.end() && it->is_number()) {
        std::string error;
        if (!detail::fromJson(*it, antiCheatingTimerSeconds, error))
            Log::error("config.json: antiCheatingTimerSeconds is " + error + "; the default is kept");
    }
    lullabies.clear();
    if (auto it = config.find("lullabies"); it != config.end() && it->is_array()) {
        for (const Json& path : *it) {
            lullabies.push_back(path.is_string() ? AudioClip::fromResource(res, path.get<std::string>())
                                                 : nullptr);
        }
    }
    if (auto it = config.find("personalizedPanelSample"); it != config.end() && it->is_string())
        personalizedPanelSample = AudioClip::fromResource(res, it->get<std::string>());
}

void DataManager::describe(Inspector& in) {
    in.BK_FIELD(storyTracksClassicStories)
        .BK_FIELD(storyTracksWorldStories)
        .BK_FIELD(storyTracksOriginalStories)
        .BK_FIELD(storyTracksYoungestStories)
        .BK_FIELD(storyTracksPersonalizedStories)
        .BK_FIELD(storyTracksFavoriteStories)
        .BK_FIELD(books)
        .BK_FIELD(storyTracksBibleStories)
        .BK_FIELD(storyTracksGreekStories)
        .BK_FIELD(storyTracksOwnRecordings)
        .BK_FIELD(profiles)
        .BK_FIELD(activeProfileIndex)
        .BK_FIELD(editProfileIndex)
        .BK_FIELD(temporaryProfileIndex)
        .BK_FIELD(isEditProfile)
        .BK_FIELD(achivements)
        .BK_FIELD(selectedStoryType)
        .BK_FIELD(selectedStoryId)
        .BK_FIELD(storyOrderId)
        .BK_FIELD(numberOfStoriesInCurrentStoryType)
        .BK_FIELD(isPlayAllFavorites)
        .BK_FIELD(storyPoints)
        .BK_FIELD(antiCheatingTimerSeconds)
        .BK_FIELD(is30DropsCollected)
        .BK_FIELD(showRatingPanelCounter)
        .BK_FIELD(showRatingPanel)
        .BK_FIELD(isRated)
        .BK_FIELD(isAutoplayingOn)
        .BK_FIELD(isRelaxingMusicOn)
        .BK_FIELD(lullabyType)
        .BK_FIELD(lullabies)
        .BK_FIELD(repeatLullabyOnFavoriteStories)
        .BK_FIELD(isIntroOptionActive)
        .BK_FIELD(isLockScreen)
        .BK_FIELD(isBackgroundMusicEnabled)
        .BK_FIELD(volumeCeiling)
        .BK_FIELD(isTutorialBeenPlayed)
        .BK_FIELD(isTutorialStartedFromProfileMenu)
        .BK_FIELD(isBkgTutorialStartedFromProfileMenu)
        .BK_FIELD(isSharedOnce)
        .BK_FIELD(isNewStuffPanelShownOnce)
        .BK_FIELD(isDropsPanelShownOnce)
        .BK_FIELD(isSilentWarningPanelShownOnce)
        .BK_FIELD(isPersBookChecked)
        .BK_FIELD(isPresentBoxChecked)
        .BK_FIELD(isBackgroudModeBoxChecked)
        .BK_FIELD(personalizedPanelSample);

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
