// Next and previous playable positions of a category.

#include <gtest/gtest.h>

#include "model/state_app.h"

using namespace bk;
using bk::test::BootedState;

namespace {

// Adds a second child to the booted state, so a test can pick a girl (profile 0) or a boy (profile
// 1) through activeProfileIndex.
struct Playback : BootedState {
    void SetUp() override {
        // The base SetUp boots the app and fills d, so it has to run before d is used below.
        BootedState::SetUp();
        Profile boy;
        boy.genderType = 0;
        boy.nameIndex = 5;
        d->profiles.push_back(boy);  // profile 0 is a girl, 1 a boy
    }
    // Orders a category so that position p is the story with orderId p.
    void select(StoryTypesEnum type, int activeProfile = 0) {
        // The position calls take only an index; the category, the child and the count are read
        // from the DataManager, so a test calls select first.
        d->selectedStoryType = type;
        d->activeProfileIndex = activeProfile;
        d->numberOfStoriesInCurrentStoryType = d->GetNumberOfStoriesInStoryType(type);
    }
    // Looks a story up by orderId, the number the walks go by, not by its place in the vector. A
    // position that no story has throws, which fails the test.
    StoryTrack& classicAtPosition(int p) {
        for (auto& s : d->storyTracksClassicStories)
            if (s->orderId == p) return *s;
        throw std::logic_error("no story");
    }
};

}  // namespace

// The PlayableStoryIndex calls try the start itself first, so a visible start is returned
// unchanged. With 0 and 1 hidden and start 1, the backward walk goes 1, 0, then wraps to 4.
TEST_F(Playback, ClassicWalksInOrderIdOrderAndSkipsHidden) {
    struct Case {
        const char* what;
        std::vector<int> hidden;  // positions
        int start;
        int next;
        int previous;
    };
    const Case cases[] = {
        {"none hidden, start at the last", {}, 4, 4, 4},
        {"a hidden position is passed forward", {2}, 2, 3, 1},
        {"two hidden at the start wrap backward", {0, 1}, 1, 2, 4},
        {"hidden at the end wraps forward", {3, 4}, 3, 0, 2},
    };
    select(StoryTypesEnum::ClassicStories);
    for (const Case& c : cases) {
        // The cases share one booted state, so the flags of the previous case are cleared first.
        for (auto& s : d->storyTracksClassicStories) s->isStoryHidden = false;
        for (int p : c.hidden) classicAtPosition(p).isStoryHidden = true;
        EXPECT_EQ(d->GetNextPlayableStoryIndex(c.start), c.next) << c.what;
        EXPECT_EQ(d->GetPreviousPlayableStoryIndex(c.start), c.previous) << c.what;
    }
}

// Unlike the calls above, the StoryPosition calls leave the given position before they look: from
// 1 with 2 hidden, next is 3.
TEST_F(Playback, PlayerStepsWrapAtBothEnds) {
    select(StoryTypesEnum::ClassicStories);
    EXPECT_EQ(d->GetNextStoryPosition(4), 0);
    EXPECT_EQ(d->GetPreviousStoryPosition(0), 4);
    classicAtPosition(2).isStoryHidden = true;
    EXPECT_EQ(d->GetNextStoryPosition(1), 3);
    EXPECT_EQ(d->GetPreviousStoryPosition(3), 1);
}

// A story for the other gender is passed over like a hidden one. For the boy, stepping back from 1
// meets 0 (F), wraps and lands on 5 (M).
TEST_F(Playback, PersonalisedWalksOnlyTheChildsGender) {
    // Positions F, M, F, M, F, M; profile 0 is a girl, profile 1 a boy.
    select(StoryTypesEnum::PersonalisedStories, 1);
    EXPECT_EQ(d->GetNextStoryPosition(5), 1);  // past the end a boy starts at 1
    EXPECT_EQ(d->GetPreviousStoryPosition(1), 5);
    EXPECT_EQ(d->GetNextPlayableStoryIndex(4), 5);
    select(StoryTypesEnum::PersonalisedStories, 0);
    EXPECT_EQ(d->GetNextStoryPosition(4), 0);  // 5 is a boy's story: wraps to 0
    EXPECT_EQ(d->GetPreviousPlayableStoryIndex(1), 0);
    EXPECT_EQ(d->GetNextPlayableStoryIndex(3), 4);
}

// With genderType 2 no story matches either way, so both walks give back the start.
TEST_F(Playback, AGenderThatIsNeitherDoesNotMove) {
    d->profiles[0].genderType = 2;
    select(StoryTypesEnum::PersonalisedStories, 0);
    EXPECT_EQ(d->GetNextPlayableStoryIndex(3), 3);
    EXPECT_EQ(d->GetPreviousPlayableStoryIndex(3), 3);
}

TEST_F(Playback, FavouritesWalkTheListAndWrapToTheFirst) {
    d->AddStoryTrackToFavoritesForPersonalizedStory(*d->storyTracksPersonalizedStories[0]);
    d->AddStoryTrackToFavorites(*d->storyTracksClassicStories[1]);
    d->AddStoryTrackToFavorites(*d->storyTracksClassicStories[2]);
    // Position 0 of this list is a girl's story, yet the step past the end lands there and not on
    // 1.
    select(StoryTypesEnum::FavoriteStories, 1);  // a boy: the male wrap is for the category only
    EXPECT_EQ(d->numberOfStoriesInCurrentStoryType, 3);
    EXPECT_EQ(d->GetNextStoryPosition(2), 0);
    // This story sits at position 1 of the favourites. It is hidden after it was added, and the
    // walk still has to see the flag.
    d->storyTracksClassicStories[1]->isStoryHidden = true;
    EXPECT_EQ(d->GetNextPlayableStoryIndex(1), 2);
}

TEST_F(Playback, GreekWalksGreekNotBible) {
    select(StoryTypesEnum::GreekStories);
    EXPECT_EQ(d->numberOfStoriesInCurrentStoryType, 3);
    EXPECT_EQ(d->GetPreviousStoryPosition(0), 2);
    d->storyTracksGreekStories[2]->isStoryHidden = true;
    EXPECT_EQ(d->GetPreviousStoryPosition(0), 1);
    select(StoryTypesEnum::BibleStories);
    EXPECT_EQ(d->GetPreviousStoryPosition(0), 1);
}

TEST_F(Playback, BooksAndBadValuesGiveZeroWithTheLogLine) {
    for (int type : {6, 9, -1}) {
        d->selectedStoryType = static_cast<StoryTypesEnum>(type);
        // Empties the log, so the count of 2 below is one line from each of the two calls.
        Log::takeRecent();
        EXPECT_EQ(d->GetNextPlayableStoryIndex(2), 0) << type;
        EXPECT_EQ(d->GetPreviousPlayableStoryIndex(2), 0) << type;
        EXPECT_EQ(test::logLinesWith("Improper enum given!"), 2) << type;
    }
}

// The search has to stop after one fruitless round instead of looping for ever.
TEST_F(Playback, NothingPlayableEndsTheWalkAtTheStart) {
    select(StoryTypesEnum::ClassicStories);
    for (auto& s : d->storyTracksClassicStories) s->isStoryHidden = true;
    EXPECT_EQ(d->GetNextPlayableStoryIndex(3), 3);
    EXPECT_EQ(d->GetPreviousPlayableStoryIndex(3), 3);
    // A boy in a category of girls' stories only.
    for (auto& s : d->storyTracksPersonalizedStories) s->personalizedGenderType = 1;
    select(StoryTypesEnum::PersonalisedStories, 1);
    // The step from 5 wraps to 1 before the search begins, so the fruitless walk ends at 1 and not
    // at 5.
    EXPECT_EQ(d->GetNextStoryPosition(5), 1);
}
