// What happens after a story ends: autoplay and relaxing music, the autoplay circle, the
// play/pause/replay button and seeking.

#include "player_rig.h"

using namespace bk;
using bk::test::PlayerRig;

namespace {
constexpr auto Classic = StoryTypesEnum::ClassicStories;

// Brace initialisers in the tests rely on this order, autoplay first: `{false, true}` means
// autoplay off and relaxing music on.
struct Row {
    bool autoplay, relaxing;
};

// Writes the two settings straight into the DataManager, without clicking the panel's toggles, so
// a test can fix them before it opens a story.
void setRow(PlayerRig& rig, Row r) {
    rig.dm().isAutoplayingOn = r.autoplay;
    rig.dm().isRelaxingMusicOn = r.relaxing;
}

std::string rowName(Row r) {
    return std::string("autoplay ") + (r.autoplay ? "on" : "off") + ", relaxing " + (r.relaxing ? "on" : "off");
}
}  // namespace

// After a story ends: the lullaby starts at once with relaxing music on; otherwise the
// next-story panel shows and only autoplay goes on by itself after the 1.5 s circle.
TEST(PlayerFlow, AfterAStoryEnds) {
    // All four combinations run, each on a rig of its own, so the expected single story point is
    // counted afresh for each row.
    for (Row r : {Row{false, false}, Row{false, true}, Row{true, false}, Row{true, true}}) {
        SCOPED_TRACE(rowName(r));
        PlayerRig rig;
        setRow(rig, r);
        StoryPanel& p = rig.panel();
        rig.openAndPlay(Classic, 0);
        ASSERT_TRUE(rig.runToEndOfClip());
        EXPECT_EQ(rig.dm().storyPoints, 1);
        // Relaxing music takes precedence over autoplay: `{true, true}` also lands here, and the
        // lullaby starts instead of the circle. What autoplay does once that lullaby is over is
        // checked in the next test.
        if (r.relaxing) {
            EXPECT_EQ(rig.clipName(), "lullaby_long");
            EXPECT_TRUE(rig.playing());
            EXPECT_TRUE(p.isRelaxingMusicPlaying);
            // While the lullaby plays the panel is not in its ended state, although the story has
            // already been counted and the next-story panel is showing.
            EXPECT_FALSE(p.isStoryEnded);
            EXPECT_EQ(p.slider->slider->fillColor, (Color{246, 129, 7, 255}));
            // The slider takes on the lullaby's range here; the story's own total is shown as
            // 00:07.
            EXPECT_FLOAT_EQ(p.slider->slider->max, 4.5f);
            EXPECT_TRUE(PlayerRig::visible(p.nextStoryPanel));
            continue;
        }
        EXPECT_TRUE(p.isStoryEnded);
        EXPECT_FALSE(rig.playing());
        EXPECT_TRUE(PlayerRig::visible(p.nextStoryPanel));
        EXPECT_EQ(PlayerRig::textOf(p.nextStoryPanel, "Title"), rig.dm().storyTracksClassicStories[1]->storyName);
        EXPECT_TRUE(PlayerRig::visible(p.yellowPlayButton));
        EXPECT_FALSE(PlayerRig::visible(p.favoriteButton));
        // Taken right after the story's end and before any further waiting, so the difference
        // below measures only the delay of the circle.
        double ended = rig.engine().time();
        if (r.autoplay) {
            // The limit of 3 s is twice the expected delay, so a late start fails on the time
            // check below, while a start that never comes fails here.
            ASSERT_TRUE(rig.runUntil([&] { return rig.clipName() == "classic_01"; }, 3));
            EXPECT_NEAR(rig.engine().time() - ended, 1.5, 0.07);
            EXPECT_EQ(rig.dm().storyOrderId, 1);
            EXPECT_TRUE(rig.playing());
            EXPECT_FALSE(PlayerRig::visible(p.nextStoryPanel));
            EXPECT_FALSE(PlayerRig::visible(p.yellowPlayButton));
            EXPECT_FLOAT_EQ(p.timeRatio, 0);
        } else {
            // Far longer than the 1.5 s circle, so a next story that started despite autoplay
            // being off would show up as a changed clip.
            rig.wait(5);
            EXPECT_EQ(rig.clipName(), "classic_00") << "waits";
            EXPECT_FALSE(rig.playing());
            EXPECT_EQ(p.slider->slider->value, 0);
        }
    }
}

// After the lullaby ends: with autoplay the circle starts the next story, without it the
// player waits with the next-story panel and the large button.
TEST(PlayerFlow, AfterTheLullabyEnds) {
    // Only rows with relaxing music on, because without it no lullaby follows the story.
    for (Row r : {Row{false, true}, Row{true, true}}) {
        SCOPED_TRACE(rowName(r));
        PlayerRig rig;
        setRow(rig, r);
        // Chosen before the story plays, since the lullaby starts as soon as the story ends.
        rig.dm().lullabyType = LullabiesEnum::ShortLullaby;
        StoryPanel& p = rig.panel();
        rig.openAndPlay(Classic, 0);
        ASSERT_TRUE(rig.runToEndOfClip());
        // Stops the test if the lullaby did not start; the second run to the end of a clip would
        // otherwise measure the wrong recording.
        ASSERT_EQ(rig.clipName(), "lullaby_short");
        rig.frames(1);
        ASSERT_TRUE(rig.runToEndOfClip());
        // Two clips have ended by now, but the total is still the one point from the story.
        EXPECT_EQ(rig.dm().storyPoints, 1) << "a lullaby earns nothing";
        EXPECT_FALSE(p.isRelaxingMusicPlaying);
        EXPECT_TRUE(PlayerRig::visible(p.nextStoryPanel));
        EXPECT_TRUE(PlayerRig::visible(p.yellowPlayButton));
        double ended = rig.engine().time();
        if (r.autoplay) {
            ASSERT_TRUE(rig.runUntil([&] { return rig.clipName() == "classic_01"; }, 3));
            EXPECT_NEAR(rig.engine().time() - ended, 1.5, 0.07);
        } else {
            EXPECT_FALSE(rig.playing());
            EXPECT_FLOAT_EQ(p.slider->slider->value, 0);
            EXPECT_EQ(rig.position(), 0) << "the story source is stopped";
            rig.wait(4);
            EXPECT_EQ(rig.dm().storyOrderId, 0) << "waits";
            EXPECT_FALSE(rig.playing());
        }
    }
}

// Stops the circle halfway: 0.75 s of its 1.5 s gives a ratio of 0.5. Switching autoplay off must
// then clear both the ratio and the drawn fill, not just change the icon.
TEST(PlayerFlow, CircleFillsAndAutoplayOffResetsIt) {
    PlayerRig rig;
    setRow(rig, {true, false});
    StoryPanel& p = rig.panel();
    rig.openAndPlay(Classic, 0);
    ASSERT_TRUE(rig.runToEndOfClip());
    rig.wait(0.75);
    Element* circle = p.yellowPlayButton->find("WhiteCircle");
    EXPECT_NEAR(p.timeRatio, 0.5, 0.05);
    EXPECT_FLOAT_EQ(circle->image->fill, p.timeRatio);
    p.OnClickAutoplayButton();
    EXPECT_EQ(PlayerRig::iconOf(p.autoplayButton), "Sprites/option_off");
    EXPECT_EQ(p.timeRatio, 0);
    EXPECT_EQ(circle->image->fill, 0);
    // Twice the time of a full circle. If the click had reset only the picture while the countdown
    // went on, the order id would have moved to 1 by now.
    rig.wait(3);
    EXPECT_EQ(rig.dm().storyOrderId, 0) << "the circle stopped";
}

// After an end the two buttons differ: play/pause replays story 3, while the large button moves on
// to story 4. The replay hides the large button, so the story has to run to its end a second time
// before that button can be tried.
TEST(PlayerFlow, LargeButtonAfterTheEndPlaysTheNextStoryReplayTheSameOne) {
    PlayerRig rig;
    StoryPanel& p = rig.panel();
    rig.openAndPlay(Classic, 3);
    ASSERT_TRUE(rig.runToEndOfClip());
    p.OnClickPlayAudioTrack();  // "Ponovi"
    EXPECT_EQ(rig.dm().storyOrderId, 3);
    EXPECT_EQ(rig.clipName(), "classic_03");
    EXPECT_TRUE(rig.playing());
    EXPECT_EQ(PlayerRig::textOf(p.playPauseButton, "Text"), "Pauza");
    EXPECT_FALSE(PlayerRig::visible(p.yellowPlayButton));
    ASSERT_TRUE(rig.runToEndOfClip());
    ASSERT_TRUE(PlayerRig::visible(p.yellowPlayButton));
    ASSERT_TRUE(PlayerRig::visible(p.nextStoryPanel));
    p.OnClickYellowPlayButton();
    EXPECT_FALSE(PlayerRig::visible(p.yellowPlayButton)) << "gone while the next story plays";
    EXPECT_FALSE(PlayerRig::visible(p.nextStoryPanel));
    EXPECT_EQ(rig.dm().storyOrderId, 4);
    EXPECT_EQ(rig.clipName(), "classic_04");
    EXPECT_TRUE(rig.playing());
    EXPECT_EQ(PlayerRig::iconOf(p.playPauseButton), "Sprites/pause");
}

// Position and listening timer are read after the pause and compared exactly, without a tolerance,
// so any progress during the 3 s wait fails. Continuing must pick up from that same position, not
// from the start.
TEST(PlayerFlow, PauseAndContinueKeepThePosition) {
    PlayerRig rig;
    StoryPanel& p = rig.panel();
    rig.openAndPlay(Classic, 0);
    rig.wait(2);
    p.OnClickPlayAudioTrack();
    EXPECT_FALSE(rig.playing());
    EXPECT_EQ(PlayerRig::iconOf(p.playPauseButton), "Sprites/play");
    EXPECT_EQ(PlayerRig::textOf(p.playPauseButton, "Text"), "Pokreni");
    float paused = rig.position();
    float timer = p.storyListeningTimer;
    rig.wait(3);
    EXPECT_EQ(rig.position(), paused);
    EXPECT_EQ(p.storyListeningTimer, timer) << "the listening timer runs only while playing";
    EXPECT_EQ(p.slider->slider->value, paused);
    p.OnClickPlayAudioTrack();
    EXPECT_TRUE(rig.playing());
    EXPECT_EQ(PlayerRig::textOf(p.playPauseButton, "Text"), "Pauza");
    EXPECT_EQ(rig.position(), paused);
    EXPECT_EQ(PlayerRig::textOf(p.currentTimeText), "00:02");
    EXPECT_EQ(PlayerRig::textOf(p.totalTimeText), "00:07");
}

// The seek to 3.5 s stays inside the 4.5 s lullaby and leaves about a second to play. It must not
// turn the lullaby back into a story, or its end would count as a second listen and make the
// points 2.
TEST(PlayerFlow, SeekingWhileTheLullabyPlaysKeepsItRelaxingMusic) {
    PlayerRig rig;
    setRow(rig, {false, true});
    StoryPanel& p = rig.panel();
    rig.openAndPlay(Classic, 0);
    ASSERT_TRUE(rig.runToEndOfClip());
    ASSERT_EQ(rig.clipName(), "lullaby_long");
    rig.wait(1);
    ASSERT_EQ(rig.cmd("slide StoryPanel.slider 3.5"), "");
    EXPECT_TRUE(p.isRelaxingMusicPlaying);
    EXPECT_TRUE(rig.playing());
    EXPECT_FLOAT_EQ(rig.position(), 3.5f);
    EXPECT_FALSE(PlayerRig::visible(p.yellowPlayButton));
    ASSERT_TRUE(rig.runToEndOfClip());
    EXPECT_EQ(rig.dm().storyPoints, 1) << "the lullaby's end is not a listen";
    EXPECT_TRUE(PlayerRig::visible(p.nextStoryPanel));
    EXPECT_FALSE(rig.playing());
}

TEST(PlayerFlow, SeekingAStoryContinuesThere) {
    PlayerRig rig;
    StoryPanel& p = rig.panel();
    rig.openAndPlay(Classic, 0);
    rig.wait(1);
    ASSERT_EQ(rig.cmd("slide StoryPanel.slider 4"), "");
    EXPECT_TRUE(rig.playing());
    EXPECT_FLOAT_EQ(rig.position(), 4.0f);
    EXPECT_FALSE(p.isRelaxingMusicPlaying);
    // The time label is read after one frame has run; the position is then barely past 4 s, so it
    // still reads 00:04.
    rig.frames(1);
    EXPECT_EQ(PlayerRig::textOf(p.currentTimeText), "00:04");
}

// The story is opened but not played, so the toggles are checked without playback. Each first
// click is expected to switch its setting on, so the test depends on all three starting off.
// Repeat is kept by the audio manager, the other two by the DataManager.
TEST(PlayerFlow, TogglesFlipTheirSettingAndIcon) {
    PlayerRig rig;
    rig.open(Classic, 0);
    StoryPanel& p = rig.panel();
    p.OnClickLullabyButton();
    EXPECT_TRUE(rig.dm().isRelaxingMusicOn);
    EXPECT_EQ(PlayerRig::iconOf(p.lullabyButton), "Sprites/lullaby_on");
    p.OnClickLullabyButton();
    EXPECT_EQ(PlayerRig::iconOf(p.lullabyButton), "Sprites/lullaby_off");
    p.OnClickAutoplayButton();
    EXPECT_TRUE(rig.dm().isAutoplayingOn);
    EXPECT_EQ(PlayerRig::iconOf(p.autoplayButton), "Sprites/option_on");
    p.OnClickRepeatStoryButton();
    EXPECT_TRUE(rig.am().isLoopEnabled);
    p.OnClickRepeatStoryButton();
    EXPECT_FALSE(rig.am().isLoopEnabled);
    EXPECT_EQ(PlayerRig::iconOf(p.repeatButton), "Sprites/repeat_off");
}
