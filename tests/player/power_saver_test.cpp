// The power saver: the overlay after 30 s of untouched playback at 5 frames per second,
// the double tap that removes it, and which input counts as a touch.

#include "player_rig.h"

using namespace bk;
using bk::test::PlayerRig;

namespace {
// A story that plays on and on (repeat), with the power saver on.
void playForever(PlayerRig& rig) {
    rig.dm().isLockScreen = true;
    rig.openAndPlay(StoryTypesEnum::ClassicStories, 0);
    rig.panel().OnClickRepeatStoryButton();
}

int frameRate(PlayerRig& rig) { return rig.query("state Platform.frameRate").get<int>(); }
bool shown(PlayerRig& rig) { return rig.overlay().activeInHierarchy(); }
void tapOverlay(PlayerRig& rig) { ASSERT_EQ(rig.cmd("tap PowerSaverManager.powerSaverPanel"), ""); }
}  // namespace

TEST(PowerSaver, SleepIsSwitchedOffWhenTheManagersStart) {
    PlayerRig rig;
    EXPECT_EQ(rig.query("state Platform.sleepTimeout"), "never");
}

TEST(PowerSaver, OverlayAfter30SecondsOfPlaybackAt5FramesPerSecond) {
    PlayerRig rig;
    playForever(rig);
    rig.wait(29.5);
    EXPECT_FALSE(shown(rig));
    EXPECT_EQ(frameRate(rig), 30);
    rig.wait(0.6);
    EXPECT_TRUE(shown(rig));
    EXPECT_TRUE(rig.saver().powerSaverScreenOn);
    EXPECT_EQ(frameRate(rig), 5);
    EXPECT_TRUE(rig.playing()) << "the story goes on under the overlay";
}

TEST(PowerSaver, SettingOffNeverShowsTheOverlay) {
    PlayerRig rig;
    playForever(rig);
    rig.dm().isLockScreen = false;
    rig.wait(45);
    EXPECT_FALSE(shown(rig));
    EXPECT_EQ(frameRate(rig), 30);
}

TEST(PowerSaver, PauseFreezesTheCount) {
    PlayerRig rig;
    playForever(rig);
    rig.wait(20);
    rig.panel().OnClickPlayAudioTrack();  // pause
    ASSERT_FALSE(rig.playing());
    rig.wait(30);
    EXPECT_FALSE(shown(rig));
    EXPECT_NEAR(rig.saver().timer, 20, 0.05);
    rig.panel().OnClickPlayAudioTrack();  // continue
    rig.wait(9.8);
    EXPECT_FALSE(shown(rig));
    rig.wait(0.3);
    EXPECT_TRUE(shown(rig));
}

TEST(PowerSaver, DoubleTapWithinOneSecondRemovesTheOverlay) {
    struct Case {
        const char* what;
        double gap;       // seconds between the two taps
        bool removed;
    } cases[] = {{"quick second tap", 0.4, true}, {"late second tap", 1.2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerRig rig;
        playForever(rig);
        ASSERT_TRUE(rig.runUntil([&] { return shown(rig); }, 31));
        tapOverlay(rig);
        EXPECT_TRUE(shown(rig)) << "a single tap does nothing visible";
        rig.wait(c.gap);
        tapOverlay(rig);
        EXPECT_EQ(shown(rig), !c.removed);
        EXPECT_EQ(frameRate(rig), c.removed ? 30 : 5);
        if (!c.removed) {
            // The late tap opened a new window: one more quick tap removes it.
            rig.wait(0.4);
            tapOverlay(rig);
            EXPECT_FALSE(shown(rig));
        }
    }
}

TEST(PowerSaver, AShownAgainOverlayStartsWithAFullWindow) {
    PlayerRig rig;
    playForever(rig);
    ASSERT_TRUE(rig.runUntil([&] { return shown(rig); }, 31));
    tapOverlay(rig);
    tapOverlay(rig);
    ASSERT_FALSE(shown(rig));
    // The taps through the driver are not touches, so the count went on meanwhile; the
    // overlay comes back once 30 s of untouched playback have passed again.
    rig.cmd("mouse down");
    rig.frames(1);
    rig.cmd("mouse up");
    ASSERT_TRUE(rig.runUntil([&] { return shown(rig); }, 31));
    tapOverlay(rig);
    rig.wait(0.6);  // three frames at 5 per second
    EXPECT_TRUE(shown(rig));
    tapOverlay(rig);
    EXPECT_FALSE(shown(rig));
}

TEST(PowerSaver, TouchWhileShownKeepsItButRestartsTheCount) {
    PlayerRig rig;
    playForever(rig);
    ASSERT_TRUE(rig.runUntil([&] { return shown(rig); }, 31));
    rig.cmd("touch down 0 540 960");
    rig.frames(1);
    rig.cmd("touch up 0");
    rig.frames(1);
    EXPECT_TRUE(shown(rig));
    EXPECT_FALSE(rig.saver().powerSaverScreenOn);
    EXPECT_LT(rig.saver().timer, 0.5);
}

TEST(PowerSaver, OnlyTouchAndMouseCountAsTouches) {
    PlayerRig rig;
    playForever(rig);
    rig.wait(10);
    ASSERT_EQ(rig.cmd("tap StoryPanel.lullabyButton"), "");
    rig.frames(1);
    EXPECT_GT(rig.saver().timer, 9.9) << "a driver tap is not a touch";
    rig.cmd("mouse down");
    rig.frames(1);
    rig.cmd("mouse up");
    rig.frames(1);
    EXPECT_LT(rig.saver().timer, 0.1);
    rig.wait(5);
    rig.cmd("touch down 0 10 10");
    rig.frames(1);
    EXPECT_LT(rig.saver().timer, 0.05) << "reset, then this frame's time";
    rig.cmd("touch up 0");
}
