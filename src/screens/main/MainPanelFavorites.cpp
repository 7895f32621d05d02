// The favourites tab: rebuilt from scratch at every showing and after every heart.
#include <algorithm>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#ifndef BAJKOLIN_WITHOUT_ICU
#include <unicode/locid.h>
#include <unicode/unistr.h>
#endif

#include "audio/OwnRecordingsManager.h"
#include "engine/scene/element.h"
#include "engine/log.h"
#include "engine/scene/scene.h"
#include "model/DataManager.h"
#include "screens/main/MainPanel.h"
#include "common/TileLook.h"

namespace bk {

namespace {
// Category names carry Croatian letters, so upper-casing goes through ICU.
std::string UpperCase(const std::string& text) {
    std::string out;
#ifndef BAJKOLIN_WITHOUT_ICU
    icu::UnicodeString::fromUTF8(text).toUpper(icu::Locale("hr")).toUTF8String(out);
#else
    // Without ICU (the browser): the category names are Croatian, so Croatian's letters do.
    static const std::pair<std::string_view, std::string_view> kLetters[] = {
        {"č", "Č"}, {"ć", "Ć"}, {"đ", "Đ"}, {"š", "Š"}, {"ž", "Ž"}};
    for (std::size_t i = 0; i < text.size();) {
        auto letter = std::find_if(std::begin(kLetters), std::end(kLetters),
                                   [&](const auto& l) { return text.compare(i, l.first.size(), l.first) == 0; });
        if (letter != std::end(kLetters)) {
            out += letter->second;
            i += letter->first.size();
        } else {
            char c = text[i++];
            out += c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
        }
    }
#endif
    return out;
}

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
    dataManager->KeepHeartedFavorites();
    auto& tiles = childrenObjectsInSv[kFavoritesList];
    for (const StoryTrackPtr& entry : dataManager->storyTracksFavoriteStories) {
        if (!favoriteTileTemplate) break;
        tiles.push_back(scene().instantiate(*favoriteTileTemplate, *svContentObject[kFavoritesList]));
        temporaryStoryTrackList.push_back(entry);
    }
    tile::show(favoriteInfoObjectsHolder, tiles.empty());
    for (std::size_t k = 0; k < tiles.size(); ++k) WireFavoriteTile(static_cast<int>(k), *tiles[k]);
}

void MainPanel::WireFavoriteTile(int k, Element& t) {
    auto then = [this, k](void (MainPanel::*op)()) {
        return std::vector<Action>{tile::code([this, k] { ReturnButtonIndex(k); }),
                                   tile::code([this, op] { (this->*op)(); })};
    };
    tile::onClick(t.get("OpenStoryButton"), then(&MainPanel::OnButtonClickGoToStoryPanel));
    tile::onClick(t.get("UpButton"), then(&MainPanel::OnButtonFavoriteUp));
    tile::onClick(t.get("DownButton"), then(&MainPanel::OnButtonFavoriteDown));
}

void MainPanel::InitializeFavoriteTab() {
    if (!dataManager) return;
    const auto& tiles = childrenObjectsInSv[kFavoritesList];
    int count = static_cast<int>(dataManager->storyTracksFavoriteStories.size());
    for (std::size_t k = 0; k < tiles.size() && static_cast<int>(k) < count; ++k) {
        FillFavoriteTile(static_cast<int>(k), *tiles[k], count);
    }
}

void MainPanel::FillFavoriteTile(int k, Element& t, int count) {
    const StoryTrack& entry = *dataManager->storyTracksFavoriteStories[k];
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

void MainPanel::DisposeAllElementsInFavoriteTab() {
    for (Element* t : childrenObjectsInSv[kFavoritesList]) scene().destroy(t);
    childrenObjectsInSv[kFavoritesList].clear();
    temporaryStoryTrackList.clear();
}

void MainPanel::OnButtonFavoriteUp() {
    if (dataManager && dataManager->MoveFavorite(dataManager->selectedStoryId, -1)) InitializeFavoriteTab();
}

void MainPanel::OnButtonFavoriteDown() {
    if (dataManager && dataManager->MoveFavorite(dataManager->selectedStoryId, +1)) InitializeFavoriteTab();
}

void MainPanel::OnClickSetStoryFavorited() {
    if (!dataManager) return;
    StoryTypesEnum type = dataManager->selectedStoryType;
    int k = dataManager->selectedStoryId;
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
    if (std::optional<bool> hearted = dataManager->ToggleFavorite(type, k)) ShowHeart(ListOfStoryType(type), k, *hearted);
    DisposeAllElementsInFavoriteTab();
    startRoutine(PopulateFavoriteTabAsync());
    InitializeStoryElements();
}

void MainPanel::ShowHeart(int list, int k, bool hearted) {
    Element* t = k < static_cast<int>(childrenObjectsInSv[list].size()) ? childrenObjectsInSv[list][k] : nullptr;
    if (!t) return;
    tile::setPicture(t->get("Button/ImageHolder/Hearth/Icon"), hearted ? "Sprites/heart_full" : "Sprites/heart_empty");
    if (hearted) tile::show(t->get("Button/ImageHolder/AddedToFavorites"), true);
}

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

void MainPanel::OnClickPlayAllFavorites() {
    if (!dataManager || dataManager->storyTracksFavoriteStories.empty()) return;
    DisposeAllElementsInFavoriteTab();
    dataManager->isPlayAllFavorites = true;
    dataManager->selectedStoryId = 0;
    HandOverTo(_storyPanel, "story player");
}

}  // namespace bk
