// The play-all-favourites run: the lullaby choice, the end of the run, leaving it, and the
// closing countdown that ends the app.

#include "player_rig.h"

using namespace bk;
using bk::test::PlayerRig;

namespace {
constexpr auto Favourites = StoryTypesEnum::FavoriteStories;

// Three short favourites: classic_00, classic_01, world_00.
void addFavourites(DataManager& dm) {
    // The order of adding gives the run its positions: classic_00 is 0, classic_01 is 1 and
    // world_00 is 2. Tests below rely on world_00 being the last one and on position 1 while
    // classic_01 plays.
    dm.AddStoryTrackToFavorites(*dm.storyTracksClassicStories[0]);
    dm.AddStoryTrackToFavorites(*dm.storyTracksClassicStories[1]);
    dm.AddStoryTrackToFavorites(*dm.storyTracksWorldStories[0]);
}

void startRun(PlayerRig& rig) {
    addFavourites(rig.dm());
    // The flag has to be on before the panel opens, because it is the opening that shows the
    // lullaby choice and forces the settings of a run.
    rig.dm().isPlayAllFavorites = true;
    rig.open(Favourites, 0);
}

// Runs until the last favourite is on the story source.
bool runToLastFavourite(PlayerRig& rig) {
    // False means the last favourite did not come within 40 seconds, so callers assert the result.
    // On success the run stands at the start of world_00, not at its end.
    return rig.runUntil([&] { return rig.clipName() == "world_00"; }, 40);
}

// The title is this text, then the whole seconds left, then " sec".
const std::string kCountdownStart = "Aplikacija će se ugasiti za ";
}  // namespace

TEST(FavouritesRun, ShowingAsksForTheLullabyAndForcesAutoplayAndRelaxing) {
    PlayerRig rig;
    // Both settings are off before the run opens, so finding them on afterwards shows that opening
    // forced them. The temp fields must still hold these earlier values.
    rig.dm().isAutoplayingOn = false;
    rig.dm().isRelaxingMusicOn = false;
    startRun(rig);
    StoryPanel& p = rig.panel();
    EXPECT_TRUE(PlayerRig::visible(p.chooseLullabyPanel));
    EXPECT_EQ(PlayerRig::iconOf(p.repeatLullabyButton), "Sprites/option_on");
    EXPECT_FALSE(p.tempAutoplay);
    EXPECT_FALSE(p.tempRelaxing);
    EXPECT_TRUE(rig.dm().isAutoplayingOn);
    EXPECT_TRUE(rig.dm().isRelaxingMusicOn);
    EXPECT_EQ(PlayerRig::iconOf(p.lullabyButton), "Sprites/lullaby_on");
    rig.wait(2);
    EXPECT_FALSE(rig.playing()) << "nothing plays before the choice";

    // Repeat starts switched on, so a single click turns it off. The choice stays open, and only
    // picking a lullaby closes it and starts the first favourite.
    p.OnClickRepeatLulAtEnd();
    EXPECT_FALSE(rig.dm().repeatLullabyOnFavoriteStories);
    EXPECT_EQ(PlayerRig::iconOf(p.repeatLullabyButton), "Sprites/option_off");
    p.OnClickDreamWorldLul();
    EXPECT_EQ(rig.dm().lullabyType, LullabiesEnum::DreamWorldLullaby);
    EXPECT_FALSE(PlayerRig::visible(p.chooseLullabyPanel));
    EXPECT_EQ(rig.clipName(), "classic_00");
    EXPECT_TRUE(rig.playing());
}

TEST(FavouritesRun, WithRepeatOnTheLastLullabyRepeatsUntilTheUserActs) {
    PlayerRig rig;
    startRun(rig);
    rig.panel().OnClickShortLul();
    ASSERT_TRUE(runToLastFavourite(rig));
    ASSERT_TRUE(rig.runUntil([&] { return rig.clipName() == "lullaby_short"; }, 10));
    // Three rounds show that the repeat does not stop after one extra pass: after each end the
    // same lullaby is on again and playing.
    for (int round = 0; round < 3; ++round) {
        rig.frames(1);
        ASSERT_TRUE(rig.runToEndOfClip(5));
        EXPECT_EQ(rig.clipName(), "lullaby_short") << round;
        EXPECT_TRUE(rig.playing()) << round;
    }
    EXPECT_TRUE(rig.dm().isPlayAllFavorites);
    EXPECT_FALSE(rig.panel().isQuitAppStarted);
    // Three favourites give three points. The lullaby ended three times in the loop above and
    // added nothing to them.
    EXPECT_EQ(rig.dm().storyPoints, 3) << "one drop per favourite, none for lullabies";
}

TEST(FavouritesRun, WithRepeatOffTheRunEndsAfterOneLullaby) {
    PlayerRig rig;
    startRun(rig);
    StoryPanel& p = rig.panel();
    // Repeat is switched off before the lullaby is picked, since the pick closes the choice and
    // starts the run.
    p.OnClickRepeatLulAtEnd();
    p.OnClickShortLul();
    ASSERT_TRUE(runToLastFavourite(rig));
    ASSERT_TRUE(rig.runUntil([&] { return rig.clipName() == "lullaby_short"; }, 10));
    // The last favourite is over here but the run is not: its lullaby still has to play before the
    // end panel may show.
    EXPECT_FALSE(PlayerRig::visible(p.endOfFavoritesPanel));
    // Takes out the lines logged so far, so the closing message found below must come from the end
    // of the run.
    Log::takeRecent();
    rig.frames(1);
    ASSERT_TRUE(rig.runToEndOfClip(5));
    EXPECT_TRUE(PlayerRig::visible(p.endOfFavoritesPanel));
    EXPECT_TRUE(p.isQuitAppStarted);
    EXPECT_TRUE(PlayerRig::visible(p.countdownPanel));
    EXPECT_TRUE(rig.logHas("Uslo u gasenje aplikacije"));
    // Opening the run forced autoplay and relaxing music on. The end of the run has to switch both
    // off again, along with the lullaby icon.
    EXPECT_FALSE(rig.dm().isPlayAllFavorites);
    EXPECT_FALSE(rig.dm().isAutoplayingOn);
    EXPECT_FALSE(rig.dm().isRelaxingMusicOn);
    EXPECT_EQ(PlayerRig::iconOf(p.lullabyButton), "Sprites/lullaby_off");
    EXPECT_FALSE(rig.playing());
}

TEST(FavouritesRun, NoLullabyEndsTheRunRightAfterTheLastFavourite) {
    PlayerRig rig;
    startRun(rig);
    StoryPanel& p = rig.panel();
    p.OnClickNoLul();
    // Choosing no lullaby takes back the relaxing music that the opening forced on. The end of the
    // last favourite then leads straight to the end panel and the countdown.
    EXPECT_FALSE(rig.dm().isRelaxingMusicOn);
    EXPECT_FALSE(p.tempRelaxing);
    EXPECT_EQ(PlayerRig::iconOf(p.lullabyButton), "Sprites/lullaby_off");
    ASSERT_TRUE(runToLastFavourite(rig));
    ASSERT_TRUE(rig.runToEndOfClip());
    EXPECT_EQ(rig.clipName(), "world_00") << "no lullaby";
    EXPECT_TRUE(PlayerRig::visible(p.endOfFavoritesPanel));
    EXPECT_TRUE(p.isQuitAppStarted);
    EXPECT_EQ(rig.dm().storyPoints, 3);

    // Repeat all goes round again from the first favourite.
    p.OnClickRepeatAllFavorites();
    // The new round starts at once, without asking for a lullaby. Autoplay is forced on again,
    // while relaxing music stays off as chosen for the round before.
    EXPECT_TRUE(rig.dm().isPlayAllFavorites);
    EXPECT_TRUE(rig.dm().isAutoplayingOn);
    EXPECT_FALSE(rig.dm().isRelaxingMusicOn);
    EXPECT_FALSE(PlayerRig::visible(p.endOfFavoritesPanel));
    EXPECT_EQ(rig.dm().selectedStoryId, 0);
    EXPECT_EQ(rig.clipName(), "classic_00");
    EXPECT_TRUE(rig.playing());
}

TEST(FavouritesRun, ContinueAfterTheBookStoreButtonResumesTheSameFavourite) {
    PlayerRig rig;
    startRun(rig);
    StoryPanel& p = rig.panel();
    p.OnClickShortLul();
    // Waits for the second favourite, so that the favourites position (1) differs from the book
    // index passed below (0) and a mix-up of the two would show.
    ASSERT_TRUE(rig.runUntil([&] { return rig.clipName() == "classic_01"; }, 10));
    rig.wait(2);
    p.OnClickForwardToBookStore(0);
    EXPECT_TRUE(PlayerRig::visible(p.leaveFavoritesAlert));
    EXPECT_TRUE(p.forwardToBookStore);
    EXPECT_EQ(p.forwardToBookStoreTempIndex, 0);
    EXPECT_FALSE(rig.playing());
    float paused = rig.position();
    // Two seconds is longer than the 1.5 s autoplay circle, so a run that moved on behind the
    // alert would no longer be at position 1.
    rig.wait(2);
    EXPECT_EQ(rig.dm().selectedStoryId, 1);
    p.OnClickChooseLulContinue();
    EXPECT_FALSE(PlayerRig::visible(p.leaveFavoritesAlert));
    EXPECT_FALSE(p.forwardToBookStore);
    EXPECT_TRUE(rig.playing());
    EXPECT_EQ(rig.clipName(), "classic_01");
    // Continuing picks up at the paused position; starting the clip over would give 0 instead of
    // about 2.
    EXPECT_FLOAT_EQ(rig.position(), paused);
    EXPECT_EQ(rig.dm().selectedStoryId, 1);
    EXPECT_TRUE(rig.dm().isPlayAllFavorites);
}

TEST(FavouritesRun, LeavingForTheBookStoreTakesTheHeldBookIndex) {
    PlayerRig rig;
    // Leaving needs a book store in the scene. Without that screen the player stays shown and the
    // run goes on.
    Element& store = rig.standInScreen("BookPanel");
    startRun(rig);
    StoryPanel& p = rig.panel();
    p.OnClickShortLul();
    rig.wait(1);
    p.OnClickForwardToBookStore(0);
    EXPECT_EQ(rig.dm().selectedStoryId, 0);
    // The position and the held book index are both 0 at this point. Setting the position to 2
    // makes the 0 expected after leaving come from the held index alone.
    rig.dm().selectedStoryId = 2;  // still the favourites position until the answer
    p.OnCLickLeaveFavoritePanel();
    EXPECT_EQ(rig.dm().selectedStoryId, 0) << "the held book index";
    EXPECT_FALSE(PlayerRig::visible(&rig.panelElement()));
    EXPECT_TRUE(PlayerRig::visible(&store));
    EXPECT_FALSE(rig.dm().isPlayAllFavorites);
    EXPECT_FALSE(p.forwardToBookStore);
    EXPECT_FALSE(rig.playing());
    // Leaving stops the story and goes back to its start, unlike the alert, which only pauses it.
    EXPECT_EQ(rig.position(), 0);
}

TEST(FavouritesRun, BackAsksFirstAndLeavingEndsTheRun) {
    PlayerRig rig;
    startRun(rig);
    StoryPanel& p = rig.panel();
    p.OnClickLongLul();
    rig.wait(1);
    // During a run, back only asks: the alert comes up over the player and the story pauses. The
    // leave answer below is what ends the run.
    p.BackToMainMenu();
    EXPECT_TRUE(PlayerRig::visible(p.leaveFavoritesAlert));
    EXPECT_TRUE(PlayerRig::visible(&rig.panelElement()));
    EXPECT_FALSE(rig.playing());
    p.OnCLickLeaveFavoritePanel();
    EXPECT_FALSE(PlayerRig::visible(&rig.panelElement()));
    EXPECT_TRUE(PlayerRig::visible(rig.scene().findObject("MainPanel")));
    EXPECT_FALSE(rig.dm().isPlayAllFavorites);
}

TEST(FavouritesRun, BackFromTheLullabyChoiceReturnsToTheMainScreen) {
    PlayerRig rig;
    startRun(rig);
    StoryPanel& p = rig.panel();
    // No favourite has started yet, so back leaves from here without the alert.
    p.OnClickBack_PanelChooseLul();
    EXPECT_FALSE(PlayerRig::visible(&rig.panelElement()));
    EXPECT_TRUE(PlayerRig::visible(rig.scene().findObject("MainPanel")));
    EXPECT_FALSE(rig.dm().isPlayAllFavorites);
    // activeSelf reads an element's own switch, whatever its parents are set to. The panel must be
    // off while its Holder stays on, or the next run would open an empty choice.
    EXPECT_FALSE(p.chooseLullabyPanel->activeSelf());
    EXPECT_TRUE(p.chooseLullabyPanel->find("Holder")->activeSelf()) << "ready for the next run";
}

// Ends a run with no lullaby and returns with the countdown just started.
void endRun(PlayerRig& rig) {
    startRun(rig);
    rig.panel().OnClickNoLul();
    // A fatal gtest assertion returns from the function it stands in, so this helper has to return
    // void, and a failure here does not by itself stop the calling test.
    ASSERT_TRUE(runToLastFavourite(rig));
    ASSERT_TRUE(rig.runToEndOfClip());
    ASSERT_TRUE(rig.panel().isQuitAppStarted);
}

TEST(FavouritesRun, CountdownReads14FirstAndCloses15SecondsLaterWithEverythingOnDisk) {
    // The directory is named here because two rigs use it in turn: the first saves the run, the
    // second reads it.
    auto data = test::freshTempDir("player-quit");
    {
        // The inner block destroys this rig before the second one opens the same directory, so the
        // values checked later cannot come from memory.
        PlayerRig rig(data);
        endRun(rig);
        StoryPanel& p = rig.panel();
        Element* title = p.countdownPanel->find("Holder/Title");
        // The timer starts at 15 and the title drops the fraction: just under 15 reads 14, and the
        // last second reads 0.
        EXPECT_EQ(PlayerRig::textOf(title), kCountdownStart + "14 sec");
        double started = rig.engine().time();
        std::string last;
        ASSERT_TRUE(rig.runUntil([&] {
            // The title is copied before the quit check, so when the loop ends this holds the text
            // shown at the moment of quitting.
            last = PlayerRig::textOf(title);
            return rig.engine().quitRequested();
        }, 20));
        EXPECT_EQ(last, kCountdownStart + "0 sec");
        EXPECT_NEAR(rig.engine().time() - started, 15.0, 0.05);
    }
    // A new start of the app finds the run's listens.
    PlayerRig again(data);
    DataManager& dm = again.dm();
    EXPECT_EQ(dm.storyPoints, 3);
    EXPECT_EQ(dm.storyTracksClassicStories[0]->timeStoryListened, 1);
    EXPECT_EQ(dm.storyTracksClassicStories[1]->timeStoryListened, 1);
    EXPECT_EQ(dm.storyTracksWorldStories[0]->timeStoryListened, 1);
    std::filesystem::remove_all(data);
}

TEST(FavouritesRun, LiftingOneFingerCancelsTheCountdownAndHidesTheOverlay) {
    PlayerRig rig;
    endRun(rig);
    StoryPanel& p = rig.panel();
    // Switched on by hand, so that finding it hidden after the touch shows that the cancel did it.
    rig.overlay().setActive(true);
    // Three seconds bring the timer down to about 12, which makes the later 15.0 a real reset and
    // not an untouched start value.
    rig.wait(3);
    rig.cmd("touch down 0 540 900");
    rig.frames(3);
    EXPECT_TRUE(p.isQuitAppStarted) << "a finger that stays down does not cancel";
    rig.cmd("touch up 0");
    // The release is handled in a frame, so one has to pass before the countdown can be seen as
    // cancelled.
    rig.frames(1);
    EXPECT_FALSE(p.isQuitAppStarted);
    EXPECT_FALSE(PlayerRig::visible(p.countdownPanel));
    EXPECT_FALSE(PlayerRig::visible(&rig.overlay()));
    EXPECT_EQ(p.countdownTimer, 15.0f);
    // Longer than a whole countdown of 15 seconds, so one that was still running or had started
    // again would have quit by now.
    rig.wait(16);
    EXPECT_FALSE(rig.engine().quitRequested());
}

TEST(FavouritesRun, TwoFingersDoNotCancelTheCountdown) {
    PlayerRig rig;
    endRun(rig);
    rig.cmd("touch down 0 300 900");
    rig.cmd("touch down 1 700 900");
    rig.frames(2);
    // Only one of the two fingers lifts. With the other still down this does not count as the
    // single touch that cancels.
    rig.cmd("touch up 0");
    rig.frames(2);
    EXPECT_TRUE(rig.panel().isQuitAppStarted);
    EXPECT_TRUE(rig.runUntil([&] { return rig.engine().quitRequested(); }, 16));
}

TEST(FavouritesRun, LeavingThePlayerDuringTheCountdownEndsIt) {
    PlayerRig rig;
    endRun(rig);
    StoryPanel& p = rig.panel();
    rig.wait(3);
    p.BackToMainMenu();  // the run is over, so back leaves at once
    ASSERT_FALSE(PlayerRig::visible(&rig.panelElement()));
    EXPECT_FALSE(p.isQuitAppStarted);
    EXPECT_EQ(p.countdownTimer, 15.0f);
    // The run's flag was cleared when it ended, so this is an ordinary showing of the favourites,
    // with no new run.
    rig.open(Favourites, 0);
    rig.frames(2);
    EXPECT_FALSE(PlayerRig::visible(p.countdownPanel)) << "no stale countdown on the next showing";
    rig.wait(16);
    EXPECT_FALSE(rig.engine().quitRequested());
}
