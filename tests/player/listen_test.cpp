// The road of one listen and the rules that decide when a listen counts.

#include "model/AchievementManager.h"
#include "player_rig.h"

using namespace bk;
using bk::test::PlayerRig;

namespace {
constexpr auto Classic = StoryTypesEnum::ClassicStories;

// Reached with the first drop, so the check after a listen finds it.
Achievement* firstDropAchievement(DataManager& dm) { return dm.GetAchivementByEnum(AchievementEnums::UnlockWith1Drop); }
}  // namespace

TEST(PlayerListen, RoadOfOneListenFromIntroToStorage) {
    PlayerRig rig;
    StoryPanel& p = rig.panel();
    rig.dm().isIntroOptionActive = true;
    rig.open(Classic, 0);
    const StoryTrack& story = *rig.dm().storyTracksClassicStories[0];

    // Shown, loaded, nothing plays.
    EXPECT_EQ(PlayerRig::textOf(p.titleText), story.storyName);
    EXPECT_EQ(PlayerRig::textOf(p.listenCounterText), "0");
    EXPECT_EQ(rig.query("state Platform.analytics").dump(),
              Json::array({{{"name", "report_story"}, {"params", {{"story_name", story.analyticsName}}}}}).dump());
    EXPECT_FALSE(rig.playing());
    EXPECT_TRUE(PlayerRig::visible(p.yellowPlayButton));
    EXPECT_FALSE(p.isIntroPlayed);

    // The jingle first, with the buttons blocked.
    p.OnClickYellowPlayButton();
    EXPECT_EQ(rig.clipName(), "intro");
    EXPECT_TRUE(rig.am().introStartedPlaying);
    EXPECT_TRUE(PlayerRig::visible(p.blockingPanel));
    EXPECT_FALSE(PlayerRig::visible(p.yellowPlayButton));
    EXPECT_TRUE(p.infoPanelDown);
    EXPECT_TRUE(p.infoPanel->animator->get("isPlayClicked"));
    EXPECT_FLOAT_EQ(p.slider->slider->max, 1.5f);

    // At the jingle's end the story starts by itself.
    ASSERT_TRUE(rig.runUntil([&] { return rig.clipName() == story.audioClip->name(); }, 3));
    EXPECT_TRUE(p.isIntroPlayed);
    EXPECT_TRUE(p.isIntroEverPlayed);
    EXPECT_FALSE(rig.am().introStartedPlaying);
    EXPECT_FALSE(PlayerRig::visible(p.blockingPanel));
    EXPECT_TRUE(rig.playing());
    rig.frames(2);
    EXPECT_TRUE(p.sliderMaxValueSet);
    EXPECT_TRUE(p.slider->slider->interactable);

    // The counted listen, all in the frame that sees the end.
    ASSERT_TRUE(rig.runToEndOfClip());
    EXPECT_EQ(rig.dm().storyPoints, 1);
    EXPECT_EQ(rig.app().platform().prefs.getInt("points", -1), 1);
    EXPECT_EQ(story.timeStoryListened, 1);
    EXPECT_EQ(PlayerRig::textOf(p.listenCounterText), "1");
    EXPECT_EQ(rig.dm().showRatingPanelCounter, 1);
    ASSERT_NE(firstDropAchievement(rig.dm()), nullptr);
    EXPECT_TRUE(firstDropAchievement(rig.dm())->isAchieved);
    EXPECT_TRUE(p.isStoryEnded);
    EXPECT_FALSE(rig.playing());
    EXPECT_EQ(PlayerRig::iconOf(p.playPauseButton), "Sprites/replay");
    EXPECT_EQ(PlayerRig::textOf(p.playPauseButton, "Text"), "Ponovi");
    EXPECT_FALSE(PlayerRig::visible(p.seeMoreButton));

    // Drop alert: shown at once, slid in at the end of the frame with the ribbon.
    EXPECT_TRUE(PlayerRig::visible(p.dropAlert));
    EXPECT_EQ(PlayerRig::textOf(p.dropAlert, "PointsText"), "1");
    EXPECT_TRUE(p.dropAlert->animator->get("isSlideTrue"));
    EXPECT_TRUE(PlayerRig::visible(p.dropBackdrop));
    EXPECT_TRUE(PlayerRig::visible(p.dropAlert->find("Ribbon")));
    rig.wait(3.0);
    EXPECT_FALSE(p.dropAlert->animator->get("isSlideTrue"));
    EXPECT_FALSE(PlayerRig::visible(p.dropBackdrop));
    EXPECT_TRUE(PlayerRig::visible(p.dropAlert));
    rig.wait(1.0);
    EXPECT_FALSE(PlayerRig::visible(p.dropAlert));

    // Nothing more counts while the ended story stands.
    rig.wait(2);
    EXPECT_EQ(rig.dm().storyPoints, 1);
}

TEST(PlayerListen, IntroPlaysOncePerAppStart) {
    PlayerRig rig;
    rig.dm().isIntroOptionActive = true;
    rig.open(Classic, 0);
    rig.panel().OnClickYellowPlayButton();
    rig.wait(0.5);
    rig.panel().BackToMainMenu();  // left before the jingle ended: it comes again
    rig.open(Classic, 0);
    EXPECT_FALSE(rig.panel().isIntroPlayed);
    rig.panel().OnClickYellowPlayButton();
    EXPECT_EQ(rig.clipName(), "intro");
    ASSERT_TRUE(rig.runUntil([&] { return rig.panel().isIntroEverPlayed; }, 3));
    rig.panel().BackToMainMenu();
    rig.open(Classic, 1);
    rig.panel().OnClickYellowPlayButton();
    EXPECT_EQ(rig.clipName(), "classic_01");
    EXPECT_FALSE(rig.am().introStartedPlaying);
}

TEST(PlayerListen, RibbonOnlyWhenAnAchievementCanBeUnlocked) {
    PlayerRig rig;
    // No achievements at all: nothing new to claim.
    rig.dm().achivements.clear();
    rig.openAndPlay(Classic, 0);
    ASSERT_TRUE(rig.runToEndOfClip());
    rig.frames(1);
    EXPECT_TRUE(PlayerRig::visible(rig.panel().dropAlert));
    EXPECT_FALSE(PlayerRig::visible(rig.panel().dropAlert->find("Ribbon")));
}

TEST(PlayerListen, StoryShorterThanTheMinimumNeverCounts) {
    PlayerRig rig;
    rig.dm().antiCheatingTimerSeconds = 60;  // longer than any clip of the test pack
    rig.openAndPlay(Classic, 0);
    rig.panel().OnClickRepeatStoryButton();
    rig.wait(20);  // three ends, and more
    EXPECT_EQ(rig.dm().storyPoints, 0);
    EXPECT_EQ(rig.dm().storyTracksClassicStories[0]->timeStoryListened, 0);
    EXPECT_FALSE(rig.app().platform().prefs.hasKey("points") && rig.app().platform().prefs.getInt("points") != 0);
}

TEST(PlayerListen, RepeatCountsEveryEndOnceTheTimerHasPassed) {
    PlayerRig rig;
    rig.dm().antiCheatingTimerSeconds = 8;  // more than one play of classic_00 (5.76 s)
    rig.openAndPlay(Classic, 0);
    rig.panel().OnClickRepeatStoryButton();
    EXPECT_EQ(PlayerRig::iconOf(rig.panel().repeatButton), "Sprites/repeat_on");
    // The end frame restarts the clip at once, so each end is seen by its drop.
    float length = rig.am().musicClipMaxLength;
    ASSERT_TRUE(rig.runUntil([&] { return rig.dm().storyPoints == 1; }));
    EXPECT_NEAR(rig.engine().time() - 4.2, 2 * length, 0.1) << "the first end is before the minimum";
    for (int drops = 2; drops <= 3; ++drops) {
        double before = rig.engine().time();
        ASSERT_TRUE(rig.runUntil([&] { return rig.dm().storyPoints == drops; }));
        EXPECT_NEAR(rig.engine().time() - before, length, 0.1) << "drop " << drops;
    }
    EXPECT_EQ(rig.dm().storyTracksClassicStories[0]->timeStoryListened, 3);
    EXPECT_TRUE(rig.playing()) << "repeat goes on";
    EXPECT_FALSE(rig.panel().isStoryEnded);
}

TEST(PlayerListen, DraggingToTheEndCountsOnlyAfterTheMinimum) {
    struct Case {
        double playedSeconds;
        int drops;
    } cases[] = {{1.0, 0}, {2.5, 1}};  // the test pack's minimum is 2 s
    for (const Case& c : cases) {
        PlayerRig rig;
        ASSERT_EQ(rig.dm().antiCheatingTimerSeconds, 2);
        rig.openAndPlay(Classic, 0);
        rig.wait(c.playedSeconds);
        std::ostringstream slide;
        slide << "slide StoryPanel.slider " << std::setprecision(9) << rig.am().musicClipMaxLength;
        ASSERT_EQ(rig.cmd(slide.str()), "");
        rig.frames(2);
        EXPECT_TRUE(rig.panel().isStoryEnded) << c.playedSeconds;
        EXPECT_EQ(rig.dm().storyPoints, c.drops) << c.playedSeconds;
    }
}

TEST(PlayerListen, FortiethDropSetsTheNoticeFlagOnlyThen) {
    PlayerRig rig;
    struct Case {
        int before;
        bool flag;
    } cases[] = {{38, false}, {39, true}, {40, false}};
    for (const Case& c : cases) {
        rig.dm().storyPoints = c.before;
        rig.dm().is30DropsCollected = false;
        rig.openAndPlay(Classic, 0);
        ASSERT_TRUE(rig.runToEndOfClip());
        EXPECT_EQ(rig.dm().storyPoints, c.before + 1);
        EXPECT_EQ(rig.dm().is30DropsCollected, c.flag) << c.before;
        rig.panel().BackToMainMenu();
    }
}
