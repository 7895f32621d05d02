// Keys and the desktop's media controls work the player the way a finger on its controls
// does, and none of them counts as a touch.

#include "player/player_rig.h"

using namespace bk;
using bk::test::PlayerRig;

namespace {
constexpr auto Classic = StoryTypesEnum::ClassicStories;
}

TEST(PlayerKeys, SpacePausesAndPlaysAndTheArrowsSeekTenSeconds) {
    PlayerRig rig;
    rig.openAndPlay(Classic, 0);
    rig.wait(1);
    ASSERT_TRUE(rig.am().musicSource.isPlaying());
    rig.cmd("key Space");
    rig.frames(2);
    EXPECT_FALSE(rig.am().musicSource.isPlaying());
    EXPECT_EQ(PlayerRig::textOf(rig.panel().playPauseButton, "Text"), "Pokreni");
    rig.cmd("key Space");
    rig.frames(2);
    EXPECT_TRUE(rig.am().musicSource.isPlaying());

    // Both expectations are limited to the clip. From 1 s in an 8 s clip, Right should give
    // min(11, 8) = 8, and Left should then give max(0, 8 - 10) = 0.
    float before = rig.position();
    rig.cmd("key Right");
    rig.frames(1);
    EXPECT_NEAR(rig.position(), std::min(before + 10.0f, rig.am().musicClipMaxLength), 0.1);
    rig.cmd("key Left");
    rig.frames(1);
    EXPECT_NEAR(rig.position(), std::max(0.0f, std::min(before + 10.0f, rig.am().musicClipMaxLength) - 10.0f), 0.1);
}

TEST(PlayerKeys, MediaKeysGoToTheNextAndPreviousStory) {
    PlayerRig rig;
    rig.openAndPlay(Classic, 0);
    rig.frames(3);
    rig.cmd("key AudioNext");
    rig.frames(2);
    EXPECT_EQ(rig.dm().storyOrderId, 1);
    EXPECT_EQ(rig.clipName(), "classic_01");
    rig.cmd("key AudioPrev");
    rig.frames(2);
    EXPECT_EQ(rig.dm().storyOrderId, 0);
}

TEST(PlayerKeys, EscapeDoesWhatTheTopmostBackControlDoes) {
    PlayerRig rig;
    rig.openAndPlay(Classic, 0);
    rig.frames(2);
    // The open description puts a second layer over the player, so the two Escape presses below
    // have different things to close.
    rig.panel().OnClickSeeMoreButton();
    rig.frames(1);
    ASSERT_TRUE(PlayerRig::visible(rig.panel().seeMoreBackdrop));
    rig.cmd("key Escape");  // closes the description first
    rig.frames(1);
    EXPECT_FALSE(PlayerRig::visible(rig.panel().seeMoreBackdrop));
    EXPECT_TRUE(rig.panelElement().activeInHierarchy());
    rig.cmd("key Escape");  // then leaves the player
    rig.frames(1);
    EXPECT_FALSE(rig.panelElement().activeInHierarchy());
    EXPECT_TRUE(rig.scene().findObject("MainPanel")->activeInHierarchy());
}

TEST(PlayerKeys, KeysAreNotTouchesSoThePowerSaverStillComes) {
    PlayerRig rig;
    rig.dm().isLockScreen = true;
    rig.openAndPlay(Classic, 0);
    rig.panel().OnClickRepeatStoryButton();  // plays on and on
    // Next and then previous returns to the same story, and each round lasts a second. If a key
    // counted as a touch, the idle time would start again in each of the 31 rounds and the overlay
    // would not appear.
    for (int i = 0; i < 31; ++i) {
        rig.cmd("key AudioNext");
        rig.cmd("key AudioPrev");
        rig.wait(1);
    }
    EXPECT_TRUE(rig.overlay().activeInHierarchy());
}

TEST(PlayerKeys, UnknownKeysAreRefusedAndOtherKeysDoNothing) {
    PlayerRig rig;
    EXPECT_EQ(rig.cmd("key NoSuchKey"), "error: unknown key \"NoSuchKey\"");
    rig.openAndPlay(Classic, 0);
    rig.frames(2);
    // A known key with no job in the player is accepted, unlike the unknown name above, and must
    // leave the story playing.
    rig.cmd("key A");
    rig.frames(2);
    EXPECT_TRUE(rig.am().musicSource.isPlaying());
}

TEST(MediaControls, ThePlayerShowsItsStoryWhileItIsOnScreen) {
    PlayerRig rig;
    EXPECT_EQ(rig.query("state Platform.media")["shown"], false);
    rig.openAndPlay(Classic, 0);
    rig.frames(2);
    Json media = rig.query("state Platform.media");
    EXPECT_EQ(media["shown"], true);
    EXPECT_EQ(media["playing"], true);
    // The title must come from the story's own record, so the controls name the story that was
    // opened at position 0.
    EXPECT_EQ(media["title"], rig.dm().storyTracksClassicStories[0]->storyName);
    EXPECT_NE(media["art"].get<std::string>(), "");
    EXPECT_GT(media["length"].get<double>(), 0);
    rig.cmd("key Space");
    rig.frames(2);
    EXPECT_EQ(rig.query("state Platform.media")["playing"], false);
    rig.panel().BackToMainMenu();
    rig.frames(1);
    EXPECT_EQ(rig.query("state Platform.media")["shown"], false);
}

// Seek, SetPosition and Stop of the desktop's controls move the story as the slider does,
// and every jump is told back as Seeked; the position the controls read is the story's.
TEST(MediaControls, SeeksAndStopMoveTheStoryAndAreToldBack) {
    PlayerRig rig;
    rig.openAndPlay(Classic, 0);
    rig.wait(1);
    // The cast is unchecked: it relies on the rig's platform holding a RecordingMediaSession,
    // which keeps the reported seeks and lets the test put requests in.
    auto& media = static_cast<RecordingMediaSession&>(*rig.engine().platform().media);
    EXPECT_NEAR(media.position(), rig.position(), 1e-6);
    // The largest target below is 4 s, so a clip longer than 5 s keeps these cases away from its
    // end, where a seek would change the story instead.
    ASSERT_GT(rig.am().musicClipMaxLength, 5.0f);
    // The cases run in order on one story, and each relative seek starts where the last case
    // ended: 4, then 4 - 1.5 = 2.5, then 2.5 - 60 held at 0, then 0 + 1.5 = 1.5. Reordering them
    // changes the expected positions.
    struct Case {
        MediaRequest request;
        float at;  // where the story is afterwards
        bool playing;
    } cases[] = {
        {{MediaRequest::Kind::SeekTo, 4}, 4, true},
        {{MediaRequest::Kind::SeekBy, -1.5}, 2.5, true},
        {{MediaRequest::Kind::SeekBy, -60}, 0, true},
        {{MediaRequest::Kind::SeekBy, 1.5}, 1.5, true},
        {{MediaRequest::Kind::Stop}, 0, false},
        {{MediaRequest::Kind::SeekTo, 3}, 3, true},  // a seek plays on, as a finger's drag does
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        // Clearing the record first makes the count below prove that this request was reported
        // exactly once, the Stop included.
        media.seeks.clear();
        media.request(c.request);
        rig.frames(1);
        // The story may play on during the frame that handles the request, so the position is
        // compared with a small tolerance.
        EXPECT_NEAR(rig.position(), c.at, 0.05);
        EXPECT_EQ(rig.am().musicSource.isPlaying(), c.playing);
        ASSERT_EQ(media.seeks.size(), 1u);
        EXPECT_NEAR(media.seeks.back(), c.at, 0.05);
    }
    media.request({MediaRequest::Kind::Stop});
    rig.frames(1);
    rig.cmd("key Space");
    rig.wait(1);
    EXPECT_TRUE(rig.am().musicSource.isPlaying());
    EXPECT_NEAR(rig.position(), 1.0, 0.1) << "play after stop starts from the beginning";

    media.request({MediaRequest::Kind::SeekBy, 1e6});
    rig.frames(2);
    EXPECT_EQ(rig.dm().storyOrderId, 1) << "a seek past the end goes to the next story";
    // No frame runs between this request and leaving the player, so it is still waiting when the
    // panel closes. It must be dropped, or it would act on the next story opened.
    media.request({MediaRequest::Kind::Stop});
    rig.panel().BackToMainMenu();
    rig.frames(1);
    EXPECT_TRUE(media.takeRequests().empty()) << "requests do not outlive the player";
}
