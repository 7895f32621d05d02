#pragma once
// The main screen: the tab bar over ten lists (story categories, favourites, books and
// achievements), the drops counter, and the ways into the player, the book store and the
// settings screen.

#include <array>
#include <vector>

#include "engine/component.h"
#include "model/Enums.h"
#include "model/StoryTrack.h"

namespace bk {

class Element;
class DataManager;
class XmlManager;
class AchievementManager;
class AudioManager;
class AudioDataManager;
struct Achievement;

class MainPanel final : public Component {
public:
    static constexpr int kLists = 10;
    static constexpr int kFavoritesList = 3;
    static constexpr int kPersonalizedList = 4;
    static constexpr int kBooksList = 6;
    static constexpr int kAchievementsList = 7;

    std::string_view typeName() const override { return "MainPanel"; }
    void describe(Inspector& in) override;
    void awake() override;
    void onEnable() override;

    // ---- Lists (index = list number) -------------------------------------------------------
    std::array<Element*, kLists> scrollView{};
    std::array<Element*, kLists> svContentObject{};
    std::array<std::vector<Element*>, kLists> childrenObjectsInSv;
    std::array<Element*, kLists> newStoryTabCounter{};
    std::array<Element*, kLists> tabButtonUnderbar{};

    // Templates copied into the lists.
    Element* storyTileTemplate = nullptr;
    Element* favoriteTileTemplate = nullptr;
    Element* bookTileTemplate = nullptr;
    Element* achievementTileTemplate = nullptr;
    Element* newStoriesNoteTemplate = nullptr;

    Element* storyPointsCounter = nullptr;
    Element* settingsButton = nullptr;
    Element* personalizedPanelNameButton = nullptr;
    Element* randomizedStoryInfoPanel = nullptr;

    // Favourites tab.
    Element* favoriteInfoObjectsHolder = nullptr;
    Element* button_allFavorite = nullptr;
    std::vector<StoryTrackPtr> temporaryStoryTrackList;

    // Achievements tab.
    Element* achivementTab = nullptr;
    Element* newItemUnlockalbeLent = nullptr;
    Element* boxStatistics = nullptr;
    Element* boxLatestCatch = nullptr;
    Element* boxUnlockedAll = nullptr;
    Element* textUnlockedAll = nullptr;
    Element* imageCharacter = nullptr;
    Element* textAchivementPanelTitle = nullptr;
    Element* achivementPanel = nullptr;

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
    void ReturnButtonIndex(int index);
    void OnButtonClickGoToStoryPanel();
    void SetStoryTrackIsClickedOnceParameterToTrue();
    void OnButtonClickGoToBookPanel();
    void OpenProfilePanel();
    void OnClickUnlockHiddenStory();
    void OnClickOpenRandomizedStoryInfoPanel();
    void OnClickCloseRandomStoryInfoPanel();

    // ---- Favourites tab --------------------------------------------------------------------
    Routine PopulateFavoriteTabAsync();
    void PopulateFavoriteTab();
    void InitializeFavoriteTab();
    void DisposeAllElementsInFavoriteTab();
    void OnButtonFavoriteUp();
    void OnButtonFavoriteDown();
    void OnClickSetStoryFavorited();
    void SetStoryTrackIsClickedOnceParameterToTrueWhenClickFavorite();
    void OnClickPlayAllFavorites();

    // ---- Achievements tab ------------------------------------------------------------------
    void InitializeAchievementElements();
    void ReturnAchievementButtonIndex(int index);
    void UnlockAchievementPanel();
    Routine FillAchivementLoadingBar(float target);
    Routine RefreshAchievementsLayout();
    void OnClickCloseAchievementPanel();
    void OnClickGoToHiddenStory();

    // Managers, found on "ScriptsManager" at first load.
    DataManager* dataManager = nullptr;
    XmlManager* xmlManager = nullptr;
    AchievementManager* achievementManager = nullptr;
    AudioManager* audioManager = nullptr;
    AudioDataManager* audioDataManager = nullptr;

private:
    void FindManagers();
    void BuildStoryList(int list, StoryTypesEnum type);
    void BuildBookList();
    void BuildAchievementList();
    void AppendNewStoriesNote(int list);
    std::vector<Element*> CreateTiles(int list, const Element* prototype, std::size_t count);
    void WireStoryTile(int list, int index, Element& tile);
    void RefreshStoryTile(int list, Element& tile, StoryTrack& story);
    void RefreshPersonalizedParts(Element& tile, StoryTrack& story);
    void RefreshPersonalizedNameButton();
    void ShowTabBadge(int list, int count);
    void ShowBook(Element& tile, const struct Book& book);
    void WireFavoriteTile(int index, Element& tile);
    void FillFavoriteTile(int index, Element& tile, int count);
    void RefreshAchievementTile(Element& tile, const Achievement& achievement);
    void ShowFinalBoxTexts();
    void ShowUnlockedAllPanel(int unlocked, int total);
    void ShowClaimedItemPanel(const Achievement& achievement, int unlocked, int total);
    void HandOverTo(Element* screen, const char* what);
    bool ActiveChildIsGirl();
    std::string NameOfProfile(int profileIndex, int* gender);
    void SaveStoryState();

};

// Which list shows a story category (-1 for none), and the category of a list.
int ListOfStoryType(StoryTypesEnum type);
StoryTypesEnum StoryTypeOfList(int list);

}  // namespace bk
