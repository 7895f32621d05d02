// Next and previous pressed before the first play, while the intro jingle is still due: the
// jingle comes first, then the new story, which is tracked like any other (time, slider,
// the counted listen and what follows its end).

#include "player_rig.h"

using namespace bk;
using bk::test::PlayerRig;

namespace {
constexpr auto Classic = StoryTypesEnum::ClassicStories;
constexpr auto Favourites = StoryTypesEnum::FavoriteStories;

Json element(PlayerRig& rig, const std::string& name) { return rig.query("element " + name); }

// Taps next or previous; true when the driver took the tap.
bool advance(PlayerRig& rig, bool next) {
    return rig.cmd(std::string("tap StoryPanel.") + (next ? "nextButton" : "previousButton")).empty();
}

// The jingle plays with the buttons blocked and hands over to `story` by itself; from then
// on the player follows the story.
void expectJingleThenTrackedStory(PlayerRig& rig, const StoryTrack& story) {
    StoryPanel& p = rig.panel();
    EXPECT_EQ(rig.clipName(), "intro");
    EXPECT_TRUE(rig.am().introStartedPlaying);
    EXPECT_TRUE(PlayerRig::visible(p.blockingPanel));
    EXPECT_FALSE(PlayerRig::visible(p.yellowPlayButton));
    EXPECT_EQ(PlayerRig::textOf(p.titleText), story.storyName) << "the new story is shown at once";

    ASSERT_TRUE(rig.runUntil([&] { return rig.clipName() == story.audioClip->name(); }, 3));
    EXPECT_TRUE(p.isIntroPlayed);
    EXPECT_TRUE(p.isIntroEverPlayed);
    EXPECT_FALSE(PlayerRig::visible(p.blockingPanel));
    rig.wait(1.2);
    EXPECT_EQ(element(rig, "StoryPanel.currentTimeText")["text"], "00:01");
    Json slider = element(rig, "StoryPanel.slider");
    EXPECT_EQ(slider["interactable"], true) << "the slider can be dragged";
    EXPECT_NEAR(slider["value"].get<double>(), 1.2, 0.05);
    EXPECT_NEAR(slider["max"].get<double>(), story.audioClip->length(), 1e-3);
}
}  // namespace

// Both directions, and what follows the end of the advanced story with each setting.
TEST(PlayerAdvanceBeforePlay, JingleFirstThenTheNewStoryCountsAndGoesOn) {
    struct Row {
        bool next;
        bool autoplay, relaxing;
    };
    for (Row r : {Row{true, false, false}, Row{false, true, false}, Row{true, false, true}}) {
        SCOPED_TRACE(std::string(r.next ? "next" : "previous") + (r.autoplay ? ", autoplay" : "") +
                     (r.relaxing ? ", relaxing music" : ""));
        PlayerRig rig;
        DataManager& dm = rig.dm();
        StoryPanel& p = rig.panel();
        dm.isIntroOptionActive = true;
        dm.isAutoplayingOn = r.autoplay;
        dm.isRelaxingMusicOn = r.relaxing;
        rig.open(Classic, 3);
        int target = r.next ? dm.GetNextStoryPosition(3) : dm.GetPreviousStoryPosition(3);
        const StoryTrack& story = *dm.GetStoryTrackObjectByOrderId(target, Classic);

        ASSERT_TRUE(advance(rig, r.next));
        EXPECT_EQ(dm.storyOrderId, target);
        expectJingleThenTrackedStory(rig, story);

        ASSERT_TRUE(rig.runToEndOfClip());
        EXPECT_EQ(dm.storyPoints, 1) << "the listen counts";
        EXPECT_EQ(story.timeStoryListened, 1);
        if (r.relaxing) {
            EXPECT_EQ(rig.clipName().rfind("lullaby", 0), 0u) << rig.clipName();
            EXPECT_TRUE(p.isRelaxingMusicPlaying);
            continue;
        }
        EXPECT_TRUE(p.isStoryEnded);
        EXPECT_EQ(PlayerRig::textOf(p.playPauseButton, "Text"), "Ponovi");
        EXPECT_TRUE(PlayerRig::visible(p.yellowPlayButton));
        EXPECT_TRUE(PlayerRig::visible(p.nextStoryPanel));
        if (r.autoplay) {
            int after = dm.GetNextStoryPosition(target);
            const std::string afterClip = dm.GetStoryTrackObjectByOrderId(after, Classic)->audioClip->name();
            ASSERT_TRUE(rig.runUntil([&] { return rig.clipName() == afterClip; }, 2)) << "autoplay goes on";
            EXPECT_TRUE(rig.playing());
            EXPECT_FALSE(rig.am().introStartedPlaying) << "the jingle comes once";
        }
    }
}

// Advancing while the jingle plays lets it finish; the story chosen last follows it.
TEST(PlayerAdvanceBeforePlay, AdvancingDuringTheJingleChangesWhatFollowsIt) {
    PlayerRig rig;
    DataManager& dm = rig.dm();
    dm.isIntroOptionActive = true;
    rig.open(Classic, 3);
    rig.panel().OnClickYellowPlayButton();
    rig.wait(0.5);
    ASSERT_TRUE(advance(rig, true));
    ASSERT_TRUE(advance(rig, true));
    EXPECT_EQ(rig.clipName(), "intro");
    EXPECT_NEAR(rig.position(), 0.5, 0.05) << "the jingle goes on where it was";
    EXPECT_NEAR(rig.panel().slider->slider->max, rig.am().musicClipMaxLength, 1e-4);
    const StoryTrack& story = *dm.GetStoryTrackObjectByOrderId(dm.GetNextStoryPosition(dm.GetNextStoryPosition(3)), Classic);
    ASSERT_TRUE(rig.runUntil([&] { return rig.clipName() == story.audioClip->name(); }, 2));
    EXPECT_TRUE(rig.panel().isIntroPlayed);
    ASSERT_TRUE(rig.runToEndOfClip());
    EXPECT_EQ(dm.storyPoints, 1);
}

// In the favourites run nothing starts before the lullaby choice; advancing only moves the
// favourite, and the choice then plays the jingle and that favourite, tracked.
TEST(PlayerAdvanceBeforePlay, FavouritesRunWaitsForTheChoiceThenTracksTheChosenFavourite) {
    for (bool next : {true, false}) {
        SCOPED_TRACE(next ? "next" : "previous");
        PlayerRig rig;
        DataManager& dm = rig.dm();
        StoryPanel& p = rig.panel();
        dm.isIntroOptionActive = true;
        dm.AddStoryTrackToFavorites(*dm.storyTracksClassicStories[0]);
        dm.AddStoryTrackToFavorites(*dm.storyTracksClassicStories[1]);
        dm.AddStoryTrackToFavorites(*dm.storyTracksWorldStories[0]);
        dm.isPlayAllFavorites = true;
        rig.open(Favourites, 0);

        ASSERT_TRUE(advance(rig, next));
        int expected = next ? 1 : 2;  // previous wraps to the last favourite
        EXPECT_EQ(dm.selectedStoryId, expected);
        rig.wait(0.5);
        EXPECT_FALSE(rig.playing());
        EXPECT_FALSE(rig.am().introStartedPlaying);
        EXPECT_TRUE(PlayerRig::visible(p.chooseLullabyPanel));
        const StoryTrack& story = *dm.GetStoryTrackObjectById(expected, Favourites);

        ASSERT_EQ(rig.cmd("tap StoryPanel.chooseLullabyPanel/Holder/ShortLullabyButton"), "");
        expectJingleThenTrackedStory(rig, story);
        ASSERT_TRUE(rig.runToEndOfClip());
        EXPECT_EQ(dm.storyPoints, 1);
        EXPECT_TRUE(dm.isPlayAllFavorites);
        if (next) {
            // Not the last: the circle goes on to the last favourite.
            ASSERT_TRUE(rig.runUntil([&] { return rig.clipName() == "world_00"; }, 2));
        } else {
            EXPECT_EQ(rig.clipName(), "lullaby_short") << "after the last favourite its lullaby";
        }
    }
}
