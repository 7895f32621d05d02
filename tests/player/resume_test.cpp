// Going on where the child stopped: which positions are kept (per child, per story), where
// the player starts, the "Od početka" button, the tile's bar, and what survives a restart.

#include "model/StoryPositionManager.h"
#include "player_rig.h"
#include "screens/main/MainPanel.h"

using namespace bk;
using bk::test::PlayerRig;

namespace {
constexpr auto Classic = StoryTypesEnum::ClassicStories;
constexpr auto Personalised = StoryTypesEnum::PersonalisedStories;
constexpr auto Favourites = StoryTypesEnum::FavoriteStories;
// In seconds, and a whole number, because longRecording casts it to an integer before multiplying
// it into a sample count.
constexpr float kLength = 200;

// The test pack's stories last seconds; the rule needs minutes. Silence at a low rate keeps
// them small.
AudioClipPtr longRecording(const std::string& name) { return AudioClip::create(name, std::int64_t(kLength) * 1000, 1, 1000); }

void giveLongRecordings(PlayerRig& rig) {
    // Only classic stories 0 to 2 get a long clip; the others keep the pack's short ones. The
    // names long_0 to long_2 let the tests tell by clipName() which story is on.
    auto& classic = rig.dm().storyTracksClassicStories;
    for (int k = 0; k < 3; ++k) classic[k]->audioClip = longRecording("long_" + std::to_string(k));
}

StoryPositionManager& positions(PlayerRig& rig) { return *rig.scene().find<StoryPositionManager>(); }

// Opens the story, plays it from where the player starts it, moves to `at`, plays a second
// and leaves with Escape (the back control).
void listenAndLeave(PlayerRig& rig, StoryTypesEnum type, int position, float at) {
    rig.openAndPlay(type, position);
    // Seeking one second short and then playing that second makes the story end up at `at` by real
    // playback: for 100 it jumps to 99 and leaves at about 100.
    rig.am().ContinueAudioTrack(at - 1);
    rig.wait(1);
    ASSERT_EQ(rig.cmd("key Escape"), "");
    ASSERT_FALSE(rig.panelElement().activeSelf());
}

// Where the player begins the story when it is opened now.
float startsAt(PlayerRig& rig, StoryTypesEnum type, int position) {
    rig.openAndPlay(type, position);
    // Read before leaving and without running a frame. It is the true starting point only while
    // the intro is off; with the intro on, the jingle would be the clip at this moment.
    float at = rig.position();
    rig.panel().BackToMainMenu();
    return at;
}
}  // namespace

TEST(Resume, KeptOnlyFarFromBothEndsAndForgottenWhenHeardToTheEnd) {
    struct Case {
        const char* what;
        float leftAt;
        bool kept;
    };
    // The cases share one rig and their order matters. The third replaces the 100 kept by the
    // second with 169, and the fourth, left at 180, must also remove that 169 and not merely
    // refrain from storing 180.
    const Case cases[] = {
        {"left at 10 s", 10, false},
        {"left in the middle", 100, true},
        {"left 31 s before the end", kLength - 31, true},
        {"left 20 s before the end", kLength - 20, false},
    };
    PlayerRig rig;
    giveLongRecordings(rig);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        listenAndLeave(rig, Classic, 0, c.leftAt);
        auto kept = positions(rig).KeptPosition(0, 0, 0);
        ASSERT_EQ(kept.has_value(), c.kept);
        // Left at 100, the story is expected to start at 100 less kStartBefore, which is 90; with
        // nothing kept it starts at 0.
        float expected = c.kept ? c.leftAt - StoryPositionManager::kStartBefore : 0;
        EXPECT_NEAR(startsAt(rig, Classic, 0), expected, 0.05);
        if (c.kept) EXPECT_NEAR(kept->position, c.leftAt, 0.05);
        // Opened and left at once: the kept position stays as it was.
        EXPECT_EQ(positions(rig).KeptPosition(0, 0, 0).has_value(), c.kept);
    }
    // Heard to its end: forgotten.
    listenAndLeave(rig, Classic, 0, 100);
    rig.openAndPlay(Classic, 0);
    // Half a second before the end, so the clip finishes by playing and not by the seek itself.
    rig.am().ContinueAudioTrack(kLength - 0.5f);
    ASSERT_TRUE(rig.runToEndOfClip());
    EXPECT_FALSE(positions(rig).KeptPosition(0, 0, 0));
    rig.panel().BackToMainMenu();
    EXPECT_FLOAT_EQ(startsAt(rig, Classic, 0), 0);
}

TEST(Resume, ThePlayerStartsTenSecondsBeforeWithAFromTheStartButtonForAFewSeconds) {
    PlayerRig rig;
    giveLongRecordings(rig);
    listenAndLeave(rig, Classic, 1, 100);
    rig.openAndPlay(Classic, 1);
    StoryPanel& p = rig.panel();
    // Left at 100, so it goes on at 90, which the time label shows as 01:30.
    EXPECT_NEAR(rig.position(), 90, 0.05);
    EXPECT_EQ(PlayerRig::textOf(p.currentTimeText), "01:30");
    ASSERT_TRUE(PlayerRig::visible(p.fromStartButton));
    EXPECT_EQ(PlayerRig::textOf(p.fromStartButton, "Text"), "Od početka");
    rig.wait(7);
    EXPECT_FALSE(PlayerRig::visible(p.fromStartButton)) << "it goes away by itself";
    rig.panel().BackToMainMenu();

    // The listen before this one ran from 90 to about 97, still far from both ends, so a position
    // is kept and the button is offered again.
    rig.openAndPlay(Classic, 1);
    ASSERT_EQ(rig.cmd("tap StoryPanel.fromStartButton"), "");
    EXPECT_FLOAT_EQ(rig.position(), 0);
    EXPECT_TRUE(rig.playing());
    EXPECT_FALSE(PlayerRig::visible(p.fromStartButton));
    rig.wait(2);
    ASSERT_EQ(rig.cmd("key Escape"), "");
    // The old position of 100 must be gone too. Merely leaving before the kept place would
    // preserve it, but starting over gives it up, and 2 s is too near the beginning to be kept.
    EXPECT_FALSE(positions(rig).KeptPosition(0, 0, 1)) << "left at 2 s after starting over";

    // With the intro jingle on, the story still starts where it was left.
    listenAndLeave(rig, Classic, 1, 100);
    rig.dm().isIntroOptionActive = true;
    // The jingle plays once per app start, so the flag is cleared to make sure that it comes
    // before this story.
    rig.panel().isIntroEverPlayed = false;
    rig.openAndPlay(Classic, 1);
    // Until the jingle ends, position() refers to the jingle, so the check has to wait for the
    // story's own clip.
    ASSERT_TRUE(rig.runUntil([&] { return rig.clipName() == "long_1"; }, 20));
    EXPECT_NEAR(rig.position(), 90, 0.1);
}

TEST(Resume, EachChildAndEachPersonalisedStoryHasItsOwnPosition) {
    PlayerRig rig;
    giveLongRecordings(rig);
    DataManager& dm = rig.dm();
    // Adds a second child as a copy of the first, at index 1.
    dm.AddNewProfile(dm.profiles[0]);
    listenAndLeave(rig, Classic, 2, 100);

    dm.activeProfileIndex = 1;
    EXPECT_FLOAT_EQ(startsAt(rig, Classic, 2), 0) << "another child starts from the beginning";
    listenAndLeave(rig, Classic, 2, 60);
    dm.activeProfileIndex = 0;
    EXPECT_NEAR(startsAt(rig, Classic, 2), 90, 0.05);
    dm.activeProfileIndex = 1;
    // The second child left at 60 and so starts at 50, while the first child's 100 on the same
    // story is untouched.
    EXPECT_NEAR(startsAt(rig, Classic, 2), 50, 0.05);
    // startsAt has just left the story at 50. If that were stored, each short look would move the
    // place back by another 10 s: 60, 50, 40.
    EXPECT_NEAR(positions(rig).KeptPosition(1, 0, 2)->position, 60, 0.05)
        << "opened and left again before the kept place: it stays, not 10 s earlier";

    // A personalised story is its child's: the position belongs to the profile it was made for.
    dm.activeProfileIndex = 0;
    // Called after each change of the active child in this test, before the personalised story is
    // prepared and opened.
    dm.SetActiveProfileIndexToPersonalizedStories();
    StoryTrack& pers = *dm.storyTracksPersonalizedStories[0];
    pers.audioClip = longRecording("pers_long");
    pers.isPersonalizedAudioTrackGenerated = true;
    listenAndLeave(rig, Personalised, pers.orderId, 120);
    ASSERT_TRUE(positions(rig).KeptPosition(0, pers.storyType, pers.id));
    // The same StoryTrack object now serves the second child, so a position kept by story alone
    // would wrongly show up here.
    dm.activeProfileIndex = 1;
    dm.SetActiveProfileIndexToPersonalizedStories();
    pers.audioClip = longRecording("pers_long_other_child");
    pers.isPersonalizedAudioTrackGenerated = true;
    EXPECT_FLOAT_EQ(startsAt(rig, Personalised, pers.orderId), 0);
    EXPECT_FALSE(positions(rig).KeptPosition(1, pers.storyType, pers.id));

    // A deleted profile takes its positions along; the next one moves into its place.
    positions(rig).ForgetChild(0);
    EXPECT_FALSE(positions(rig).KeptPosition(0, pers.storyType, pers.id));
    // Both children had a position for classic story 2: 100 for the first, 60 for the second.
    // Finding 60 under index 0 shows that the second child's entry moved down and the first one's
    // is gone.
    EXPECT_NEAR(positions(rig).KeptPosition(0, 0, 2)->position, 60, 0.05);
}

TEST(Resume, TheFavouritesRunAndAutoplayStartTheNextStoryFromTheBeginning) {
    PlayerRig rig;
    giveLongRecordings(rig);
    DataManager& dm = rig.dm();
    // Both stories get a kept position first, so that a start at 0 below differs clearly from a
    // resume at 90.
    listenAndLeave(rig, Classic, 0, 100);
    listenAndLeave(rig, Classic, 1, 100);

    dm.isAutoplayingOn = true;
    rig.openAndPlay(Classic, 0);
    EXPECT_NEAR(rig.position(), 90, 0.05) << "the story opened goes on";
    rig.am().ContinueAudioTrack(kLength - 0.5f);
    ASSERT_TRUE(rig.runUntil([&] { return rig.clipName() == "long_1"; }, 5));
    EXPECT_LT(rig.position(), 0.1) << "autoplay's next story begins at 0";
    EXPECT_TRUE(positions(rig).KeptPosition(0, 0, 1)) << "and keeps its position until it is left";
    rig.panel().BackToMainMenu();

    // Added in reverse, so the run must play long_1 and then long_0; following the category's
    // order would give the opposite.
    dm.AddStoryTrackToFavorites(*dm.storyTracksClassicStories[1]);
    dm.AddStoryTrackToFavorites(*dm.storyTracksClassicStories[0]);
    dm.isPlayAllFavorites = true;
    rig.open(Favourites, 0);
    // The run begins with this answer about the lullaby and not with the large play button, so
    // openAndPlay is not used.
    rig.panel().OnClickNoLul();
    EXPECT_EQ(rig.clipName(), "long_1");
    EXPECT_LT(rig.position(), 0.1) << "the run plays every favourite from its start";
    rig.am().ContinueAudioTrack(kLength - 0.5f);
    ASSERT_TRUE(rig.runUntil([&] { return rig.clipName() == "long_0"; }, 5));
    EXPECT_LT(rig.position(), 0.1);
}

TEST(Resume, PositionsSurviveARestartAndTheTileShowsHowFarTheChildGot) {
    auto dir = bk::test::freshTempDir("resume-restart");
    {
        // The rig deletes only its own temporary directory, so data in a directory passed in
        // outlives it. The inner scope ends the first app before the second one opens the same
        // data.
        PlayerRig rig(dir);
        giveLongRecordings(rig);
        listenAndLeave(rig, Classic, 1, 150);
        // Closing the app (the window, or the countdown's end) keeps the story where it is.
        rig.openAndPlay(Classic, 2);
        rig.am().ContinueAudioTrack(79);
        rig.wait(1);
        // No Escape and no further frame: the position of 80 has to be stored by quitting or by
        // the app's teardown.
        rig.engine().quit();
    }
    PlayerRig rig(dir);
    // The new app has the pack's short clips again, and the bar's share is measured against the
    // 200 s length.
    giveLongRecordings(rig);
    ASSERT_TRUE(positions(rig).KeptPosition(0, 0, 2));
    EXPECT_NEAR(positions(rig).KeptPosition(0, 0, 2)->position, 80, 0.05);
    MainPanel& main = *rig.scene().find<MainPanel>();
    rig.dm().storyTracksClassicStories[1]->isStoryFavorited = true;
    rig.dm().AddStoryTrackToFavorites(*rig.dm().storyTracksClassicStories[1]);
    rig.scene().findObject("MainPanel")->setActive(true);
    rig.frames(2);
    Element* tile = main.childrenObjectsInSv[0][1];
    Json bar = rig.query("element MainPanel.childrenObjectsInSv0[1]/Button/ImageHolder/Progress");
    EXPECT_EQ(bar["visible"], true);
    Element* fill = tile->find("Button/ImageHolder/Progress/Fill");
    ASSERT_TRUE(fill && fill->image);
    // Left at 150 of 200 s, so the bar is filled to 0.75.
    EXPECT_NEAR(fill->image->fill, 150.0 / kLength, 0.001);
    // Story 3 was never opened, so its tile has no progress to show.
    Json none = rig.query("element MainPanel.childrenObjectsInSv0[3]/Button/ImageHolder/Progress");
    EXPECT_EQ(none["visible"], false);
    // The favourites tab's tile too.
    ASSERT_FALSE(main.childrenObjectsInSv[MainPanel::kFavoritesList].empty());
    // In a favourites tile the bar sits directly under the tile, not under Button/ImageHolder as
    // in the category lists.
    Element* favouriteBar = main.childrenObjectsInSv[MainPanel::kFavoritesList][0]->find("Progress");
    ASSERT_TRUE(favouriteBar);
    // activeSelf looks at the bar's own switch, so the check holds whether or not the favourites
    // tab is the one on screen.
    EXPECT_TRUE(favouriteBar->activeSelf());
    EXPECT_NEAR(favouriteBar->find("Fill")->image->fill, 150.0 / kLength, 0.001);
    rig.scene().findObject("MainPanel")->setActive(false);
    EXPECT_NEAR(startsAt(rig, Classic, 1), 140, 0.05);
    std::filesystem::remove_all(dir);
}
