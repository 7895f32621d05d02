/*
 * Sets up the main screen and refreshes it each time it is shown. awake runs the one-time work: it
 * finds the managers, resolves the content object of each list, fills the lists and starts the
 * tutorial if it has not been played. onEnable then brings favourites, stories, achievements and
 * the points counter up to date. The arrays are indexed by list number, and ListOfStoryType and
 * StoryTypeOfList translate between that number and a story type. HandOverTo leaves for another
 * screen, whose return triggers onEnable again.
 */
#include "screens/main/MainPanel.h"

#include <string>

#include "audio/AudioDataManager.h"
#include "audio/AudioManager.h"
#include "audio/OwnRecordingsManager.h"
#include "common/TileLook.h"
#include "engine/scene/element.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "model/AchievementManager.h"
#include "model/DataManager.h"
#include "model/StoryPositionManager.h"
#include "services/ShareManager.h"
#include "storage/XmlManager.h"

namespace bk {

// The list numbers are fixed positions in the layout's numbered fields, not the enum's own values.
// No type maps to 7, so BibleStories is 8 and GreekStories 9.
int ListOfStoryType(StoryTypesEnum type) {
    switch (type) {
        case StoryTypesEnum::ClassicStories: return 0;
        case StoryTypesEnum::WorldStories: return 1;
        case StoryTypesEnum::OriginalStories: return 2;
        case StoryTypesEnum::FavoriteStories: return 3;
        case StoryTypesEnum::PersonalisedStories: return 4;
        case StoryTypesEnum::YoungestStories: return 5;
        case StoryTypesEnum::Books: return 6;
        case StoryTypesEnum::BibleStories: return 8;
        case StoryTypesEnum::GreekStories: return 9;
        case StoryTypesEnum::OwnRecordings: return MainPanel::kOwnRecordingsList;
    }
    // A type without a list of its own. Callers must check for -1 before using the result as an
    // index.
    return -1;
}

// Reads the table directly, so list must lie between 0 and kLists - 1. Slot 7 is a filler that
// keeps the later entries in place: list 8 gives BibleStories, and ListOfStoryType turns that back
// into 8. List 7 does not come back the same way, since FavoriteStories maps to 3.
StoryTypesEnum StoryTypeOfList(int list) {
    static constexpr StoryTypesEnum kTypes[MainPanel::kLists] = {
        StoryTypesEnum::ClassicStories,      StoryTypesEnum::WorldStories,
        StoryTypesEnum::OriginalStories,     StoryTypesEnum::FavoriteStories,
        StoryTypesEnum::PersonalisedStories, StoryTypesEnum::YoungestStories,
        StoryTypesEnum::Books,               StoryTypesEnum::FavoriteStories /* unused */,
        StoryTypesEnum::BibleStories,        StoryTypesEnum::GreekStories,
        StoryTypesEnum::OwnRecordings};
    return kTypes[list];
}

// Publishes fields and operations under text names. The per-list names are built from the index,
// so list 3 has scrollView3, sv3ContentObject, childrenObjectsInSv3, newStoryTabCounter3 and
// tabButton3Underbar. Renaming a member leaves its text name alone, and changing a text name
// breaks whatever looks it up.
void MainPanel::describe(Inspector& in) {
    for (int k = 0; k < kLists; ++k) {
        std::string n = std::to_string(k);
        in.field("scrollView" + n, scrollView[k]);
        in.field("sv" + n + "ContentObject", svContentObject[k]);
        in.field("childrenObjectsInSv" + n, childrenObjectsInSv[k]);
        in.field("newStoryTabCounter" + n, newStoryTabCounter[k]);
        in.field("tabButton" + n + "Underbar", tabButtonUnderbar[k]);
    }
    in.field("storyTileTemplate", storyTileTemplate)
        .field("favoriteTileTemplate", favoriteTileTemplate)
        .field("bookTileTemplate", bookTileTemplate)
        .field("achievementTileTemplate", achievementTileTemplate)
        .field("newStoriesNoteTemplate", newStoriesNoteTemplate)
        .field("storyPointsCounter", storyPointsCounter)
        .field("settingsButton", settingsButton)
        .field("personalizedPanelNameButton", personalizedPanelNameButton)
        .field("randomizedStoryInfoPanel", randomizedStoryInfoPanel)
        .field("favoriteInfoObjectsHolder", favoriteInfoObjectsHolder)
        .field("button_allFavorite", button_allFavorite)
        .field("temporaryStoryTrackList", temporaryStoryTrackList)
        .field("achivementTab", achivementTab)
        .field("newItemUnlockalbeLent", newItemUnlockalbeLent)
        .field("boxStatistics", boxStatistics)
        .field("boxLatestCatch", boxLatestCatch)
        .field("boxUnlockedAll", boxUnlockedAll)
        .field("textUnlockedAll", textUnlockedAll)
        .field("imageCharacter", imageCharacter)
        .field("textAchivementPanelTitle", textAchivementPanelTitle)
        .field("achivementPanel", achivementPanel)
        .field("_storyPanel", _storyPanel)
        .field("_bookPanel", _bookPanel)
        .field("_profilePanel", _profilePanel);
    DescribePanels(in);
    DescribeOwnRecordings(in);

    in.op("PopulateScrollViews", &MainPanel::PopulateScrollViews);
    in.op("InitializeStoryElements", &MainPanel::InitializeStoryElements);
    in.op("OrderStoryElementsByOrderId", &MainPanel::OrderStoryElementsByOrderId);
    in.op("InitializeBookELements", &MainPanel::InitializeBookELements);
    for (int k = 0; k < kLists; ++k) {
        // Captures k by value, because the operation runs long after the loop variable is gone.
        // Each list thus gets its own operation, and TabButton2Clicked calls TabButtonClicked(2).
        in.op("TabButton" + std::to_string(k) + "Clicked", [this, k](std::vector<CallArg>&) {
            TabButtonClicked(k);
            return CallResult{};
        });
    }
    in.op("ReturnButtonIndex", &MainPanel::ReturnButtonIndex);
    in.op("OnButtonClickGoToStoryPanel", &MainPanel::OnButtonClickGoToStoryPanel);
    in.op("SetStoryTrackIsClickedOnceParameterToTrue",
          &MainPanel::SetStoryTrackIsClickedOnceParameterToTrue);
    in.op("OnButtonClickGoToBookPanel", &MainPanel::OnButtonClickGoToBookPanel);
    in.op("OpenProfilePanel", &MainPanel::OpenProfilePanel);
    in.op("OnClickUnlockHiddenStory", &MainPanel::OnClickUnlockHiddenStory);
    in.op("OnClickOpenRandomizedStoryInfoPanel", &MainPanel::OnClickOpenRandomizedStoryInfoPanel);
    in.op("OnClickCloseRandomStoryInfoPanel", &MainPanel::OnClickCloseRandomStoryInfoPanel);

    // The method is a routine, so the operation hands it to startRoutine and reports success
    // without waiting for the tab to be filled.
    in.op("PopulateFavoriteTabAsync", [this](std::vector<CallArg>&) {
        startRoutine(PopulateFavoriteTabAsync());
        return CallResult{};
    });
    in.op("PopulateFavoriteTab", &MainPanel::PopulateFavoriteTab);
    in.op("InitializeFavoriteTab", &MainPanel::InitializeFavoriteTab);
    in.op("DisposeAllElementsInFavoriteTab", &MainPanel::DisposeAllElementsInFavoriteTab);
    in.op("OnButtonFavoriteUp", &MainPanel::OnButtonFavoriteUp);
    in.op("OnButtonFavoriteDown", &MainPanel::OnButtonFavoriteDown);
    in.op("OnClickSetStoryFavorited", &MainPanel::OnClickSetStoryFavorited);
    in.op("SetStoryTrackIsClickedOnceParameterToTrueWhenClickFavorite",
          &MainPanel::SetStoryTrackIsClickedOnceParameterToTrueWhenClickFavorite);
    in.op("OnClickPlayAllFavorites", &MainPanel::OnClickPlayAllFavorites);

    in.op("InitializeAchievementElements", &MainPanel::InitializeAchievementElements);
    in.op("ReturnAchievementButtonIndex", &MainPanel::ReturnAchievementButtonIndex);
    in.op("UnlockAchievementPanel", &MainPanel::UnlockAchievementPanel);
    in.op("FillAchivementLoadingBar", [this](std::vector<CallArg>& args) {
        // Checked before the value is read: a call with no argument, two arguments or a text is
        // refused with a message, and no routine starts.
        if (args.size() != 1 || !args[0].literal.is_number()) {
            return CallResult{false, "FillAchivementLoadingBar takes one number", std::nullopt};
        }
        startRoutine(FillAchivementLoadingBar(args[0].literal.get<float>()));
        return CallResult{};
    });
    in.op("OnClickCloseAchievementPanel", &MainPanel::OnClickCloseAchievementPanel);
    in.op("OnClickGoToHiddenStory", &MainPanel::OnClickGoToHiddenStory);
}

// The order matters: the managers come first because later steps read dataManager, and the content
// objects are set before PopulateScrollViews runs.
void MainPanel::awake() {
    FindManagers();
    // Each load starts on the classic stories, list 0, whatever was selected before.
    if (dataManager) dataManager->selectedStoryType = StoryTypesEnum::ClassicStories;
    for (int k = 0; k < kLists; ++k) {
        if (!scrollView[k]) {
            // A missing list is logged and skipped, so the others are still set up. Its content
            // object is not set here, and code that walks the lists has to allow for that.
            Log::error("MainPanel: list " + std::to_string(k) + " is missing from the layout");
            continue;
        }
        // The achievement tiles sit deeper in the layout, in a holder inside a box of the content,
        // so this list needs its own path.
        const char* path = k == kAchievementsList ? "ViewPort/Content/Box_Inventory/AchivementHolder"
                                                  : "ViewPort/Content";
        svContentObject[k] = scrollView[k]->get(path);
    }
    PopulateScrollViews();
    ReadPanelSettings();
    FillPersBookSpreads();
    // A panel already set is kept; the search by name is the fallback. If that finds nothing
    // either, the rest of the screen still works.
    if (!_profilePanel) _profilePanel = scene().findObject("ProfilePanel");
    if (!_profilePanel) Log::warning("MainPanel: no ProfilePanel in the scene; the settings screen cannot open");
    if (dataManager && !dataManager->isTutorialBeenPlayed) StartTutorial();
}

// All managers are looked up on the one scene object "ScriptsManager". A lookup may find nothing,
// so the users of these pointers test them first.
void MainPanel::FindManagers() {
    dataManager = scene().findOn<DataManager>("ScriptsManager");
    xmlManager = scene().findOn<XmlManager>("ScriptsManager");
    achievementManager = scene().findOn<AchievementManager>("ScriptsManager");
    audioManager = scene().findOn<AudioManager>("ScriptsManager");
    audioDataManager = scene().findOn<AudioDataManager>("ScriptsManager");
    shareManager = scene().findOn<ShareManager>("ScriptsManager");
    storyPositionManager = scene().findOn<StoryPositionManager>("ScriptsManager");
    ownRecordingsManager = scene().findOn<OwnRecordingsManager>("ScriptsManager");
}

// Every showing: the first load, and each time another screen hands back.
void MainPanel::onEnable() {
    // Without the data manager nothing is refreshed, and the code below can use the pointer
    // untested.
    if (!dataManager) return;
    ShowingChecksBeforeMusic();
    // Music that is still playing carries on, so coming back from another screen does not start it
    // again.
    if (audioManager && !audioManager->backgroundMusicSource.isPlaying()) {
        audioManager->PlayBackgroundMusic();
    }
    ShowShareIcons();
    // Runs as a routine and may finish after this method has returned, so the lines below must not
    // count on a filled favourites tab.
    startRoutine(PopulateFavoriteTabAsync());
    InitializeStoryElements();
    InitializeAchievementElements();
    // Written anew at each showing, since the points may have changed while another screen was up.
    tile::setText(storyPointsCounter, std::to_string(dataManager->storyPoints));
    ShowingChecksAfterCounter();
}

// Switches to another screen, with what used for the warning alone. If the screen is missing, the
// method returns before hiding anything, so the user stays on the main screen and is not left with
// none.
void MainPanel::HandOverTo(Element* screen, const char* what) {
    if (!screen) {
        Log::warning(std::string("MainPanel: the ") + what + " is not part of this build");
        return;
    }
    screen->setActive(true);
    element().setActive(false);
}

// Reads the gender set in the active profile, where any value but 0 counts as a girl. Without a
// data manager or an active profile the answer is false, the same as for a boy.
bool MainPanel::ActiveChildIsGirl() {
    Profile* profile = dataManager ? dataManager->ActiveProfile() : nullptr;
    return profile && profile->genderType != 0;
}

// The child's name for a profile position, and the gender of that name record.
std::string MainPanel::NameOfProfile(int profileIndex, int* gender) {
    // Follows two steps, from the position to the profile and from its nameIndex to the name
    // record. If either is missing, the name is empty and gender is set to 0, so a caller should
    // test the name before relying on the gender. That gender belongs to the name record and is
    // separate from the genderType that ActiveChildIsGirl reads.
    Profile* profile = dataManager ? dataManager->ProfileAt(profileIndex) : nullptr;
    Name* name = profile && audioDataManager ? audioDataManager->GetProfileNameObject(profile->nameIndex)
                                             : nullptr;
    if (gender) *gender = name ? name->gender : 0;
    return name ? name->name : std::string();
}

void MainPanel::SaveStoryState() {
    // Without an XmlManager the call does nothing and logs nothing, so callers cannot tell that
    // the state was not saved.
    if (xmlManager) xmlManager->SaveXmlExternal();
}

}  // namespace bk
