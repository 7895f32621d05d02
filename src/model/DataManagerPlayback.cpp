// Walking a category in playback order, skipping what the child cannot play.

#include <algorithm>

#include "engine/log.h"
#include "model/DataManager.h"

namespace bk {

namespace {

enum class Walk { Invalid, Category, Favorites };

Walk walkOf(StoryTypesEnum type) {
    int t = static_cast<int>(type);
    if (type == StoryTypesEnum::FavoriteStories) return Walk::Favorites;
    if (t < 0 || t > 8 || type == StoryTypesEnum::Books) return Walk::Invalid;
    return Walk::Category;
}

// The personalised category with a gender that is neither: the walk does not move.
constexpr int kNoWalk = -2;

}  // namespace

// The gender that filters the walk: the active child's in the personalised category, -1
// (no filter) elsewhere.
int DataManager::WalkGender() {
    if (selectedStoryType != StoryTypesEnum::PersonalisedStories) return -1;
    const Profile* active = ActiveProfile();
    if (!active || (active->genderType != 0 && active->genderType != 1)) return kNoWalk;
    return active->genderType;
}

// Position p of a category is the story with orderId p (the order ids are 0..n-1); the
// favourites list walks in its own order.
const StoryTrack* DataManager::StoryAtWalkPosition(int position) {
    if (selectedStoryType == StoryTypesEnum::FavoriteStories) {
        if (position < 0 || position >= static_cast<int>(storyTracksFavoriteStories.size()))
            return nullptr;
        return storyTracksFavoriteStories[position].get();
    }
    auto* stories = StoryArrayOfType(selectedStoryType);
    if (!stories) return nullptr;
    for (const auto& s : *stories)
        if (s && s->orderId == position) return s.get();
    return nullptr;
}

// activeGender is the active child's gender in the personalised category, -1 elsewhere.
bool DataManager::IsPlayable(const StoryTrack& story, int activeGender) const {
    if (story.isStoryHidden) return false;
    if (activeGender == static_cast<int>(GenderEnum::Female)) return story.personalizedGenderType != 0;
    if (activeGender == static_cast<int>(GenderEnum::Male)) return story.personalizedGenderType != 1;
    return true;
}

int DataManager::GetNextPlayableStoryIndex(int storyId) {
    if (walkOf(selectedStoryType) == Walk::Invalid) {
        Log::error("Improper enum given!");
        return 0;
    }
    int gender = WalkGender();
    if (gender == kNoWalk) return storyId;
    int wrapTo = gender == static_cast<int>(GenderEnum::Male) ? 1 : 0;
    int n = numberOfStoriesInCurrentStoryType;
    int i = storyId;
    // At most n + 1 visits: a category with nothing playable ends the walk where it began.
    for (int visited = 0; visited <= n; ++visited) {
        const StoryTrack* s = StoryAtWalkPosition(i);
        if (s && IsPlayable(*s, gender)) return i;
        i = i + 1;
        if (i > n - 1) i = wrapTo;
    }
    Log::warning("No playable story in this category");
    return storyId;
}

int DataManager::GetPreviousPlayableStoryIndex(int storyId) {
    if (walkOf(selectedStoryType) == Walk::Invalid) {
        Log::error("Improper enum given!");
        return 0;
    }
    int gender = WalkGender();
    if (gender == kNoWalk) return storyId;
    int n = numberOfStoriesInCurrentStoryType;
    int i = storyId;
    for (int visited = 0; visited <= n; ++visited) {
        const StoryTrack* s = StoryAtWalkPosition(i);
        if (s && IsPlayable(*s, gender)) return i;
        i = i - 1;
        if (i < 0) i = n - 1;
    }
    Log::warning("No playable story in this category");
    return storyId;
}

int DataManager::GetNextStoryPosition(int currentPosition) {
    int p = currentPosition + 1;
    if (p < numberOfStoriesInCurrentStoryType) return GetNextPlayableStoryIndex(p);
    bool maleWrap = false;
    if (selectedStoryType == StoryTypesEnum::PersonalisedStories) {
        const Profile* active = ActiveProfile();
        maleWrap = active && active->genderType == static_cast<int>(GenderEnum::Male);
    }
    return GetNextPlayableStoryIndex(maleWrap ? 1 : 0);
}

int DataManager::GetPreviousStoryPosition(int currentPosition) {
    int p = currentPosition - 1;
    if (p < 0) p = numberOfStoriesInCurrentStoryType - 1;
    return GetPreviousPlayableStoryIndex(p);
}

}  // namespace bk
