// What the favourites tab and the hearts ask of the model: each a whole change, saved.
#include <algorithm>

#include "engine/scene/engine.h"
#include "engine/scene/scene.h"
#include "model/DataManager.h"
#include "storage/StoreTransaction.h"
#include "storage/XmlManager.h"

namespace bk {

namespace {

// A closed list: a category added to the enum is refused by ToggleFavorite until it is named here.
bool IsHeartedCategory(StoryTypesEnum type) {
    switch (type) {
        case StoryTypesEnum::ClassicStories:
        case StoryTypesEnum::WorldStories:
        case StoryTypesEnum::OriginalStories:
        case StoryTypesEnum::YoungestStories:
        case StoryTypesEnum::BibleStories:
        case StoryTypesEnum::GreekStories:
        case StoryTypesEnum::PersonalisedStories: return true;
        default: return false;
    }
}

}  // namespace

void DataManager::KeepHeartedFavorites() {
    std::erase_if(storyTracksFavoriteStories, [](const StoryTrackPtr& s) { return !s || !s->isStoryFavorited; });
    if (xmlManager) xmlManager->SaveXmlFavoriteList();
}

// With A, B, C, moving index 0 by -1 gives B, C, A, and moving index 2 by 1 gives C, A, B;
// elsewhere two neighbours swap. A single entry stays put, yet the list is saved and true
// returned.
bool DataManager::MoveFavorite(int index, int step) {
    auto& list = storyTracksFavoriteStories;
    int count = static_cast<int>(list.size());
    if (index < 0 || index >= count || (step != 1 && step != -1)) return false;
    // Past either end the entry goes round to the other.
    if (step < 0 && index == 0) std::rotate(list.begin(), list.begin() + 1, list.end());
    else if (step > 0 && index == count - 1) std::rotate(list.rbegin(), list.rbegin() + 1, list.rend());
    else std::swap(list[std::size_t(index)], list[std::size_t(index + step)]);
    if (xmlManager) xmlManager->SaveXmlFavoriteList();
    return true;
}

std::optional<bool> DataManager::ToggleFavorite(StoryTypesEnum type, int index) {
    auto* stories = StoryArrayOfType(type);
    // The empty result means the request was refused and nothing changed, which differs from
    // false, a heart just taken off.
    if (!IsHeartedCategory(type) || !stories || index < 0 || index >= static_cast<int>(stories->size()))
        return std::nullopt;
    StoryTrack& s = *(*stories)[std::size_t(index)];
    // The heart in the state file and the entry in the favourites file, as one.
    StoreTransaction together(scene().engine().platform().files);
    bool personalised = type == StoryTypesEnum::PersonalisedStories;
    s.isStoryFavorited = !s.isStoryFavorited;
    if (!s.isStoryFavorited) {
        // Only personalised entries leave the list at once, since after a rebuild they are copies
        // that do not follow this flag. An ordinary entry is the catalogue record itself, so
        // KeepHeartedFavorites can drop it later.
        if (personalised) RemoveStoryTrackFromFavorites(s.id);
    } else if (personalised) {
        // Set before the story is added, so that the record already names its child when it is
        // handed over.
        s.personalizedProfileIndex = activeProfileIndex;
        AddStoryTrackToFavoritesForPersonalizedStory(s);
    } else {
        AddStoryTrackToFavorites(s);
    }
    if (!personalised) s.isClickedOnOnce = true;
    if (xmlManager) xmlManager->SaveXmlExternal();
    return s.isStoryFavorited;
}

}  // namespace bk
