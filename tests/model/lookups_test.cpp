// Lookups over the catalogue, the listen counter, profiles and the personalised titles.

#include <gtest/gtest.h>

#include "model/state_app.h"

using namespace bk;
using bk::test::BootedState;

namespace {

// GoogleTest uses the fixture's class name as the suite name and builds a new fixture object for
// each test.
struct Lookups : BootedState {};

}  // namespace

TEST_F(Lookups, StoryTypeNames) {
    // These are the numbers stored in a track's storyType. They skip 5, which is why 5 is among
    // the refused values below, along with both sides of the range.
    const std::pair<int, const char*> cases[] = {
        {0, "Klasične"},    {1, "Priče cijelog svijeta"}, {2, "Originalne"}, {3, "Za najmanje"},
        {4, "Personalizirane"}, {6, "Biblijske"},         {7, "Grčki mitovi"}};
    for (auto [type, name] : cases) EXPECT_EQ(d->GetStoryTypeName(type), name);
    for (int bad : {5, 8, -1, 100}) {
        // Empties the log first, so the count below covers this call alone.
        Log::takeRecent();
        EXPECT_EQ(d->GetStoryTypeName(bad), "Ne postoji tip priče") << bad;
        EXPECT_EQ(test::logLinesWith("WRong story type"), 1) << bad;
    }
}

TEST_F(Lookups, ByIdAndByOrderIdSetTheCategorySize) {
    StoryTrack* s = d->GetStoryTrackObjectById(2, StoryTypesEnum::ClassicStories);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->id, 2);
    // The lookup has a side effect: it leaves the size of the category it searched in this field.
    EXPECT_EQ(d->numberOfStoriesInCurrentStoryType, 5);
    s = d->GetStoryTrackObjectByOrderId(2, StoryTypesEnum::ClassicStories);
    ASSERT_TRUE(s);
    // Order id 2 stands at index 1 of that list, so the story found has id 1, whereas the lookup
    // by id 2 above returned id 2.
    EXPECT_EQ(s->id, 1);  // orderIds 0 2 1 4 3
    EXPECT_FALSE(d->GetStoryTrackObjectById(9, StoryTypesEnum::ClassicStories));
    // Bible is 7 for lookups and 6 in the track numbering.
    s = d->GetStoryTrackObjectById(1, StoryTypesEnum::BibleStories);
    ASSERT_TRUE(s);
    EXPECT_EQ(s->storyType, 6);
    EXPECT_EQ(d->numberOfStoriesInCurrentStoryType, 2);
    EXPECT_EQ(d->GetStoryTrackObjectById(1, StoryTypesEnum::GreekStories)->storyType, 7);
}

TEST_F(Lookups, BooksAndBadTypesAndFavouritesOutsideTheList) {
    // 42 is no category's size here, so finding it unchanged after the loop shows that a refused
    // type leaves the field alone.
    d->numberOfStoriesInCurrentStoryType = 42;
    // 6 is refused here although it is the Bible's number in a track's storyType; the two
    // numberings must not be mixed.
    for (int bad : {6, 10, -3}) {
        Log::takeRecent();
        EXPECT_FALSE(d->GetStoryTrackObjectById(0, static_cast<StoryTypesEnum>(bad)));
        EXPECT_FALSE(d->GetStoryTrackObjectByOrderId(0, static_cast<StoryTypesEnum>(bad)));
        EXPECT_EQ(test::logLinesWith("Improper enum given!"), 2);
        EXPECT_EQ(d->GetNumberOfStoriesInStoryType(static_cast<StoryTypesEnum>(bad)), 0);
    }
    EXPECT_EQ(d->numberOfStoriesInCurrentStoryType, 42);
    d->AddStoryTrackToFavorites(*d->storyTracksWorldStories[1]);
    // Favourites are looked up by position, not by id: the world story at index 1 is found at 0.
    // Comparing pointers shows it is the same record and not a copy.
    EXPECT_EQ(d->GetStoryTrackObjectById(0, StoryTypesEnum::FavoriteStories), d->storyTracksWorldStories[1].get());
    EXPECT_EQ(d->numberOfStoriesInCurrentStoryType, 1);
    // With one entry in the list, 1 is the first position past the end. Both lookups log it, hence
    // two lines.
    for (int outside : {1, -1}) {
        Log::takeRecent();
        EXPECT_FALSE(d->GetStoryTrackObjectById(outside, StoryTypesEnum::FavoriteStories));
        EXPECT_FALSE(d->GetStoryTrackObjectByOrderId(outside, StoryTypesEnum::FavoriteStories));
        EXPECT_EQ(test::logLinesWith("Favorite position outside the list"), 2);
    }
}

TEST_F(Lookups, LullabiesBooksAndAchievements) {
    d->lullabies = {AudioClip::create("long", 10, 1, 48000), AudioClip::create("short", 10, 1, 48000),
                    AudioClip::create("guitar", 10, 1, 48000), AudioClip::create("dream", 10, 1, 48000)};
    EXPECT_EQ(d->GetLullaby(LullabiesEnum::LongLullaby)->name(), "long");
    EXPECT_EQ(d->GetLullaby(LullabiesEnum::ShortLullaby)->name(), "short");
    EXPECT_EQ(d->GetLullaby(LullabiesEnum::GuitarLullaby)->name(), "guitar");
    EXPECT_EQ(d->GetLullaby(LullabiesEnum::DreamWorldLullaby)->name(), "dream");
    // The list has a clip at index 2, yet the value 2 is refused, so an enum value cannot be used
    // directly as an index into lullabies.
    for (int bad : {2, 5}) {
        Log::takeRecent();
        EXPECT_FALSE(d->GetLullaby(static_cast<LullabiesEnum>(bad)));
        EXPECT_EQ(test::logLinesWith("Ne postoji ta uspavanka"), 1);
    }
    d->selectedStoryId = 0;
    ASSERT_TRUE(d->GetBook());
    EXPECT_EQ(d->GetBook()->title, "Knjiga");
    // The book is chosen by selectedStoryId; a story without one gives null, which callers have to
    // check.
    d->selectedStoryId = 1;
    EXPECT_FALSE(d->GetBook());
    EXPECT_EQ(d->GetAchivementByEnum(AchievementEnums::ListenAtLeastOneGreekStorie)->id, 2);
    EXPECT_FALSE(d->GetAchivementByEnum(AchievementEnums::Listen10ClassicStories));
    EXPECT_EQ(d->GetAchivementById(1)->achievemenEnum, AchievementEnums::ListenAtLeastOneBibleStorie);
    EXPECT_FALSE(d->GetAchivementById(3));
}

TEST_F(Lookups, ListenCounterUsesTheTrackNumbering) {
    const std::pair<int, std::vector<StoryTrackPtr>*> cases[] = {
        {0, &d->storyTracksClassicStories},  {1, &d->storyTracksWorldStories},
        {2, &d->storyTracksOriginalStories}, {3, &d->storyTracksYoungestStories},
        {4, &d->storyTracksPersonalizedStories}, {6, &d->storyTracksBibleStories},
        {7, &d->storyTracksGreekStories}};
    // Counting twice tells an increment from a plain set, and the zero on story 0 shows that only
    // the given id is touched.
    for (auto [type, list] : cases) {
        d->IncreaseNumberOfTimesListenedStory(1, type);
        d->IncreaseNumberOfTimesListenedStory(1, type);
        EXPECT_EQ((*list)[1]->timeStoryListened, 2) << type;
        EXPECT_EQ((*list)[0]->timeStoryListened, 0) << type;
    }
    // Two types without a list and an id that does not exist: none of them may count, so the total
    // stays at 7 categories times 2 listens, 14.
    d->IncreaseNumberOfTimesListenedStory(1, 5);
    d->IncreaseNumberOfTimesListenedStory(1, 8);
    d->IncreaseNumberOfTimesListenedStory(77, 0);
    int total = 0;
    Log::takeRecent();
    EXPECT_EQ(d->GetAllStoriesTotalListenNumber(), 14);
    EXPECT_EQ(test::logLinesWith("Total number of stories listened: 14"), 1);
    EXPECT_EQ(d->GetTotalListenNumberPerCategory(StoryTypesEnum::BibleStories, total), 2);
}

// The first titling overwrites storyName, yet the titles change again after the switch of child.
// The copy is therefore taken before the first titling, while the placeholders are still in the
// names.
TEST_F(Lookups, TitlesFollowTheActiveChildsGender) {
    Profile boy;
    boy.nameIndex = 5;
    d->profiles.push_back(boy);
    d->SetActiveProfileIndexToPersonalizedStories();
    d->CopyPersTitleDataToTemp();
    d->ReTitleStoriesAccordingProfileName();
    const auto& p = d->storyTracksPersonalizedStories;
    // A title written for the other gender shows dots in place of the name, so with Ana active
    // story 0 is filled in and story 1 is not.
    EXPECT_EQ(p[0]->storyName, "Avantura 0: Ana i Ana");   // girl's variant, girl active
    EXPECT_EQ(p[1]->storyName, "Avantura 1: ... i ...");   // boy's variant
    EXPECT_EQ(p[4]->storyName, "Pjesma 4");                // no placeholder: unchanged
    d->activeProfileIndex = 1;
    d->SetActiveProfileIndexToPersonalizedStories();
    p[0]->isPersonalizedAudioTrackGenerated = true;
    // This one call both drops the generated audio, which was made for the previous child, and
    // renews the titles; no separate retitling follows.
    d->OnChangeCurrentProfileResetGeneretedAudio();
    EXPECT_FALSE(p[0]->isPersonalizedAudioTrackGenerated);
    EXPECT_EQ(p[0]->storyName, "Avantura 0: ... i ...");
    EXPECT_EQ(p[1]->storyName, "Avantura 1: Ivan i Ivan");
}

TEST_F(Lookups, AnActiveProfileOutsideTheListFallsBackToTheFirst) {
    // Only one profile exists, so index 4 is past the end. Titles and the search for the next
    // playable story must both cope with it.
    d->activeProfileIndex = 4;
    d->SetActiveProfileIndexToPersonalizedStories();
    d->CopyPersTitleDataToTemp();
    Log::takeRecent();
    d->ReTitleStoriesAccordingProfileName();
    EXPECT_EQ(d->storyTracksPersonalizedStories[0]->storyName, "Avantura 0: Ana i Ana");
    EXPECT_GE(test::logLinesWith("using profile 0"), 1);
    d->selectedStoryType = StoryTypesEnum::PersonalisedStories;
    // Set by hand because no lookup has run in this test to fill it in.
    d->numberOfStoriesInCurrentStoryType = 6;
    EXPECT_EQ(d->GetNextPlayableStoryIndex(1), 2);
}

TEST_F(Lookups, ProfilesAreAddedAndDeleted) {
    Profile p;
    p.nameIndex = 6;
    d->AddNewProfile(p);
    ASSERT_EQ(d->profiles.size(), 2u);
    EXPECT_EQ(d->profiles[1].nameIndex, 6);
    d->editProfileIndex = 5;
    d->DeleteProfile();  // outside: logged, nothing removed
    EXPECT_EQ(d->profiles.size(), 2u);
    // Deleting the first profile moves the second down to index 0, so the name index 6 found there
    // shows that the right one went.
    d->editProfileIndex = 0;
    d->DeleteProfile();
    ASSERT_EQ(d->profiles.size(), 1u);
    EXPECT_EQ(d->profiles[0].nameIndex, 6);
}
