/*
 * Turns story ids, order ids, type numbers and enum values into pointers to records that
 * DataManager holds. The two array functions map a category to its vector, and the story getters
 * search that vector, while the favourites are reached by position instead. The story getters also
 * store the size of the list they looked in as numberOfStoriesInCurrentStoryType, which the
 * playback walk uses as its length. A failed lookup ends in null, 0 or a fallback text, so callers
 * check what they get.
 */
#include <algorithm>

#include "engine/log.h"
#include "model/DataManager.h"

namespace bk {

// Favourites and books have no case here and give null, so callers that accept favourites test for
// them first. Own recordings are included, unlike in the track type variant below.
std::vector<StoryTrackPtr>* DataManager::StoryArrayOfType(StoryTypesEnum storyType) {
    switch (storyType) {
        case StoryTypesEnum::ClassicStories: return &storyTracksClassicStories;
        case StoryTypesEnum::WorldStories: return &storyTracksWorldStories;
        case StoryTypesEnum::OriginalStories: return &storyTracksOriginalStories;
        case StoryTypesEnum::YoungestStories: return &storyTracksYoungestStories;
        case StoryTypesEnum::PersonalisedStories: return &storyTracksPersonalizedStories;
        case StoryTypesEnum::BibleStories: return &storyTracksBibleStories;
        case StoryTypesEnum::GreekStories: return &storyTracksGreekStories;
        case StoryTypesEnum::OwnRecordings: return &storyTracksOwnRecordings;
        default: return nullptr;
    }
}

// Works on the number stored in a record, not on the screen's enum. Own recordings have no case,
// so a favourites record can't lead to one.
std::vector<StoryTrackPtr>* DataManager::StoryArrayOfTrackType(int trackType) {
    switch (trackType) {
        case TrackType::Classic: return &storyTracksClassicStories;
        case TrackType::World: return &storyTracksWorldStories;
        case TrackType::Original: return &storyTracksOriginalStories;
        case TrackType::Youngest: return &storyTracksYoungestStories;
        case TrackType::Personalized: return &storyTracksPersonalizedStories;
        case TrackType::Bible: return &storyTracksBibleStories;
        case TrackType::Greek: return &storyTracksGreekStories;
        default: return nullptr;
    }
}

namespace {

// The result can also be null for a valid position, when the slot itself holds no story.
StoryTrack* favoriteAt(std::vector<StoryTrackPtr>& favorites, int position) {
    if (position < 0 || position >= static_cast<int>(favorites.size())) {
        Log::error("Favorite position outside the list: " + std::to_string(position));
        return nullptr;
    }
    return favorites[position].get();
}

// Empty slots are skipped before match sees them, so a predicate may use its story freely. With
// duplicates the first in array order wins.
template <class Match>
StoryTrack* firstMatching(std::vector<StoryTrackPtr>& stories, Match match) {
    auto it = std::find_if(stories.begin(), stories.end(),
                           [&](const StoryTrackPtr& s) { return s && match(*s); });
    return it == stories.end() ? nullptr : it->get();
}

}  // namespace

// For favourites, ID is a position in the list and not a story id, since stories of different
// categories can share an id: ID 3 gives the fourth favourite. The count is stored before the
// search, so it changes even when no story is found; an improper type leaves it alone.
StoryTrack* DataManager::GetStoryTrackObjectById(int ID, StoryTypesEnum storyType) {
    if (storyType == StoryTypesEnum::FavoriteStories) {
        numberOfStoriesInCurrentStoryType = static_cast<int>(storyTracksFavoriteStories.size());
        return favoriteAt(storyTracksFavoriteStories, ID);
    }
    auto* stories = StoryArrayOfType(storyType);
    if (!stories) {
        Log::error("Improper enum given!");
        return nullptr;
    }
    numberOfStoriesInCurrentStoryType = static_cast<int>(stories->size());
    return firstMatching(*stories, [ID](const StoryTrack& s) { return s.id == ID; });
}

// Favourites have no order ids of their own, so orderId is again the position in the list.
StoryTrack* DataManager::GetStoryTrackObjectByOrderId(int orderId, StoryTypesEnum storyType) {
    if (storyType == StoryTypesEnum::FavoriteStories) {
        numberOfStoriesInCurrentStoryType = static_cast<int>(storyTracksFavoriteStories.size());
        return favoriteAt(storyTracksFavoriteStories, orderId);
    }
    auto* stories = StoryArrayOfType(storyType);
    if (!stories) {
        Log::error("Improper enum given!");
        return nullptr;
    }
    numberOfStoriesInCurrentStoryType = static_cast<int>(stories->size());
    return firstMatching(*stories, [orderId](const StoryTrack& s) { return s.orderId == orderId; });
}

// Only the favourites branch updates the shared count; for the other categories the size is
// returned and the member keeps its value.
int DataManager::GetNumberOfStoriesInStoryType(StoryTypesEnum storyType) {
    if (storyType == StoryTypesEnum::FavoriteStories) {
        numberOfStoriesInCurrentStoryType = static_cast<int>(storyTracksFavoriteStories.size());
        return numberOfStoriesInCurrentStoryType;
    }
    auto* stories = StoryArrayOfType(storyType);
    return stories ? static_cast<int>(stories->size()) : 0;
}

// 5 has no name and takes the default, which logs and returns a text rather than an empty string.
std::string DataManager::GetStoryTypeName(int storyType) {
    switch (storyType) {
        case 0: return "Klasične";
        case 1: return "Priče cijelog svijeta";
        case 2: return "Originalne";
        case 3: return "Za najmanje";
        case 4: return "Personalizirane";
        case 6: return "Biblijske";
        case 7: return "Grčki mitovi";
        default:
            Log::error("WRong story type");
            return "Ne postoji tip priče";
    }
}

// For books the selected story id is an index into the list. The pointer refers to the element
// itself, so it doesn't outlive a change of the list that moves its elements.
Book* DataManager::GetBook() {
    if (selectedStoryId < 0 || selectedStoryId >= static_cast<int>(books.size())) {
        Log::error("No book at position " + std::to_string(selectedStoryId));
        return nullptr;
    }
    return &books[selectedStoryId];
}

AudioClipPtr DataManager::GetLullaby(LullabiesEnum lullaby) {
    // The order of the lullabies list is fixed by these slots; -1 remains when no case matched.
    int slot = -1;
    switch (lullaby) {
        case LullabiesEnum::LongLullaby: slot = 0; break;
        case LullabiesEnum::ShortLullaby: slot = 1; break;
        case LullabiesEnum::GuitarLullaby: slot = 2; break;
        case LullabiesEnum::DreamWorldLullaby: slot = 3; break;
        default: break;
    }
    if (slot < 0) {
        Log::error("Ne postoji ta uspavanka");
        return nullptr;
    }
    // A known lullaby can still lack its clip: with two clips in the list, the guitar one needs
    // slot 2 and ends here.
    if (slot >= static_cast<int>(lullabies.size())) {
        Log::error("Lullaby clip is not configured: " + std::to_string(slot));
        return nullptr;
    }
    return lullabies[slot];
}

// Gives the stored achievement, not a copy, so a change through the pointer stays in the list;
// null when none matches.
Achievement* DataManager::GetAchivementByEnum(AchievementEnums achievement) {
    auto it = std::find_if(achivements.begin(), achivements.end(),
                           [&](const Achievement& a) { return a.achievemenEnum == achievement; });
    return it == achivements.end() ? nullptr : &*it;
}

Achievement* DataManager::GetAchivementById(int id) {
    auto it = std::find_if(achivements.begin(), achivements.end(),
                           [&](const Achievement& a) { return a.id == id; });
    return it == achivements.end() ? nullptr : &*it;
}

}  // namespace bk
