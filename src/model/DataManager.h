#pragma once
// The central state: the story catalogue with its run-time state, the favourites list, the
// profiles, achievements and books, the current selection, the drops counter and the
// app-wide settings. Screens and managers read and write these fields directly.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/scene/component.h"
#include "records/Achievement.h"
#include "records/Book.h"
#include "records/Enums.h"
#include "records/FavoriteList.h"
#include "records/Profile.h"
#include "records/StoryTrack.h"
#include "storage/SavedLists.h"

namespace bk {

class XmlManager;
class ProfileNames;
class AchievementManager;

class DataManager final : public Component, public SavedLists {
public:
    std::string_view typeName() const override { return "DataManager"; }
    void describe(Inspector& in) override;
    void awake() override;
    void start() override;
    void onApplicationQuit() override;

    // ---- Catalogue -----------------------------------------------------------------------
    std::vector<StoryTrackPtr> storyTracksClassicStories;
    std::vector<StoryTrackPtr> storyTracksWorldStories;
    std::vector<StoryTrackPtr> storyTracksOriginalStories;
    std::vector<StoryTrackPtr> storyTracksYoungestStories;
    std::vector<StoryTrackPtr> storyTracksPersonalizedStories;
    // Ordinary entries are the catalogue records; personalised ones are copies after a rebuild.
    std::vector<StoryTrackPtr> storyTracksFavoriteStories;
    // Filled by OwnRecordingsManager from the data folder, shared by every child.
    std::vector<StoryTrackPtr> storyTracksOwnRecordings;
    std::vector<Book> books;
    std::vector<StoryTrackPtr> storyTracksBibleStories;
    std::vector<StoryTrackPtr> storyTracksGreekStories;

    // ---- Profiles ------------------------------------------------------------------------
    std::vector<Profile> profiles;
    std::int32_t activeProfileIndex = 0;
    std::int32_t editProfileIndex = 0;
    std::int32_t temporaryProfileIndex = 0;
    bool isEditProfile = false;

    std::vector<Achievement> achivements;

    // ---- Selection -----------------------------------------------------------------------
    StoryTypesEnum selectedStoryType = StoryTypesEnum::ClassicStories;
    std::int32_t selectedStoryId = 0;
    std::int32_t storyOrderId = 0;
    std::int32_t numberOfStoriesInCurrentStoryType = 0;
    bool isPlayAllFavorites = false;

    // ---- Drops and rating ----------------------------------------------------------------
    std::int32_t storyPoints = 0;
    std::int32_t antiCheatingTimerSeconds = 30;
    bool is30DropsCollected = false;
    std::int32_t showRatingPanelCounter = 0;
    std::int32_t showRatingPanel = 15;
    bool isRated = false;

    // ---- Settings ------------------------------------------------------------------------
    bool isAutoplayingOn = true;
    bool isRelaxingMusicOn = false;
    LullabiesEnum lullabyType = LullabiesEnum::LongLullaby;
    std::vector<AudioClipPtr> lullabies;  // long, short, guitar, dream world
    bool repeatLullabyOnFavoriteStories = true;
    bool isIntroOptionActive = true;
    bool isLockScreen = true;
    bool isBackgroundMusicEnabled = true;
    // The loudest the app may play, in percent of full scale (a parent's setting).
    static constexpr std::int32_t kLowestVolumeCeiling = 30;
    static constexpr std::int32_t kHighestVolumeCeiling = 100;
    std::int32_t volumeCeiling = kHighestVolumeCeiling;

    // ---- One-shot flags ------------------------------------------------------------------
    bool isTutorialBeenPlayed = false;
    bool isTutorialStartedFromProfileMenu = false;
    bool isBkgTutorialStartedFromProfileMenu = false;
    bool isSharedOnce = false;
    bool isNewStuffPanelShownOnce = false;
    bool isDropsPanelShownOnce = false;
    bool isSilentWarningPanelShownOnce = false;
    bool isPersBookChecked = false;
    bool isPresentBoxChecked = false;
    bool isBackgroudModeBoxChecked = false;

    AudioClipPtr personalizedPanelSample;

    // ---- Lookups -------------------------------------------------------------------------
    StoryTrack* GetStoryTrackObjectById(int ID, StoryTypesEnum storyType);
    StoryTrack* GetStoryTrackObjectByOrderId(int orderId, StoryTypesEnum storyType);
    int GetNumberOfStoriesInStoryType(StoryTypesEnum storyType);
    std::string GetStoryTypeName(int storyType);
    Book* GetBook();
    AudioClipPtr GetLullaby(LullabiesEnum lullaby);
    Achievement* GetAchivementByEnum(AchievementEnums achievement);
    Achievement* GetAchivementById(int id);

    // ---- Updates -------------------------------------------------------------------------
    void IncreaseNumberOfTimesListenedStory(int id, int storyType);
    void AddNewProfile(const Profile& profile);
    void DeleteProfile();
    void SetActiveProfileIndexToPersonalizedStories();
    void OnChangeCurrentProfileResetGeneretedAudio();
    void CopyPersTitleDataToTemp();
    void ReTitleStoriesAccordingProfileName();

    // Achievement flag setters (the achievement rules' side of the state).
    void SetIsAchievedToTrueForAchivement(AchievementEnums achievement);
    void SetIsNotAchievedToTrueForAchivement(AchievementEnums achievement);
    void SetIsUnlockedToTrueForAchivement(AchievementEnums achievement);

    // ---- Favourites ----------------------------------------------------------------------
    void SetDataToFavoriteStories();
    void AddStoryTrackToFavorites(StoryTrack& story);
    void AddStoryTrackToFavoritesForPersonalizedStory(StoryTrack& story);
    void RemoveStoryTrackFromFavorites(int id);
    bool CheckIfExistFavoritePersInsideFavoriteList(int id);
    void RemoveAllFavoritesForSpecificProfile();
    void CorrectProfilePersIndexAfterDelete();
    void ResetFavoritesData();
    // True once the favourites list has been rebuilt from its file in this run; before that
    // the list is empty and must not be written over the file.
    bool favoritesLoaded() const override { return favoritesLoaded_; }

    // ---- Playback order ------------------------------------------------------------------
    int GetNextPlayableStoryIndex(int storyId);
    int GetPreviousPlayableStoryIndex(int storyId);
    // The player's next and previous steps from the current position (with the end
    // wrap: position 1 for a male child in the personalised category, else 0).
    int GetNextStoryPosition(int currentPosition);
    int GetPreviousStoryPosition(int currentPosition);

    // ---- Statistics ----------------------------------------------------------------------
    int GetAllStoriesTotalListenNumber();
    int GetTotalListenNumberPerCategory(StoryTypesEnum storyType, int& total);
    bool IsEveryStoryInCategoryListened(StoryTypesEnum storyType, int& counter,
                                        int& numberOfStories);
    bool IsEveryStoryInPersonalizedCategoryListened(StoryTypesEnum storyType, int& maleCounter,
                                                    int& femaleCounter, int& numberOfStories);
    bool IsAtLeastOneStoryInCategoryListened(StoryTypesEnum storyType);
    bool IsAtLeastOneInEveryCategoryListened(StoryTypesEnum storyType, int& counter);
    StoryTrack* GetMostListendStory();
    int GetNumberOfAchivementsUnlocked();
    bool AllAchivementsAchived();
    bool IsNewAchivementUnlockable(int& achievedCounter, int& unlockedCounter);

    // ---- Helpers for the other components ------------------------------------------------
    // The category array behind a StoryTypesEnum story category, or null (favourites, books,
    // anything else).
    std::vector<StoryTrackPtr>* StoryArrayOfType(StoryTypesEnum storyType);
    // The same for the track numbering (0..4, Bible 6, Greek 7).
    std::vector<StoryTrackPtr>* StoryArrayOfTrackType(int trackType) override;
    // The active profile, falling back to profile 0 (with a warning) when the index is
    // outside the list; null only when there are no profiles at all.
    Profile* ActiveProfile();
    // The profile at a position, with the same fallback.
    Profile* ProfileAt(int index);

    // References taken when first loaded.
    XmlManager* xmlManager = nullptr;
    ProfileNames* audioDataManager = nullptr;  // the word catalogues, for the children's names
    AchievementManager* achievementManager = nullptr;

    // Writes the favourites file with the marked entries (nothing before the first rebuild).
    void SaveChangedFavorites();

    // What the state files are written from and read into.
    std::vector<Profile>& SavedProfiles() override { return profiles; }
    std::vector<StoryTrackPtr>& SavedFavorites() override { return storyTracksFavoriteStories; }

private:
    Routine DelayedStart();
    // One favourites record into the list; records that name no story are skipped.
    void AddFavoriteFromRecord(const FavoriteList& record);
    void AddHeartedOwnRecordings();
    // A stored active profile outside the list becomes profile 0, with a warning.
    void KeepActiveProfileInList();
    void LoadConfiguredContent();
    bool IsPlayable(const StoryTrack& story, int activeGender) const;
    int WalkGender();
    const StoryTrack* StoryAtWalkPosition(int position);
    // Managers of other subsystems (DataManagerReferences.cpp).
    AchievementManager* FindAchievementManager();
    ProfileNames* FindAudioDataManager();
    std::string ChildNameOfProfile(int profileIndex);
    bool favoritesLoaded_ = false;
};

}  // namespace bk
