// AchievementManager's progress counters, and the progress of one achievement as the
// achievements tab shows it on a locked tile.

#include "model/AchievementProgress.h"

#include <algorithm>

#include "model/AchievementManager.h"
#include "model/DataManager.h"

namespace bk {

namespace {

using E = AchievementEnums;
using S = StoryTypesEnum;

// Fixed story positions, by id in the personalised category.
constexpr int kChristmasStories[] = {10, 11};
// Listens to these two stories are never added together; the larger of the two counts is used.
constexpr int kChangeableStories[] = {12, 13};

// Builds a visible progress record from a count and its target. capCounter limits only the printed
// number: 14 out of 10 gives counterValue 10 when capped and 14 when not, while progress keeps 14
// in both cases.
AchievementProgress make(int progress, int target, bool capCounter) {
    AchievementProgress p;
    p.shown = true;
    p.progress = progress;
    p.target = target;
    p.counterValue = capCounter ? std::min(progress, target) : progress;
    // The casts come before the division because whole-number division would turn 3 of 10 into 0
    // instead of 0.3. The clamp keeps a count above its target at a full meter.
    p.fill = target > 0 ? std::clamp(float(progress) / float(target), 0.0f, 1.0f) : 1.0f;
    return p;
}

}  // namespace

// Counts the two gender values separately and keeps the better one, since the target is half the
// category's entries. With 12 entries, 4 listened for gender 1 and 5 for gender 0, the result is 5
// of 6, not 9. Both outputs are zeroed first, so they are defined even without a data manager.
void AchievementManager::CheckListenAllStoriesPerPersonalizedCategory(int& numberOfStories, int& counter) const {
    numberOfStories = 0;
    counter = 0;
    if (!dataManager) return;
    numberOfStories = dataManager->GetNumberOfStoriesInStoryType(S::PersonalisedStories) / 2;
    counter = std::max(CountListenedPersonalized(1), CountListenedPersonalized(0));
}

// The counter is a yes or no as a number: having listened to both stories still gives 1, which
// fits the target of 1 used for the tile.
bool AchievementManager::CheckListenAtLeastOneChristmasStory(int& counter) const {
    bool listened = IsListened(S::PersonalisedStories, kChristmasStories[0]) ||
                    IsListened(S::PersonalisedStories, kChristmasStories[1]);
    counter = listened ? 1 : 0;
    return listened;
}

bool AchievementManager::CheckListenAtLeastOneBibleStory(int& counter) const {
    bool listened = dataManager && dataManager->IsAtLeastOneStoryInCategoryListened(S::BibleStories);
    counter = listened ? 1 : 0;
    return listened;
}

bool AchievementManager::CheckListenAtLeastOneGreekStory(int& counter) const {
    bool listened = dataManager && dataManager->IsAtLeastOneStoryInCategoryListened(S::GreekStories);
    counter = listened ? 1 : 0;
    return listened;
}

// Each gender adds at most 1, so the counter stays within 0 to 2. Five listened variants of one
// gender and none of the other give 1.
void AchievementManager::CheckListenBothMaleAndFemalePersonalizedStory(int& counter) const {
    counter = (CountListenedPersonalized(0) > 0 ? 1 : 0) + (CountListenedPersonalized(1) > 0 ? 1 : 0);
}

// Returns the highest count of a single story, not the sum: one listen to each of the two gives 1,
// while two listens to one of them give 2. An id without a story is skipped, and 0 is returned if
// neither exists.
int AchievementManager::CheckListenAtLeastTwoTimesChangeableStoryReturnValue() const {
    int most = 0;
    for (int id : kChangeableStories) {
        if (const StoryTrack* s = StoryAt(S::PersonalisedStories, id)) most = std::max(most, s->timeStoryListened);
    }
    return most;
}

// This counter and the three after it differ only in the achievement they pass on; the shared
// helper picks the two stories from that value.
void AchievementManager::CheckListenBothNormalAndPersonalizedRedRidingHood(int& counter) const {
    counter = BothNormalAndPersonalizedCounter(E::ListenBothNormalAndPersonalizedRedRidingHood);
}

void AchievementManager::CheckListenBothNormalAndPersonalizedThreeLittlePigies(int& counter) const {
    counter = BothNormalAndPersonalizedCounter(E::ListenBothNormalAndPersonalizedThreeLittlePigies);
}

void AchievementManager::CheckListenBothNormalAndPersonalizedAlladin(int& counter) const {
    counter = BothNormalAndPersonalizedCounter(E::ListenBothNormalAndPersonalizedAlladin);
}

void AchievementManager::CheckListenBothNormalAndPersonalizedUnbeliavebleEvent(int& counter) const {
    counter = BothNormalAndPersonalizedCounter(E::ListenBothNormalAndPersonalizedUnbeliavebleEvent);
}

void AchievementManager::CheckListenAllBrotherGrimmStories(int& counter) const {
    // Nine ids here and four in the youngest category make 13, which has to match
    // kBrotherGrimmStoryCount, or the tile could never fill or would fill early.
    counter = CountListened(S::ClassicStories, {0, 1, 3, 4, 5, 6, 16, 19, 23}) +
              CountListened(S::YoungestStories, {0, 1, 3, 4});
}

void AchievementManager::CheckListenALlAndersonStories(int& counter) const {
    // The five ids have to stay in step with kAndersenStoryCount, the target shown beside this
    // counter.
    counter = CountListened(S::ClassicStories, {7, 13, 14, 15, 21});
}

// Maps an achievement to its count and target. The cases share x for what is done and y for a
// target that has to be looked up; fixed targets are written in the case itself.
AchievementProgress AchievementManager::GetAchievementProgress(AchievementEnums achievement) const {
    if (!dataManager) return {};
    DataManager& dm = *dataManager;
    int x = 0, y = 0, unused = 0;
    // The query fills x and y through the references before make reads them, so it has to stay a
    // separate statement ahead of the return.
    auto listenAll = [&](S category) {
        dm.IsEveryStoryInCategoryListened(category, x, y);
        return make(x, y, false);
    };
    // Measures total listens, not different stories, so repeats count. The counter is capped: 23
    // listens read "10 / 10".
    auto listen10 = [&](S category) { return make(dm.GetTotalListenNumberPerCategory(category, unused), 10, true); };
    switch (achievement) {
    case E::ListenAllClassicStories: return listenAll(S::ClassicStories);
    case E::ListenAllWorldStories: return listenAll(S::WorldStories);
    case E::ListenAllOriginalStories: return listenAll(S::OriginalStories);
    case E::ListenAllStoriesForTheYoungest: return listenAll(S::YoungestStories);
    case E::ListenAllPersonalizedStories:
        // The arguments are deliberately y then x: this method puts the number of stories first,
        // and that is the target here.
        CheckListenAllStoriesPerPersonalizedCategory(y, x);
        return make(x, y, false);
    case E::Listen10ClassicStories: return listen10(S::ClassicStories);
    case E::Listen10PersonalizedStories: return listen10(S::PersonalisedStories);
    case E::Listen10WorldStories: return listen10(S::WorldStories);
    case E::Listen10OriginalStories: return listen10(S::OriginalStories);
    case E::Listen10StoriesForTheYoungest: return listen10(S::YoungestStories);
    case E::ListenAtLeastOneFromEveryCategory:
        dm.IsAtLeastOneInEveryCategoryListened(S::ClassicStories, x);
        // The target equals the seven story categories that DataManager loads from the catalogue.
        return make(x, 7, false);
    case E::ListenAtLeastOneChristmasStory: CheckListenAtLeastOneChristmasStory(x); return make(x, 1, false);
    case E::ListenBothMaleAndFemalePersonalizedStory:
        CheckListenBothMaleAndFemalePersonalizedStory(x);
        return make(x, 2, false);
    case E::ListenAtLeastTwoTimesChangeableStory:
        // Not capped, so five listens read "5 / 2" with a full meter.
        return make(CheckListenAtLeastTwoTimesChangeableStoryReturnValue(), 2, false);
    case E::ListenBothNormalAndPersonalizedRedRidingHood:
    case E::ListenBothNormalAndPersonalizedThreeLittlePigies:
    case E::ListenBothNormalAndPersonalizedAlladin:
    case E::ListenBothNormalAndPersonalizedUnbeliavebleEvent:
        return make(BothNormalAndPersonalizedCounter(achievement), 2, false);
    case E::ListenAllBrotherGrimmStories: CheckListenAllBrotherGrimmStories(x); return make(x, kBrotherGrimmStoryCount, false);
    case E::ListenAllAndersonStories: CheckListenALlAndersonStories(x); return make(x, kAndersenStoryCount, false);
    case E::ListenAtLeastOneBibleStorie: CheckListenAtLeastOneBibleStory(x); return make(x, 1, false);
    case E::ListenAtLeastOneGreekStorie: CheckListenAtLeastOneGreekStory(x); return make(x, 1, false);
    default: break;
    }
    // A threshold above 0 is what marks a drop achievement, so no case list is needed for them.
    // With 350 points and a threshold of 300 the counter reads "300 / 300".
    if (int threshold = DropThreshold(achievement); threshold > 0) return make(dm.storyPoints, threshold, true);
    return {};  // the listen-count achievements and None show no progress
}

}  // namespace bk
