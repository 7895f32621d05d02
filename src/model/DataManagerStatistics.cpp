// Queries over the listen counters and the achievement list.

#include <algorithm>

#include "engine/log.h"
#include "model/DataManager.h"

namespace bk {

namespace {

// A null record counts as not listened. Callers that have passed this test may dereference the
// pointer without another check.
bool listened(const StoryTrackPtr& s) { return s && s->timeStoryListened > 0; }

int countListened(const std::vector<StoryTrackPtr>& stories) {
    return static_cast<int>(std::count_if(stories.begin(), stories.end(), listened));
}

// Adds up plays, not stories: counters of 3, 0 and 2 give 5 here, while countListened gives 2.
int sumListens(const std::vector<StoryTrackPtr>& stories) {
    int sum = 0;
    for (const auto& s : stories)
        if (s) sum += s->timeStoryListened;
    return sum;
}

}  // namespace

// Sums the seven catalogue lists. Favourites stay out because an ordinary favourite is the same
// record as in its catalogue list, so adding them would count its plays twice.
int DataManager::GetAllStoriesTotalListenNumber() {
    int sum = 0;
    for (auto* stories : {&storyTracksClassicStories, &storyTracksWorldStories,
                          &storyTracksPersonalizedStories, &storyTracksOriginalStories,
                          &storyTracksYoungestStories, &storyTracksBibleStories,
                          &storyTracksGreekStories})
        sum += sumListens(*stories);
    Log::info("Total number of stories listened: " + std::to_string(sum));
    return sum;
}

// The result goes out twice, through total and as the return value. A type without a story list
// gives 0 for both.
int DataManager::GetTotalListenNumberPerCategory(StoryTypesEnum storyType, int& total) {
    auto* stories = StoryArrayOfType(storyType);
    total = stories ? sumListens(*stories) : 0;
    return total;
}

bool DataManager::IsEveryStoryInCategoryListened(StoryTypesEnum storyType, int& counter,
                                                 int& numberOfStories) {
    auto* stories = StoryArrayOfType(storyType);
    if (!stories) {
        // With no list there is nothing to count, so the answer is true only if the number of
        // stories for the type is zero or less.
        counter = 0;
        numberOfStories = GetNumberOfStoriesInStoryType(storyType);
        return counter >= numberOfStories;
    }
    counter = countListened(*stories);
    int hidden = static_cast<int>(std::count_if(stories->begin(), stories->end(),
                                                [](const StoryTrackPtr& s) { return s && s->isStoryHidden; }));
    // Hidden stories do not have to be heard. With 10 records of which 2 are hidden,
    // numberOfStories is 8, and 8 listened visible stories give true.
    numberOfStories = static_cast<int>(stories->size()) - hidden;
    return counter >= numberOfStories;
}

bool DataManager::IsEveryStoryInPersonalizedCategoryListened(StoryTypesEnum storyType,
                                                             int& maleCounter, int& femaleCounter,
                                                             int& numberOfStories) {
    // The stories come in a male and a female variant, so half the number is one full set. With 12
    // records the target is 6: six listened male ones are enough, three of each are not.
    numberOfStories = GetNumberOfStoriesInStoryType(storyType) / 2;
    maleCounter = 0;
    femaleCounter = 0;
    for (const auto& s : storyTracksPersonalizedStories) {
        // This also skips null records, which makes the two reads of s below valid.
        if (!listened(s)) continue;
        if (s->personalizedGenderType == static_cast<int>(GenderEnum::Male)) ++maleCounter;
        if (s->personalizedGenderType == static_cast<int>(GenderEnum::Female)) ++femaleCounter;
    }
    return numberOfStories == maleCounter || numberOfStories == femaleCounter;
}

bool DataManager::IsAtLeastOneStoryInCategoryListened(StoryTypesEnum storyType) {
    auto* stories = StoryArrayOfType(storyType);
    return stories && countListened(*stories) > 0;
}

// The story type is ignored. Each of the seven lists adds at most 1 to counter, so the test for
// more than 6 means that every list has a listened story; six lists give false with counter at 6.
bool DataManager::IsAtLeastOneInEveryCategoryListened(StoryTypesEnum /*storyType*/, int& counter) {
    counter = 0;
    for (auto* stories : {&storyTracksClassicStories, &storyTracksWorldStories,
                          &storyTracksOriginalStories, &storyTracksYoungestStories,
                          &storyTracksPersonalizedStories, &storyTracksBibleStories,
                          &storyTracksGreekStories})
        if (countListened(*stories) > 0) ++counter;
    return counter > 6;
}

// The first classic story is the starting candidate, so it is returned when nothing has been
// played yet. The result is null only if no list holds a record. The lists keep ownership, so the
// raw pointer must not outlive the record.
StoryTrack* DataManager::GetMostListendStory() {
    StoryTrack* candidate =
        storyTracksClassicStories.empty() ? nullptr : storyTracksClassicStories.front().get();
    for (auto* stories : {&storyTracksClassicStories, &storyTracksPersonalizedStories,
                          &storyTracksWorldStories, &storyTracksOriginalStories,
                          &storyTracksYoungestStories, &storyTracksBibleStories,
                          &storyTracksGreekStories}) {
        for (const auto& s : *stories) {
            if (!s) continue;
            // The strict comparison lets the earlier story win a tie, in the list order above: a
            // classic and a world story with 4 plays each give the classic one.
            if (!candidate || s->timeStoryListened > candidate->timeStoryListened)
                candidate = s.get();
        }
    }
    return candidate;
}

int DataManager::GetNumberOfAchivementsUnlocked() {
    return static_cast<int>(std::count_if(achivements.begin(), achivements.end(),
                                          [](const Achievement& a) { return a.isUnlocked; }));
}

// An empty achievement list gives true, because 0 equals 0.
bool DataManager::AllAchivementsAchived() {
    return GetNumberOfAchivementsUnlocked() == static_cast<int>(achivements.size());
}

// Achieved and unlocked are separate marks on an achievement. With 5 achieved and 3 unlocked the
// result is true, and both counts go back to the caller.
bool DataManager::IsNewAchivementUnlockable(int& achievedCounter, int& unlockedCounter) {
    achievedCounter = static_cast<int>(std::count_if(achivements.begin(), achivements.end(),
                                                     [](const Achievement& a) { return a.isAchieved; }));
    unlockedCounter = GetNumberOfAchivementsUnlocked();
    return achievedCounter != unlockedCounter;
}

}  // namespace bk
