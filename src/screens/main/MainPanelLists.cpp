// The catalogue lists: built once, refreshed at every showing, placed by order id.
#include <string>

#include "audio/AudioManager.h"
#include "engine/scene/element.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "model/DataManager.h"
#include "model/StoryPositionManager.h"
#include "screens/main/MainPanel.h"
#include "common/TileLook.h"

namespace bk {

namespace {
// Indexes into childrenObjectsInSv and the other per-list arrays. 3, 6 and 7 are left out, so
// InitializeStoryElements and OrderStoryElementsByOrderId do not touch those lists.
constexpr int kStoryLists[] = {0, 1, 2, 4, 5, 8, 9};

// Favourites and books are refused even if they have a list. Any other type needs a list index of
// 0 or more, which is why OnClickUnlockHiddenStory can use ListOfStoryType as an array index
// without a check of its own.
bool IsStoryCategory(StoryTypesEnum type) {
    return type != StoryTypesEnum::FavoriteStories && type != StoryTypesEnum::Books &&
           ListOfStoryType(type) >= 0;
}
}  // namespace

// The null check on the content object matters beyond skipping work: CreateTiles and
// AppendNewStoriesNote dereference svContentObject[list] unchecked. List 3 is not built here.
void MainPanel::PopulateScrollViews() {
    if (!dataManager) return;
    for (int list : {0, 1, 2, 4, 5, 6, 7, 8, 9}) {
        if (!svContentObject[list]) continue;
        if (list == kBooksList) {
            BuildBookList();
        } else if (list == kAchievementsList) {
            BuildAchievementList();
        } else {
            BuildStoryList(list, StoryTypeOfList(list));
        }
    }
}

// Tile k of the result stands for entry k of the caller's data, and the click handlers and refresh
// loops rely on that pairing. Without a template the error is logged and the result is empty, so
// the callers' loops simply do nothing. The caller must make sure that svContentObject[list] is
// set.
std::vector<Element*> MainPanel::CreateTiles(int list, const Element* prototype, std::size_t count) {
    std::vector<Element*> tiles;
    if (!prototype) {
        Log::error("MainPanel: no tile template for list " + std::to_string(list));
        return tiles;
    }
    for (std::size_t i = 0; i < count; ++i) {
        tiles.push_back(scene().instantiate(*prototype, *svContentObject[list]));
    }
    return tiles;
}

// Creates and wires the tiles only; their titles, pictures and locks come later from
// InitializeStoryElements. A type without a story array counts as zero stories, which leaves just
// the note in the list.
void MainPanel::BuildStoryList(int list, StoryTypesEnum type) {
    auto* stories = dataManager->StoryArrayOfType(type);
    childrenObjectsInSv[list] = CreateTiles(list, storyTileTemplate, stories ? stories->size() : 0);
    for (std::size_t k = 0; k < childrenObjectsInSv[list].size(); ++k) {
        WireStoryTile(list, static_cast<int>(k), *childrenObjectsInSv[list][k]);
    }
    // The note goes in after the tiles and is not stored in childrenObjectsInSv, so it cannot
    // shift the pairing of tile and story.
    AppendNewStoriesNote(list);
}

// Every button of a tile gets two actions: the first stores the tile's position through
// ReturnButtonIndex, the second runs the operation, which reads that position back from
// dataManager->selectedStoryId. Swapping them would make the operation work on the previously
// chosen story.
void MainPanel::WireStoryTile(int list, int k, Element& t) {
    auto then = [this, k](void (MainPanel::*op)()) {
        // Position and member pointer are captured by value, because the actions run long after
        // this function and its locals are gone.
        return std::vector<Action>{tile::code([this, k] { ReturnButtonIndex(k); }),
                                   tile::code([this, op] { (this->*op)(); })};
    };
    tile::onClick(t.get("Button"), then(&MainPanel::OnButtonClickGoToStoryPanel));
    tile::onClick(t.get("Button/ImageHolder/Hearth"), then(&MainPanel::OnClickSetStoryFavorited));
    tile::onClick(t.get("HiddenLock/ImageHolder/Button"), then(&MainPanel::OnClickUnlockHiddenStory));
    if (list == kPersonalizedList) {
        tile::onClick(t.get("Button/ImageHolder/Diamond"),
                      then(&MainPanel::OnClickOpenRandomizedStoryInfoPanel));
    }
}

// Unlike story tiles, book tiles are filled as part of the build, through InitializeBookELements
// at the end. A click stores the book's position first and then opens the book panel.
void MainPanel::BuildBookList() {
    childrenObjectsInSv[kBooksList] = CreateTiles(kBooksList, bookTileTemplate, dataManager->books.size());
    for (std::size_t k = 0; k < childrenObjectsInSv[kBooksList].size(); ++k) {
        int index = static_cast<int>(k);
        tile::onClick(childrenObjectsInSv[kBooksList][k]->get("Holder/Button"),
                      {tile::code([this, index] { ReturnButtonIndex(index); }),
                       tile::code([this] { OnButtonClickGoToBookPanel(); })});
    }
    AppendNewStoriesNote(kBooksList);
    InitializeBookELements();
}

void MainPanel::BuildAchievementList() {
    // A reference, so the assignment below replaces the stored list itself and not a local copy.
    auto& tiles = childrenObjectsInSv[kAchievementsList];
    tiles = CreateTiles(kAchievementsList, achievementTileTemplate, dataManager->achivements.size());
    for (std::size_t k = 0; k < tiles.size(); ++k) {
        int index = static_cast<int>(k);
        tile::onClick(tiles[k]->get("LockedAchievement/Button"),
                      {tile::code([this, index] { ReturnAchievementButtonIndex(index); }),
                       tile::code([this] { UnlockAchievementPanel(); })});
    }
    startRoutine(RefreshAchievementsLayout());
    InitializeAchievementElements();
}

void MainPanel::AppendNewStoriesNote(int list) {
    if (newStoriesNoteTemplate) scene().instantiate(*newStoriesNoteTemplate, *svContentObject[list]);
}

// Brings existing tiles in line with the model without creating any, so it can run again after any
// change of state, as OnClickUnlockHiddenStory does. It also recounts the new stories for the tab
// badge and finishes by placing the tiles.
void MainPanel::InitializeStoryElements() {
    if (!dataManager) return;
    for (int list : kStoryLists) {
        auto* stories = dataManager->StoryArrayOfType(StoryTypeOfList(list));
        if (!stories) continue;
        if (list == kPersonalizedList) RefreshPersonalizedNameButton();
        int newCount = 0;
        const auto& tiles = childrenObjectsInSv[list];
        // Tiles were made when the list was built, so the loop stops at the shorter of the two and
        // a changed story count cannot run past either end.
        for (std::size_t k = 0; k < tiles.size() && k < stories->size(); ++k) {
            StoryTrack& story = *(*stories)[k];
            if (list == kPersonalizedList) {
                // For personalised stories the favourite flag is looked up afresh by position in
                // the list, and it must be set before RefreshStoryTile picks the heart from it.
                story.isStoryFavorited =
                    dataManager->CheckIfExistFavoritePersInsideFavoriteList(static_cast<int>(k));
            }
            RefreshStoryTile(list, *tiles[k], story);
            // A story counts as new until it is opened: SetStoryTrackIsClickedOnceParameterToTrue
            // sets isClickedOnOnce, and the next refresh drops it from the count. The same test
            // decides the tile's own mark in RefreshStoryTile.
            if (story.isNewStory && !story.isClickedOnOnce) ++newCount;
            ShowTabBadge(list, newCount);
        }
    }
    OrderStoryElementsByOrderId();
}

void MainPanel::RefreshStoryTile(int list, Element& t, StoryTrack& story) {
    tile::setText(t.get("Button/Title"), story.storyName);
    tile::setPicture(t.get("Button/ImageHolder/Image"), story.storyImage);
    tile::setPicture(t.get("Button/ImageHolder/Hearth/Icon"),
                     story.isStoryFavorited ? "Sprites/heart_full" : "Sprites/heart_empty");
    // Both conditions are needed for the lock. Once all achievements are reached it disappears
    // from hidden stories at the next refresh, even where isStoryHidden is still set.
    tile::show(t.get("HiddenLock"), story.isStoryHidden && !dataManager->AllAchivementsAchived());
    tile::show(t.get("Button/ImageHolder/NewStory"), story.isNewStory && !story.isClickedOnOnce);
    tile::show(t.get("Button/ImageHolder/AgeAppropriate"), story.isAgeAppropriate);
    // An ageMinForListening of 3 reads "3+". The text is written even while its badge is hidden.
    tile::setText(t.get("Button/ImageHolder/AgeAppropriate/Text"),
                  std::to_string(story.ageMinForListening) + "+");
    if (list == kPersonalizedList) RefreshPersonalizedParts(t, story);
    ShowKeptProgress(t.get("Button/ImageHolder/Progress"), story);
}

// `bar` is the tile's "Progress" with its "Fill".
void MainPanel::ShowKeptProgress(Element* bar, const StoryTrack& story) {
    // A personalised story keeps its place under the child it was made for, any other story under
    // the active child, so switching profiles changes the bar only for the latter.
    int child = story.isStoryPersonalized ? story.personalizedProfileIndex : dataManager->activeProfileIndex;
    // Without a position manager the fraction is 0, which hides the bar just like a story with no
    // kept position.
    float fraction = storyPositionManager ? storyPositionManager->KeptFraction(child, story.storyType, story.id) : 0.0f;
    tile::show(bar, fraction > 0);
    tile::setFill(bar ? bar->get("Fill") : nullptr, fraction);
}

// Gender 0 means boys and any other value girls. With no active profile the child counts as 0, so
// a story of type 1 gets the gender lock and one of type 0 does not.
void MainPanel::RefreshPersonalizedParts(Element& t, StoryTrack& story) {
    if (story.isRandomizedPersStory) tile::show(t.get("Button/ImageHolder/Diamond"), true);
    Profile* profile = dataManager->ActiveProfile();
    int activeGender = profile ? profile->genderType : 0;
    tile::show(t.get("GenderLock"), story.personalizedGenderType != activeGender);
    if (story.isStoryPersonalized) {
        Element* box = t.get("Button/ImageHolder/GenderBox");
        bool girls = story.personalizedGenderType != 0;
        tile::show(box, true);
        tile::setColor(box, girls ? tile::kGirls : tile::kBoys);
        tile::setText(t.get("Button/ImageHolder/GenderBox/Text"), girls ? "CURE" : "DEČKI");
    }
}

void MainPanel::RefreshPersonalizedNameButton() {
    if (!personalizedPanelNameButton) return;
    tile::setText(personalizedPanelNameButton->get("Text_Name"),
                  NameOfProfile(dataManager->activeProfileIndex, nullptr));
    tile::setColor(personalizedPanelNameButton, ActiveChildIsGirl() ? tile::kGirls : tile::kBoys);
}

// A list without a badge is skipped. At zero the badge is hidden and keeps its old text, which is
// rewritten before it can show again with a new count.
void MainPanel::ShowTabBadge(int list, int count) {
    Element* badge = newStoryTabCounter[list];
    if (!badge) return;
    badge->setActive(count >= 1);
    if (count >= 1) tile::setText(badge->get("Text"), std::to_string(count));
}

// Tiles move one after another, each from the arrangement the list has at that moment.
void MainPanel::OrderStoryElementsByOrderId() {
    if (!dataManager) return;
    for (int list : kStoryLists) {
        auto* stories = dataManager->StoryArrayOfType(StoryTypeOfList(list));
        if (!stories) continue;
        const auto& tiles = childrenObjectsInSv[list];
        for (std::size_t k = 0; k < tiles.size() && k < stories->size(); ++k) {
            // Only the order among siblings changes. The tile keeps its place k in
            // childrenObjectsInSv, so the positions captured by its click handlers remain valid.
            tiles[k]->setSiblingIndex((*stories)[k]->orderId);
        }
    }
}

void MainPanel::InitializeBookELements() {
    if (!dataManager) return;
    const auto& tiles = childrenObjectsInSv[kBooksList];
    for (std::size_t k = 0; k < tiles.size() && k < dataManager->books.size(); ++k) {
        ShowBook(*tiles[k], dataManager->books[k]);
    }
}

void MainPanel::ShowBook(Element& t, const Book& book) {
    tile::setText(t.get("Holder/Title"), book.title);
    tile::setPicture(t.get("Holder/Image"), book.image);
    Element* button = t.get("Holder/Button");
    tile::show(t.get("Holder/PersonalizedLent"), book.isBookPersonalized);
    // The longer label of a personalised book gets the wider button, 950 against 760; the height
    // is the same for both.
    if (button && button->rect) {
        button->rect->w = book.isBookPersonalized ? 950.0f : 760.0f;
        button->rect->h = 210.0f;
    }
    tile::setText(t.get("Holder/Button/Text"), book.isBookPersonalized ? "PERSONALIZIRAJ I NARUČI" : "NARUČI");
    // The gender box sits inside the ribbon that was hidden above for ordinary books, so it needs
    // filling only for personalised ones.
    if (book.isBookPersonalized) {
        bool girls = book.personalizedGenderType != 0;
        tile::setColor(t.get("Holder/PersonalizedLent/GenderBox"), girls ? tile::kGirls : tile::kBoys);
        tile::setText(t.get("Holder/PersonalizedLent/GenderBox/Text"), girls ? "CURE" : "DEČKI");
    }
}

// Shows exactly one scroll view and its underbar and hides the rest. An index outside 0 to kLists
// - 1 is ignored before any state changes.
void MainPanel::TabButtonClicked(int list) {
    if (!dataManager || list < 0 || list >= kLists) return;
    // Tile clicks store only a position, so the type set here is what tells later handlers which
    // array it belongs to. The achievements tab has no story type and leaves the last one in
    // place.
    if (list != kAchievementsList) dataManager->selectedStoryType = StoryTypeOfList(list);
    for (int k = 0; k < kLists; ++k) {
        tile::show(scrollView[k], k == list);
        tile::show(tabButtonUnderbar[k], k == list);
    }
    if (list == kPersonalizedList) dataManager->SetActiveProfileIndexToPersonalizedStories();
    if (list == kAchievementsList) {
        startRoutine(RefreshAchievementsLayout());
        InitializeAchievementElements();
    }
}

// Runs as the first action of a tile click. Books stop after the id because they have no
// StoryTrack to look up; for a story that is not found, storyOrderId keeps its former value.
void MainPanel::ReturnButtonIndex(int index) {
    if (!dataManager) return;
    dataManager->selectedStoryId = index;
    if (dataManager->selectedStoryType == StoryTypesEnum::Books) return;
    if (StoryTrack* story = dataManager->GetStoryTrackObjectById(index, dataManager->selectedStoryType)) {
        dataManager->storyOrderId = story->orderId;
    }
}

void MainPanel::OnButtonClickGoToStoryPanel() {
    DisposeAllElementsInFavoriteTab();
    // The story is marked as opened and saved before the hand-over to the player.
    SetStoryTrackIsClickedOnceParameterToTrue();
    HandOverTo(_storyPanel, "story player");
}

void MainPanel::SetStoryTrackIsClickedOnceParameterToTrue() {
    if (!dataManager) return;
    StoryTypesEnum type = dataManager->selectedStoryType;
    // Favourites and books carry no flag to set here, but the save below still runs for them.
    if (IsStoryCategory(type)) {
        auto* stories = dataManager->StoryArrayOfType(type);
        int k = dataManager->selectedStoryId;
        if (stories && k >= 0 && k < static_cast<int>(stories->size())) (*stories)[k]->isClickedOnOnce = true;
    }
    SaveStoryState();
}

void MainPanel::OnButtonClickGoToBookPanel() {
    DisposeAllElementsInFavoriteTab();
    SetStoryTrackIsClickedOnceParameterToTrue();
    HandOverTo(_bookPanel, "book store");
}

void MainPanel::OpenProfilePanel() {
    DisposeAllElementsInFavoriteTab();
    HandOverTo(_profilePanel, "settings screen");
}

// With all achievements reached, the chosen story loses its lock and its hidden flag for good;
// otherwise the child is taken to the achievements tab. Either way the tiles are refreshed and the
// state saved.
void MainPanel::OnClickUnlockHiddenStory() {
    if (!dataManager) return;
    StoryTypesEnum type = dataManager->selectedStoryType;
    if (IsStoryCategory(type)) {
        int list = ListOfStoryType(type);
        int k = dataManager->selectedStoryId;
        auto* stories = dataManager->StoryArrayOfType(type);
        bool valid = stories && k >= 0 && k < static_cast<int>(stories->size());
        if (dataManager->AllAchivementsAchived()) {
            // Tile and story are checked separately, since the tile list and the story array can
            // differ in length.
            if (k >= 0 && k < static_cast<int>(childrenObjectsInSv[list].size())) {
                tile::show(childrenObjectsInSv[list][k]->find("HiddenLock"), false);
            }
            if (valid) (*stories)[k]->isStoryHidden = false;
            if (audioManager) audioManager->PlayHIddenStoryUnlockedSound();
        } else {
            TabButtonClicked(kAchievementsList);
        }
    }
    InitializeStoryElements();
    SaveStoryState();
}

void MainPanel::OnClickOpenRandomizedStoryInfoPanel() { tile::show(randomizedStoryInfoPanel, true); }

void MainPanel::OnClickCloseRandomStoryInfoPanel() { tile::show(randomizedStoryInfoPanel, false); }

}  // namespace bk
