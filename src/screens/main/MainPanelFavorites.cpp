// The favourites tab: rebuilt from scratch at every showing and after every heart.
#include <algorithm>
#include <string>

#include <unicode/locid.h>
#include <unicode/unistr.h>

#include "audio/OwnRecordingsManager.h"
#include "engine/scene/element.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "model/DataManager.h"
#include "screens/main/MainPanel.h"
#include "common/TileLook.h"
#include "storage/XmlManager.h"
#include "engine/scene/engine.h"
#include "storage/StoreTransaction.h"

namespace bk {

namespace {
// Category names carry Croatian letters, so upper-casing goes through ICU.
std::string UpperCase(const std::string& text) {
    // ICU appends to this string, so it has to start empty. Upper-casing byte by byte would miss
    // letters such as "č", which take two bytes in UTF-8; here it becomes "Č".
    std::string out;
    icu::UnicodeString::fromUTF8(text).toUpper(icu::Locale("hr")).toUTF8String(out);
    return out;
}

// Lists the categories whose hearts go through the plain add call. Personalised stories and own
// recordings have their own paths, and a category not named here counts as not ordinary.
bool IsOrdinaryCategory(StoryTypesEnum type) {
    switch (type) {
        case StoryTypesEnum::ClassicStories:
        case StoryTypesEnum::WorldStories:
        case StoryTypesEnum::OriginalStories:
        case StoryTypesEnum::YoungestStories:
        case StoryTypesEnum::BibleStories:
        case StoryTypesEnum::GreekStories: return true;
        default: return false;
    }
}
}  // namespace

// Rebuilds after a short pause, in a fixed order: create and prune, then fill, then set the
// play-all button, which depends on the pruned list.
Routine MainPanel::PopulateFavoriteTabAsync() {
    co_await Wait::seconds(0.01);
    PopulateFavoriteTab();
    InitializeFavoriteTab();
    if (dataManager) {
        tile::setInteractable(button_allFavorite, !dataManager->storyTracksFavoriteStories.empty());
    }
}

void MainPanel::PopulateFavoriteTab() {
    if (!dataManager || !svContentObject[kFavoritesList]) return;
    // Always from an empty tab, also when a rebuild was not preceded by a hand-over.
    DisposeAllElementsInFavoriteTab();
    auto& tiles = childrenObjectsInSv[kFavoritesList];
    for (const StoryTrackPtr& entry : dataManager->storyTracksFavoriteStories) {
        // Entries with the heart taken away are dropped here. For an ordinary story
        // OnClickSetStoryFavorited just clears the flag, without a removal call.
        if (!entry || !entry->isStoryFavorited) continue;
        if (!favoriteTileTemplate) break;
        tiles.push_back(scene().instantiate(*favoriteTileTemplate, *svContentObject[kFavoritesList]));
        temporaryStoryTrackList.push_back(entry);
    }
    // Keeps tile and entry numbers equal. With A, B and C where B lost its heart, tile 1 shows C;
    // without this step its arrows would move B.
    dataManager->storyTracksFavoriteStories = temporaryStoryTrackList;
    tile::show(favoriteInfoObjectsHolder, tiles.empty());
    for (std::size_t k = 0; k < tiles.size(); ++k) WireFavoriteTile(static_cast<int>(k), *tiles[k]);
    // Saved at this point so that the pruned list is what ends up in the file.
    if (xmlManager) xmlManager->SaveXmlFavoriteList();
}

// Binds the buttons to position k, not to a particular story. After a move the tiles stay where
// they are and are merely filled again, so the wiring remains valid. The index action comes first,
// because the second one reads the selection.
void MainPanel::WireFavoriteTile(int k, Element& t) {
    auto then = [this, k](void (MainPanel::*op)()) {
        return std::vector<Action>{tile::code([this, k] { ReturnButtonIndex(k); }),
                                   tile::code([this, op] { (this->*op)(); })};
    };
    tile::onClick(t.get("OpenStoryButton"), then(&MainPanel::OnButtonClickGoToStoryPanel));
    tile::onClick(t.get("UpButton"), then(&MainPanel::OnButtonFavoriteUp));
    tile::onClick(t.get("DownButton"), then(&MainPanel::OnButtonFavoriteDown));
}

// Fills existing tiles without creating any, which is enough after a move up or down, where the
// number of favourites does not change.
void MainPanel::InitializeFavoriteTab() {
    if (!dataManager) return;
    const auto& tiles = childrenObjectsInSv[kFavoritesList];
    int count = static_cast<int>(dataManager->storyTracksFavoriteStories.size());
    for (std::size_t k = 0; k < tiles.size() && static_cast<int>(k) < count; ++k) {
        FillFavoriteTile(static_cast<int>(k), *tiles[k], count);
    }
}

void MainPanel::FillFavoriteTile(int k, Element& t, int count) {
    // Relies on PopulateFavoriteTab having left out null entries.
    const StoryTrack& entry = *dataManager->storyTracksFavoriteStories[k];
    // A single favourite is both first and last, so both of its arrows are disabled.
    bool first = k == 0, last = k == count - 1;
    tile::setInteractable(t.get("UpButton"), !first);
    tile::setPicture(t.get("UpButton/Image"), first ? "Sprites/arrow_up_white" : "Sprites/arrow_up_dark");
    tile::setInteractable(t.get("DownButton"), !last);
    tile::setPicture(t.get("DownButton/Image"), last ? "Sprites/arrow_down_white" : "Sprites/arrow_down_dark");
    tile::setText(t.get("Title"), entry.storyName);
    ShowKeptProgress(t.get("Progress"), entry);
    tile::show(t.get("Text_Standard"), !entry.isStoryPersonalized);
    tile::show(t.get("NameBox"), entry.isStoryPersonalized);
    if (entry.isStoryPersonalized) {
        int gender = 0;
        std::string name = NameOfProfile(entry.personalizedProfileIndex, &gender);
        tile::setColor(t.get("NameBox"), gender != 0 ? tile::kGirls : tile::kBoys);
        tile::setText(t.get("NameBox/Text"), name);
    } else {
        tile::setText(t.get("Text_Standard"), UpperCase(dataManager->GetStoryTypeName(entry.storyType)));
    }
}

// Clears the pointers along with the tiles, since they must not be used after the destroy. The
// temporary list goes too; otherwise rebuilding three favourites would leave six entries.
void MainPanel::DisposeAllElementsInFavoriteTab() {
    for (Element* t : childrenObjectsInSv[kFavoritesList]) scene().destroy(t);
    childrenObjectsInSv[kFavoritesList].clear();
    temporaryStoryTrackList.clear();
}

// Here selectedStoryId is a position in the favourites list. At the top the entry wraps to the
// end, so A B C becomes B C A, although FillFavoriteTile disables the arrow on the first tile.
void MainPanel::OnButtonFavoriteUp() {
    if (!dataManager) return;
    auto& list = dataManager->storyTracksFavoriteStories;
    int i = dataManager->selectedStoryId;
    if (i < 0 || i >= static_cast<int>(list.size())) return;
    if (i > 0) {
        std::swap(list[i - 1], list[i]);
    } else {
        std::rotate(list.begin(), list.begin() + 1, list.end());
    }
    if (xmlManager) xmlManager->SaveXmlFavoriteList();
    InitializeFavoriteTab();
}

void MainPanel::OnButtonFavoriteDown() {
    if (!dataManager) return;
    // This is a copy, unlike the reference in OnButtonFavoriteUp, so the result has to be written
    // back before saving and redrawing.
    auto list = dataManager->storyTracksFavoriteStories;
    int i = dataManager->selectedStoryId;
    int c = static_cast<int>(list.size());
    if (i < 0 || i >= c) return;
    if (i < c - 1) {
        std::swap(list[i], list[i + 1]);
    } else {
        // Rotating through reverse iterators moves the last entry to the front: A B C becomes C A
        // B.
        std::rotate(list.rbegin(), list.rbegin() + 1, list.rend());
    }
    dataManager->storyTracksFavoriteStories = list;
    if (xmlManager) xmlManager->SaveXmlFavoriteList();
    InitializeFavoriteTab();
}

// Handles three kinds of story: own recordings go through their manager and return early,
// personalised ones are added and removed by explicit calls, and ordinary ones are added by a call
// and dropped at the next rebuild.
void MainPanel::OnClickSetStoryFavorited() {
    if (!dataManager) return;
    // The heart in the state file and the entry in the favourites file, as one.
    StoreTransaction together(engine().platform().files);
    StoryTypesEnum type = dataManager->selectedStoryType;
    int k = dataManager->selectedStoryId;
    auto* stories = dataManager->StoryArrayOfType(type);
    // Can be -1 for a category without a list, so it is used as an index only inside the branch
    // for hearted categories.
    int list = ListOfStoryType(type);
    if (type == StoryTypesEnum::OwnRecordings) {
        // Kept with the recording itself; the list is drawn anew from it.
        auto& own = dataManager->storyTracksOwnRecordings;
        if (ownRecordingsManager && k >= 0 && k < static_cast<int>(own.size())) {
            ownRecordingsManager->SetRecordingFavorite(k, !own[std::size_t(k)]->isStoryFavorited);
        }
        DisposeAllElementsInFavoriteTab();
        startRoutine(PopulateFavoriteTabAsync());
        return;
    }
    bool hearted = type == StoryTypesEnum::PersonalisedStories || IsOrdinaryCategory(type);
    if (hearted && stories && k >= 0 && k < static_cast<int>(stories->size())) {
        StoryTrack& s = *(*stories)[k];
        // The tile may not exist yet. The heart in the data is still toggled then, and just the
        // picture has no element to go to.
        Element* t = k < static_cast<int>(childrenObjectsInSv[list].size()) ? childrenObjectsInSv[list][k] : nullptr;
        Element* heart = t ? t->get("Button/ImageHolder/Hearth/Icon") : nullptr;
        if (s.isStoryFavorited) {
            tile::setPicture(heart, "Sprites/heart_empty");
            s.isStoryFavorited = false;
            if (type == StoryTypesEnum::PersonalisedStories) dataManager->RemoveStoryTrackFromFavorites(s.id);
        } else {
            tile::setPicture(heart, "Sprites/heart_full");
            if (t) tile::show(t->get("Button/ImageHolder/AddedToFavorites"), true);
            s.isStoryFavorited = true;
            if (type == StoryTypesEnum::PersonalisedStories) {
                // Set before the story is added, because the favourites tile takes the child's
                // name from this index rather than from whichever profile is active later.
                s.personalizedProfileIndex = dataManager->activeProfileIndex;
                dataManager->AddStoryTrackToFavoritesForPersonalizedStory(s);
            } else {
                dataManager->AddStoryTrackToFavorites(s);
            }
        }
    }
    // The old tiles go at once, while the new ones follow after the routine's short pause.
    DisposeAllElementsInFavoriteTab();
    startRoutine(PopulateFavoriteTabAsync());
    SetStoryTrackIsClickedOnceParameterToTrueWhenClickFavorite();
    // Comes last, so that the saved state includes both the heart and the clicked-once mark set
    // just above.
    SaveStoryState();
}

// Marks the story for ordinary categories, but redraws the story lists in any case, so a changed
// personalised heart is followed by a redraw as well.
void MainPanel::SetStoryTrackIsClickedOnceParameterToTrueWhenClickFavorite() {
    if (!dataManager) return;
    StoryTypesEnum type = dataManager->selectedStoryType;
    if (IsOrdinaryCategory(type)) {
        auto* stories = dataManager->StoryArrayOfType(type);
        int k = dataManager->selectedStoryId;
        if (stories && k >= 0 && k < static_cast<int>(stories->size())) (*stories)[k]->isClickedOnOnce = true;
    }
    InitializeStoryElements();
}

// With no favourites it does nothing. Otherwise the play-all flag and the start position 0 are set
// before the hand-over, so the player finds them in place.
void MainPanel::OnClickPlayAllFavorites() {
    if (!dataManager || dataManager->storyTracksFavoriteStories.empty()) return;
    DisposeAllElementsInFavoriteTab();
    dataManager->isPlayAllFavorites = true;
    dataManager->selectedStoryId = 0;
    HandOverTo(_storyPanel, "story player");
}

}  // namespace bk
