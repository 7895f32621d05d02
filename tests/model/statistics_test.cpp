// Statistics over the listen counters and the achievement list.

#include <gtest/gtest.h>

#include "model/state_app.h"

using namespace bk;
using bk::test::BootedState;

namespace {

// Adds nothing to the booted state; it gives the tests below their own suite name.
struct Statistics : BootedState {};

}  // namespace

// Separates two measures: the total adds up listens (10 for one story heard ten times), while the
// counter counts stories heard at least once (1 of 5).
TEST_F(Statistics, PerCategoryCountsAndSums) {
    d->storyTracksClassicStories[0]->timeStoryListened = 10;
    // Starting at -1 shows that the calls write their output arguments even when the result is
    // false.
    int total = -1, counter = -1, stories = -1;
    EXPECT_EQ(d->GetTotalListenNumberPerCategory(StoryTypesEnum::ClassicStories, total), 10);
    EXPECT_EQ(total, 10);
    EXPECT_FALSE(d->IsEveryStoryInCategoryListened(StoryTypesEnum::ClassicStories, counter, stories));
    EXPECT_EQ(counter, 1);
    EXPECT_EQ(stories, 5);
    // Books have no listen counters. The total still holds 10 from the call above, so the call has
    // to set it to 0 and not leave it alone.
    EXPECT_EQ(d->GetTotalListenNumberPerCategory(StoryTypesEnum::Books, total), 0);
    EXPECT_EQ(total, 0);
    EXPECT_TRUE(d->IsAtLeastOneStoryInCategoryListened(StoryTypesEnum::ClassicStories));
    EXPECT_FALSE(d->IsAtLeastOneStoryInCategoryListened(StoryTypesEnum::WorldStories));
    EXPECT_FALSE(d->IsAtLeastOneStoryInCategoryListened(StoryTypesEnum::FavoriteStories));
}

// Hiding one of five stories lowers the target to 4, and the result is true once the counter
// reaches it. Listens of the hidden story still count, so {0, 1, 2, 4} gives 4 of 4.
TEST_F(Statistics, EveryStoryListenedDiscountsHiddenOnes) {
    auto& c = d->storyTracksClassicStories;
    c[4]->isStoryHidden = true;
    int counter = 0, stories = 0;
    struct Case {
        std::vector<int> listened;
        bool result;
        int counter;
    };
    const Case cases[] = {{{0, 1, 2}, false, 3}, {{0, 1, 2, 3}, true, 4}, {{0, 1, 2, 4}, true, 4}, {{}, false, 0}};
    for (const Case& k : cases) {
        // Clears the listens of the previous case, as all cases run on one state.
        for (auto& s : c) s->timeStoryListened = 0;
        for (int i : k.listened) c[i]->timeStoryListened = 2;
        EXPECT_EQ(d->IsEveryStoryInCategoryListened(StoryTypesEnum::ClassicStories, counter, stories), k.result);
        EXPECT_EQ(counter, k.counter);
        EXPECT_EQ(stories, 4);
    }
    // Not a story category: the favourites list's size.
    d->AddStoryTrackToFavorites(*c[0]);
    // For a type that is not a story category the result is false and the counter 0, whatever was
    // heard.
    EXPECT_FALSE(d->IsEveryStoryInCategoryListened(StoryTypesEnum::FavoriteStories, counter, stories));
    EXPECT_EQ(counter, 0);
    EXPECT_EQ(stories, 1);
    // The test never sets this field and it starts at 0, so one of the calls above changes it as a
    // side effect. Code that walks a category depends on the same field.
    EXPECT_EQ(d->numberOfStoriesInCurrentStoryType, 1);
}

// One gender heard in full is enough, and each is measured against its own 3 stories, not the sum:
// {0, 1, 2, 3} has four stories heard but only 2 and 2, so it is false.
TEST_F(Statistics, PersonalisedCategoryCountsEachGender) {
    auto& p = d->storyTracksPersonalizedStories;  // F M F M F M
    int male = 0, female = 0, stories = 0;
    struct Case {
        std::vector<int> listened;
        bool result;
        int male, female;
    };
    const Case cases[] = {
        {{1, 3, 5}, true, 3, 0}, {{0, 2, 4}, true, 0, 3}, {{0, 1, 2, 3}, false, 2, 2}, {{}, false, 0, 0}};
    for (const Case& k : cases) {
        for (auto& s : p) s->timeStoryListened = 0;
        for (int i : k.listened) p[i]->timeStoryListened = 1;
        EXPECT_EQ(d->IsEveryStoryInPersonalizedCategoryListened(StoryTypesEnum::PersonalisedStories, male,
                                                                female, stories),
                  k.result);
        EXPECT_EQ(male, k.male);
        EXPECT_EQ(female, k.female);
        EXPECT_EQ(stories, 3);
    }
}

// The type passed in does not narrow the check: with ClassicStories given, the counter still goes
// through all seven categories.
TEST_F(Statistics, OneInEveryCategoryNeedsAllSeven) {
    int counter = 0;
    // Pointers to the lists themselves, so that the loop marks the DataManager's own stories.
    std::vector<std::vector<StoryTrackPtr>*> all = {
        &d->storyTracksClassicStories,      &d->storyTracksWorldStories,  &d->storyTracksOriginalStories,
        &d->storyTracksYoungestStories,     &d->storyTracksPersonalizedStories, &d->storyTracksBibleStories,
        &d->storyTracksGreekStories};
    // Each round checks before it marks one more category, so in round i exactly i categories have
    // a listened story and the result must still be false.
    for (std::size_t i = 0; i < all.size(); ++i) {
        EXPECT_FALSE(d->IsAtLeastOneInEveryCategoryListened(StoryTypesEnum::ClassicStories, counter));
        EXPECT_EQ(counter, static_cast<int>(i));
        (*all[i]).back()->timeStoryListened = 1;
    }
    EXPECT_TRUE(d->IsAtLeastOneInEveryCategoryListened(StoryTypesEnum::ClassicStories, counter));
    EXPECT_EQ(counter, 7);
}

// With nothing heard the result is the first classic story, not null. Later stories replace it
// only with a higher count, so at 5 against 5 classic wins over world although world was set
// first, and at 6 against 6 personalised wins over Greek.
TEST_F(Statistics, MostListenedKeepsTheFirstVisitedOnTies) {
    EXPECT_EQ(d->GetMostListendStory(), d->storyTracksClassicStories[0].get());
    d->storyTracksWorldStories[1]->timeStoryListened = 5;
    d->storyTracksClassicStories[3]->timeStoryListened = 5;
    EXPECT_EQ(d->GetMostListendStory(), d->storyTracksClassicStories[3].get());
    d->storyTracksPersonalizedStories[2]->timeStoryListened = 6;
    d->storyTracksGreekStories[0]->timeStoryListened = 6;
    EXPECT_EQ(d->GetMostListendStory(), d->storyTracksPersonalizedStories[2].get());
}

// An achievement is achieved and unlocked in separate steps, and a new one can be unlocked while
// more are achieved than unlocked: 1 against 0 is true, 3 against 3 is false.
TEST_F(Statistics, AchievementCounts) {
    int achieved = 0, unlocked = 0;
    EXPECT_FALSE(d->AllAchivementsAchived());
    EXPECT_FALSE(d->IsNewAchivementUnlockable(achieved, unlocked));
    d->achivements[0].isAchieved = true;
    EXPECT_TRUE(d->IsNewAchivementUnlockable(achieved, unlocked));
    EXPECT_EQ(achieved, 1);
    EXPECT_EQ(unlocked, 0);
    for (auto& a : d->achivements) a.isAchieved = a.isUnlocked = true;
    EXPECT_EQ(d->GetNumberOfAchivementsUnlocked(), 3);
    EXPECT_TRUE(d->AllAchivementsAchived());
    EXPECT_FALSE(d->IsNewAchivementUnlockable(achieved, unlocked));
    d->achivements.clear();
    // An empty list counts as all achieved, since no entry is left open, but offers nothing to
    // unlock.
    EXPECT_TRUE(d->AllAchivementsAchived());
    EXPECT_FALSE(d->IsNewAchivementUnlockable(achieved, unlocked));
}
