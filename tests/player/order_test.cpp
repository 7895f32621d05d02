// Next and previous across the ends of a category, the personalised category for both
// genders, the favourites list, and the personalised assembly that is done once.

#include "player_rig.h"

using namespace bk;
using bk::test::PlayerRig;

namespace {
constexpr auto Classic = StoryTypesEnum::ClassicStories;
constexpr auto Personalised = StoryTypesEnum::PersonalisedStories;
constexpr auto Favourites = StoryTypesEnum::FavoriteStories;

// The favourites list is walked through selectedStoryId and the categories through storyOrderId,
// the same split PlayerRig::open makes when it sets the start position. Reading the wrong one
// would compare against a number the walk never moved.
int currentPosition(PlayerRig& rig) {
    return rig.dm().selectedStoryType == Favourites ? rig.dm().selectedStoryId : rig.dm().storyOrderId;
}

// One press of next or previous. `from` and `to` are positions in the category's own list; gender
// 1 is the girl and 0 the boy, so personalised rows with 1 stay on even positions and rows with 0
// on odd ones.
struct Step {
    const char* what;
    StoryTypesEnum type;
    int gender;  // of the active profile
    int from;
    bool next;
    int to;
};
}  // namespace

// A step moves on until it meets a story that fits the active child, and wrapping does not end the
// search. For the boy at 15, the last position, next wraps to 0, which is a girl's variant, and
// goes on to 1. For the girl at 14, next passes over 15 and lands on 0.
TEST(PlayerOrder, NextAndPreviousWrapAndSkip) {
    // The test pack's personalised category alternates female (even) and male (odd) variants.
    const Step steps[] = {
        {"classic: past the end", Classic, 1, 23, true, 0},
        {"classic: before the start", Classic, 1, 0, false, 23},
        {"classic: one forward", Classic, 1, 5, true, 6},
        {"personalised girl: past the end", Personalised, 1, 14, true, 0},
        {"personalised girl: skips boys", Personalised, 1, 0, true, 2},
        {"personalised boy: past the end starts at 1", Personalised, 0, 15, true, 1},
        {"personalised boy: before the start", Personalised, 0, 1, false, 15},
        {"personalised boy: skips girls back", Personalised, 0, 5, false, 3},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        PlayerRig rig;
        // Set before the player opens, on a fresh rig for each row, so no gender or position
        // carries over from the row before.
        rig.dm().profiles[0].genderType = s.gender;
        rig.openAndPlay(s.type, s.from);
        if (s.next) rig.panel().OnClickPlayNextAudioTrack();
        else rig.panel().OnClickPlayPreviousAudioTrack();
        EXPECT_EQ(currentPosition(rig), s.to);
        ASSERT_NE(rig.panel().storyTrackObject, nullptr);
        // A story's orderId equals its position in the list, so this ties the story on show to the
        // position that was moved.
        EXPECT_EQ(rig.panel().storyTrackObject->orderId, s.to);
        EXPECT_TRUE(rig.playing());
        EXPECT_EQ(rig.am().musicSource.clip(), rig.panel().storyTrackObject->audioClip);
    }
}

// Next from 1 meets the hidden 2 and lands on 3; previous from 3 passes over 2 again and returns
// to 1.
TEST(PlayerOrder, HiddenStoriesAreSkippedBothWays) {
    PlayerRig rig;
    rig.dm().storyTracksClassicStories[2]->isStoryHidden = true;
    rig.openAndPlay(Classic, 1);
    rig.panel().OnClickPlayNextAudioTrack();
    EXPECT_EQ(rig.dm().storyOrderId, 3);
    rig.panel().OnClickPlayPreviousAudioTrack();
    EXPECT_EQ(rig.dm().storyOrderId, 1);
}

// Positions follow the order of adding: 0 is classic_00, 1 is classic story 5 and 2 is world_01.
// The walk starts on the last one so that the first step already wraps.
TEST(PlayerOrder, FavouritesWrapAtBothEnds) {
    PlayerRig rig;
    DataManager& dm = rig.dm();
    dm.AddStoryTrackToFavorites(*dm.storyTracksClassicStories[0]);
    dm.AddStoryTrackToFavorites(*dm.storyTracksClassicStories[5]);
    dm.AddStoryTrackToFavorites(*dm.storyTracksWorldStories[1]);
    ASSERT_EQ(dm.storyTracksFavoriteStories.size(), 3u);
    rig.openAndPlay(Favourites, 2);
    EXPECT_EQ(rig.clipName(), "world_01");
    rig.panel().OnClickPlayNextAudioTrack();
    EXPECT_EQ(dm.selectedStoryId, 0);
    EXPECT_EQ(rig.clipName(), "classic_00");
    rig.panel().OnClickPlayPreviousAudioTrack();
    EXPECT_EQ(dm.selectedStoryId, 2);
    EXPECT_EQ(dm.storyOrderId, 0) << "the favourites walk leaves the category position alone";
}

// Position 23 is the last of the category, so the title has to come from story 0. The wrapped
// index is for display only: storing it would move the selection while story 23 is still open.
TEST(PlayerOrder, NextStoryPanelNamesTheNextWithoutMovingTheSelection) {
    PlayerRig rig;
    rig.open(Classic, 23);
    rig.panel().SetNextSongPanel();
    EXPECT_EQ(PlayerRig::textOf(rig.panel().nextStoryPanel, "Title"), rig.dm().storyTracksClassicStories[0]->storyName);
    EXPECT_EQ(rig.dm().storyOrderId, 23);
}

TEST(PlayerOrder, PersonalisedStoryIsAssembledOncePerStoryAndProfile) {
    PlayerRig rig;
    DataManager& dm = rig.dm();
    dm.AddNewProfile(dm.profiles[0]);  // a second child
    // Put back explicitly, so that the active child (0) differs from the story's child (1) and a
    // switch during the assembly would show.
    dm.activeProfileIndex = 0;
    StoryTrack& story = *dm.storyTracksPersonalizedStories[0];
    story.personalizedProfileIndex = 1;  // this story is the second child's
    ASSERT_FALSE(story.isPersonalizedAudioTrackGenerated);

    rig.open(Personalised, 0);
    ASSERT_TRUE(story.isPersonalizedAudioTrackGenerated);
    ASSERT_NE(story.audioClip, nullptr);
    EXPECT_GT(story.audioClip->length(), 0.0f);
    EXPECT_EQ(dm.activeProfileIndex, 0) << "the active child is put back after the assembly";
    EXPECT_EQ(rig.am().musicClip, story.audioClip);
    // Kept to compare identity: the pointer tells a reused clip from a newly assembled one even
    // when both sound the same.
    AudioClipPtr first = story.audioClip;

    rig.panel().BackToMainMenu();
    rig.open(Personalised, 0);
    EXPECT_EQ(story.audioClip, first) << "reused, not assembled again";

    // A profile change marks the stories for a new assembly.
    rig.panel().BackToMainMenu();
    dm.OnChangeCurrentProfileResetGeneretedAudio();
    rig.open(Personalised, 0);
    // The flag is true before the reset and again after this opening, so it cannot show a second
    // assembly by itself; the changed clip pointer does.
    EXPECT_TRUE(story.isPersonalizedAudioTrackGenerated);
    EXPECT_NE(story.audioClip, first);
}

TEST(PlayerOrder, PersonalisedStoryPlaysToACountedListen) {
    PlayerRig rig;
    rig.openAndPlay(Personalised, 0);
    ASSERT_TRUE(rig.playing());
    float length = rig.am().musicClipMaxLength;
    // The test pack's minimum listening time is 2 s, and a shorter clip would end without a drop.
    ASSERT_GT(length, 2.0f);
    // The time limit follows the assembled clip's length, with 5 s to spare, instead of relying on
    // the default 30 s.
    ASSERT_TRUE(rig.runToEndOfClip(length + 5));
    EXPECT_EQ(rig.dm().storyPoints, 1);
    EXPECT_EQ(rig.dm().storyTracksPersonalizedStories[0]->timeStoryListened, 1);
}
