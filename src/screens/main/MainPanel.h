/*
 * Declares the main screen as one component that keeps its scene elements as raw pointers, grouped
 * by list number in fixed arrays, and draws them from data held by the managers. Clicks on
 * favourite and achievement tiles work in two steps: an index is stored first, then a handler
 * without arguments reads it, so the order of the two calls matters. Populate methods create tiles
 * and Initialize methods fill existing ones, so populating comes first. Filling bars and delayed
 * rebuilds run as routines that spread over several frames. Manager pointers start out null, and
 * handlers test them before use.
 */
#pragma once
// The main screen: the tab bar over ten lists (story categories, favourites, books and
// achievements), the drops counter, and the ways into the player, the book store and the
// settings screen.

#include <array>
#include <memory>
#include <vector>

#include "common/AdultGate.h"
#include "engine/scene/component.h"
#include "records/Enums.h"
#include "records/StoryTrack.h"

namespace bk {

// The header holds just pointers and references to these types, so their full definitions are not
// needed here. A .cpp that calls into a manager has to include its header itself.
class Element;
class DataManager;
class XmlManager;
class AchievementManager;
class AudioManager;
class AudioDataManager;
class ShareManager;
class StoryPositionManager;
class OwnRecordingsManager;
class FileChooser;
struct Achievement;

// The values run from 0 to 8, in step with kTutorialScreens and the tutorialPanel array. Adding a
// screen means extending all three, or a value would index past the array.
enum class TutorialScreenEnums {
    TutorialScreen0, TutorialScreen1, TutorialScreen2, TutorialScreen3, TutorialScreen4,
    TutorialScreen5, TutorialScreen6, TutorialScreen7, TutorialScreen8
};

// The methods are split by topic over several .cpp files but share the fields below. A change in
// one topic can show up in another: claiming an achievement, for example, can rewrite
// storyPointsCounter and redraw the story lists.
class MainPanel final : public Component {
public:
    // Sizes every per-list array, so valid list numbers are 0 to 10 and kOwnRecordingsList takes
    // the last slot. A list with number 11 needs this raised first.
    static constexpr int kLists = 11;
    static constexpr int kFavoritesList = 3;
    static constexpr int kPersonalizedList = 4;
    static constexpr int kBooksList = 6;
    static constexpr int kAchievementsList = 7;
    static constexpr int kOwnRecordingsList = 10;

    std::string_view typeName() const override { return "MainPanel"; }
    void describe(Inspector& in) override;
    void awake() override;
    void onEnable() override;
    void update(float dt) override;
    void onDisable() override;

    // ---- Lists (index = list number) -------------------------------------------------------
    std::array<Element*, kLists> scrollView{};
    // Parent element under which a list's tiles are instantiated. While the favourites entry is
    // null, PopulateFavoriteTab returns without touching tiles or data.
    std::array<Element*, kLists> svContentObject{};
    // Tiles of each list in display order. Position is the link to the data: favourite tile k
    // shows favourite k and achievement tile k shows achievement k. When a tile is destroyed its
    // pointer has to leave the vector too, as DisposeAllElementsInFavoriteTab does.
    std::array<std::vector<Element*>, kLists> childrenObjectsInSv;
    // Badges on the tabs. The achievements badge shows how many items are achieved but not yet
    // claimed.
    std::array<Element*, kLists> newStoryTabCounter{};
    std::array<Element*, kLists> tabButtonUnderbar{};

    // Templates copied into the lists.
    Element* storyTileTemplate = nullptr;
    Element* favoriteTileTemplate = nullptr;
    Element* bookTileTemplate = nullptr;
    Element* achievementTileTemplate = nullptr;
    Element* newStoriesNoteTemplate = nullptr;

    // Text for the drops total. UnlockAchievementPanel rewrites it when the claimed item has
    // isUnlockedWithDrop set.
    Element* storyPointsCounter = nullptr;
    Element* settingsButton = nullptr;
    Element* personalizedPanelNameButton = nullptr;
    Element* randomizedStoryInfoPanel = nullptr;

    // Favourites tab.
    Element* favoriteInfoObjectsHolder = nullptr;
    // Made clickable at the end of PopulateFavoriteTabAsync if at least one favourite is left
    // after the rebuild.
    Element* button_allFavorite = nullptr;
    // Gathers the entries that are still hearted while the tab is rebuilt, in tile order, and then
    // replaces the data manager's favourites list. It is emptied together with the tiles, so that
    // a rebuild does not add to the previous result.
    std::vector<StoryTrackPtr> temporaryStoryTrackList;

    // Achievements tab.
    Element* achivementTab = nullptr;
    Element* newItemUnlockalbeLent = nullptr;
    Element* boxStatistics = nullptr;
    Element* boxLatestCatch = nullptr;
    // Together with textUnlockedAll and imageCharacter it takes the place of the statistics, the
    // latest catch and the panel title once AllAchivementsAchived reports true.
    Element* boxUnlockedAll = nullptr;
    Element* textUnlockedAll = nullptr;
    Element* imageCharacter = nullptr;
    Element* textAchivementPanelTitle = nullptr;
    // Has two alternative halves, Holder for a single claimed item and Holder_UnlockedAll for the
    // completed set. Whoever shows one hides the other.
    Element* achivementPanel = nullptr;

    // ---- Tutorial ----------------------------------------------------------------------------
    static constexpr int kTutorialScreens = 9;
    TutorialScreenEnums tutorialEnumScreen = TutorialScreenEnums::TutorialScreen0;
    Element* tutorialPanelMain = nullptr;
    std::array<Element*, kTutorialScreens> tutorialPanel{};

    // ---- Announcements and pop-ups ---------------------------------------------------------
    bool showNewStuffPanel = true;
    Element* newStuffPanel = nullptr;
    Element* droopsPanel = nullptr;
    Element* got30DropsPanel = nullptr;
    Element* rateUsPanel = nullptr;
    Element* popoutPanels = nullptr;
    Element* presentBoxPopoutPanel = nullptr;
    Element* presentBoxPopoutPanelCheckBox = nullptr;
    bool checkBox_presentBoxPopout_isChanged = false;
    bool isPresentBoxPanelShow = true;
    bool isPresentBoxPanelAppStart = true;
    bool isPresentBoxUrlInitialized = false;
    Element* backgroundModePopoutPanel = nullptr;
    Element* backgroundModePopoutPanelCheckBox = nullptr;
    bool checkBox_backgroundMode_isChanged = false;
    bool isbackgroundModePanelAppStart = true;
    Element* persBookPopoutPanel = nullptr;
    Element* persPopoutPanelCheckBox = nullptr;
    std::vector<std::string> persPopoutPanelImages;  // picture paths of the spreads
    Element* persPopoutImage = nullptr;
    std::int32_t bookSpreadIndex = 0;
    // Whether the box was ticked. OnClickSeeMoreBookPanel writes the stored preference when this
    // is true and leaves the stored value alone when it is false.
    bool checkBox_persPopout_isChanged = false;
    // The personalised-book pop-up comes up by itself once a run, on the personalised tab.
    bool isPersBookPanelAppStart = true;

    // ---- Adult gate, sharing, sliding panels, sample -----------------------------------------
    Element* parentalControlPanel = nullptr;
    bool isShareButtonCLicked = false;
    Element* shareButton = nullptr;
    Element* sharePanel = nullptr;
    Element* infoPanel = nullptr;
    Element* perzlzedSamplePanel = nullptr;
    Element* playSampleButton = nullptr;

    // Screens this one opens; a screen that is not part of the app yet stays null.
    Element* _storyPanel = nullptr;
    Element* _bookPanel = nullptr;
    Element* _profilePanel = nullptr;

    // ---- Catalogue lists -------------------------------------------------------------------
    void PopulateScrollViews();
    void InitializeStoryElements();
    void OrderStoryElementsByOrderId();
    void InitializeBookELements();
    void TabButtonClicked(int list);
    // Runs first in a favourite tile's action list, because the handler after it takes no argument
    // and works on dataManager->selectedStoryId.
    void ReturnButtonIndex(int index);
    void OnButtonClickGoToStoryPanel();
    void SetStoryTrackIsClickedOnceParameterToTrue();
    void OnButtonClickGoToBookPanel();
    void OpenProfilePanel();
    // Not reached by a click alone: UnlockAchievementPanel calls it when a claim completes the
    // set.
    void OnClickUnlockHiddenStory();
    void OnClickOpenRandomizedStoryInfoPanel();
    void OnClickCloseRandomStoryInfoPanel();

    // ---- Favourites tab --------------------------------------------------------------------
    Routine PopulateFavoriteTabAsync();
    // Creates and wires the tiles and prunes the favourites list, but leaves the tiles' texts and
    // pictures to InitializeFavoriteTab, which has to follow.
    void PopulateFavoriteTab();
    void InitializeFavoriteTab();
    void DisposeAllElementsInFavoriteTab();
    void OnButtonFavoriteUp();
    void OnButtonFavoriteDown();
    // Toggles the heart of the selected story, so the same call both adds and removes a favourite.
    void OnClickSetStoryFavorited();
    void SetStoryTrackIsClickedOnceParameterToTrueWhenClickFavorite();
    void OnClickPlayAllFavorites();

    // ---- Achievements tab ------------------------------------------------------------------
    void InitializeAchievementElements();
    // Stores the value that UnlockAchievementPanel later looks up as an achievement id, so it has
    // to run before that call.
    void ReturnAchievementButtonIndex(int index);
    void UnlockAchievementPanel();
    // The target is a fraction from 0 to 1, not a percentage: 3 of 12 items gives 0.25.
    Routine FillAchivementLoadingBar(float target);
    Routine RefreshAchievementsLayout();
    void OnClickCloseAchievementPanel();
    void OnClickGoToHiddenStory();

    // ---- Tutorial (MainPanelTutorial.cpp) ----------------------------------------------------
    void StartTutorial();
    void OnClickNextTutorial();
    void OnClickBackTutorial();
    Routine FillAchivementLoadingBarTutorial();

    // ---- Announcements (MainPanelAnnouncements.cpp) ------------------------------------------
    void SetActiveNewStuffPanel();
    void OnClickCloseNewStuffPanel();
    Routine FillAchivementLoadingBarNewStuffPanel();
    void OnClickCloseDropsPanel();
    void OnClickClose30DropsPanel();
    void OnClickSeeMoreBookPanel();

    // ---- Pop-ups with a do-not-show-again box (MainPanelPopups.cpp) --------------------------
    void OnClickSetActivePresentBoxPopoutPanel();
    void OnClickPresentBoxPopoutCheckBox();
    void OnClickClosePresentBoxPopoutPanel();
    void OnClickGoToPresentBoxUrl();
    void UrlGoToPresentSite();
    void OnClickSetActiveBackgroundPopoutPanel();
    void OnClickBackgroundBoxPopoutCheckBox();
    void OnClickCloseBackgroundPopoutPopoutPanel();
    void OnClickSetActivePersBookPopoutPanel();
    void ShowPersBookPopoutOnce();
    void OnClickChangeBookImageRight();
    void OnClickChangeBookImageLeft();
    void OnClickPersBookPopoutCheckBox();
    void OnClickClosePersBookPopoutPanel();

    // ---- Adult gate and sharing (MainPanelGate.cpp, MainPanelShare.cpp) -----------------------
    void IsParentalControlPanelActiveSetActive();
    void OnClickCloseParantelControlPanel();
    void OnClickShare();
    void ProcessShare();
    void OnClickSetActiveSharePanel();
    void OnClickCloseSharePanel();

    // ---- Sliding panels and the sample (MainPanelSample.cpp) ---------------------------------
    void OnClickSetActiveInfoPanel();
    void OnClickCloseInfoPanel();
    Routine CloseInfoPanel();
    void OnCLickSetActivePersonalizedSamplePanel();
    void OnClickBackFromPersonlzedSamplePanel();
    Routine ClosePersonalizedSamplePanel();
    void OnClickPlaySample();
    void OnClickGoToProfileCreationPanel();
    Routine OpenProfileTabNamingAsync();

    // ---- Own recordings (MainPanelOwnRecordings.cpp) -----------------------------------------
    Element* ownRecordingsEmptyCard = nullptr;
    Element* ownRecordingsImportBar = nullptr;
    Element* ownRecordingsMessage = nullptr;
    Element* ownRecordingForm = nullptr;
    Element* ownRecordingFormTitle = nullptr;
    Element* ownRecordingFormCovers = nullptr;
    Element* ownRecordingFormDelete = nullptr;
    Element* ownRecordingDeleteConfirm = nullptr;
    Element* coverChoiceTemplate = nullptr;
    std::vector<Element*> coverChoices;  // one per cover of the pack, in the form's grid
    int editedOwnRecording = -1;  // -1: the form names a new recording
    std::string chosenOwnCover;
    void OnClickAddOwnRecording();
    void OnClickCancelOwnImport();
    void OnClickEditOwnRecording(int index);
    void OnClickChooseOwnCover(int index);
    void OnClickSaveOwnRecording();
    void OnClickCancelOwnRecordingForm();
    void OnClickDeleteOwnRecording();
    void OnClickConfirmDeleteOwnRecording();
    void OnClickCloseDeleteOwnRecording();
    void OnClickCloseOwnMessage();
    // The record screen, behind the gate too.
    Element* recordPanel = nullptr;
    void OnClickRecordOwnRecording();
    void OnClickPauseRecording();
    void OnClickStopRecording();
    void OnClickCancelRecording();

    // Managers, found on "ScriptsManager" at first load.
    DataManager* dataManager = nullptr;
    XmlManager* xmlManager = nullptr;
    AchievementManager* achievementManager = nullptr;
    AudioManager* audioManager = nullptr;
    AudioDataManager* audioDataManager = nullptr;
    ShareManager* shareManager = nullptr;
    StoryPositionManager* storyPositionManager = nullptr;
    OwnRecordingsManager* ownRecordingsManager = nullptr;

private:
    // Per-showing checks of the panels (MainPanelShowing.cpp), in the screen's order.
    void DescribePanels(Inspector& in);
    void ShowingChecksBeforeMusic();
    void ShowingChecksAfterCounter();
    void ReadPanelSettings();
    void FillPersBookSpreads();
    void ShowTutorialScreen(int screen);
    void EndTutorial();
    void ShowShareIcons();
    void ShowCheckMark(Element* box, bool shown);
    void OpenPopout(Element* popout);
    void ClosePopout(Element* popout);
    void ShowPersBookSpread();
    void OpenGate();
    void CheckGate();
    void CheckSampleEnd();
    void ShowSampleButton(const char* picture);
    void StopSample();
    void SlideIn(Element* panel);
    void FinishSlides();

    void DescribeOwnRecordings(Inspector& in);
    void OwnRecordingsFrame();
    void RebuildOwnRecordingsList();
    void OpenOwnRecordingForm(const std::string& title, const std::string& cover, bool editing);
    void FillCoverChoices();
    void ShowChosenCover();
    void OwnRecordingGatePassed();
    enum class OwnGateAction { None, Add, Edit, Record };
    void RecordPanelFrame();
    OwnGateAction ownGateAction_ = OwnGateAction::None;
    // -1 is no valid position, so the index carries no meaning until something sets it.
    int ownGateIndex_ = -1;
    int shownOwnRevision_ = -1;
    // A shared_ptr can hold a type that is just declared here, because its deleter is fixed where
    // the object is created. A unique_ptr would need the full type wherever the panel is
    // destroyed.
    std::shared_ptr<FileChooser> fileChooser_;

    AdultGate gate_;
    // Handles for three routines that need to be reached again after they start. The achievement
    // bars and the favourites rebuild are started without keeping one.
    RoutineHandle infoPanelClosing_, samplePanelClosing_, tutorialBarFilling_;
    void FindManagers();
    void BuildStoryList(int list, StoryTypesEnum type);
    void BuildBookList();
    void BuildAchievementList();
    void AppendNewStoriesNote(int list);
    std::vector<Element*> CreateTiles(int list, const Element* prototype, std::size_t count);
    void WireStoryTile(int list, int index, Element& tile);
    void RefreshStoryTile(int list, Element& tile, StoryTrack& story);
    void RefreshPersonalizedParts(Element& tile, StoryTrack& story);
    // A thin bar under the picture: how far the active child got in a story left unfinished.
    void ShowKeptProgress(Element* bar, const StoryTrack& story);
    void RefreshPersonalizedNameButton();
    void ShowTabBadge(int list, int count);
    // The struct keyword in the parameter also declares Book in this namespace if nothing has done
    // so yet, so no separate forward declaration is needed.
    void ShowBook(Element& tile, const struct Book& book);
    void WireFavoriteTile(int index, Element& tile);
    // The count is passed along so that the tile can tell whether it is the last one and has to
    // disable its down button.
    void FillFavoriteTile(int index, Element& tile, int count);
    // Dereferences achievementManager without a test, so the caller must have checked it, as
    // InitializeAchievementElements does.
    void RefreshAchievementTile(Element& tile, const Achievement& achievement);
    void ShowFinalBoxTexts();
    void ShowUnlockedAllPanel(int unlocked, int total);
    void ShowClaimedItemPanel(const Achievement& achievement, int unlocked, int total);
    void HandOverTo(Element* screen, const char* what);
    bool ActiveChildIsGirl();
    // Returns the name and writes the gender through the pointer. FillFavoriteTile starts it at 0
    // and picks the girls' colour for any other value.
    std::string NameOfProfile(int profileIndex, int* gender);
    void SaveStoryState();

};

// Which list shows a story category (-1 for none), and the category of a list.
int ListOfStoryType(StoryTypesEnum type);
// Goes the opposite way to ListOfStoryType. That function can give -1, so its result needs a check
// before it is used as a list number or array index.
StoryTypesEnum StoryTypeOfList(int list);

}  // namespace bk
